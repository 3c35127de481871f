#pragma once

#include <vector>

#include "engine/Layer.h"
#include "scenes/title/OverlayPanel.h"

// The cross-promotion panel: the maker's page in the promotion web view over a dimmed screen,
// with a footer that holds the close button. Added in place with no slide, it opens its own
// touches when it turns Active, and starts Closed when the page has not loaded. Closing it
// destroys the web view, so the page cannot come back in this run.
class ProductionLayer : public OverlayLayer<engine::Layer> {
 public:
  bool init() override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

  // The page has loaded. A finished failed load is asked for again; a load still running is
  // waited for.
  static bool isReady();

 protected:
  template <class T>
  friend T* engine::createAutoreleased();
  ProductionLayer() = default;

  void build() override;
  void becomeActive() override { m_touch_enabled = true; }

 private:
  enum Tag { TAG_DIMMER = 0, TAG_FOOTER = 1, TAG_CLOSE = 2 };
};
