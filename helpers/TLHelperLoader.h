#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/Singleton.h"

// Counts, for the whole process, how many screens hold each sprite atlas (a path without
// extension: frames in path + ".plist", texture in path + ".png"). The first counted load
// adds the frames to the sprite-frame cache; the release that brings the count to 0
// removes the frames and the texture. Frames already in the cache are only counted.
class TLHelperLoader : public Singleton<TLHelperLoader> {
 public:
  ~TLHelperLoader() override = default;

  // False, without counting, when the frame list or its texture cannot be loaded.
  bool Load(const std::string& path);
  // One reference less; at 0, or for a path nobody counted, the frames and the texture go
  // (false when the frame list is no asset at all).
  bool Release(const std::string& path);

  int GetCount(const std::string& path) const;
  // Every counted path with its count, in path order.
  std::vector<std::pair<std::string, int>> GetCounts() const;

 private:
  friend class Singleton<TLHelperLoader>;
  TLHelperLoader() = default;

  std::unordered_map<std::string, int> m_counts;
};
