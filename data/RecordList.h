#pragma once

#include <cstdint>
#include <vector>

// Entries of a save record's lists at an index made from other saved values, which a damaged
// record can put anywhere: a read outside the list answers 0 and a write outside is skipped.
class RecordList {
 public:
  static int32_t at(const std::vector<int32_t>& list, int64_t index) {
    return inside(list, index) ? list[static_cast<size_t>(index)] : 0;
  }
  static void set(std::vector<int32_t>& list, int64_t index, int32_t value) {
    if (inside(list, index)) list[static_cast<size_t>(index)] = value;
  }

 private:
  static bool inside(const std::vector<int32_t>& list, int64_t index) {
    return index >= 0 && static_cast<uint64_t>(index) < list.size();
  }
};
