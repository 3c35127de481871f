/*
 * Creates textures that carry only a path, a size and a pixel format, and shares them through a
 * cache keyed by path. The first request reads the file, and later ones return the same object
 * until it is removed. The cache owns one reference to each texture, and returned pointers are
 * borrowed.
 */
#include "engine/Texture2D.h"

#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

uint32_t bigEndian32(const uint8_t* p) {
  // Each byte is widened before shifting, since a shift by 24 could overflow a signed int. The
  // bytes 0, 0, 1, 0 give 256.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Width and height from the IHDR chunk that opens every PNG file.
Size pngSize(const std::vector<uint8_t>& bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The signature takes 8 bytes, the chunk length 4 and its type 4, so width starts at 16, height
  // at 20, and the header needs 24 bytes.
  if (bytes.size() < 24) return {};
  for (int i = 0; i < 8; ++i)
    if (bytes[i] != kSignature[i]) return {};
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return {};
  return {static_cast<float>(bigEndian32(&bytes[16])), static_cast<float>(bigEndian32(&bytes[20]))};
}

Texture2D::PixelFormat g_default_format = Texture2D::PixelFormat::RGBA8888;

}  // namespace

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { g_default_format = format; }

Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return g_default_format; }

TextureCache* TextureCache::getInstance() {
  static TextureCache* cache = new TextureCache();  // never destroyed: textures may outlive statics
  return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  auto it = m_textures.find(path);
  if (it != m_textures.end()) return it->second.get();
  const std::string full = FileUtils::shared().fullPathForFilename(path);
  std::vector<uint8_t> bytes;
  if (full.empty() || !FileUtils::shared().getDataFromFile(full, bytes)) {
    log("texture not found: %s", path.c_str());
    return nullptr;
  }
  Texture2D* texture = new (std::nothrow) Texture2D();
  if (!texture) return nullptr;
  texture->m_path = path;
  texture->m_size = pngSize(bytes);
  // Textures already cached keep the format they were given.
  texture->m_format = g_default_format;
  m_textures[path] = texture;
  // The count goes from 1 at birth to 2 when the map stores it, and back to 1 here. Releasing
  // before the store would delete the texture.
  texture->release();  // the cache's RefPtr holds it
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
  auto it = m_textures.find(path);
  return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path) { m_textures.erase(path); }

void TextureCache::removeTexture(Texture2D* texture) {
  // The map is keyed by path, so finding a pointer takes a linear search. The return follows the
  // erase because the iterator is then invalid.
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
    if (it->second.get() == texture) {
      m_textures.erase(it);
      return;
    }
}

// Textures that sprites or frames still hold survive this.
void TextureCache::removeAllTextures() { m_textures.clear(); }

}  // namespace engine
