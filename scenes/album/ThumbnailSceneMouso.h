#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The delusion-mode album. This is its least form, the entry other screens use; the album itself is built with the album screens.
class ThumbnailSceneMouso : public engine::LayerColor {
 public:
  static engine::Scene* scene();
  bool init() override;

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  ThumbnailSceneMouso() = default;
  ~ThumbnailSceneMouso() override = default;
};
