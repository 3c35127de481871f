#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"

namespace engine {

// A rectangle of a texture: where the image sits in the atlas (rect, in points; rotated means
// stored turned a quarter), how far its trimmed centre is from the untrimmed centre (offset)
// and the untrimmed size (originalSize), which becomes a sprite's content size.
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);

  Texture2D* getTexture() const { return m_texture.get(); }
  const Rect& getRect() const { return m_rect; }
  bool isRotated() const { return m_rotated; }
  const Vec2& getOffset() const { return m_offset; }
  const Size& getOriginalSize() const { return m_original_size; }

 private:
  SpriteFrame() = default;
  RefPtr<Texture2D> m_texture;
  Rect m_rect;
  bool m_rotated = false;
  Vec2 m_offset;
  Size m_original_size;
};

}  // namespace engine
