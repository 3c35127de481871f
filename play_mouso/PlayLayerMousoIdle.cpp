// The idle screen, feeding, the gauges, the farm hand-off and the touch dispatch of
// PlayLayerMouso.
#include <algorithm>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "platform/InterstitialDispatcher.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"
#include "play_mouso/BugLayerMouso.h"
#include "play_mouso/GameSceneMouso.h"
#include "play_mouso/PlayLayerMouso.h"

namespace {

using P = PlayLayerMouso;

// Added on top of what neglect already holds, so visits add up: two of them add 600.
constexpr int kFarmVisitNeglect = 300;
constexpr IdleScreen::NeglectRates kNeglectRates{60, 90, 100};
constexpr IdleScreen::Buttons kIdleButtons{P::TAG_BTN_MENU, P::TAG_BTN_FARM, P::TAG_BTN_ALBUM, P::TAG_BTN_PLAY,
                                           P::TAG_BTN_FOOD};
// Matched by position, not by name. follow() gets this table from both stepIdle() and
// touchBeganIdle(), so a swapped pair would send the timer's and the finger's outcomes to the
// wrong state.
constexpr IdleScreen::States kIdleStates{P::STATE_POLTERGEIST, P::STATE_FARM_HANDOFF, P::STATE_ALBUM_EXIT,
                                         P::STATE_PLAY_ENTRY, P::STATE_DOLL_TOUCHED};
// Buttons that dim while candles fly: album, candle farm, title, play.
constexpr FeedingRoad::Tags kFeedingTags{P::TAG_HEART,
                                         P::TAG_DARK,
                                         P::TAG_STOCK,
                                         P::TAG_FOOD_POOL,
                                         {P::TAG_BTN_ALBUM, P::TAG_BTN_FARM, P::TAG_BTN_MENU, P::TAG_BTN_PLAY}};
constexpr int kFlyingCandleZ = 65;

}  // namespace

IdleScreen PlayLayerMouso::idleScreen() {
  return IdleScreen{m_timer,      m_change_timer, m_change_interval, m_neglect_tick,       m_poltergeist_delay,
                    m_feed_timer, m_feeding,      m_food_touch_id,   m_forced_poltergeist, m_doll_changing};
}

FeedingRoad PlayLayerMouso::feedingRoad() {
  return FeedingRoad{this,         kFeedingTags,       kFlyingCandleZ,  m_food_tags,
                     m_food_slots, m_growth_in_flight, m_food_sound_id, m_food_pulse,
                     false};
}

// Asked when a candle is sent and again when it lands, so growthRate has to stay the same in
// between for both to mean the same growth.
int PlayLayerMouso::candleAmount() const { return FeedingRoad::candleAmount(m_player_data->growthRate); }

void PlayLayerMouso::showStock() { feedingRoad().showStock(m_player_data->foodStock); }

void PlayLayerMouso::enterIdle() {
  rare();
  idleScreen().enter();
  m_game_state = STATE_IDLE;
  showStock();
}

// step() works out what the idle screen wants and follow() turns that into a change of
// m_game_state. A touch takes the same way through touchBeganIdle().
void PlayLayerMouso::stepIdle(float dt) {
  IdleScreen idle = idleScreen();
  idle.follow(idle.step(dt, kNeglectRates, m_mouso_data->neglect, m_player_data->foodStock, m_growth_in_flight != 0),
              this, m_game_state, kIdleStates);
}

void PlayLayerMouso::shakeTouchedDoll() {
  IdleScreen::shakeDoll(getChildByTag(TAG_DOLL_GRID), getBodySprite(), [this] { CB_doll_change(); });
}

void PlayLayerMouso::feed() {
  // A candle may fill the level or bring the next question, whichever comes first.
  const int32_t limit = std::min(m_need_growth, m_next_question_growth);
  feedingRoad().send(m_player_data->foodStock, m_mouso_data->growth, limit, candleAmount(),
                     [this](void* slot) { CB_food(slot); });
}

// Ends feeding from the landing side, while the finger may still rest on the button. CB_food()
// leaves STATE_IDLE right after, and onTouchesEnded() clears the feeding finger only in that
// state, so it has to be forgotten here; -1 stands for no finger.
void PlayLayerMouso::stopFeeding() {
  feedingRoad().stopEffect();
  m_feeding = false;
  m_food_touch_id = -1;
  AudioHelper::getInstance()->StopAllEffects();
}

// Books one landed candle: growth first, then the gauge and the thresholds that read it, and the
// slot last. A slot that gives no index changes nothing at all, not even growth.
void PlayLayerMouso::CB_food(void* slot) {
  const int index = FeedingRoad::slotIndex(slot);
  if (index < 0) return;
  FeedingRoad road = feedingRoad();
  road.land(m_mouso_data->growth, candleAmount());
  updateGauge();

  // The stage end comes first when both thresholds are reached at once.
  if (m_mouso_data->growth >= m_need_growth) {
    // What goes past the threshold is dropped: with 498 reached, 500 needed and 5 from a candle,
    // 503 falls back to 500.
    m_mouso_data->growth = m_need_growth;
    stopFeeding();
    m_game_state = STATE_STAGE_END;
  } else if (m_mouso_data->growth >= m_next_question_growth) {
    m_mouso_data->growth = m_next_question_growth;
    stopFeeding();
    m_game_state = STATE_QUESTION;
  }
  // Reached whether or not a threshold stopped the feeding, so the landed candle's slot is given
  // back in both cases.
  road.release(index);
}

