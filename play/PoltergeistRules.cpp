#include "play/PoltergeistRules.h"

#include <algorithm>
#include <utility>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"

namespace {

constexpr int kDrawTries = 10;
constexpr float kPrayHoldSeconds = 4.0f;
constexpr int kPrayShakeRange = 10;
constexpr uint8_t kTreasureDimOpacity = 180;

// One output of the engine's Mersenne twister as a float in [0, 1).
float mersenneDraw() { return engine::unitFloatFromOutput(engine::RandomEngine::shared().next()); }

}  // namespace

bool PoltergeistRules::isWon(const std::vector<int32_t>& archiveFlags, int index) {
  if (index < 0 || static_cast<size_t>(index) >= archiveFlags.size()) return true;
  return archiveFlags[static_cast<size_t>(index)] != 0;
}

int PoltergeistRules::drawKind(int level, const std::vector<int32_t>& archiveFlags) {
  int kind = 3;
  for (int tries = 0; tries < kDrawTries; ++tries) {
    kind = 4.0f * mersenneDraw() < 3.0f ? std::min(static_cast<int>(4.0f * mersenneDraw()), 3) : 3;
    if (!isWon(archiveFlags, level * kKindsPerLevel + kind)) break;
  }
  return kind;
}

void PoltergeistRules::startFlicker(engine::Node* layer, int tag, std::function<void()> onEnd) {
  engine::Node* flicker = PlayNodes::addWindowLayer(layer, tag, engine::Color4B(0, 0, 0, 0));
  using engine::FadeIn;
  using engine::FadeOut;
  flicker->runAction(engine::Sequence::create(
      FadeIn::create(0.1f), FadeOut::create(0.1f), FadeIn::create(0.1f), FadeOut::create(0.1f),
      engine::DelayTime::create(0.2f), FadeIn::create(0.2f), engine::DelayTime::create(0.6f),
      engine::CallFunc::create(std::move(onEnd))));
}

void PoltergeistRules::endFlicker(engine::Node* layer, int tag) {
  if (engine::Node* flicker = layer->getChildByTag(tag)) {
    flicker->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
  }
}

void PoltergeistRules::showPrayButton(engine::Node* layer, int tag) {
  engine::Node* button = layer->getChildByTag(tag);
  if (button == nullptr) return;
  button->setColor(engine::Color3B(255, 255, 255));
  button->setOpacity(255);
  button->setVisible(true);
}

engine::Action* PoltergeistRules::shake(int range) {
  return engine::RepeatForever::create(engine::Shake3D::create(1.0f, engine::Size(10, 10), range, false));
}

void PoltergeistRules::lunge(engine::Node* doll) {
  const float wait = 1.0f + 5.0f * mersenneDraw();
  if (doll == nullptr) return;
  doll->runAction(engine::Sequence::create(
      engine::DelayTime::create(wait),
      engine::Spawn::create(engine::EaseIn::create(engine::MoveTo::create(1.0f, PlayLayout::fromTop(160, 290)), 20.0f),
                            engine::EaseIn::create(engine::ScaleTo::create(1.0f, 5.0f), 20.0f))));
}

void PoltergeistRules::startPrayer(engine::Node* layer, const PrayerTags& tags, Prayer& prayer) {
  prayer.held = false;
  prayer.timer = 0.0f;
  PlayNodes::addWindowLayer(layer, tags.white, engine::Color4B(255, 255, 255, 0));
}

bool PoltergeistRules::beginHold(engine::Node* layer, const PrayerTags& tags, Prayer& prayer,
                                 const engine::Vec2& point, int id) {
  if (prayer.held) return false;  // other fingers change nothing
  engine::Node* button = layer->getChildByTag(tags.button);
  if (button == nullptr || !button->getBoundingBox().containsPoint(point)) return false;
  prayer.held = true;
  prayer.touchId = id;
  button->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::TintTo::create(0.3f, 0, 0, 100), engine::TintTo::create(0.3f, 255, 255, 255))));
  if (engine::Node* grid = layer->getChildByTag(tags.bgGrid)) grid->runAction(shake(kPrayShakeRange));
  if (engine::Node* white = layer->getChildByTag(tags.white)) white->runAction(engine::FadeIn::create(kPrayHoldSeconds));
  return true;
}

namespace {

void breakHold(engine::Node* layer, const PoltergeistRules::PrayerTags& tags, PoltergeistRules::Prayer& prayer) {
  prayer.held = false;
  if (engine::Node* white = layer->getChildByTag(tags.white)) {
    white->stopAllActions();
    white->setOpacity(0);
  }
  prayer.touchId = -1;
  PoltergeistRules::stopBackground(layer, tags);
  if (engine::Node* button = layer->getChildByTag(tags.button)) {
    button->stopAllActions();
    button->setColor(engine::Color3B(255, 255, 255));
  }
}

}  // namespace

void PoltergeistRules::moveHold(engine::Node* layer, const PrayerTags& tags, Prayer& prayer,
                                const engine::Vec2& point, int id) {
  if (!prayer.held || id != prayer.touchId) return;
  engine::Node* button = layer->getChildByTag(tags.button);
  if (button == nullptr || !button->getBoundingBox().containsPoint(point)) breakHold(layer, tags, prayer);
}

void PoltergeistRules::endHold(engine::Node* layer, const PrayerTags& tags, Prayer& prayer, int id) {
  if (prayer.held && id == prayer.touchId) breakHold(layer, tags, prayer);
}

bool PoltergeistRules::stepPrayer(Prayer& prayer, float dt) {
  if (!prayer.held) {
    prayer.timer = 0.0f;  // the 4 s must be held in one go
    return false;
  }
  prayer.timer += dt;
  return prayer.timer >= kPrayHoldSeconds;
}

void PoltergeistRules::stopBackground(engine::Node* layer, const PrayerTags& tags) {
  engine::Node* grid = layer->getChildByTag(tags.bgGrid);
  if (grid == nullptr) return;
  PlayNodes::stopGridEffect(grid);
  if (engine::Node* bg = grid->getChildByTag(tags.bg)) bg->stopAllActions();
}

void PoltergeistRules::finishPrayer(engine::Node* layer, const PrayerTags& tags, std::initializer_list<int> buttons) {
  if (engine::Node* button = layer->getChildByTag(tags.button)) {
    button->stopAllActions();
    button->runAction(engine::FadeOut::create(0.2f));
  }
  if (engine::Node* white = layer->getChildByTag(tags.white)) {
    white->stopAllActions();
    // The hold has lasted its full 4 s: the screen is white when it begins to clear.
    white->setOpacity(255);
    white->runAction(engine::Sequence::create(engine::FadeOut::create(1.0f), engine::RemoveSelf::create()));
  }
  PlayNodes::setVisible(layer, buttons, true);
}

void PoltergeistRules::revealTreasure(engine::Node* layer, std::initializer_list<int> panel, int dimTag) {
  for (int tag : panel) {
    engine::Node* node = layer->getChildByTag(tag);
    if (node == nullptr) continue;
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.5f));
  }
  PlayNodes::addWindowLayer(layer, dimTag, engine::Color4B(0, 0, 0, 0))
      ->runAction(engine::FadeTo::create(0.1f, kTreasureDimOpacity));
}

void PoltergeistRules::addTreasureName(engine::Node* layer, int tag, const std::string* name) {
  PlayLayout(layer, layer->getPositionY())
      .label(tag, name ? *name : std::string(), 20, engine::Color3B(0, 0, 0), 160, 275, false);
}
