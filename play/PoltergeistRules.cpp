/*
 * Runs the event as a state machine over variables that belong to the play layer: step advances
 * the state number once per frame, and the flicker's closing callback advances it once from
 * outside that loop. Touches come in separately through beginHold, moveHold and endHold, which
 * only start or break the hold; stepPrayer then measures it frame by frame and decides when the
 * event may go on. After the prayer the treasure callback chooses between the card's states and
 * closing at once. showTreasure and closeTreasure form a pair around the card's nodes and its
 * texture atlas.
 */
#include "play/PoltergeistRules.h"

#include <algorithm>
#include <utility>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "helpers/TextureLoadHelper.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"

namespace {

constexpr int kDrawTries = 10;
// Serves both as the length of the white fade in beginHold and as the limit in stepPrayer, so the
// screen turns fully white just as the prayer is fulfilled.
constexpr float kPrayHoldSeconds = 4.0f;
constexpr int kPrayShakeRange = 10;
constexpr uint8_t kTreasureDimOpacity = 180;
constexpr float kCardScale = 1.25f;
constexpr const char* kEventMusic = "Sound/poltergeist.mp3";
constexpr const char* kIdleMusic = "Sound/bgm.mp3";
constexpr const char* kTreasureEffect = "Sound/correction.mp3";

// One output of the engine's Mersenne twister as a float in [0, 1).
float mersenneDraw() { return engine::unitFloatFromOutput(engine::RandomEngine::shared().next()); }

}  // namespace

bool PoltergeistRules::isWon(const std::vector<int32_t>& archiveFlags, int index) {
  // The negative test comes first, so the cast to size_t only sees values from 0 up. showTreasure
  // relies on this answer before it indexes the list.
  if (index < 0 || static_cast<size_t>(index) >= archiveFlags.size()) return true;
  return archiveFlags[static_cast<size_t>(index)] != 0;
}

int PoltergeistRules::drawKind(int level, const std::vector<int32_t>& archiveFlags) {
  int kind = 3;
  for (int tries = 0; tries < kDrawTries; ++tries) {
    // The first draw picks a branch and the second, where needed, a kind. With draws 0.5 and 0.6,
    // 2.0 is below 3, so the kind is int(2.4) = 2; at level 3 the flag tested is 3 * 5 + 2 = 17. A
    // first draw of 0.75 or more gives kind 3 without a second draw. Kind 4 never comes from here;
    // the doll touch sets it.
    kind = 4.0f * mersenneDraw() < 3.0f ? std::min(static_cast<int>(4.0f * mersenneDraw()), 3) : 3;
    if (!isWon(archiveFlags, level * kKindsPerLevel + kind)) break;
  }
  return kind;
}

// The sequence ends on a fade-in and a hold, so the layer is still black when onEnd runs. It stays
// in the tree until endFlicker fades it out and removes it.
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
  // Colour and opacity are both reset because an earlier prayer leaves the button faded out by
  // finishPrayer, possibly in the middle of a tint.
  button->setColor(engine::Color3B(255, 255, 255));
  button->setOpacity(255);
  button->setVisible(true);
}

void PoltergeistRules::lunge(engine::Node* doll) {
  // The draw, giving 1 s up to just under 6 s, is made before the null test, so the shared random
  // sequence moves on by one output with or without a doll.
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
  // The layer starts fully transparent and waits under its tag for beginHold to fade it in. The
  // touch id needs no reset, as it is compared only while held is true.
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
  if (engine::Node* grid = layer->getChildByTag(tags.bgGrid)) {
    grid->runAction(PlayLayout::shakeForever(10, kPrayShakeRange));
  }
  if (engine::Node* white = layer->getChildByTag(tags.white)) white->runAction(engine::FadeIn::create(kPrayHoldSeconds));
  return true;
}

namespace {

// Undoes what beginHold started: the white fade, the background shake and the button's tint. On
// each node the actions stop before the plain value is set, since a running fade or tint would
// overwrite it. The timer is left alone here; stepPrayer clears it in the next frame without a
// hold.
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
  // Only the finger that began the hold can break it; moves of other fingers are ignored even when
  // they are off the button.
  if (!prayer.held || id != prayer.touchId) return;
  engine::Node* button = layer->getChildByTag(tags.button);
  if (button == nullptr || !button->getBoundingBox().containsPoint(point)) breakHold(layer, tags, prayer);
}

