#include "data/ArchiveData.h"

#include "data/TreasureName.h"

// Categories in the order of the poltergeist kinds; levels 0..61 are numbered 1..62.
const std::array<std::string, ArchiveData::kCount> ArchiveData::m_info = treasure_name::BuildTable<kCount>(
    {"悪霊憑依", "奇々怪界", "鬼哭啾啾", "跳梁跋扈", "阿鼻叫喚"}, [](int level) { return level + 1; });

ArchiveData* ArchiveData::getInstance() {
  static ArchiveData instance;
  return &instance;
}

const std::string* ArchiveData::GetInfo(int i) const { return i >= 0 && i < kCount ? &m_info[i] : nullptr; }
