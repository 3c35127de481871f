/*
 * Takes a set of choice rows through one cycle: the rows are built, a touch picks one, and the
 * prompt then undoes or confirms the pick. Nodes are looked up by tag on the layer at each call,
 * so the object holds just tags and timings while the caller keeps the choice and the state. A
 * part that a screen lacks comes back as null and is skipped. Fades change opacity and leave the
 * visible flag alone, which matters to the touch tests.
 */
#include "play/DestinyChoice.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/PlayLayout.h"

namespace {

const engine::Color3B kPulse(255, 120, 180);
const engine::Color3B kWhite(255, 255, 255);
constexpr float kRowFadeInSeconds = 0.1f;
constexpr float kGrowthMusicAfterSeconds = 3.0f;
constexpr const char* kGrowthMusic = "Sound/bgm_shinka.mp3";
constexpr const char* kYesEffect = "Sound/select_destiny_yes.mp3";
constexpr const char* kNoEffect = "Sound/select_destiny_no.mp3";

// Half is the time for one colour change, so a full cycle takes twice as long: 0.8 gives 1.6 s. It
// never ends by itself; undo and confirm have to stop it.
engine::Action* pulseForever(float half) {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::TintTo::create(half, kPulse), engine::TintTo::create(half, kWhite)));
}

engine::Action* after(float seconds, engine::FiniteTimeAction* action) {
  return engine::Sequence::create(engine::DelayTime::create(seconds), action);
}

// Show comes first because the prompt nodes are built invisible, and a fade alone would only
// change the opacity of a node that isn't drawn. During the wait the node is visible at its old
// opacity, which is 0 after addSprite or a finished fade-out.
engine::Action* showThenFadeIn(float wait, float fade) {
  return engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(wait),
                                  engine::FadeIn::create(fade));
}

void run(engine::Node* node, engine::Action* action) {
  if (node != nullptr) node->runAction(action);
}

engine::Node* tagged(const engine::Node* layer, int tag) { return tag < 0 ? nullptr : layer->getChildByTag(tag); }

void fadeInFromNothing(engine::Node* node) {
  node->setOpacity(0);
  node->runAction(engine::FadeIn::create(kRowFadeInSeconds));
}

// A sprite that isn't shown also starts at opacity 0, ready for showThenFadeIn to bring it in
// later.
engine::Sprite* addSprite(engine::Node* layer, int tag, const char* frame, float x, float y, bool shown) {
  engine::Sprite* sprite = PlayLayout(layer, layer->getPositionY()).sprite(tag, frame, x, y, 1.0f, shown);
  sprite->setOpacity(0);
  if (shown) sprite->runAction(engine::FadeIn::create(kRowFadeInSeconds));
  return sprite;
}

}  // namespace

// The first tag is tested before the option is added: with a first tag of -1, option 1 would
// otherwise ask for tag 0 and could find an unrelated node.
engine::Node* DestinyChoice::node(const engine::Node* layer, int firstTag, int option) {
  return firstTag < 0 ? nullptr : layer->getChildByTag(firstTag + option);
}

engine::Node* DestinyChoice::button(const engine::Node* layer, int option) const {
  return node(layer, m_tags.firstButton, option);
}

engine::Node* DestinyChoice::badge(const engine::Node* layer, int option) const {
  return node(layer, m_tags.firstBadge, option);
}

engine::Node* DestinyChoice::label(const engine::Node* layer, int option) const {
  return node(layer, m_tags.firstLabel, option);
}

// For screens that have all four nodes: the tags are used here without a test for -1.
void DestinyChoice::buildHeader(engine::Node* layer) const {
  addSprite(layer, m_tags.title, "word_destiny_select.png", 160, 100, true);
  addSprite(layer, m_tags.prompt, "word_yes_no.png", 160, 100, false);
  addSprite(layer, m_tags.yes, "btn_yes.png", 90, 270, false);
  addSprite(layer, m_tags.no, "btn_no.png", 230, 270, false);
}

