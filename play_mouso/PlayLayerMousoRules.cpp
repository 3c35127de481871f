// The rules of PlayLayerMouso that its stage flow shares: the question thresholds, the curse
// tolerance and the rare-destiny roll.
#include <algorithm>
#include <cstdint>

#include "data/BouzuDataMouso.h"
#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "engine/Random.h"
#include "play_mouso/PlayLayerMouso.h"

int PlayLayerMouso::getNextQuestion() {
  const int questions = getBouzuData()->GetLevelInfo(getMode(), static_cast<unsigned int>(m_level)).questionCount;
  return nextQuestionAt(m_need_growth, questions, m_mouso_data->growth);
}

int PlayLayerMouso::nextQuestionAt(int need, int questions, int growth) {
  // The questions come at 1.5, 2.5, ... steps of need / (questions + 1).
  if (questions >= 1) {
    const int step = need / (questions + 1);
    int at = step + step / 2;
    for (int i = 0; i < questions; ++i) {
      if (at > growth) return at;
      at += step;
    }
  }
  return need + 1000;
}

int PlayLayerMouso::curseTolerance() const {
  // In 64 bits: a damaged survivalRate would overflow the product in 32.
  return static_cast<int>(static_cast<int64_t>(m_mouso_data->survivalRate) * 8 / 100);
}

void PlayLayerMouso::rare() {
  if (m_mouso_data->rareDestinyRoll >= 0) return;
  int treasures = 0;
  const size_t count = std::min(m_player_data->archiveFlags.size(), DataPlayer::kArchiveCount);
  for (size_t i = 0; i < count; ++i) treasures += m_player_data->archiveFlags[i] != 0 ? 1 : 0;
  const int bonus = static_cast<int>(static_cast<float>(treasures) * 1000.0f / 310.0f);
  const float u = engine::unitFloatFromOutput(engine::RandomEngine::shared().next());
  // The chance is (rareRate + bonus) in 100,000; summed in 64 bits for a damaged rareRate.
  const float chance = static_cast<float>((static_cast<int64_t>(m_mouso_data->rareRate) + bonus) * 100);
  m_mouso_data->rareDestinyRoll = u * 10000000.0f <= chance ? 1 : 0;
  saveData();
}
