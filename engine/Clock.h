#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The wall clock in whole seconds since the epoch, from one injectable source
// (the system clock by default). No game code reads a clock of its own.
int64_t wallClockSeconds();
void setWallClockSource(std::function<int64_t()> source);  // empty restores the system clock

}  // namespace engine
