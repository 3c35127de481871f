#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

// An image node. Its content size is its frame's untrimmed size (or its texture's size).
//
// The game's art is not shipped with the core, so a sprite whose frame name the sprite-frame
// cache lacks, or whose image file is missing, is still created: a valid sprite without a frame
// or texture, content size 0 x 0, with one log line naming what was missing. create functions
// return null only when memory runs out. Setting a missing frame by name keeps the current one
// and logs.
class Sprite : public Node {
 public:
  Sprite() = default;
  static Sprite* create();
  static Sprite* create(const std::string& imageFile);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);

  bool init() override { return true; }
  bool initWithFile(const std::string& imageFile);
  bool initWithSpriteFrameName(const std::string& frameName);
  bool initWithSpriteFrame(SpriteFrame* frame);

  void setSpriteFrame(const std::string& frameName);
  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
  Texture2D* getTexture() const { return m_texture.get(); }

  // The part of the texture shown; the content size becomes the untrimmed size.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return m_rect; }
  bool isTextureRectRotated() const { return m_rect_rotated; }

  void setFlippedX(bool flipped) { m_flipped_x = flipped; }
  void setFlippedY(bool flipped) { m_flipped_y = flipped; }
  bool isFlippedX() const { return m_flipped_x; }
  bool isFlippedY() const { return m_flipped_y; }

 private:
  RefPtr<SpriteFrame> m_frame;
  RefPtr<Texture2D> m_texture;
  Rect m_rect;
  bool m_rect_rotated = false;
  bool m_flipped_x = false;
  bool m_flipped_y = false;
};

}  // namespace engine
