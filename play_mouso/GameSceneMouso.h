#pragma once

#include "engine/Layer.h"
#include "play_mouso/GameSceneMousoMode.h"

namespace engine {
class Scene;
}  // namespace engine

// Root layer of the delusion-mode play screen. This is its least form, the entry other screens use; the host, its play layer and farm are built with the delusion play screen.
class GameSceneMouso : public engine::LayerColor {
 public:
  using GameSceneMousoMode = ::GameSceneMousoMode;
  static engine::Scene* scene(GameSceneMousoMode mode);
  bool init() override;

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  GameSceneMouso() = default;
  ~GameSceneMouso() override = default;
};
