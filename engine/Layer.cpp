/*
 * Sets up window-sized layers and colour-filled ones, with empty touch and key handlers for
 * subclasses to override. The coloured variants end in the three-argument initWithColor, which
 * stores the fill as the node's ordinary colour, opacity and content size, so Node's own setters
 * can change it later.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer::Layer() { setIgnoreAnchorPointForPosition(true); }
Layer* Layer::create() { return createAutoreleased<Layer>(); }
bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  LayerColor* layer = new (std::nothrow) LayerColor();
  // Until autorelease the layer belongs to this function, so a failed init is undone with a plain
  // delete, which also accepts null.
  if (layer && layer->initWithColor(color)) return static_cast<LayerColor*>(layer->autorelease());
  delete layer;
  return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* layer = new (std::nothrow) LayerColor();
  if (layer && layer->initWithColor(color, width, height)) return static_cast<LayerColor*>(layer->autorelease());
  delete layer;
  return nullptr;
}

// Replaces Layer::init without calling it; the window size comes from initWithColor instead.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  const Size win = Director::getInstance()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

}  // namespace engine
