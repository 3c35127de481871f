/*
 * Flies candles from a pool of sprites to the doll while keeping three amounts in step: the stock
 * falls and the in-flight amount rises at take-off, and the earned amount rises on landing. A
 * flight's last action hands out a slot address, which slotIndex turns back into a pool index.
 * land must come before release, because release judges the end of a burst by what is still in
 * flight. Starting a burst darkens the screen, dims the buttons and loops the sound; ending it
 * undoes all three.
 */
#include "play/FeedingRoad.h"

#include <string>

#include "app/NodeTagAdmin.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/PlayLayout.h"

namespace {

constexpr const char* kFoodEffect = "Sound/food.mp3";
constexpr float kFlightSeconds = 0.25f;
constexpr uint8_t kDarkOpacity = 230;

}  // namespace

int FeedingRoad::candleAmount(int32_t growthRate) {
  // A rate of 100 gives 10, 125 gives 12 (12.5 cut down) and 5 gives 0.
  return static_cast<int>(static_cast<float>(growthRate) * 10.0f / 100.0f);
}

void FeedingRoad::showStock(int32_t stock) const {
  if (auto* label = dynamic_cast<engine::Label*>(layer->getChildByTag(tags.stock))) {
    label->setString(std::to_string(stock));
  }
}

void FeedingRoad::stopEffect() {
  if (effectId == -1) return;
  AudioHelper::getInstance()->StopEffect(effectId);
  effectId = -1;
}

bool FeedingRoad::send(int32_t& stock, int32_t earned, int32_t limit, int amount,
                       const std::function<void(void*)>& landed) {
  // With a limit of 100, 80 earned and 20 in flight, the next check refuses the candle although 80
  // is below the limit; it adds in 64 bits so that the sum cannot overflow.
  if (stock <= 0) return false;
  // The candles in the air already cover what is left to earn.
  if (static_cast<int64_t>(earned) + inFlight >= limit) return false;
  // A full pool would have no sprite to fly; nothing is taken then.
  const unsigned int index = pool.Get();
  if (index >= kPoolSize) return false;
  auto* candle = dynamic_cast<engine::Sprite*>(layer->getChildByTag(tags.pool + static_cast<int>(index)));
  if (candle == nullptr) {
    // No flight will land to give this index back, so it returns to the pool here.
    pool.Release(index);
    return false;
  }

  stock -= 1;
  // Tested before the amount is added, so that the burst's first candle still sees zero.
  if (inFlight == 0) startBurst();
  inFlight += amount;
  showStock(stock);

  slots[index] = static_cast<int>(index);
  candle->setPosition(PlayLayout::fromTop(158.0f, 388.0f));
  candle->setVisible(true);
  candle->setScale(1.2f);
  layer->reorderChild(candle, candleZ);
  // The callback comes after about 0.3 s, once the hidden sprite has its opacity and a starting
  // place back, so a released sprite is ready for its next flight.
  candle->runAction(engine::Sequence::create(
      engine::Show::create(),
      engine::Spawn::create(engine::MoveTo::create(kFlightSeconds, PlayLayout::fromTop(160.0f, 240.0f)),
                            engine::ScaleTo::create(kFlightSeconds, 0.3f)),
      engine::FadeOut::create(0.03f), engine::Hide::create(), engine::DelayTime::create(0.02f),
      engine::FadeTo::create(0.0f, 255), engine::Place::create(PlayLayout::fromTop(158.0f, 338.0f)),
      engine::CallFuncND::create([landed](engine::Node*, void* slot) { landed(slot); }, &slots[index])));
  return true;
}

void FeedingRoad::startBurst() {
  if (engine::Node* heart = layer->getChildByTag(tags.heart)) {
    heart->runAction(engine::FadeTo::create(0.1f, kDarkOpacity));
    heart->runAction(pulse);
  }
  if (engine::Node* dark = layer->getChildByTag(tags.dark)) {
    // A fade-out left from the previous burst ends in Hide and would blank the layer in the middle
    // of this one.
    dark->stopAllActions();
    dark->setVisible(true);
    dark->runAction(engine::FadeTo::create(0.1f, kDarkOpacity));
  }
  for (int tag : tags.dimmed) {
    if (engine::Node* button = layer->getChildByTag(tag)) {
      button->stopAllActions();
      button->runAction(engine::TintTo::create(0.1f, 50, 50, 50));
    }
  }
  AudioHelper* audio = AudioHelper::getInstance();
  if (preloadEffect) audio->PreloadEffect(kFoodEffect);
  stopEffect();
  effectId = static_cast<int>(audio->PlayEffect(kFoodEffect, true));
}

int FeedingRoad::slotIndex(const void* slot) {
  if (slot == nullptr) return -1;
  const int index = *static_cast<const int*>(slot);
  return index >= 0 && index < static_cast<int>(kPoolSize) ? index : -1;
}

void FeedingRoad::land(int32_t& earned, int amount) {
  // The sum of earned and in flight stays the same, which keeps the limit test in send true; the
  // amount must be the one the candle was sent with.
  earned += amount;
  inFlight -= amount;
}

void FeedingRoad::release(int index) {
  if (inFlight < 1) endBurst();
  pool.Release(static_cast<unsigned int>(index));
}

void FeedingRoad::endBurst() {
  if (engine::Node* dark = layer->getChildByTag(tags.dark)) {
    dark->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::Hide::create()));
  }
  if (engine::Node* heart = layer->getChildByTag(tags.heart)) {
    heart->stopAllActions();
    heart->runAction(engine::FadeTo::create(0.07f, 0));
  }
  for (int tag : tags.dimmed) {
    if (engine::Node* button = layer->getChildByTag(tag)) {
      button->stopAllActions();
      button->runAction(engine::TintTo::create(0.1f, 255, 255, 255));
    }
  }
  stopEffect();
}
