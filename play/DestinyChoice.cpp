#include "play/DestinyChoice.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "play/PlayLayout.h"

namespace {

const engine::Color3B kPulse(255, 120, 180);
const engine::Color3B kWhite(255, 255, 255);

engine::Action* pulseForever(float half) {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::TintTo::create(half, kPulse), engine::TintTo::create(half, kWhite)));
}

engine::Action* after(float seconds, engine::FiniteTimeAction* action) {
  return engine::Sequence::create(engine::DelayTime::create(seconds), action);
}

engine::Action* showThenFadeIn(float wait, float fade) {
  return engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(wait),
                                  engine::FadeIn::create(fade));
}

void run(engine::Node* node, engine::Action* action) {
  if (node != nullptr) node->runAction(action);
}

}  // namespace

engine::Node* DestinyChoice::button(const engine::Node* layer, int option) const {
  return layer->getChildByTag(m_tags.firstButton + option);
}

engine::Node* DestinyChoice::badge(const engine::Node* layer, int option) const {
  return layer->getChildByTag(m_tags.firstBadge + option);
}

engine::Node* DestinyChoice::label(const engine::Node* layer, int option) const {
  return m_tags.firstLabel < 0 ? nullptr : layer->getChildByTag(m_tags.firstLabel + option);
}

int DestinyChoice::optionAt(const engine::Node* layer, const engine::Vec2& point) const {
  for (int i = 0; i < kOptions; ++i) {
    const engine::Node* node = button(layer, i);
    if (node != nullptr && node->isVisible() && node->getBoundingBox().containsPoint(point)) return i;
  }
  return -1;
}

void DestinyChoice::pick(engine::Node* layer, int choice) const {
  run(layer->getChildByTag(m_tags.title), engine::FadeOut::create(0.5f));
  for (int tag : {m_tags.prompt, m_tags.yes, m_tags.no}) run(layer->getChildByTag(tag), showThenFadeIn(0.8f, 0.3f));
  for (int i = 0; i < kOptions; ++i) {
    if (i == choice) {
      for (engine::Node* node : {button(layer, i), label(layer, i)}) {
        run(node, after(0.5f, engine::MoveTo::create(0.3f, PlayLayout::fromTop(kButtonX, kPickedY))));
        run(node, pulseForever(0.8f));
      }
      run(badge(layer, i), after(0.5f, engine::MoveTo::create(0.3f, PlayLayout::fromTop(kBadgeX, kPickedY))));
    } else {
      for (engine::Node* node : {button(layer, i), badge(layer, i), label(layer, i)})
        run(node, engine::FadeOut::create(0.5f));
    }
  }
}

void DestinyChoice::undo(engine::Node* layer, int choice) const {
  for (int tag : {m_tags.prompt, m_tags.yes, m_tags.no}) run(layer->getChildByTag(tag), engine::FadeOut::create(0.2f));
  run(layer->getChildByTag(m_tags.title), showThenFadeIn(0.2f, 0.2f));
  for (int i = 0; i < kOptions; ++i) {
    if (i == choice) {
      for (engine::Node* node : {button(layer, i), label(layer, i)}) {
        if (node == nullptr) continue;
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
  run(layer->getChildByTag(m_tags.no), engine::FadeOut::create(0.3f));
  for (int tag : {m_tags.yes, m_tags.prompt}) run(layer->getChildByTag(tag), after(1.8f, engine::FadeOut::create(0.3f)));
  if (choice < 0 || choice >= kOptions) return;
  for (engine::Node* node : {button(layer, choice), label(layer, choice)}) {
    if (node == nullptr) continue;
    node->stopAllActions();
    node->runAction(after(4.1f, engine::Spawn::create(engine::ScaleTo::create(0.5f, 40.0f), engine::FadeOut::create(0.5f))));
    node->runAction(pulseForever(0.2f));
  }
  run(badge(layer, choice), engine::FadeOut::create(0.3f));
}

void DestinyChoice::remove(engine::Node* layer) const {
  for (int tag : {m_tags.title, m_tags.prompt, m_tags.yes, m_tags.no}) {
    if (engine::Node* node = layer->getChildByTag(tag)) node->removeFromParentAndCleanup(true);
  }
  for (int i = 0; i < kOptions; ++i) {
    for (engine::Node* node : {button(layer, i), badge(layer, i), label(layer, i)}) {
      if (node != nullptr) node->removeFromParentAndCleanup(true);
    }
  }
}
