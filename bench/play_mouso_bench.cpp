// Frames of the delusion play screen, engine update included: the idle screen with four candles
// in flight (the food button held), a fever frame of its candle farm with its five spawns and
// its save of both records (with the sync to disk, sync:1, and without, sync:0), and the
// question on the darkened screen awaiting its answer.
#include <benchmark/benchmark.h>

#include "bench/BenchScreen.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "engine/Clock.h"
#include "play_mouso/BugLayerMouso.h"
#include "play_mouso/GameSceneMouso.h"
#include "play_mouso/PlayLayerMouso.h"

// Holds the fever open: the bench puts its count back every frame.
class BugLayerMousoProbe {
 public:
  static void setFeverCount(BugLayerMouso* farm, int count) { farm->m_fever_count = count; }
  static bool fever(const BugLayerMouso* farm) { return farm->m_fever; }
};

namespace {

// The delusion play screen at a level on its idle screen; null when it could not be built.
PlayLayerMouso* openPlayScreen(DataPlayer* player, DataPlayerMouso* mouso, int level = 5) {
  player->tutorialPending = 0;
  player->foodStock = 1000;
  player->lastSpawnTime = engine::wallClockSeconds() + 1000000;  // no period comes due in the run
  for (size_t i = 0; i < DataPlayer::kFarmSlotCount; ++i) player->farmSlots[i] = DataPlayer::kFarmSlotLit;
  mouso->level = level;
  mouso->rareDestinyRoll = 0;
  mouso->neglect = -1000000000;  // no poltergeist event in the run
  engine::Director::getInstance()->runWithScene(GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL));
  BenchScreen::step(3);
  GameSceneMouso* host = GameSceneMouso::m_g_GameSceneMousoInstance;
  return host ? dynamic_cast<PlayLayerMouso*>(host->getPlayLayerMouso()) : nullptr;
}

void BM_PlayLayerMousoIdleFrameWithCandlesInFlight(benchmark::State& state) {
  BenchScreen screen;
  DataPlayer* player = DataPlayerManager::getInstance()->getData(0);
  DataPlayerMouso* mouso = DataPlayerMousoManager::getInstance()->getData(0);
  PlayLayerMouso* play = screen.ready() ? openPlayScreen(player, mouso) : nullptr;
  if (play == nullptr || play->getState() != PlayLayerMouso::STATE_IDLE) {
    state.SkipWithError("the idle screen did not open");
    return;
  }
  BenchScreen::press(play->getChildByTag(PlayLayerMouso::TAG_BTN_FOOD), 1);
  BenchScreen::step(30);
  for (auto _ : state) {
    // Keep the burst going: no threshold is reached and the stock never runs out.
    mouso->growth = 0;
    player->foodStock = 1000;
    BenchScreen::step();
  }
  int flying = 0;
  for (unsigned int i = 0; i < PlayLayerMouso::kFoodPoolSize; ++i) {
    if (play->getChildByTag(PlayLayerMouso::TAG_FOOD_POOL + static_cast<int>(i))->isVisible()) ++flying;
  }
  state.counters["candles_in_flight"] = flying;
  state.counters["idle"] = play->getState() == PlayLayerMouso::STATE_IDLE;
}
BENCHMARK(BM_PlayLayerMousoIdleFrameWithCandlesInFlight);

void BM_FarmMousoFeverFrameWithItsTwoSaves(benchmark::State& state) {
  BenchScreen screen;
  DataPlayer* player = DataPlayerManager::getInstance()->getData(0);
  DataPlayerMouso* mouso = DataPlayerMousoManager::getInstance()->getData(0);
  mouso->love = 2500;
  PlayLayerMouso* play = screen.ready() ? openPlayScreen(player, mouso) : nullptr;
  if (play == nullptr) {
    state.SkipWithError("the play screen did not open");
    return;
  }
  BenchScreen::press(play->getChildByTag(PlayLayerMouso::TAG_BTN_FARM), 1);
  BenchScreen::step(3);
  auto* farm =
      dynamic_cast<BugLayerMouso*>(GameSceneMouso::m_g_GameSceneMousoInstance->getChildByTag(GameSceneMouso::kFarmTag));
  if (farm == nullptr || !BugLayerMousoProbe::fever(farm)) {
    state.SkipWithError("the fever did not start");
    return;
  }
  BenchScreen::files().setSyncToDisk(state.range(0) != 0);
  int freed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Five free slots and a count that never ends the fever: every frame spawns five and
    // writes the normal record, then the delusion record.
    for (size_t i = 0; i < 5; ++i) player->farmSlots[(static_cast<size_t>(freed) + i) % 84] = 0;
    freed = (freed + 5) % 84;
    BugLayerMousoProbe::setFeverCount(farm, 0);
    state.ResumeTiming();
    BenchScreen::step();
  }
  state.counters["fever"] = BugLayerMousoProbe::fever(farm);
}
BENCHMARK(BM_FarmMousoFeverFrameWithItsTwoSaves)->ArgName("sync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PlayLayerMousoQuestionFrameAwaitingTheAnswer(benchmark::State& state) {
  BenchScreen screen;
  DataPlayer* player = DataPlayerManager::getInstance()->getData(0);
  DataPlayerMouso* mouso = DataPlayerMousoManager::getInstance()->getData(0);
  mouso->growth = 490;  // one candle brings the first question of level 0
  PlayLayerMouso* play = screen.ready() ? openPlayScreen(player, mouso, 0) : nullptr;
  if (play == nullptr || play->getState() != PlayLayerMouso::STATE_IDLE) {
    state.SkipWithError("the idle screen did not open");
    return;
  }
  engine::Node* food = play->getChildByTag(PlayLayerMouso::TAG_BTN_FOOD);
  BenchScreen::press(food, 1);
  BenchScreen::step();
  BenchScreen::release(food, 1);
  for (int frame = 0; play->getState() != PlayLayerMouso::STATE_ANSWER && frame < 900; ++frame) BenchScreen::step();
  if (play->getState() != PlayLayerMouso::STATE_ANSWER) {
    state.SkipWithError("the question did not ask");
    return;
  }
  for (auto _ : state) BenchScreen::step();
  state.counters["question"] = play->getState() == PlayLayerMouso::STATE_ANSWER;
}
BENCHMARK(BM_PlayLayerMousoQuestionFrameAwaitingTheAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
