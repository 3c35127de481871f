#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The delusion-mode treasure collection. This is its least form, the entry other screens use; the collection itself is built with the treasure screens.
class ArchiveSceneMouso : public engine::LayerColor {
 public:
  static engine::Scene* scene();
  bool init() override;

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  ArchiveSceneMouso() = default;
  ~ArchiveSceneMouso() override = default;
};
