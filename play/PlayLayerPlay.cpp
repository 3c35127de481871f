// The play mode of PlayLayer (states 26 to 41): requests, praises, anger and the repayment.
#include <initializer_list>

#include "data/DataPlayer.h"
#include "play/PlayLayer.h"
#include "play/PlayModeRules.h"

namespace {

constexpr int kHoldLove = 8;
constexpr int kLoveFull = PlayModeRules::kLoveFull;
// The idle screen's nodes that give way to the love meter while the play mode runs.
const std::initializer_list<int> kIdleNodes = {PlayLayer::TAG_BTN_FOOD,   PlayLayer::TAG_FOOD_FIRE,
                                               PlayLayer::TAG_BTN_ALBUM,  PlayLayer::TAG_BTN_FARM,
                                               PlayLayer::TAG_GAUGE_BAR,  PlayLayer::TAG_GAUGE_FRAME,
                                               PlayLayer::TAG_GAUGE_ICON};

}  // namespace

PlayModeRules::Turn PlayLayer::playTurn() {
  return {m_play_request,    m_request_timer, m_timer,          m_praise_count,          m_tap_count,
          m_stroke_distance, m_doll_touching, m_doll_touch_id,  m_last_touch_point,      m_play_idle_timer,
          m_anger_count,     m_repay_ticks,   m_love_gauge_rect, m_data_player->love, m_data_player->neglect};
}

void PlayLayer::updatePlayGauge() { PlayModeRules::drawGauge(this, m_love_gauge_rect, m_data_player->love); }

void PlayLayer::praise() { PlayModeRules::praise(this); }

void PlayLayer::angry() { PlayModeRules::angry(this); }

// States 26, 28, 31, 32, 34, 36, 38 and 40 run on into the next state's step in the same
// frame; every other step hands over to the next frame.
void PlayLayer::stepPlayMode(float dt) {
  PlayModeRules::Turn turn = playTurn();
  switch (m_state) {
    case STATE_PLAY_ENTRY:
      PlayModeRules::enter(this, m_texture_helper, turn, kIdleNodes);
      m_timer = 0.0f;
      // The doll stays bright above the dim layer.
      if (engine::Node* blink = getChildByTag(TAG_BLINK)) reorderChild(blink, 73);
      if (engine::Node* doll = getChildByTag(TAG_DOLL_GRID)) reorderChild(doll, 72);
      m_state = STATE_PLAY_OPENING;
      [[fallthrough]];
    case STATE_PLAY_OPENING:
      m_timer += dt;
      if (m_timer > 0.2f) m_state = STATE_PLAY_NEXT_REQUEST;
      return;
    case STATE_PLAY_NEXT_REQUEST:
      PlayModeRules::startRequest(this, turn);
      m_state = STATE_PLAY_REQUEST;
      [[fallthrough]];
    case STATE_PLAY_REQUEST:
      switch (PlayModeRules::stepRequest(this, turn, dt, kHoldLove)) {
        case PlayModeRules::Outcome::TurnComplete:
          m_state = STATE_PLAY_TURN_COMPLETE;
          break;
        case PlayModeRules::Outcome::Forced:
          m_force_poltergeist = true;
          m_state = STATE_PLAY_LEAVE;
          break;
        case PlayModeRules::Outcome::Running:
          break;
      }
      return;
    case STATE_PLAY_TURN_COMPLETE:
      PlayModeRules::endTurn(this, turn);
      m_state = STATE_PLAY_TURN_PAUSE;
      [[fallthrough]];
    case STATE_PLAY_TURN_PAUSE:
      m_timer += dt;
      if (m_timer > 0.7f) m_state = STATE_PLAY_REPAY_START;
      return;
    case STATE_PLAY_REPAY_START:
      PlayModeRules::startRepay(this, turn, m_data_player->repayRate);
      m_state = STATE_PLAY_REPAY;
      [[fallthrough]];
    case STATE_PLAY_REPAY:
      if (!PlayModeRules::stepRepay(this, turn, dt)) return;
      // A full meter is not saved here: the farm's fever takes it over.
      if (m_data_player->love < kLoveFull) {
        saveData();
        m_state = STATE_PLAY_NEXT_DELAY;
      } else {
        PlayModeRules::showFull(this);
        m_state = STATE_PLAY_FULL;
      }
      return;
    case STATE_PLAY_NEXT_DELAY:
      m_timer = 0.0f;
      m_state = STATE_PLAY_NEXT_WAIT;
      [[fallthrough]];
    case STATE_PLAY_NEXT_WAIT:
      m_timer += dt;
      if (m_timer > 0.6f) m_state = STATE_PLAY_NEXT_REQUEST;
      return;
    case STATE_PLAY_FULL:
      m_timer = 0.0f;
      m_state = STATE_PLAY_FULL_WAIT;
      [[fallthrough]];
    case STATE_PLAY_FULL_WAIT:
      m_timer += dt;
      if (m_timer > 2.0f) {
        PlayModeRules::hideFull(this);
        m_state = STATE_PLAY_LEAVE_DELAY;
      }
      return;
    case STATE_PLAY_LEAVE_DELAY:
      m_timer = 0.0f;
      m_state = STATE_PLAY_LEAVE_WAIT;
      [[fallthrough]];
    case STATE_PLAY_LEAVE_WAIT:
      m_timer += dt;
      if (m_timer > 0.1f) m_state = STATE_PLAY_LEAVE;
      return;
    case STATE_PLAY_LEAVE:
      m_timer = 0.0f;
      PlayModeRules::leave(this, kIdleNodes);
      m_state = STATE_PLAY_BACK;
      [[fallthrough]];
    case STATE_PLAY_BACK:
      m_timer += dt;
      if (!(m_timer > 0.2f)) return;
      if (engine::Node* blink = getChildByTag(TAG_BLINK)) reorderChild(blink, TAG_BLINK);
      if (engine::Node* doll = getChildByTag(TAG_DOLL_GRID)) reorderChild(doll, TAG_DOLL_GRID);
      PlayModeRules::finish(this, m_texture_helper);
      m_state = m_data_player->love >= kLoveFull ? STATE_FARM_HANDOFF : STATE_IDLE_ENTRY;
      return;
    default:
      return;
  }
}

bool PlayLayer::touchBeganPlay(const engine::Vec2& point, int touchId) {
  PlayModeRules::Turn turn = playTurn();
  switch (PlayModeRules::touchBegan(this, turn, point, touchId)) {
    case PlayModeRules::Touched::Back:
      m_state = STATE_PLAY_LEAVE;
      return true;
    case PlayModeRules::Touched::Doll:
      return true;
    case PlayModeRules::Touched::Nothing:
      break;
  }
  return false;
}
