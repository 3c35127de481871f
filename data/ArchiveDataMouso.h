#pragma once

#include <array>
#include <string>

// Names of the delusion mode's 185 treasures (five kinds at each of the 37 levels), in
// Japanese only.
class ArchiveDataMouso {
 public:
  static constexpr int kCount = 185;

  static ArchiveDataMouso* getInstance();
  virtual ~ArchiveDataMouso() = default;

  // The name of treasure i (5 x level + kind), or null outside 0..184.
  const std::string* GetInfo(int i) const;

  static const std::array<std::string, kCount> m_info;

 private:
  ArchiveDataMouso() = default;
};
