/*
 * Brings one overlay panel at a time onto the opener's node and takes it away again. Nothing but
 * the parent and tag is kept between calls, so each query looks the panel up afresh and a panel
 * that has vanished simply reads as closed.
 */
#include "scenes/title/OverlayOpener.h"

#include <utility>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

// Runs before the panel is created, so even after a failed init the tag is known and the closing
// guard is reset for this panel.
void OverlayOpener::begin(engine::Node* parent, int tag, OverlayEntry entry) {
  m_parent = parent;
  m_tag = tag;
  m_entry = entry;
  m_closing = false;
}

engine::Vec2 OverlayOpener::startPosition() const {
  const float height = engine::Director::getInstance()->getWinSize().height;
  switch (m_entry) {
    case OverlayEntry::FromAbove:
      return {0, height};
    case OverlayEntry::FromBelow:
      return {0, -height};
    case OverlayEntry::InPlace:
      break;
  }
  return {0, 0};
}

void OverlayOpener::add(engine::Node* node, OverlayPanel* panel, bool hideWhilePlacing) {
  if (hideWhilePlacing) node->setVisible(false);
  node->setPosition(startPosition());
  m_parent->addChild(node, m_tag, m_tag);
  if (hideWhilePlacing) node->setVisible(true);
  // No slide means no callback to open the touches; an in-place panel has to set its own flag.
  if (m_entry == OverlayEntry::InPlace) return;
  node->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0, 0)),
                                           engine::CallFunc::create([panel] { panel->m_touch_enabled = true; }),
                                           nullptr));
}

OverlayPanel* OverlayOpener::panel() const {
  if (!m_parent) return nullptr;
  return dynamic_cast<OverlayPanel*>(m_parent->getChildByTag(m_tag));
}

bool OverlayOpener::isClosed() const {
  const OverlayPanel* open = panel();
  return !open || open->m_state == OverlayState::Closed;
}

void OverlayOpener::close(const std::function<void()>& step, std::function<void()> onGone) {
  if (m_closing) return;
  m_closing = true;
  OverlayPanel* open = panel();
  if (!open) {
    if (onGone) onGone();
    return;
  }
  open->m_touch_enabled = false;
  if (step) step();
  if (m_entry == OverlayEntry::InPlace) {
    m_parent->removeChildByTag(m_tag, true);
    if (onGone) onGone();
    return;
  }
  // Looked up a second time because step may have removed the panel.
  engine::Node* node = m_parent->getChildByTag(m_tag);
  if (!node) {  // the follow-up took it away
    if (onGone) onGone();
    return;
  }
  // onGone runs before the removal, so inside it panel() still finds the hidden panel; for an
  // in-place panel it finds none.
  node->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, startPosition()),
                                           engine::Hide::create(), engine::CallFunc::create([onGone = std::move(onGone)] {
                                             if (onGone) onGone();
                                           }),
                                           engine::RemoveSelf::create(), nullptr));
}
