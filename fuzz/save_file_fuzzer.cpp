// Any bytes as a whole save file, and as plain bytes that are enciphered and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/FuzzRecords.h"
#include "platform/FileInterfaceEngine.h"

namespace {

const FileInterfaceEngine& layer() {
  static const FileInterfaceEngine engine("fuzzkey0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijkl");
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned long plainSize = 0;
  if (char* plain = layer().Decode(data, size, plainSize)) {
    // The unpacking below reads plainSize bytes, so a length beyond the input's stops the run
    // first.
    if (plainSize > size) std::abort();
    fuzzing::unpackEveryRecord(plain, plainSize);
    delete[] plain;
  }

  // With size 0 data may be null, so Encode gets the address of a real byte instead.
  static const char none = 0;
  std::vector<unsigned char> file;
  if (!layer().Encode(size ? static_cast<const void*>(data) : &none, size, file)) std::abort();
  // Four bytes plus the body rounded up to a multiple of 8: 13 bytes give 4 + 16 = 20, none give
  // 4.
  if (file.size() != 4 + ((size + 7) & ~size_t(7))) std::abort();
  char* back = layer().Decode(file.data(), file.size(), plainSize);
  if (!back || plainSize != size || (size && std::memcmp(back, data, size) != 0)) std::abort();
  delete[] back;
  return 0;
}
