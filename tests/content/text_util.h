#pragma once

#include <cstddef>
#include <string>

namespace kztest {

// Number of Unicode code points of a UTF-8 text.
inline size_t codePoints(const std::string& text) {
  size_t count = 0;
  for (unsigned char byte : text)
    if ((byte & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace kztest
