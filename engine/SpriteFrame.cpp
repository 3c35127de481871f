/*
 * Fills a frame completely before handing it to the autorelease pool; the class has no setters, so
 * a frame keeps these values.
 */
#include "engine/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
  SpriteFrame* frame = new (std::nothrow) SpriteFrame();
  if (!frame) return nullptr;
  // The frame holds its own reference, so the texture outlives its removal from the cache.
  frame->m_texture.reset(texture);
  frame->m_rect = rect;
  frame->m_rotated = rotated;
  frame->m_offset = offset;
  frame->m_original_size = originalSize;
  frame->autorelease();
  return frame;
}

}  // namespace engine
