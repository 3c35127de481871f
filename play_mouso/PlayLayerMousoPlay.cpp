// The play mode of PlayLayerMouso (states 30 to 45): requests, praises, anger and the
// repayment.
#include <initializer_list>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "play/PlayModeRules.h"
#include "play_mouso/PlayLayerMouso.h"

namespace {

using P = PlayLayerMouso;

constexpr int kHoldLove = 12;
// The idle screen's nodes that give way to the love meter while the play mode runs.
const std::initializer_list<int> kIdleNodes = {P::TAG_BTN_FOOD,  P::TAG_FOOD_FIRE,   P::TAG_BTN_ALBUM, P::TAG_BTN_FARM,
                                               P::TAG_GAUGE_BAR, P::TAG_GAUGE_FRAME, P::TAG_GAUGE_ICON};
const std::initializer_list<int> kRaised = {P::TAG_DOLL_GRID};

// Every step hands over to the next frame; a new request lets go of a finger resting on the
// doll.
const PlayModeRules::Steps kSteps{
    {P::STATE_PLAY_ENTRY, P::STATE_PLAY_OPENING, P::STATE_PLAY_NEXT_REQUEST, P::STATE_PLAY_REQUEST,
     P::STATE_PLAY_TURN_COMPLETE, P::STATE_PLAY_TURN_PAUSE, P::STATE_PLAY_REPAY_START, P::STATE_PLAY_REPAY,
     P::STATE_PLAY_NEXT_DELAY, P::STATE_PLAY_NEXT_WAIT, P::STATE_PLAY_FULL, P::STATE_PLAY_FULL_WAIT,
     P::STATE_PLAY_LEAVE_DELAY, P::STATE_PLAY_LEAVE_WAIT, P::STATE_PLAY_LEAVE, P::STATE_PLAY_BACK,
     P::STATE_IDLE_ENTRY, P::STATE_FARM_HANDOFF},
    false,
    kHoldLove,
    true,
    kIdleNodes,
    kRaised};

}  // namespace

PlayModeRules::Turn PlayLayerMouso::playTurn() {
  return {m_play_request,  m_request_timer, m_timer,           m_praise_count,     m_tap_count,
          m_stroke_length, m_holding,       m_play_touch_id,   m_touch_start,      m_play_idle_timer,
          m_anger_count,   m_repay_ticks,   m_love_gauge_rect, m_mouso_data->love, m_mouso_data->neglect};
}

void PlayLayerMouso::praise() { PlayModeRules::praise(this); }

void PlayLayerMouso::angry() { PlayModeRules::angry(this); }

PlayModeRules::Visit PlayLayerMouso::playVisit() {
  return {this, m_textures, kSteps, playTurn(), m_game_state, m_player_data->repayRate, [this] { saveData(); },
          // The poltergeist follows at once, and the curse score is at least twice the
          // tolerance once it has been below it.
          [this] {
            m_forced_poltergeist = true;
            const int tolerance = curseTolerance();
            if (m_mouso_data->curseScore < tolerance) m_mouso_data->curseScore = 2 * tolerance;
            saveData();
          }};
}

void PlayLayerMouso::stepPlayMode(float dt) {
  PlayModeRules::Visit visit = playVisit();
  PlayModeRules::step(visit, dt);
}

bool PlayLayerMouso::touchBeganPlay(const engine::Vec2& point, int touchId) {
  PlayModeRules::Visit visit = playVisit();
  return PlayModeRules::takeTouch(visit, point, touchId);
}
