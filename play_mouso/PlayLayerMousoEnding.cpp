// The ending monologue of PlayLayerMouso: the screen darkens and the doll's closing words come
// one line at a time over the growth music, then the ending music, until the host leaves.
#include <string>

#include "data/DataPlayerMouso.h"
#include "data/EndingMousoData.h"
#include "data/RecordList.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/EndingMonologue.h"
#include "play_mouso/PlayLayerMouso.h"

namespace {

constexpr const char* kGrowthMusic = "Sound/bgm_shinka.mp3";
constexpr const char* kEndingMusic = "Sound/ending.mp3";
constexpr int kSpecialLevel = 36;
constexpr int kLastStage = 8;
constexpr int kRaisedDollZ = 139;        // above the black layer
constexpr int kGrowthMusicLines = 12;    // the growth music is played again until this many lines were shown
constexpr float kFirstLineTimer = 3.0f;  // the first line comes 0.5 s in
constexpr float kCloseTimer = -3.0f;
constexpr float kCloseSeconds = 0.34f;

}  // namespace

void PlayLayerMouso::stepEnding(float dt) {
  switch (m_game_state) {
    case STATE_ENDING_DARKEN:
      m_timer = 0.0f;
      m_game_state = STATE_ENDING_WAIT;
      if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kRaisedDollZ);
      darken();
      return;
    case STATE_ENDING_WAIT:
      if (waited(dt, 1.0f)) m_game_state = STATE_ENDING_BEGIN;
      return;
    case STATE_ENDING_BEGIN:
      beginEnding();
      [[fallthrough]];
    case STATE_ENDING_LINES:
      stepEndingLines(dt);
      return;
    case STATE_ENDING_CLOSE:
      m_game_state = STATE_ENDING_CLOSE_WAIT;
      m_timer = kCloseTimer;
      if (m_level == kSpecialLevel) {
        if (engine::Sprite* doll = getBodySprite()) {
          doll->runAction(engine::Spawn::create(engine::TintTo::create(3.0f, 0, 0, 0), engine::FadeOut::create(3.0f)));
        }
      }
      return;
    case STATE_ENDING_CLOSE_WAIT:
      if (waited(dt, kCloseSeconds)) m_game_state = STATE_ENDING_REACHED;
      return;
    default:
      return;
  }
}

void PlayLayerMouso::beginEnding() {
  AudioHelper::getInstance()->StopBGM(false);
  m_line_index = 0;
  m_game_state = STATE_ENDING_LINES;
  m_timer = kFirstLineTimer;
  m_ending_lines = endingMonologue();
  playMusic(kGrowthMusic, false);
}

const std::string* PlayLayerMouso::endingMonologue() const {
  if (m_level == kSpecialLevel) return ending_mouso_true.data();
  switch (RecordList::at(m_mouso_data->destinyBranches, kLastStage)) {
    case 1:
      return ending_mouso_1.data();
    case 2:
      return ending_mouso_2.data();
    case 3:
      return ending_mouso_3.data();
    default:
      return ending_mouso_0.data();
  }
}

void PlayLayerMouso::stepEndingLines(float dt) {
  auto* label = dynamic_cast<engine::Label*>(getChildByTag(TAG_MONOLOGUE));
  if (EndingMonologue::step(m_timer, dt, label, m_ending_lines, m_line_index) == EndingMonologue::Step::Ended) {
    m_game_state = STATE_ENDING_CLOSE;
  }
  // Whenever no music plays: the growth music again until the twelfth line has shown, then
  // the ending music, again each time it ends.
  if (!AudioHelper::getInstance()->IsPlayBGM()) {
    playMusic(m_line_index < kGrowthMusicLines ? kGrowthMusic : kEndingMusic, false);
  }
}
