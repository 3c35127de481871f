// The idle screen, feeding, the farm and album hand-offs and the touch dispatch of PlayLayer.
#include <string>

#include "data/BouzuData.h"
#include "data/DataPlayer.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "platform/InterstitialDispatcher.h"
#include "play/BugLayer.h"
#include "play/DiaryLetter.h"
#include "play/FeedingRoad.h"
#include "play/IdleScreen.h"
#include "play/PlayLayer.h"
#include "play/PlayLayout.h"

namespace {

// Steps the idle state, runs the feeding, opens and closes the farm and routes touches by m_state.
// IdleScreen and FeedingRoad do much of the work; idleScreen() and feedingRoad() build them from
// the layer's fields for each call, so the layer holds what must last between frames. Feeding
// starts with a finger on the food button, feed() sends candles, and CB_food() books each one as
// it lands and may start the level-up. Handlers pass control on by setting m_state.
constexpr int kFarmVisitNeglect = 300;
constexpr IdleScreen::NeglectRates kNeglectRates{30, 45, 80};
// Filled by position, so the order here must follow the fields of IdleScreen::Buttons; the same
// holds for the states below.
constexpr IdleScreen::Buttons kIdleButtons{PlayLayer::TAG_BTN_MENU, PlayLayer::TAG_BTN_FARM, PlayLayer::TAG_BTN_ALBUM,
                                           PlayLayer::TAG_BTN_PLAY, PlayLayer::TAG_BTN_FOOD};
constexpr IdleScreen::States kIdleStates{PlayLayer::STATE_POLTERGEIST, PlayLayer::STATE_FARM_HANDOFF,
                                         PlayLayer::STATE_ALBUM_EXIT, PlayLayer::STATE_PLAY_ENTRY,
                                         PlayLayer::STATE_DOLL_TOUCHED};
// Buttons that dim while candles fly: album, candle farm, menu, play.
constexpr FeedingRoad::Tags kFeedingTags{PlayLayer::TAG_HEART,
                                         PlayLayer::TAG_DARK,
                                         PlayLayer::TAG_STOCK,
                                         PlayLayer::TAG_FOOD_POOL,
                                         {PlayLayer::TAG_BTN_ALBUM, PlayLayer::TAG_BTN_FARM, PlayLayer::TAG_BTN_MENU,
                                          PlayLayer::TAG_BTN_PLAY}};
constexpr int kFlyingCandleZ = 66;

}  // namespace

IdleScreen PlayLayer::idleScreen() {
  return IdleScreen{m_timer,   m_doll_change_timer, m_doll_change_interval, m_neglect_tick_timer, m_poltergeist_delay,
                    m_feed_timer, m_feeding,         m_food_touch_id,        m_force_poltergeist,  m_doll_changing};
}

FeedingRoad PlayLayer::feedingRoad() {
  return FeedingRoad{this, kFeedingTags, kFlyingCandleZ, m_food_pool, m_food_slot_ids, m_exp_in_flight,
                     m_food_effect_id, m_heart_pulse_action, true};
}

// Read both when a candle is sent and when it lands, so a growthRate that changes during the
// flight counts with its new value at the landing.
int PlayLayer::candleAmount() const { return FeedingRoad::candleAmount(m_data_player->growthRate); }

void PlayLayer::showStock() { feedingRoad().showStock(m_data_player->foodStock); }

void PlayLayer::stopFoodEffect() { feedingRoad().stopEffect(); }

void PlayLayer::enterIdle() {
  idleScreen().enter();
  m_state = STATE_IDLE;
  showStock();
}

// Two stages: step() works out what this frame brings, and follow() turns that result into a state
// from kIdleStates. Candles still in flight are reported to step() as a flag, not as an amount.
void PlayLayer::stepIdle(float dt) {
  IdleScreen idle = idleScreen();
  idle.follow(idle.step(dt, kNeglectRates, m_data_player->neglect, m_data_player->foodStock, m_exp_in_flight > 0),
              this, m_state, kIdleStates);
}

// The callback carries the candle's slot back to CB_food(), which does the booking. It captures
// this, so the layer must outlive the flight.
void PlayLayer::feed() {
  feedingRoad().send(m_data_player->foodStock, m_data_player->exp, m_need_exp, candleAmount(),
                     [this](void* slot) { CB_food(slot); });
}

