// The idle screen, feeding, the farm and album hand-offs and the touch dispatch of PlayLayer.
#include <cstdio>
#include <string>

#include "app/ApplicationConfig.h"
#include "data/BouzuData.h"
#include "data/DataPlayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "platform/InterstitialDispatcher.h"
#include "play/BugLayer.h"
#include "play/PlayLayer.h"

namespace {

constexpr const char* kFoodEffect = "Sound/food.mp3";
constexpr float kNeglectTickSeconds = 0.9f;
constexpr float kFeedPaceSeconds = 0.08f;
constexpr int kPoltergeistNeglect = 3000;
constexpr float kPoltergeistDelaySeconds = 1.0f;
constexpr int kFarmVisitNeglect = 300;
constexpr float kFlightSeconds = 0.25f;
constexpr uint8_t kDarkOpacity = 230;

// Buttons that dim while candles fly: album, candle farm, menu, play.
constexpr int kDimmedButtons[] = {PlayLayer::TAG_BTN_ALBUM, PlayLayer::TAG_BTN_FARM, PlayLayer::TAG_BTN_MENU,
                                  PlayLayer::TAG_BTN_PLAY};

}  // namespace

int PlayLayer::candleAmount() const {
  return static_cast<int>(static_cast<float>(m_data_player->growthRate) * 10.0f / 100.0f);
}

void PlayLayer::showStock() {
  if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(TAG_STOCK))) {
    label->setString(std::to_string(m_data_player->foodStock));
  }
}

void PlayLayer::stopFoodEffect() {
  if (m_food_effect_id == -1) return;
  AudioHelper::getInstance()->StopEffect(m_food_effect_id);
  m_food_effect_id = -1;
}

void PlayLayer::enterIdle() {
  m_feeding = false;
  m_state = STATE_IDLE;
  m_neglect_tick_timer = 0.0f;
  m_poltergeist_delay = 0.0f;
  m_timer = 0.0f;
  m_doll_change_timer = 0.0f;
  m_doll_changing = false;
  m_doll_change_interval = 2.0f + 9.0f * engine::random0To1();
  showStock();
}

void PlayLayer::stepIdle(float dt) {
  m_neglect_tick_timer += dt;
  m_timer += dt;
  if (m_neglect_tick_timer > kNeglectTickSeconds) {
    m_neglect_tick_timer = 0.0f;
    // The longer the player only watches, the faster the neglect grows.
    m_data_player->neglect += m_timer > 15.0f ? 80 : (m_timer > 7.0f ? 45 : 30);
    engine::log("%d", m_data_player->neglect);
  }

  if (m_feeding) {
    m_feed_timer += dt;
    if (m_data_player->foodStock >= 1 && m_feed_timer > kFeedPaceSeconds) {
      m_feed_timer = 0.0f;
      m_poltergeist_delay = 0.0f;
      feed();
    }
    return;
  }
  if (m_exp_in_flight > 0) return;

  if (m_data_player->neglect > kPoltergeistNeglect) {
    if (m_poltergeist_delay > kPoltergeistDelaySeconds || m_force_poltergeist) {
      m_force_poltergeist = false;
      m_state = STATE_POLTERGEIST;
      m_data_player->neglect = 0;
      m_poltergeist_delay = 0.0f;
      return;
    }
    m_poltergeist_delay += dt;
  }

  m_doll_change_timer += dt;
  if (m_doll_change_timer > m_doll_change_interval) startDollChange();
}

void PlayLayer::startDollChange() {
  m_doll_change_timer = 0.0f;
  m_doll_changing = true;
  m_doll_change_interval = 2.0f + 7.0f * engine::random0To1();
  engine::Sprite* doll = getBodySprite();
  if (doll == nullptr) {
    m_doll_changing = false;
    return;
  }

  using engine::CallFunc;
  using engine::DelayTime;
  auto instant = [this] { return CallFunc::create(this, &PlayLayer::CB_doll_change); };
  auto normal = [this] { return CallFunc::create(this, &PlayLayer::CB_doll_animation); };
  auto end = [this] { return CallFunc::create(this, &PlayLayer::CB_doll_change_end); };
  auto wait = [](float seconds) { return DelayTime::create(seconds); };

  const float a = 100.0f * engine::random0To1();
  const float b = 100.0f * engine::random0To1();
  engine::Sequence* sequence = nullptr;
  if (a > 40.0f && b > 40.0f) {
    sequence = engine::Sequence::create(instant(), wait(0.2f), normal(), wait(0.2f), end());
  } else if (a > 40.0f) {
    const float hold = 0.3f + 0.7f * engine::random0To1();
    sequence = engine::Sequence::create(instant(), wait(hold), normal(), wait(0.3f), end());
  } else if (b <= 30.0f) {
    sequence = engine::Sequence::create(instant(), wait(1.0f), normal(), wait(0.2f), end());
  } else if (100.0f * engine::random0To1() > 40.0f) {
    sequence = engine::Sequence::create(instant(), wait(0.1f), normal(), wait(0.1f), instant(), wait(0.1f), normal(),
                                        wait(0.2f), end());
  } else {
    sequence = engine::Sequence::create(instant(), wait(0.1f), normal(), wait(0.1f), instant(), wait(0.1f), normal(),
                                        wait(0.1f), instant(), wait(0.1f), normal(), wait(0.2f), end());
  }
  doll->runAction(sequence);
}