void PlayLayerMouso::updateGauge() {
  float fraction = 0.0f;
  // Dividing as floats keeps the fraction: 120 of 480 gives 0.25, where whole numbers would give 0
  // until the gauge is full. A negative level skips the division and shows an empty gauge; from
  // level 0 on, m_need_growth must not be 0.
  if (m_level >= 0) fraction = static_cast<float>(m_mouso_data->growth) / static_cast<float>(m_need_growth);
  PlayLayout::cropGauge(dynamic_cast<engine::Sprite*>(getChildByTag(TAG_GAUGE_BAR)), m_growth_gauge_rect, fraction);
}

void PlayLayerMouso::updatePlayGauge() { PlayModeRules::drawGauge(this, m_love_gauge_rect, m_mouso_data->love); }

void PlayLayerMouso::handOffToFarm() {
  InterstitialDispatcher::getInstance()->Load();  // an interstitial may be shown when the farm closes
  m_mouso_data->neglect += kFarmVisitNeglect;
  setVisible(false);
  engine::Node* host = getParent();
  BugLayerMouso* farm = host ? BugLayerMouso::create() : nullptr;
  if (farm == nullptr) {
    // Without a farm nothing would ever resume play; come straight back instead.
    m_game_state = STATE_FARM_RETURN;
    return;
  }
  farm->setVisible(true);
  farm->BugLayerEnter(m_level, false, false);
  // The tag is the only link kept to the farm; returnFromFarm() finds it again by this.
  host->addChild(farm, 1, GameSceneMouso::kFarmTag);
  m_game_state = STATE_FARM_OPEN;
}

// Also copes with a hand-off that made no farm: the lookup finds nothing, and the layer hidden by
// handOffToFarm() still becomes visible again.
void PlayLayerMouso::returnFromFarm() {
  m_game_state = STATE_IDLE_ENTRY;
  if (engine::Node* host = getParent()) {
    if (engine::Node* farm = host->getChildByTag(GameSceneMouso::kFarmTag)) {
      farm->setVisible(false);
      farm->removeFromParentAndCleanup(true);
    }
  }
  setVisible(true);
  showStock();
}

bool PlayLayerMouso::touchBeganIdle(const engine::Vec2& point, int touchId) {
  IdleScreen idle = idleScreen();
  return idle.follow(idle.touch(this, kIdleButtons, point, touchId, m_growth_in_flight != 0), this, m_game_state,
                     kIdleStates);
}

// Each finger is judged by the state as it stands at its turn, and the first one that is taken
// ends the event, so the fingers after it cannot act on the state it has just set.
void PlayLayerMouso::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (touchBeganStageFlow(touches)) return;
  for (engine::Touch* touch : touches) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    switch (m_game_state) {
      case STATE_IDLE:
        if (touchBeganIdle(point, touch->getID())) return;
        break;
      case STATE_PLAY_REQUEST:
        if (touchBeganPlay(point, touch->getID())) return;
        break;
      case STATE_PRAYER_HOLD: {
        PoltergeistRules::Prayer hold = prayer();
        if (PoltergeistRules::beginHold(this, kPrayerTags, hold, point, touch->getID())) return;
        break;
      }
      case STATE_TREASURE_PANEL:
        if (PlayNodes::hits(this, TAG_TREASURE_OK, point)) {
          m_game_state = STATE_TREASURE_CLOSED;
          return;
        }
        break;
      default:
        // A miss on a tutorial page leaves the remaining fingers their chance, while any state not
        // handled here drops the whole event.
        if (onTutorialPage()) {
          if (touchBeganTutorial(point)) return;
          break;
        }
        // The questions, the diary and the destiny choice answer their touches with their own
        // steps.
        return;
    }
  }
}

// Only the play mode's strokes and the prayer hold follow moves.
void PlayLayerMouso::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (m_game_state == STATE_PLAY_REQUEST) {
      PlayModeRules::Turn turn = playTurn();
      PlayModeRules::touchMoved(turn, point, touch->getID());
    } else if (m_game_state == STATE_PRAYER_HOLD) {
      PoltergeistRules::Prayer hold = prayer();
      PoltergeistRules::moveHold(this, kPrayerTags, hold, point, touch->getID());
    }
  }
}

void PlayLayerMouso::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    // Only the finger that started feeding ends it: with finger 0 on the candles, lifting finger 1
    // changes nothing.
    if (m_game_state == STATE_IDLE && touch->getID() == m_food_touch_id) {
      m_feeding = false;
      m_food_touch_id = -1;
    } else if (m_game_state == STATE_PLAY_REQUEST) {
      PlayModeRules::Turn turn = playTurn();
      PlayModeRules::touchEnded(turn, touch->getID());
    } else if (m_game_state == STATE_PRAYER_HOLD) {
      PoltergeistRules::Prayer hold = prayer();
      PoltergeistRules::endHold(this, kPrayerTags, hold, touch->getID());
    }
  }
}

void PlayLayerMouso::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}
