/*
 * Keeps a use count per atlas path in front of the sprite-frame and texture caches. Load raises
 * the count once the frames are in the cache, and Release lowers it and clears the atlas from both
 * caches when no use is left. Each successful Load therefore needs one matching Release.
 */
#include "helpers/TLHelperLoader.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

bool TLHelperLoader::Load(const std::string& path) {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  const std::string plist = path + ".plist";
  if (!frames->isSpriteFramesWithFileLoaded(plist)) {
    engine::log("TLHelperLoader Load:%s", path.c_str());
    frames->addSpriteFramesWithFile(plist, path + ".png");
    // The cache is asked again to learn whether adding worked; leaving here keeps a failed path
    // out of m_counts.
    if (!frames->isSpriteFramesWithFileLoaded(plist)) return false;
  }
  const int count = ++m_counts[path];
  engine::log("TLHelperLoader CntUp%s => %d", path.c_str(), count);
  return true;
}

bool TLHelperLoader::Release(const std::string& path) {
  auto counted = m_counts.find(path);
  if (counted != m_counts.end()) {
    const int count = --counted->second;
    engine::log("TLHelperLoader CntDown%s => %d", path.c_str(), count);
    // After two loads, the first release leaves 1 and stops here; the second reaches 0 and goes on
    // to the removal.
    if (count > 0) return true;
    m_counts.erase(counted);
  }
  engine::log("TLHelperLoader Release:%s", path.c_str());
  const std::string plist = path + ".plist";
  const engine::FileUtils& files = engine::FileUtils::shared();
  const std::string full = files.fullPathForFilename(plist);
  if (full.empty() || !files.isFileExist(full)) return false;
  engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
  engine::TextureCache::getInstance()->removeTextureForKey(path + ".png");
  return true;
}

int TLHelperLoader::GetCount(const std::string& path) const {
  auto counted = m_counts.find(path);
  return counted == m_counts.end() ? 0 : counted->second;
}

std::vector<std::pair<std::string, int>> TLHelperLoader::GetCounts() const {
  std::vector<std::pair<std::string, int>> counts(m_counts.begin(), m_counts.end());
  std::sort(counts.begin(), counts.end());
  return counts;
}
