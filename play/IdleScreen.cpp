/*
 * Decides what the idle screen does next without changing the play state itself. step advances the
 * clocks and answers with at most one event a frame; touch turns a point into a button or doll
 * answer. Both work on the play layer's own variables through references, so flags such as feeding
 * and dollChanging carry over from one call to the next. enter must run before the first step,
 * because it draws the first change interval.
 */
#include "play/IdleScreen.h"

#include "app/ApplicationConfig.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "play/PlayLayout.h"

namespace {

constexpr float kNeglectTickSeconds = 0.9f;
constexpr float kFeedPaceSeconds = 0.08f;
constexpr int32_t kPoltergeistNeglect = 3000;
constexpr float kPoltergeistDelaySeconds = 1.0f;

// Visibility is not looked at here: a hidden node is still hit, so a caller that cares must test
// it, as touch does for the play button.
bool hits(const engine::Node* layer, int tag, const engine::Vec2& point) {
  const engine::Node* node = layer->getChildByTag(tag);
  return node != nullptr && node->getBoundingBox().containsPoint(point);
}

}  // namespace

void IdleScreen::enter() {
  feeding = false;
  neglectTick = 0.0f;
  poltergeistDelay = 0.0f;
  timer = 0.0f;
  changeTimer = 0.0f;
  dollChanging = false;
  // Gives a wait between 2 and 11 s; a forced poltergeist is left pending, as enter does not clear
  // that flag.
  changeInterval = 2.0f + 9.0f * engine::random0To1();
}

IdleScreen::Event IdleScreen::step(float dt, const NeglectRates& rates, int32_t& neglect, int32_t foodStock,
                                   bool candlesInFlight) {
  timer += dt;
  neglectTick += dt;
  // At 5, 10 and 20 s on the idle timer a tick adds the early, middle and late rate. The clock
  // restarts at 0 and drops the excess, so ticks lie slightly more than 0.9 s apart.
  if (neglectTick > kNeglectTickSeconds) {
    neglectTick = 0.0f;
    // The longer the player only watches, the faster the neglect grows.
    neglect += timer > 15.0f ? rates.late : (timer > 7.0f ? rates.middle : rates.early);
    engine::log("%d", neglect);
  }

  if (feeding) return candleDue(dt, foodStock) ? Event::Feed : Event::None;
  if (candlesInFlight) return Event::None;

  if (neglect > kPoltergeistNeglect) {
    // The forced flag skips the one-second delay but not the limit: at a neglect of exactly 3000
    // even a forced event waits.
    if (poltergeistDelay > kPoltergeistDelaySeconds || forcedPoltergeist) {
      forcedPoltergeist = false;
      neglect = 0;
      poltergeistDelay = 0.0f;
      return Event::Poltergeist;
    }
    poltergeistDelay += dt;
  }

  changeTimer += dt;
  // The clock is not reset here but in startDollChange; until that runs, each frame that gets this
  // far answers DollChange again.
  return changeTimer > changeInterval ? Event::DollChange : Event::None;
}

bool IdleScreen::candleDue(float dt, int32_t foodStock) {
  feedTimer += dt;
  // The clock keeps running while the stock is empty, so a refill during a long press sends a
  // candle at once.
  if (foodStock < 1 || !(feedTimer > kFeedPaceSeconds)) return false;
  feedTimer = 0.0f;
  // Each candle puts a waiting poltergeist back to the start of its delay.
  poltergeistDelay = 0.0f;
  return true;
}

void IdleScreen::startDollChange(engine::Sprite* doll, const std::function<void()>& instantFace,
                                 const std::function<void()>& normalFace, const std::function<void()>& end) {
  changeTimer = 0.0f;
  dollChanging = true;
  // The next change is due 2 to 9 s after this one starts; it is drawn before the null check, so a
  // missing doll does not bring a new request every frame.
  changeInterval = 2.0f + 7.0f * engine::random0To1();
  if (doll == nullptr) {
    // No sequence will run to call end, so the flag is cleared here.
    dollChanging = false;
    return;
  }

  using engine::CallFunc;
  using engine::DelayTime;
  auto instant = [&instantFace] { return CallFunc::create(instantFace); };
  auto normal = [&normalFace] { return CallFunc::create(normalFace); };
  auto finish = [&end] { return CallFunc::create(end); };
  auto wait = [](float seconds) { return DelayTime::create(seconds); };

  const float p = 100.0f * engine::random0To1();
  const float q = 100.0f * engine::random0To1();
  engine::Sequence* sequence = nullptr;
  // With even draws, one 0.2 s flash of the instant face comes in 36% of changes, a single hold of
  // 0.3 to 1 s in 24%, a full second in 12%, two quick flashes in 16.8% and three in 11.2%.
  if (p > 40.0f && q > 40.0f) {
    sequence = engine::Sequence::create(instant(), wait(0.2f), normal(), wait(0.2f), finish());
  } else if (p > 40.0f) {
    const float hold = 0.3f + 0.7f * engine::random0To1();
    sequence = engine::Sequence::create(instant(), wait(hold), normal(), wait(0.3f), finish());
  } else if (q <= 30.0f) {
    sequence = engine::Sequence::create(instant(), wait(1.0f), normal(), wait(0.2f), finish());
  } else if (100.0f * engine::random0To1() > 40.0f) {
    sequence = engine::Sequence::create(instant(), wait(0.1f), normal(), wait(0.1f), instant(), wait(0.1f), normal(),
                                        wait(0.2f), finish());
  } else {
    sequence = engine::Sequence::create(instant(), wait(0.1f), normal(), wait(0.1f), instant(), wait(0.1f), normal(),
                                        wait(0.1f), instant(), wait(0.1f), normal(), wait(0.2f), finish());
  }
  doll->runAction(sequence);
}

IdleScreen::Touch IdleScreen::touch(const engine::Node* layer, const Buttons& buttons, const engine::Vec2& point,
                                    int touchId, bool candlesInFlight) {
  if (!candlesInFlight) {
    if (hits(layer, buttons.title, point)) return Touch::Title;
    if (hits(layer, buttons.farm, point)) return Touch::Farm;
    if (hits(layer, buttons.album, point)) return Touch::Album;
    const engine::Node* play = layer->getChildByTag(buttons.play);
    if (play != nullptr && play->isVisible() && play->getBoundingBox().containsPoint(point)) return Touch::Play;
    if (inDollArea(point)) {
      if (dollChanging) return Touch::DollDuringChange;
      changeTimer = 0.0f;  // touching the doll postpones its next change
    }
  }
  if (hits(layer, buttons.food, point)) {
    startFeeding(touchId);
    return Touch::Food;
  }
  return Touch::None;
}

void IdleScreen::startFeeding(int touchId) {
  feeding = true;
  foodTouchId = touchId;
  feedTimer = 1.0f;  // the first candle leaves on the next frame
}

void IdleScreen::shakeDoll(engine::Node* dollGrid, engine::Sprite* doll, const std::function<void()>& instantFace) {
  // This also drops the sequence's final call to end, so dollChanging stays set until enter or
  // another change resets it.
  if (doll != nullptr) doll->stopAllActions();
  instantFace();
  if (dollGrid != nullptr) dollGrid->runAction(PlayLayout::shakeForever(10, 3));
}

bool IdleScreen::inDollArea(const engine::Vec2& point) {
  // x 70 to 250 and y 160 to 390 from the top of the design screen.
  const engine::Rect area(70.0f, ApplicationConfig::getInstance()->m_cppy + 250.0f, 180.0f, 230.0f);
  return area.containsPoint(point);
}
