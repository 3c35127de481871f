#pragma once

#include <string>

#include "engine/Types.h"

namespace engine {
class Action;
class Label;
class Layer;
class LayerColor;
class Node;
class NodeGrid;
class Sprite;
}  // namespace engine

// Builds the children of a play screen, each added with its tag as its z order, at positions
// given from the top of the 320 x 640 design screen. Both play layers use it with their own
// tags; the long-lived actions and the gauge crop they share are here too.
class PlayLayout {
 public:
  // layerY: the play layer's own y, so that window-sized layers can be put back over the window.
  PlayLayout(engine::Node* layer, float layerY) : m_layer(layer), m_layer_y(layerY) {}

  static engine::Vec2 fromTop(float x, float y);
  // printf with one int, for the numbered frame and atlas names.
  static std::string format(const char* format, int value);

  engine::Sprite* sprite(int tag, const std::string& frame, float x, float y, float scale, bool visible) const;
  // A colour layer as large as the window, covering it exactly, hidden.
  engine::LayerColor* windowLayer(int tag, const engine::Color4B& color) const;
  // Null, with nothing added, when the label cannot be made.
  engine::Label* label(int tag, const std::string& text, float size, const engine::Color3B& color, float x, float y,
                       bool visible) const;
  // A grid node at the origin holding one sprite at the screen's centre, so that grid effects
  // can bend the sprite.
  engine::NodeGrid* grid(int tag, int childTag, const std::string& frame, float scale) const;

  // The sprite child `spriteTag` of the layer's grid node `gridTag`; null when either is missing.
  static engine::Sprite* gridSprite(const engine::Node* layer, int gridTag, int spriteTag);

  // Keeps an action for reuse (null stays null), and gives a kept one back.
  static engine::Action* retain(engine::Action* action);
  static void release(engine::Action*& action);

  // The food button's endless flame and the growth heart's endless pulse; autoreleased, so the
  // caller retains them to reuse them.
  static engine::Action* foodFire();
  static engine::Action* heartPulse();
  // An endless 3-D shake of 1 s over a columns x columns grid, without z shake; autoreleased.
  static engine::Action* shakeForever(int columns, int range);

  // The play screen's all-at-once touch listener, calling the layer's four touch handlers.
  static void listenForTouches(engine::Layer* layer);
  // The music and the effects every play screen preloads when it is built.
  static void preloadSounds();

  // Shows the share `fraction` (clamped to [0, 1]; NaN counts as 0) of a gauge whose whole
  // texture rectangle is `full`: the bar shrinks from the right around its left anchor.
  static void cropGauge(engine::Sprite* bar, const engine::Rect& full, float fraction);

 private:
  engine::Node* m_layer;
  float m_layer_y;
};
