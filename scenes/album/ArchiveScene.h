#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The normal-mode treasure collection. This is its least form, the entry other screens use; the collection itself is built with the treasure screens.
class ArchiveScene : public engine::LayerColor {
 public:
  static engine::Scene* scene();
  bool init() override;

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  ArchiveScene() = default;
  ~ArchiveScene() override = default;
};
