#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a screen's graph; window-sized, positioned by its lower-left corner.
class Scene : public Node {
 public:
  Scene();
  static Scene* create();
  bool init() override;
};

}  // namespace engine
