#pragma once

#include <vector>

#include "engine/Layer.h"
#include "scenes/title/OverlayPanel.h"

// The maker-information panel of the title: an animated character and five links to the
// maker's pages, each opened in the browser while the panel stays open; close ends it. It
// slides up from below.
class DevelopLayer : public OverlayLayer<engine::LayerColor> {
 public:
  bool init() override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

 protected:
  template <class T>
  friend T* engine::createAutoreleased();
  DevelopLayer() = default;

  void build() override;

 private:
  enum Tag {
    TAG_BG = 0,
    TAG_CHARACTER = 1,
    TAG_APPLIST = 2,
    TAG_HOMEPAGE = 3,
    TAG_CLOSE = 4,
    TAG_TWITTER = 5,
    TAG_INSTAGRAM = 6,
    TAG_FACEBOOK = 7,
  };

  void press(int button);
};