void PlayLayer::feed() {
  if (m_data_player->foodStock <= 0) return;
  if (m_data_player->exp + m_exp_in_flight >= m_need_exp) return;  // the candles in the air cover the level
  // A full pool would have no sprite to fly; nothing is taken then.
  const unsigned int index = m_food_pool.Get();
  if (index >= kFoodPoolSize) return;
  auto* candle = dynamic_cast<engine::Sprite*>(getChildByTag(TAG_FOOD_POOL + static_cast<int>(index)));
  if (candle == nullptr) {
    m_food_pool.Release(index);
    return;
  }

  m_data_player->foodStock -= 1;
  if (m_exp_in_flight == 0) {
    if (engine::Node* heart = getChildByTag(TAG_HEART)) {
      heart->runAction(engine::FadeTo::create(0.1f, kDarkOpacity));
      heart->runAction(m_heart_pulse_action);
    }
    if (engine::Node* dark = getChildByTag(TAG_DARK)) {
      dark->stopAllActions();
      dark->setVisible(true);
      dark->runAction(engine::FadeTo::create(0.1f, kDarkOpacity));
    }
    for (int tag : kDimmedButtons) {
      if (engine::Node* button = getChildByTag(tag)) {
        button->stopAllActions();
        button->runAction(engine::TintTo::create(0.1f, 50, 50, 50));
      }
    }
    AudioHelper* audio = AudioHelper::getInstance();
    audio->PreloadEffect(kFoodEffect);
    stopFoodEffect();
    m_food_effect_id = static_cast<int>(audio->PlayEffect(kFoodEffect, true));
  }
  m_exp_in_flight += candleAmount();
  showStock();

  candle->setPosition(fromTop(158.0f, 388.0f));
  candle->setVisible(true);
  candle->setScale(1.2f);
  reorderChild(candle, 66);
  candle->runAction(
      engine::Sequence::create(engine::Show::create(),
                               engine::Spawn::create(engine::MoveTo::create(kFlightSeconds, fromTop(160.0f, 240.0f)),
                                                     engine::ScaleTo::create(kFlightSeconds, 0.3f)),
                               engine::FadeOut::create(0.03f), engine::Hide::create(), engine::DelayTime::create(0.02f),
                               engine::FadeTo::create(0.0f, 255), engine::Place::create(fromTop(158.0f, 338.0f)),
                               engine::CallFuncND::create(this, &PlayLayer::CB_food, &m_food_slot_ids[index])));
}

void PlayLayer::CB_food(void* slot) {
  if (slot == nullptr) return;
  const int index = *static_cast<const int*>(slot);
  if (index < 0 || index >= static_cast<int>(kFoodPoolSize)) return;

  const int amount = candleAmount();
  m_data_player->exp += amount;
  updateGauge();
  m_exp_in_flight -= amount;

  if (m_data_player->exp >= m_need_exp) {
    m_data_player->exp = m_need_exp;
    if (m_data_player->tutorialPending != 0) removeTutorialPage();
    stopFoodEffect();
    AudioHelper::getInstance()->StopAllEffects();
    m_state = STATE_LEVEL_UP;
  }

  if (m_exp_in_flight < 1) {
    if (engine::Node* dark = getChildByTag(TAG_DARK)) {
      dark->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::Hide::create()));
    }
    if (engine::Node* heart = getChildByTag(TAG_HEART)) {
      heart->stopAllActions();
      heart->runAction(engine::FadeTo::create(0.07f, 0));
    }
    for (int tag : kDimmedButtons) {
      if (engine::Node* button = getChildByTag(tag)) {
        button->stopAllActions();
        button->runAction(engine::TintTo::create(0.1f, 255, 255, 255));
      }
    }
    stopFoodEffect();
  }
  m_food_pool.Release(static_cast<unsigned int>(index));
}

void PlayLayer::updateGauge() {
  auto* bar = dynamic_cast<engine::Sprite*>(getChildByTag(TAG_GAUGE_BAR));
  if (bar == nullptr) return;
  const int base = getBouzuData()->GetNeedExp(getMode(), static_cast<unsigned int>(m_level), m_data_player->destiny);
  const float span = static_cast<float>(m_need_exp - base);
  float fraction = 1.0f;
  if (span > 0.0f) fraction = static_cast<float>(m_data_player->exp - base) / span;
  if (!(fraction >= 0.0f)) fraction = 0.0f;  // also catches NaN
  if (fraction > 1.0f) fraction = 1.0f;
  engine::Rect rect = m_growth_gauge_rect;
  rect.size.width *= fraction;
  bar->setTextureRect(rect, bar->isTextureRectRotated(), rect.size);
}

