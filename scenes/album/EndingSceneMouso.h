#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The delusion-mode ending sequence. This is its least form, the entry other screens use; the sequence itself is built with the ending screens.
class EndingSceneMouso : public engine::LayerColor {
 public:
  static engine::Scene* scene();
  bool init() override;

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  EndingSceneMouso() = default;
  ~EndingSceneMouso() override = default;
};
