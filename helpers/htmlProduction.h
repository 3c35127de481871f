#pragma once

#include "app/Singleton.h"
#include "helpers/BasehtmlHelper.h"

// The full cross-promotion page of the overlay panel: the width of the design screen,
// from the top of the game area down to a band of 50 design points kept free at the bottom.
class htmlProduction : public BasehtmlHelper, public Singleton<htmlProduction> {
 public:
  htmlProduction() = default;
  ~htmlProduction() override = default;

  bool createView() override;
};
