/*
 * Parses a whole text as one number within a range and leaves the output untouched on failure.
 */
#include "host/StrictNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace host {
namespace {

// from_chars takes a leading '-' but no '+'; a person may well write "+5".
std::string_view withoutPlus(std::string_view text) {
  // \"+5\" becomes \"5\", but \"+-5\" stays whole and is refused; stripped, it would read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <class T, class... Format>
bool whole(std::string_view text, T& value, Format... format) {
  text = withoutPlus(text);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value, format...);
  // Both tests are needed: from_chars reads 12 from \"12x\" without an error.
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool parseWhole(std::string_view text, int64_t low, int64_t high, int64_t& out) {
  int64_t value = 0;
  if (!whole(text, value) || value < low || value > high) return false;
  out = value;
  return true;
}

bool parseReal(std::string_view text, double low, double high, double& out) {
  double value = 0;
  // from_chars accepts \"nan\" and \"inf\", and NaN would slip through both range comparisons.
  if (!whole(text, value, std::chars_format::general) || !std::isfinite(value) || value < low || value > high)
    return false;
  out = value;
  return true;
}

}  // namespace host