void PoltergeistRules::endHold(engine::Node* layer, const PrayerTags& tags, Prayer& prayer, int id) {
  if (prayer.held && id == prayer.touchId) breakHold(layer, tags, prayer);
}

bool PoltergeistRules::stepPrayer(Prayer& prayer, float dt) {
  if (!prayer.held) {
    // After 3.9 s of holding, one frame without a hold puts the count back to 0.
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
  // The background sprite is a child of the grid node, not of the layer, so it is looked up there.
  if (engine::Node* bg = grid->getChildByTag(tags.bg)) bg->stopAllActions();
}

void PoltergeistRules::finishPrayer(engine::Node* layer, const PrayerTags& tags, std::initializer_list<int> buttons) {
  if (engine::Node* button = layer->getChildByTag(tags.button)) {
    // The tint from beginHold repeats forever and would go on during the fade if it were not
    // stopped. The button is only faded, not removed, so that showPrayButton can bring it back.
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
    // Opacity drops to 0 after the node is made visible, so a panel node left opaque by an earlier
    // card fades in afresh.
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.5f));
  }
  PlayNodes::addWindowLayer(layer, dimTag, engine::Color4B(0, 0, 0, 0))
      ->runAction(engine::FadeTo::create(0.1f, kTreasureDimOpacity));
}

void PoltergeistRules::addTreasureName(engine::Node* layer, int tag, const std::string* name) {
  // A null name still builds a label, with no text, so the tag has a node.
  PlayLayout(layer, layer->getPositionY())
      .label(tag, name ? *name : std::string(), 20, engine::Color3B(0, 0, 0), 160, 275, false);
}

namespace {

// One state's step; true when it ends by setting the next state, whose step may then follow.
bool stepOnce(PoltergeistRules::Event& event, float dt) {
  using R = PoltergeistRules;
  const R::States& s = event.steps.states;
  int& state = event.state;
  engine::Node* layer = event.layer;
  // The state numbers are supplied at run time, hence comparisons in place of a switch. The flash
  // and panel states have no branch: a step leaves them unchanged, and the flicker's callback ends
  // the flash.
  if (state == s.start) {
    state = s.flash;
    AudioHelper::getInstance()->StopBGM(false);
    event.kind = R::drawKind(event.level, event.archiveFlags);
    event.timer = 0.0f;
    // The callback runs about 1.4 s later, so it captures the address of the layer's own state
    // variable and a copy of the target number, not the Event, which need not live that long.
    int* next = &state;
    const int haunt = s.haunt;
    R::startFlicker(layer, event.steps.flashTag, [next, haunt] { *next = haunt; });
  } else if (state == s.dollEvent) {
    event.timer = 0.0f;
    state = s.lunge;
    event.kind = R::kKindDollTouch;
    PlayNodes::setVisible(layer, event.steps.buttons, false);
    R::showPrayButton(layer, event.steps.prayerTags.button);
    // A doll touch skips the flicker, the haunting and its wait: the lunge begins in this same
    // frame and the next frame sets up the prayer.
    return true;
  } else if (state == s.lunge) {
    state = s.prayerSetup;
    event.timer += dt;
    R::lunge(event.doll);
  } else if (state == s.haunt) {
    event.timer = 0.0f;
    state = s.hauntWait;
    R::endFlicker(layer, event.steps.flashTag);
    PlayNodes::setVisible(layer, event.steps.buttons, false);
    R::showPrayButton(layer, event.steps.prayerTags.button);
    event.haunt();
  } else if (state == s.hauntWait) {
    event.timer += dt;
    // The wait is as long as endFlicker's 0.2 s fade-out, so the prayer starts once the black has
    // cleared.
    if (event.timer > 0.2f) state = s.prayerSetup;
  } else if (state == s.prayerSetup) {
    AudioHelper::getInstance()->PreloadAndPlayBGM(kEventMusic, true);
    state = s.prayer;
    event.timer = 0.0f;
    R::startPrayer(layer, event.steps.prayerTags, event.prayer);
  } else if (state == s.prayer) {
    if (!R::stepPrayer(event.prayer, dt)) return false;
    state = s.end;
    R::stopBackground(layer, event.steps.prayerTags);
    // The kind's restore runs while the buttons are still hidden; finishPrayer shows them again
    // afterwards.
    event.restore();
    R::finishPrayer(layer, event.steps.prayerTags, event.steps.buttons);
  } else if (state == s.end || state == s.shown) {
    event.timer = 0.0f;
    state = state == s.end ? s.check : s.wait;
    return event.steps.runOn;
  } else if (state == s.check) {
    event.timer += dt;
    // With frames of 0.02 s the timer reads 0.02, 0.04, 0.06, so the third check passes. With
    // runOn set, the first of these falls in the same frame as the end state.
    if (!(event.timer > 0.05f)) return false;
    AudioHelper::getInstance()->StopBGM(false);
    // Without a card the state goes straight to closed, so close still runs and the idle music
    // still returns.
    state = event.treasure() ? s.shown : s.closed;
  } else if (state == s.wait) {
    // OK is not taken before this wait is over.
    event.timer += dt;
    if (event.timer > 0.8f) state = s.ready;
  } else if (state == s.ready) {
    event.timer = 0.0f;
    state = s.panel;
  } else if (state == s.closed) {
    event.timer = 0.0f;
    event.close();
    AudioHelper::getInstance()->PreloadAndPlayBGM(kIdleMusic, true);
    state = s.idle;
  } else if (state == s.backToIdle) {
    state = s.idle;
  }
  return false;
}

bool isEventState(const PoltergeistRules::States& s, int state) {
  // Idle is left out on purpose of the test: once the event reaches it, step returns false and
  // changes nothing.
  for (int own : {s.start, s.flash, s.dollEvent, s.lunge, s.haunt, s.hauntWait, s.prayerSetup, s.prayer, s.end,
                  s.check, s.shown, s.wait, s.ready, s.panel, s.closed, s.backToIdle}) {
    if (state == own) return true;
  }
  return false;
}

}  // namespace

