#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The delusion-mode opening. This is its least form, the entry other screens use; the opening itself is built with the title flow.
class OpeningMousoScene : public engine::LayerColor {
 public:
  static engine::Scene* scene();
  bool init() override;

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  OpeningMousoScene() = default;
  ~OpeningMousoScene() override = default;
};
