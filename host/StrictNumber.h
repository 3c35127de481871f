#pragma once

#include <cstdint>
#include <string_view>

// The host's one reader of numbers in options and script lines. The whole text is the
// number: decimal digits with an optional sign, no blanks and nothing after it; the value
// lies in [low, high], and a real number is finite. Anything else is refused, never wrapped
// or cut short.
namespace host {

bool parseWhole(std::string_view text, int64_t low, int64_t high, int64_t& out);
bool parseReal(std::string_view text, double low, double high, double& out);

}  // namespace host
