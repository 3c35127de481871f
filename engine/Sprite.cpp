/*
 * Builds sprites from an image file, a cached frame name or a frame object. These paths meet in
 * the three-argument setTextureRect(), which sets rectangle, rotation flag and content size
 * together. The frame and texture are held by reference, so they outlast their removal from the
 * caches.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

namespace engine {
namespace {

template <class F>
Sprite* make(F init) {
  Sprite* sprite = createAutoreleased<Sprite>();
  // The result of init is dropped on purpose of the contract: a failed lookup still yields the
  // empty sprite, and only a failed creation yields null.
  if (sprite) init(sprite);
  return sprite;
}

}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& imageFile) {
  return make([&](Sprite* s) { s->initWithFile(imageFile); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return make([&](Sprite* s) { s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return make([&](Sprite* s) { s->initWithSpriteFrame(frame); });
}

bool Sprite::initWithFile(const std::string& imageFile) {
  Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
  if (!texture) {
    log("Sprite: image missing, empty sprite: %s", imageFile.c_str());
    return false;
  }
  m_texture.reset(texture);
  // Drops any earlier frame, so getSpriteFrame() does not report one that no longer matches the
  // texture.
  m_frame.reset(nullptr);
  const Size size = texture->getContentSize();
  setTextureRect(Rect(0, 0, size.width, size.height), false, size);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!frame) {
    log("Sprite: frame missing, empty sprite: %s", frameName.c_str());
    return false;
  }
  return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!frame) {
    log("Sprite: frame missing, frame kept: %s", frameName.c_str());
    return;
  }
  setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  m_frame.reset(frame);
  m_texture.reset(frame->getTexture());
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Changes only the rectangle, rotation flag and size; the current frame and texture stay set.
void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  m_rect = rect;
  m_rect_rotated = rotated;
  // A 30 x 40 rectangle trimmed from a 50 x 60 image gives a 50 x 60 node, so swapping differently
  // trimmed frames of one image does not change the layout.
  setContentSize(untrimmedSize);
}

}  // namespace engine
