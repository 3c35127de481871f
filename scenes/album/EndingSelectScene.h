#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The normal-mode ending gallery. This is its least form, the entry other screens use; the gallery itself is built with the gallery screens.
class EndingSelectScene : public engine::LayerColor {
 public:
  static engine::Scene* scene();
  bool init() override;

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  EndingSelectScene() = default;
  ~EndingSelectScene() override = default;
};
