#pragma once

#include <array>
#include <string>

// Names of the normal mode's 310 treasures (five poltergeist kinds at each of the 62 levels),
// in Japanese only.
class ArchiveData {
 public:
  static constexpr int kCount = 310;

  static ArchiveData* getInstance();
  virtual ~ArchiveData() = default;

  // The name of treasure i (5 x level + kind), or null outside 0..309. The address stays
  // valid until the process ends.
  const std::string* GetInfo(int i) const;

  static const std::array<std::string, kCount> m_info;

 private:
  ArchiveData() = default;
};
