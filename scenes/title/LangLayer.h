#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "scenes/title/OverlayPanel.h"

// The language panel: English or Japanese, offered by the start-up screen until a language
// has been picked once and by the title's menu. It slides down from above; either button
// closes it.
class LangLayer : public OverlayLayer<engine::LayerColor> {
 public:
  bool init() override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

  // Read by the opener once the panel has closed.
  bool m_lang_changed = false;  // the pick stored a language other than the one in force
  int m_prev_lang = -1;         // the language in force when the player picked

 protected:
  template <class T>
  friend T* engine::createAutoreleased();
  LangLayer() = default;

  void build() override;

 private:
  enum Tag { TAG_BACKGROUND = 0, TAG_BUTTON = 1, TAG_LABEL = 2 };

  // A button's box in panel space: its box in the background, moved by the background's
  // position less half its size.
  engine::Rect hitBox(const engine::Sprite* button) const;
  void pick(int lang);

  // English then Japanese: a button's place is the language id it stands for, whatever row
  // it is drawn in.
  std::vector<engine::Sprite*> m_buttons;  // children of the background
};