void DestinyChoice::addButton(engine::Node* layer, int option, const std::string& frame) const {
  addSprite(layer, m_tags.firstButton + option, frame.c_str(), kButtonX, rowY(option), true);
}

void DestinyChoice::addBadge(engine::Node* layer, int option) const {
  addSprite(layer, m_tags.firstBadge + option, "btn_finish.png", kBadgeX, rowY(option), true);
}

// A label already under this tag is removed first, so a row can be given new text and later
// look-ups by tag find the new label.
void DestinyChoice::addLabel(engine::Node* layer, int option, const std::string& text) const {
  const int tag = m_tags.firstLabel + option;
  if (engine::Node* old = layer->getChildByTag(tag)) old->removeFromParentAndCleanup(true);
  fadeInFromNothing(PlayLayout(layer, layer->getPositionY())
                        .label(tag, text, 20.0f, kWhite, kButtonX, rowY(option), true));
}

// The test is on the visible flag, not on opacity, so a row that pick has faded out still answers.
// The caller's state has to decide when rows take touches.
int DestinyChoice::optionAt(const engine::Node* layer, const engine::Vec2& point) const {
  for (int i = 0; i < m_moves.options; ++i) {
    const engine::Node* node = button(layer, i);
    if (node != nullptr && node->isVisible() && node->getBoundingBox().containsPoint(point)) return i;
  }
  return -1;
}

// All points are tried on yes before no is looked at, so one finger on each button gives Yes
// whatever their order. Visibility isn't tested, so ask only while the prompt is up.
DestinyChoice::Answer DestinyChoice::answerAt(const engine::Node* layer, const std::vector<engine::Vec2>& points) const {
  auto anyInside = [layer, &points](int tag) {
    const engine::Node* node = tagged(layer, tag);
    if (node == nullptr) return false;
    for (const engine::Vec2& point : points) {
      if (node->getBoundingBox().containsPoint(point)) return true;
    }
    return false;
  };
  if (anyInside(m_tags.yes)) return Answer::Yes;
  if (anyInside(m_tags.no)) return Answer::No;
  return Answer::None;
}

// There is no early exit: points on row 2, beside the rows and on row 0 leave choice at 0. When no
// point hits a row, choice and state keep their values.
void DestinyChoice::pickAt(const engine::Node* layer, const std::vector<engine::Vec2>& points, int& choice,
                           int& state, int pickedState) const {
  for (const engine::Vec2& point : points) {
    const int option = optionAt(layer, point);
    if (option < 0) continue;
    choice = option;
    state = pickedState;
  }
}

void DestinyChoice::answerAt(const engine::Node* layer, const std::vector<engine::Vec2>& points, int& state,
                             int yesState, int noState) const {
  switch (answerAt(layer, points)) {
    case Answer::Yes:
      state = yesState;
      break;
    case Answer::No:
      state = noState;
      break;
    case Answer::None:
      break;
  }
}

void DestinyChoice::preloadEffects() {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->PreloadEffect(kYesEffect);
  audio->PreloadEffect(kNoEffect);
}

void DestinyChoice::playYesEffect() { AudioHelper::getInstance()->PlayEffect(kYesEffect, false); }

void DestinyChoice::pick(engine::Node* layer, int choice) const {
  playYesEffect();
  run(tagged(layer, m_tags.title), engine::FadeOut::create(0.5f));
  // The 0.8 s wait is the picked row's 0.5 s delay plus its 0.3 s move, so the prompt appears once
  // the row has arrived.
  for (int tag : {m_tags.prompt, m_tags.yes, m_tags.no}) run(tagged(layer, tag), showThenFadeIn(0.8f, 0.3f));
  for (int i = 0; i < m_moves.options; ++i) {
    if (i == choice) {
      for (engine::Node* node : {button(layer, i), label(layer, i)}) {
        run(node, after(0.5f, engine::MoveTo::create(0.3f, PlayLayout::fromTop(kButtonX, m_moves.pickedY))));
        run(node, pulseForever(0.8f));
      }
      run(badge(layer, i), after(0.5f, engine::MoveTo::create(0.3f, PlayLayout::fromTop(kBadgeX, m_moves.pickedY))));
    } else {
      for (engine::Node* node : {button(layer, i), badge(layer, i), label(layer, i)})
        run(node, engine::FadeOut::create(m_moves.othersFadeSeconds));
    }
  }
}