bool PoltergeistRules::step(Event& event, float dt) {
  if (!isEventState(event.steps.states, event.state)) return false;
  // Only the doll touch and, with runOn set, the end and shown states ask for another pass, and
  // the states they lead to do not, so one call makes at most two passes. Both get the same dt.
  while (stepOnce(event, dt)) {
  }
  return true;
}

bool PoltergeistRules::showTreasure(engine::Node* layer, TextureLoadHelper& textures,
                                    std::vector<int32_t>& archiveFlags, int index, const TreasureTags& tags,
                                    const std::string& folder, const std::string& atlas, const std::string& picture,
                                    const std::string* name) {
  if (isWon(archiveFlags, index)) return false;
  AudioHelper::getInstance()->PlayEffect(kTreasureEffect, false);
  // Set before anything is built, so a second call with the same index returns false at the test
  // above.
  archiveFlags[static_cast<size_t>(index)] = 1;
  // Nodes left under these tags go first, so that later lookups by tag find the new ones.
  PlayNodes::remove(layer, {tags.picture, tags.medal, tags.name});
  textures.Load(folder, atlas, false, false);
  // The remainder is the kind: index 17 is level 3, kind 2, and takes treasure_medal_2.png.
  PlayNodes::addSprite(layer, tags.medal, PlayLayout::format("treasure_medal_%d.png", index % kKindsPerLevel), 160, 220,
                       kCardScale, false, 0);
  PlayNodes::addSprite(layer, tags.picture, picture, 160, 220, kCardScale, false, 0);
  addTreasureName(layer, tags.name, name);
  revealTreasure(layer, {tags.panel, tags.title, tags.ok, tags.picture, tags.medal, tags.name}, tags.dim);
  return true;
}

void PoltergeistRules::closeTreasure(engine::Node* layer, TextureLoadHelper& textures, const TreasureTags& tags,
                                     const std::string& folder, const std::string& atlas) {
  PlayNodes::setVisible(layer, {tags.panel, tags.title, tags.ok}, false);
  // The picture node is the sign that a card was built, so it must be looked up before the removal
  // below. The panel, title and OK button are merely hidden, because showTreasure does not build
  // them again.
  const bool shown = layer->getChildByTag(tags.picture) != nullptr;
  PlayNodes::remove(layer, {tags.dim, tags.name, tags.picture, tags.medal});
  // An event that showed no card loaded no atlas.
  if (shown) textures.Release(folder, atlas, false, false);
}
