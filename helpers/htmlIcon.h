#pragma once

#include "app/Singleton.h"
#include "engine/Types.h"
#include "helpers/BasehtmlHelper.h"

// The reference screen of the icon page, in points.
extern const engine::Size base_htmlicon_size;

// The strip of app icons along the bottom edge: 88 reference points high, scaled to the
// screen, directly above the bottom safe inset; it never scrolls.
class htmlIcon : public BasehtmlHelper, public Singleton<htmlIcon> {
 public:
  htmlIcon() = default;
  ~htmlIcon() override = default;

  bool createView() override;
};