// Reverses pick in two beats of 0.2 s: the prompt fades out while the picked row moves home, then
// the title and the other rows fade in.
void DestinyChoice::undo(engine::Node* layer, int choice) const {
  AudioHelper::getInstance()->PlayEffect(kNoEffect, false);
  for (int tag : {m_tags.prompt, m_tags.yes, m_tags.no}) run(tagged(layer, tag), engine::FadeOut::create(0.2f));
  run(tagged(layer, m_tags.title), showThenFadeIn(0.2f, 0.2f));
  for (int i = 0; i < m_moves.options; ++i) {
    if (i == choice) {
      for (engine::Node* node : {button(layer, i), label(layer, i)}) {
        if (node == nullptr) continue;
        // The endless pulse must stop before the colour is reset, or it would go on tinting the
        // row. It can be stopped at a shade between pink and white, hence the explicit white.
        node->stopAllActions();
        node->setColor(kWhite);
        node->runAction(engine::MoveTo::create(0.2f, PlayLayout::fromTop(kButtonX, rowY(i))));
      }
      run(badge(layer, i), engine::MoveTo::create(0.2f, PlayLayout::fromTop(kBadgeX, rowY(i))));
    } else {
      for (engine::Node* node : {button(layer, i), badge(layer, i), label(layer, i)})
        run(node, after(0.2f, engine::FadeIn::create(0.2f)));
    }
  }
}

void DestinyChoice::confirm(engine::Node* layer, int choice) const {
  run(tagged(layer, m_tags.no), engine::FadeOut::create(0.3f));
  for (int tag : {m_tags.yes, m_tags.prompt})
    run(tagged(layer, tag), after(m_moves.promptOutDelay, engine::FadeOut::create(0.3f)));
  // The prompt fades even for a choice outside the rows; the check keeps such a value from being
  // added to the first tags.
  if (choice < 0 || choice >= m_moves.options) return;
  for (engine::Node* node : {button(layer, choice), label(layer, choice)}) {
    if (node == nullptr) continue;
    // Stopping has to come before the new actions, since it would cancel them too. It ends the
    // slow pulse from pick, which would compete with the fast one for the colour. Without
    // swellPulse the slow pulse runs on through the swell.
    if (m_moves.swellPulse) node->stopAllActions();
    // Swelling and fading run together for 0.5 s. With kDestinyMoves they start after 4.1 s, so
    // the row is gone 4.6 s after yes.
    node->runAction(after(m_moves.swellDelay,
                          engine::Spawn::create(engine::ScaleTo::create(0.5f, 40.0f), engine::FadeOut::create(0.5f))));
    if (m_moves.swellPulse) node->runAction(pulseForever(0.2f));
  }
  run(badge(layer, choice), engine::FadeOut::create(0.3f));
}

void DestinyChoice::remove(engine::Node* layer) const {
  for (int tag : {m_tags.title, m_tags.prompt, m_tags.yes, m_tags.no}) {
    if (engine::Node* node = tagged(layer, tag)) node->removeFromParentAndCleanup(true);
  }
  for (int i = 0; i < m_moves.options; ++i) {
    for (engine::Node* node : {button(layer, i), badge(layer, i), label(layer, i)}) {
      if (node != nullptr) node->removeFromParentAndCleanup(true);
    }
  }
}

// Can be called repeatedly with a growing timer: while music plays it returns early, so the track
// isn't restarted.
void DestinyChoice::growthMusicAfterConfirm(float timer) {
  AudioHelper* audio = AudioHelper::getInstance();
  if (!(timer > kGrowthMusicAfterSeconds) || audio->IsPlayBGM()) return;
  audio->PreloadAndPlayBGM(kGrowthMusic, false);
}
