/*
 * Builds the name table once as a static array and hands out pointers into it, so nothing is built
 * per lookup.
 */
#include "data/ArchiveDataMouso.h"

#include "data/TreasureName.h"

namespace {

// 185 / 5 = 37. As the modulus below it wraps only the last level: 35 gives 36, while 36 gives 37
// % 37 = 0.
constexpr int kLevelCount = ArchiveDataMouso::kCount / treasure_name::kKindCount;

}  // namespace

// Levels 0..35 are numbered 1..36 and the special form of level 36 is numbered 0.
const std::array<std::string, ArchiveDataMouso::kCount> ArchiveDataMouso::m_info =
    treasure_name::BuildTable<kCount>({"悲歌慷慨", "形影相憐", "哀毀骨立", "後顧之憂", "不倶戴天"},
                                      [](int level) { return (level + 1) % kLevelCount; });

ArchiveDataMouso* ArchiveDataMouso::getInstance() {
  static ArchiveDataMouso instance;
  return &instance;
}

const std::string* ArchiveDataMouso::GetInfo(int i) const { return i >= 0 && i < kCount ? &m_info[i] : nullptr; }
