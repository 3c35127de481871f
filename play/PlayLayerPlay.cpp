// The play mode of PlayLayer (states 26 to 41): requests, praises, anger and the repayment.
#include <initializer_list>

#include "data/DataPlayer.h"
#include "play/PlayLayer.h"
#include "play/PlayModeRules.h"

namespace {

constexpr int kHoldLove = 8;
// The idle screen's nodes that give way to the love meter while the play mode runs.
const std::initializer_list<int> kIdleNodes = {PlayLayer::TAG_BTN_FOOD,   PlayLayer::TAG_FOOD_FIRE,
                                               PlayLayer::TAG_BTN_ALBUM,  PlayLayer::TAG_BTN_FARM,
                                               PlayLayer::TAG_GAUGE_BAR,  PlayLayer::TAG_GAUGE_FRAME,
                                               PlayLayer::TAG_GAUGE_ICON};
// Above the dim layer while the play mode runs: the doll and its blink overlay.
const std::initializer_list<int> kRaised = {PlayLayer::TAG_DOLL_GRID, PlayLayer::TAG_BLINK};

// States 26, 28, 31, 32, 34, 36, 38 and 40 run on into the next state's step in the same
// frame; every other step hands over to the next frame.
const PlayModeRules::Steps kSteps{
    {PlayLayer::STATE_PLAY_ENTRY, PlayLayer::STATE_PLAY_OPENING, PlayLayer::STATE_PLAY_NEXT_REQUEST,
     PlayLayer::STATE_PLAY_REQUEST, PlayLayer::STATE_PLAY_TURN_COMPLETE, PlayLayer::STATE_PLAY_TURN_PAUSE,
     PlayLayer::STATE_PLAY_REPAY_START, PlayLayer::STATE_PLAY_REPAY, PlayLayer::STATE_PLAY_NEXT_DELAY,
     PlayLayer::STATE_PLAY_NEXT_WAIT, PlayLayer::STATE_PLAY_FULL, PlayLayer::STATE_PLAY_FULL_WAIT,
     PlayLayer::STATE_PLAY_LEAVE_DELAY, PlayLayer::STATE_PLAY_LEAVE_WAIT, PlayLayer::STATE_PLAY_LEAVE,
     PlayLayer::STATE_PLAY_BACK, PlayLayer::STATE_IDLE_ENTRY, PlayLayer::STATE_FARM_HANDOFF},
    true,
    kHoldLove,
    false,
    kIdleNodes,
    kRaised};

}  // namespace

PlayModeRules::Turn PlayLayer::playTurn() {
  return {m_play_request,    m_request_timer, m_timer,          m_praise_count,          m_tap_count,
          m_stroke_distance, m_doll_touching, m_doll_touch_id,  m_last_touch_point,      m_play_idle_timer,
          m_anger_count,     m_repay_ticks,   m_love_gauge_rect, m_data_player->love, m_data_player->neglect};
}

void PlayLayer::updatePlayGauge() { PlayModeRules::drawGauge(this, m_love_gauge_rect, m_data_player->love); }

void PlayLayer::praise() { PlayModeRules::praise(this); }

void PlayLayer::angry() { PlayModeRules::angry(this); }

PlayModeRules::Visit PlayLayer::playVisit() {
  return {this,
          m_texture_helper,
          kSteps,
          playTurn(),
          m_state,
          m_data_player->repayRate,
          [this] { saveData(); },
          [this] { m_force_poltergeist = true; }};
}

void PlayLayer::stepPlayMode(float dt) {
  PlayModeRules::Visit visit = playVisit();
  PlayModeRules::step(visit, dt);
}

bool PlayLayer::touchBeganPlay(const engine::Vec2& point, int touchId) {
  PlayModeRules::Visit visit = playVisit();
  return PlayModeRules::takeTouch(visit, point, touchId);
}
