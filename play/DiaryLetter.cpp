/*
 * Shows a letter whose lines fade in one after another, and the caption and flash that go with it.
 * write makes fresh line labels, while show, skip and hide work on nodes already on the layer,
 * found by tag. The end of the reveal is a separate timed action on the layer, not tied to the
 * labels. The caption is timed by a timer the caller owns, which captionOver advances and
 * skipCaption pushes past the end.
 */
#include "play/DiaryLetter.h"

#include <algorithm>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "helpers/AudioHelper.h"
#include "play/PlayLayout.h"

namespace {

constexpr const char* kFont = "Arial-BoldMT";
constexpr float kFontSize = 13.0f;
constexpr float kFirstLineY = 115.0f;
constexpr float kLineSpacing = 24.0f;
constexpr float kLineFadeSeconds = 0.4f;
constexpr float kLetterFadeSeconds = 1.0f;
constexpr float kCaptionFadeSeconds = 0.3f;
constexpr float kFlashTintSeconds = 0.8f;
constexpr float kCaptionSkipAfterSeconds = 0.5f;
constexpr const char* kIdleMusic = "Sound/bgm.mp3";
// Tag of the reveal's end call-back on the layer: a new letter stops the previous one's, so
// that it cannot mark the new letter as fully shown too early.
constexpr int kRevealActionTag = 0x4C455454;

}  // namespace

// Needs an entry in lines for each of the kLines rows, empty ones included. The previous letter's
// labels are removed with their actions, so old and new lines never share a tag.
void DiaryLetter::write(engine::Node* layer, const Lines& lines, std::function<void()> onShown) const {
  layer->stopActionByTag(kRevealActionTag);
  for (int i = 0; i < kLines; ++i) {
    if (engine::Node* old = layer->getChildByTag(m_first_line_tag + i)) old->removeFromParentAndCleanup(true);
  }

  // The first line waits 1 s, and each line with text moves the next start on by 1 s. For "a", an
  // empty line and "b", the fades start at 1, 2 and 2 s, and delay ends at 3.
  float delay = 1.0f;
  for (int i = 0; i < kLines; ++i) {
    const std::string& text = lines[static_cast<size_t>(i)];
    engine::Label* label = engine::Label::createWithSystemFont(text, kFont, kFontSize, engine::Size(),
                                                               engine::TextHAlignment::LEFT,
                                                               engine::TextVAlignment::TOP);
    if (label != nullptr) {
      label->setPosition(PlayLayout::fromTop(160.0f, kFirstLineY + kLineSpacing * static_cast<float>(i)));
      label->setScale(1.0f);
      label->setColor(engine::Color3B(0, 0, 0));
      label->setOpacity(0);
      label->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                engine::FadeIn::create(kLineFadeSeconds)));
      layer->addChild(label, m_first_line_tag + i, m_first_line_tag + i);
    }
    // An empty line keeps its place but takes no time.
    if (!text.empty()) delay += 1.0f;
  }

  // Taking 0.6 from the final delay gives the last written line's start plus its 0.4 s fade. In
  // the example above that is 2.4 s, as "b" starts at 2. With no text at all the call-back comes
  // after 0.4 s.
  engine::Action* reveal = engine::Sequence::create(engine::DelayTime::create(std::max(delay - 0.6f, 0.0f)),
                                                    engine::CallFunc::create(std::move(onShown)));
  reveal->setTag(kRevealActionTag);
  layer->runAction(reveal);
}

void DiaryLetter::show(engine::Node* layer) const {
  for (int tag : {m_letter_tag, m_back_tag}) {
    if (engine::Node* node = layer->getChildByTag(tag)) {
      node->setOpacity(0);
      node->setVisible(true);
      node->runAction(engine::FadeIn::create(kLetterFadeSeconds));
    }
  }
}

// The call-back set by write runs on the layer and isn't stopped here, so onShown still comes at
// its planned time.
void DiaryLetter::skip(engine::Node* layer) const {
  for (int tag : {m_letter_tag, m_back_tag}) {
    engine::Node* node = layer->getChildByTag(tag);
    if (node != nullptr && node->getOpacity() != 255) {
      node->stopAllActions();
      node->setOpacity(255);
    }
  }
  for (int i = 0; i < kLines; ++i) {
    if (engine::Node* line = layer->getChildByTag(m_first_line_tag + i)) {
      // A later line may still be waiting in its delay; without the stop its fade would run after
      // the line is already at full opacity.
      line->stopAllActions();
      line->setOpacity(255);
    }
  }
}

// The labels stay on the layer, invisible, until the next write replaces them. show brings back
// just the letter and the back button.
void DiaryLetter::hide(engine::Node* layer) const {
  for (int tag : {m_letter_tag, m_back_tag}) {
    if (engine::Node* node = layer->getChildByTag(tag)) node->setVisible(false);
  }
  for (int i = 0; i < kLines; ++i) {
    if (engine::Node* line = layer->getChildByTag(m_first_line_tag + i)) line->setVisible(false);
  }
}

void DiaryLetter::showCaption(engine::Node* layer) const {
  if (engine::Node* caption = layer->getChildByTag(m_around.caption)) {
    caption->setOpacity(0);
    caption->setVisible(true);
    caption->runAction(engine::FadeIn::create(kCaptionFadeSeconds));
  }
  if (engine::Node* flash = layer->getChildByTag(m_around.flash)) {
    flash->setVisible(true);
    flash->runAction(engine::TintTo::create(kFlashTintSeconds, 0, 0, 0));
  }
}

// The timer isn't reset here, so further calls keep answering true until the caller moves on or
// resets it.
bool DiaryLetter::captionOver(engine::Node* layer, float& timer, float dt) const {
  timer += dt;
  if (!(timer > kCaptionSeconds)) return false;
  if (engine::Node* caption = layer->getChildByTag(m_around.caption)) caption->setVisible(false);
  return true;
}

// Doesn't end the caption itself: it sets the timer past the limit, so the next captionOver hides
// it and answers true. A touch within the first 0.5 s has no effect.
void DiaryLetter::skipCaption(float& timer) {
  if (timer > kCaptionSkipAfterSeconds) timer = kCaptionSeconds + 0.5f;
}

void DiaryLetter::close(engine::Node* layer) const {
  hide(layer);
  // Puts the grid back at the z order equal to its tag.
  if (engine::Node* grid = layer->getChildByTag(m_around.dollGrid)) layer->reorderChild(grid, m_around.dollGrid);
  if (engine::Node* flash = layer->getChildByTag(m_around.flash)) {
    // The zero-length fade sets the opacity to 0 at once, before the node is hidden.
    flash->runAction(engine::Sequence::create(engine::FadeOut::create(0.0f), engine::Hide::create()));
  }
  AudioHelper* audio = AudioHelper::getInstance();
  audio->StopBGM(false);
  audio->PreloadAndPlayBGM(kIdleMusic, true);
}
