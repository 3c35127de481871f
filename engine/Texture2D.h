#pragma once

#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// A texture stands for an image file; its pixels are never decoded. The size comes from the
// header of a PNG file (0 x 0 for any other file).
class Texture2D : public Ref {
 public:
  enum class PixelFormat { RGBA8888, RGBA4444, RGB565, A8 };

  // The format stamped on textures with alpha loaded from now on; RGBA8888 until set.
  static void setDefaultAlphaPixelFormat(PixelFormat format);
  static PixelFormat getDefaultAlphaPixelFormat();

  const std::string& getPath() const { return m_path; }
  PixelFormat getPixelFormat() const { return m_format; }
  const Size& getContentSize() const { return m_size; }

 private:
  friend class TextureCache;
  Texture2D() = default;
  std::string m_path;
  Size m_size;
  PixelFormat m_format = PixelFormat::RGBA8888;
};

// Textures keyed by their asset path (as given, before resolving against the asset root).
class TextureCache {
 public:
  static TextureCache* getInstance();

  // The cached texture, or a new one when the file exists; null (and a log line) when it does not.
  Texture2D* addImage(const std::string& path);
  Texture2D* getTextureForKey(const std::string& path) const;
  void removeTextureForKey(const std::string& path);
  void removeTexture(Texture2D* texture);
  void removeAllTextures();
  size_t size() const { return m_textures.size(); }

 private:
  std::map<std::string, RefPtr<Texture2D>> m_textures;
};

}  // namespace engine
