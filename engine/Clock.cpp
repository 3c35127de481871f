/*
 * Reads the time from a replaceable function held in a function-local static, or from std::time
 * while that is empty.
 */
#include "engine/Clock.h"

#include <ctime>

namespace engine {
namespace {

std::function<int64_t()>& source() {
  static std::function<int64_t()> s;
  return s;
}

}  // namespace

int64_t wallClockSeconds() {
  if (source()) return source()();
  return static_cast<int64_t>(std::time(nullptr));
}

void setWallClockSource(std::function<int64_t()> s) { source() = std::move(s); }

}  // namespace engine