void PlayLayer::handOffToFarm() {
  InterstitialDispatcher::getInstance()->Load();
  m_data_player->neglect += kFarmVisitNeglect;
  engine::Node* host = getParent();
  BugLayer* farm = host ? BugLayer::create() : nullptr;
  if (farm == nullptr) {
    // Without a farm nothing would ever resume play; come straight back instead.
    m_state = STATE_FARM_RETURN;
    return;
  }
  setVisible(false);
  farm->setVisible(true);
  farm->BugLayerEnter(m_level, getChildByTag(TAG_BLINK) != nullptr, m_data_player->tutorialPending != 0);
  host->addChild(farm, 0, 1);
  m_state = STATE_FARM_OPEN;
}

void PlayLayer::returnFromFarm() {
  m_state = m_data_player->tutorialPending != 0 ? STATE_TUTORIAL_PAGE2_BUILD : STATE_IDLE_ENTRY;
  if (engine::Node* host = getParent()) {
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
    if (engine::Node* node = getChildByTag(tag)) node->removeFromParentAndCleanup(true);
  }
}

bool PlayLayer::hits(int tag, const engine::Vec2& point) const {
  engine::Node* node = getChildByTag(tag);
  return node != nullptr && node->getBoundingBox().containsPoint(point);
}

bool PlayLayer::inDollArea(const engine::Vec2& point) const {
  const engine::Rect area(70.0f, ApplicationConfig::getInstance()->m_cppy + 250.0f, 180.0f, 230.0f);
  return area.containsPoint(point);
}

void PlayLayer::startFeeding(int touchId) {
  m_feeding = true;
  m_food_touch_id = touchId;
  m_feed_timer = 1.0f;  // the first candle leaves on the next frame
}

bool PlayLayer::touchBeganIdle(const engine::Vec2& point, int touchId) {
  if (m_exp_in_flight <= 0) {
    if (hits(TAG_BTN_MENU, point)) {
      ReturnTitle();
      return true;
    }
    if (hits(TAG_BTN_FARM, point)) {
      m_state = STATE_FARM_HANDOFF;
      return true;
    }
    if (hits(TAG_BTN_ALBUM, point)) {
      m_state = STATE_ALBUM_EXIT;
      return true;
    }
    engine::Node* play = getChildByTag(TAG_BTN_PLAY);
    if (play != nullptr && play->isVisible() && play->getBoundingBox().containsPoint(point)) {
      m_state = STATE_PLAY_ENTRY;
      return true;
    }
    if (inDollArea(point)) {
      if (m_doll_changing) {
        m_state = STATE_DOLL_TOUCHED;
        return true;
      }
      m_doll_change_timer = 0.0f;  // touching the doll postpones its next change
    }
  }
  if (hits(TAG_BTN_FOOD, point)) {
    startFeeding(touchId);
    return true;
  }
  return false;
}

void PlayLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    const int id = touch->getID();
    switch (m_state) {
      case STATE_TUTORIAL_PAGE1:
        if (hits(TAG_BTN_FARM, point)) {
          removeTutorialPage();
          m_state = STATE_FARM_HANDOFF;
          return;
        }
        break;
      case STATE_TUTORIAL_PAGE2:
        if (hits(TAG_BTN_FOOD, point)) {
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
          m_state += 1;
          return;
        }
        break;
      case STATE_TUTORIAL_PAGE7:
        if (hits(TAG_TUTORIAL_OK, point)) {
          removeTutorialPage();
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
        // A touch on the doll area begins a stroke of the play mode, which is not built yet.
        if (hits(TAG_PLAY_BACK, point)) {
          m_state = STATE_PLAY_LEAVE;
          return;
        }
        break;
      case STATE_TREASURE_PANEL:
        if (hits(TAG_TREASURE_OK, point)) {
          m_state = STATE_TREASURE_CLOSED;
          return;
        }
        break;
      case STATE_CAPTION:
        if (m_timer > 0.5f) m_timer = 4.0f;  // skips the caption
        return;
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
        // The prayer hold (49), the diary (72) and the destiny buttons (76) are handled with
        // their phases, which are not built yet; every other state ignores touches.
        return;
    }
  }
}

void PlayLayer::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {
  // Only the play mode's strokes and the prayer hold follow moves; neither is built yet.
}

void PlayLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    switch (m_state) {
      case STATE_TUTORIAL_PAGE3_BUILD:
      case STATE_TUTORIAL_FEEDING:
      case STATE_IDLE:
        if (touch->getID() == m_food_touch_id) {
          m_feeding = false;
          m_food_touch_id = -1;
        }
        break;
      default:
        break;
    }
  }
}

// A cancelled touch does not stop the feeding: the next idle entry or a new touch on the food
// button that is lifted ends it.
void PlayLayer::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}
