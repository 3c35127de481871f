#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The normal-mode ending sequence. This is its least form, the entry the play screen leaves
// through when the ending monologue has finished; the sequence itself (staff roll, the
// run-to-run bookkeeping, the next generation) is built with the ending screens.
class EndingScene : public engine::LayerColor {
 public:
  static engine::Scene* scene();
  bool init() override;

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  EndingScene() = default;
  ~EndingScene() override = default;
};
