#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The normal-mode album. This is its least form, the entry the play screen leaves through;
// the album itself (levels, doll viewer, diary letters, the way back to play) is built with
// the album screens.
class ThumbnailScene : public engine::LayerColor {
 public:
  static engine::Scene* scene();
  bool init() override;

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  ThumbnailScene() = default;
  ~ThumbnailScene() override = default;
};
