// Any bytes as the plain body of a save file.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::unpackEveryRecord(reinterpret_cast<const char*>(data), size);
  return 0;
}
