#pragma once

#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "app/ApplicationConfig.h"
#include "engine/Layer.h"
#include "helpers/TextureLoadHelper.h"
#include "scenes/title/OverlayState.h"

// What an opener sees of an overlay panel (the language, sound, maker-information and
// cross-promotion panels): the state it polls and the touch flag it sets.
class OverlayPanel {
 public:
  virtual ~OverlayPanel() = default;

  int m_state = OverlayState::Build;  // an OverlayState, written only by the panel
  bool m_touch_enabled = false;       // written by the opener
};

// The part the four panels share, over their base layer (a colour layer or a plain one).
// A panel builds its content in its first update and turns Active in its second; it never
// removes itself, changes no screen and has no key listener: the back key stays with the
// opener's screen.
template <class Base>
class OverlayLayer : public Base, public OverlayPanel {
 public:
  // Children go first, with clean-up, so that nothing shows an atlas once m_textures, a
  // member destroyed after this body, has released it.
  ~OverlayLayer() override { this->removeAllChildrenWithCleanup(true); }

  void updateGame(float) {
    switch (m_state) {
      case OverlayState::Build:
        build();
        m_state = OverlayState::Built;
        break;
      case OverlayState::Built:
        m_state = OverlayState::Active;
        becomeActive();
        break;
      default:
        break;
    }
  }

 protected:
  OverlayLayer() = default;

  // After the base layer's own init: the per-frame step, a listener taking all touches at
  // once, touches off, state Build.
  void initOverlay() {
    this->schedule(&OverlayLayer::updateGame);
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
      this->onTouchesBegan(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    m_touch_enabled = false;
    m_state = OverlayState::Build;
  }

  virtual void build() = 0;
  virtual void becomeActive() {}

  // A point given from the top of the 320 x 640 design screen.
  static engine::Vec2 fromTop(float x, float y) {
    return engine::Vec2(x, ApplicationConfig::getInstance()->m_cppy + 640.0f - y);
  }
  bool touchGateOpen() const { return m_touch_enabled && m_state == OverlayState::Active; }
  engine::Vec2 toPanel(const engine::Touch* touch) const { return this->convertToNodeSpace(touch->getLocation()); }
  // The point, in panel space, lies on the child with this tag.
  bool hits(int tag, const engine::Vec2& point) const {
    const engine::Node* button = this->getChildByTag(tag);
    return button && button->getBoundingBox().containsPoint(point);
  }

  TextureLoadHelper m_textures;
};
