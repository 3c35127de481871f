#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The delusion-mode opening. This is its least form, the entry the title hub and other screens
// use; the opening itself waits for "Start-up screen, the two openings, and the whole flow
// from launch to play".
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
