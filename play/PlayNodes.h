#pragma once

#include <initializer_list>
#include <string>

#include "engine/Types.h"

namespace engine {
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

// Node chores that both play layers and their shared play-mode and poltergeist rules do over
// their children, which are found by tag. Every helper skips a tag that has no child.
class PlayNodes {
 public:
  // A sprite at (x, y) from the top (PlayLayout's placement) with an opacity.
  static engine::Sprite* addSprite(engine::Node* layer, int tag, const std::string& frame, float x, float y,
                                   float scale, bool visible, uint8_t opacity);
  // A shown colour layer over the whole window.
  static engine::LayerColor* addWindowLayer(engine::Node* layer, int tag, const engine::Color4B& color);

  static void setVisible(engine::Node* layer, std::initializer_list<int> tags, bool visible);
  static void remove(engine::Node* layer, std::initializer_list<int> tags);
  // Each node fades from its opacity to the given one over the time.
  static void fadeTo(engine::Node* layer, std::initializer_list<int> tags, float seconds, uint8_t opacity);
  // count nodes from firstTag on: actions stopped, opacity 0, hidden too when hide is set.
  static void clear(engine::Node* layer, int firstTag, int count, bool hide);
  // Whether the point (the layer's coordinates) lies in the child's bounding box.
  static bool hits(const engine::Node* layer, int tag, const engine::Vec2& point);
  // A grid node's effect switched off and its actions stopped.
  static void stopGridEffect(engine::Node* grid);
};