void PlayLayer::CB_food(void* slot) {
  const int index = FeedingRoad::slotIndex(slot);
  // A pointer that maps to no slot books nothing and releases nothing.
  if (index < 0) return;
  FeedingRoad road = feedingRoad();
  // The landing comes first because the gauge and the level check below both read exp.
  road.land(m_data_player->exp, candleAmount());
  updateGauge();

  if (m_data_player->exp >= m_need_exp) {
    // Surplus is dropped: with a need of 100, an exp of 103 is cut to 100, so the next level does
    // not start with the extra 3.
    m_data_player->exp = m_need_exp;
    if (m_data_player->tutorialPending != 0) removeTutorialPage();
    stopFoodEffect();
    AudioHelper::getInstance()->StopAllEffects();
    m_state = STATE_LEVEL_UP;
  }
  // Reached on the level-up path as well, so the slot is given back whether or not this candle
  // filled the gauge.
  road.release(index);
}

// Shows progress within the current level, not total exp. With a base of 100, a need of 300 and an
// exp of 150, the span is 200 and the bar is filled to 50 / 200 = 0.25.
void PlayLayer::updateGauge() {
  const int base = getBouzuData()->GetNeedExp(getMode(), static_cast<unsigned int>(m_level), m_data_player->destiny);
  const float span = static_cast<float>(m_need_exp - base);
  // Stays at a full bar when the need is not above the base, which also avoids a division by zero.
  float fraction = 1.0f;
  if (span > 0.0f) fraction = static_cast<float>(m_data_player->exp - base) / span;
  PlayLayout::cropGauge(dynamic_cast<engine::Sprite*>(getChildByTag(TAG_GAUGE_BAR)), m_growth_gauge_rect, fraction);
}

void PlayLayer::handOffToFarm() {
  InterstitialDispatcher::getInstance()->Load();
  m_data_player->neglect += kFarmVisitNeglect;
  engine::Node* host = getParent();
  // A layer without a parent has nowhere to put the farm, so that case takes the same way out as a
  // failed create().
  BugLayer* farm = host ? BugLayer::create() : nullptr;
  if (farm == nullptr) {
    // Without a farm nothing would ever resume play; come straight back instead.
    m_state = STATE_FARM_RETURN;
    return;
  }
  // The layer stays hidden for the whole visit; returnFromFarm() shows it again.
  setVisible(false);
  farm->setVisible(true);
  farm->BugLayerEnter(m_level, getChildByTag(TAG_BLINK) != nullptr, m_data_player->tutorialPending != 0);
  // Tag 1 is how returnFromFarm() finds the farm on the parent, so the two must stay the same.
  host->addChild(farm, 0, 1);
  m_state = STATE_FARM_OPEN;
}

void PlayLayer::returnFromFarm() {
  // During the tutorial the farm visit belongs to page 1, so the return leads to page 2 instead of
  // the idle screen.
  m_state = m_data_player->tutorialPending != 0 ? STATE_TUTORIAL_PAGE2_BUILD : STATE_IDLE_ENTRY;
  if (engine::Node* host = getParent()) {
    // Finding no farm is fine: the layer is still shown and the stock redrawn, which suits a
    // hand-off that never opened one.
    if (engine::Node* farm = host->getChildByTag(1)) {
      farm->setVisible(false);
      farm->removeFromParentAndCleanup(true);
    }
  }
  setVisible(true);
  showStock();
}

void PlayLayer::removeTutorialPage() {
  for (int tag : {TAG_TUTORIAL_PANEL, TAG_TUTORIAL_OK, TAG_TUTORIAL_LINE1, TAG_TUTORIAL_LINE2, TAG_TUTORIAL_LINE3,
                  TAG_TUTORIAL_ARROW}) {
    // Pages differ in their nodes, so a missing one is normal: page 3 has no OK button and pages 4
    // to 7 have no arrow.
    if (engine::Node* node = getChildByTag(tag)) node->removeFromParentAndCleanup(true);
  }
}

// The point must be in this layer's space, as the touch handlers convert it. Neither visibility
// nor opacity is checked, so a see-through node can still be hit.
bool PlayLayer::hits(int tag, const engine::Vec2& point) const {
  engine::Node* node = getChildByTag(tag);
  return node != nullptr && node->getBoundingBox().containsPoint(point);
}

bool PlayLayer::inDollArea(const engine::Vec2& point) const { return IdleScreen::inDollArea(point); }

void PlayLayer::startFeeding(int touchId) { idleScreen().startFeeding(touchId); }

// Returns true when the touch was used, which makes onTouchesBegan() drop the rest of the batch.
bool PlayLayer::touchBeganIdle(const engine::Vec2& point, int touchId) {
  IdleScreen idle = idleScreen();
  return idle.follow(idle.touch(this, kIdleButtons, point, touchId, m_exp_in_flight > 0), this, m_state, kIdleStates);
}

void PlayLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  // m_state is read again for each touch. A touch that misses lets the next finger try, while one
  // that is used returns at once, so a single batch cannot trigger two actions.
  for (engine::Touch* touch : touches) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    const int id = touch->getID();
    switch (m_state) {
      case STATE_TUTORIAL_PAGE1:
        if (hits(TAG_BTN_FARM, point)) {
          removeTutorialPage();
          // tutorialPending is still set here, and that is what sends the return from the farm on
          // to page 2.
          m_state = STATE_FARM_HANDOFF;
          return;
        }
        break;
      case STATE_TUTORIAL_PAGE2:
        if (hits(TAG_BTN_FOOD, point)) {
          // Feeding begins before page 3 is built, so that page's step can send candles while the
          // same finger stays down.
          startFeeding(id);
          removeTutorialPage();
          m_state = STATE_TUTORIAL_PAGE3_BUILD;
          return;
        }
        break;
      case STATE_TUTORIAL_FEEDING:
        if (hits(TAG_BTN_FOOD, point)) {
          startFeeding(id);
          return;
        }
        break;
      case STATE_TUTORIAL_PAGE4:
      case STATE_TUTORIAL_PAGE5:
      case STATE_TUTORIAL_PAGE6:
        if (hits(TAG_TUTORIAL_OK, point)) {
          removeTutorialPage();
          // Shared by pages 4 to 6, so the state numbered one above each of them must be the one
          // to run next.
          m_state += 1;
          return;
        }
        break;
      case STATE_TUTORIAL_PAGE7:
        if (hits(TAG_TUTORIAL_OK, point)) {
          removeTutorialPage();
          // The flag and the neglect are set before saveData(), so one save stores both and the
          // finished tutorial does not come back.
          m_data_player->tutorialPending = 0;
          m_data_player->neglect = 2970;
          saveData();
          m_state = STATE_WAIT_ENTRY;
          return;
        }
        break;
      case STATE_IDLE:
        if (touchBeganIdle(point, id)) return;
        break;
      case STATE_PLAY_REQUEST:
        if (touchBeganPlay(point, id)) return;
        break;
      case STATE_PRAYER_HOLD: {
        PoltergeistRules::Prayer hold = prayer();
        if (PoltergeistRules::beginHold(this, kPrayerTags, hold, point, id)) return;
        break;
      }
      case STATE_TREASURE_PANEL:
        if (hits(TAG_TREASURE_OK, point)) {
          m_state = STATE_TREASURE_CLOSED;
          return;
        }
        break;
      case STATE_CAPTION:
        // A touch anywhere skips the caption, as there is no hit test. The state is left alone and
        // only m_timer is handed over.
        DiaryLetter::skipCaption(m_timer);
        return;
      case STATE_DIARY_OPEN:
        if (hits(TAG_DIARY_BACK, point)) {
          // The first touch shows the whole letter while it is still being written.
          if (m_dialy_shown) {
            m_state = STATE_DIARY_CLOSED;
          } else {
            skipDialy();
          }
          return;
        }
        break;
      case STATE_DESTINY_CHOICE:
        if (touchBeganDestiny(point)) return;
        break;
      case STATE_DESTINY_CONFIRM:
        if (hits(TAG_DESTINY_YES, point)) {
          m_state = STATE_DESTINY_YES;
          return;
        }
        if (hits(TAG_DESTINY_NO, point)) {
          m_state = STATE_DESTINY_NO;
          return;
        }
        break;
      default:
        // Every other state ignores touches.
        return;
    }
  }
}

// Only the play mode's strokes and the prayer hold follow moves.
void PlayLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (m_state == STATE_PLAY_REQUEST) {
      PlayModeRules::Turn turn = playTurn();
      PlayModeRules::touchMoved(turn, point, touch->getID());
    } else if (m_state == STATE_PRAYER_HOLD) {
      PoltergeistRules::Prayer hold = prayer();
      PoltergeistRules::moveHold(this, kPrayerTags, hold, point, touch->getID());
    }
  }
}

void PlayLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    switch (m_state) {
      // The page 3 build state is included because the finger that began feeding on page 2 may
      // lift before that page is built.
      case STATE_TUTORIAL_PAGE3_BUILD:
      case STATE_TUTORIAL_FEEDING:
      case STATE_IDLE:
        // Only the finger that started the feeding ends it; lifting a second one changes nothing.
        // The id then goes back to -1, which stands for no finger.
        if (touch->getID() == m_food_touch_id) {
          m_feeding = false;
          m_food_touch_id = -1;
        }
        break;
      case STATE_PLAY_REQUEST: {
        PlayModeRules::Turn turn = playTurn();
        PlayModeRules::touchEnded(turn, touch->getID());
        break;
      }
      case STATE_PRAYER_HOLD: {
        PoltergeistRules::Prayer hold = prayer();
        PoltergeistRules::endHold(this, kPrayerTags, hold, touch->getID());
        break;
      }
      default:
        break;
    }
  }
}

// A cancelled touch does not stop the feeding: the next idle entry or a new touch on the food
// button that is lifted ends it.
void PlayLayer::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}
