/*
 * Finds a layer's children by tag and changes them in bulk, or adds a tagged sprite or window
 * colour layer to it. No state is kept: each call looks its nodes up again, so a tag whose child
 * is gone is passed over. The two adders place their node through a PlayLayout made for that one
 * call from the layer and its current y position.
 */
#include "play/PlayNodes.h"

#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/NodeGrid.h"
#include "engine/Sprite.h"
#include "play/PlayLayout.h"

engine::Sprite* PlayNodes::addSprite(engine::Node* layer, int tag, const std::string& frame, float x, float y,
                                     float scale, bool visible, uint8_t opacity) {
  engine::Sprite* sprite = PlayLayout(layer, layer->getPositionY()).sprite(tag, frame, x, y, scale, visible);
  sprite->setOpacity(opacity);
  return sprite;
}

engine::LayerColor* PlayNodes::addWindowLayer(engine::Node* layer, int tag, const engine::Color4B& color) {
  engine::LayerColor* colour = PlayLayout(layer, layer->getPositionY()).windowLayer(tag, color);
  colour->setVisible(true);
  return colour;
}

void PlayNodes::setVisible(engine::Node* layer, std::initializer_list<int> tags, bool visible) {
  for (int tag : tags) {
    if (engine::Node* node = layer->getChildByTag(tag)) node->setVisible(visible);
  }
}

void PlayNodes::remove(engine::Node* layer, std::initializer_list<int> tags) {
  for (int tag : tags) {
    if (engine::Node* node = layer->getChildByTag(tag)) node->removeFromParentAndCleanup(true);
  }
}

void PlayNodes::fadeTo(engine::Node* layer, std::initializer_list<int> tags, float seconds, uint8_t opacity) {
  for (int tag : tags) {
    if (engine::Node* node = layer->getChildByTag(tag)) node->runAction(engine::FadeTo::create(seconds, opacity));
  }
}

// The range stops before firstTag + count: 10 and 3 reach tags 10, 11 and 12, and a count of 0
// touches nothing.
void PlayNodes::clear(engine::Node* layer, int firstTag, int count, bool hide) {
  for (int tag = firstTag; tag < firstTag + count; ++tag) {
    engine::Node* node = layer->getChildByTag(tag);
    if (node == nullptr) continue;
    // Actions stop first, or a fade still running would overwrite the opacity set below.
    node->stopAllActions();
    if (hide) node->setVisible(false);
    node->setOpacity(0);
  }
}

bool PlayNodes::hits(const engine::Node* layer, int tag, const engine::Vec2& point) {
  const engine::Node* node = layer->getChildByTag(tag);
  // Visibility plays no part, so a hidden child can still be hit.
  return node != nullptr && node->getBoundingBox().containsPoint(point);
}

void PlayNodes::stopGridEffect(engine::Node* grid) {
  if (grid == nullptr) return;
  grid->stopAllActions();
  auto* node = dynamic_cast<engine::NodeGrid*>(grid);
  if (node != nullptr && node->getGrid() != nullptr) node->getGrid()->setActive(false);
}
