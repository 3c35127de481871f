#pragma once

#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace engine {

// A window-sized node, positioned by its lower-left corner. Screens derive from it and
// override the touch and key handlers that they bind to their listeners.
class Layer : public Node {
 public:
  Layer();
  static Layer* create();
  bool init() override;

  virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
  virtual void onKeyPressed(KeyCode key, Event* event);
  virtual void onKeyReleased(KeyCode key, Event* event);
};

// A layer filled with one colour at an opacity (drawing is left out; the state is real).
class LayerColor : public Layer {
 public:
  LayerColor() = default;
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);  // window-sized
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);
  void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
  void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
};

}  // namespace engine
