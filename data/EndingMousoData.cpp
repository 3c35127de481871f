#include "data/EndingMousoData.h"

#include <algorithm>
#include <cstddef>

namespace {

// The generated table's lines of one ending (which exist before any dynamic initialisation),
// then the closing empty string; the generator has checked the count.
template <size_t N>
std::array<std::string, N> endingLines(int ending) {
  const content::Lines& source = content::kEndingMousoJp[ending];
  std::array<std::string, N> lines{};
  std::copy_n(source.lines, std::min(source.count, N - 1), lines.begin());
  return lines;
}

}  // namespace

const EndingMousoLines ending_mouso_0 = endingLines<content::kEndingMousoLines + 1>(0);
const EndingMousoLines ending_mouso_1 = endingLines<content::kEndingMousoLines + 1>(1);
const EndingMousoLines ending_mouso_2 = endingLines<content::kEndingMousoLines + 1>(2);
const EndingMousoLines ending_mouso_3 = endingLines<content::kEndingMousoLines + 1>(3);
const EndingMousoTrueLines ending_mouso_true = endingLines<content::kEndingMousoTrueLines + 1>(4);
