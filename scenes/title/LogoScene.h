#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"

// The start-up screen's root layer. For now an empty layer: the title flow builds the screen
// (settings migration, language choice, loading label, consent wait) on top of it.
class LogoScene : public engine::Layer {
 public:
  // A new scene holding a new LogoScene, placed for the screen shape; held by reference counting.
  static engine::Scene* scene();
  static LogoScene* create();
  bool init() override;
};
