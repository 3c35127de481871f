#pragma once

#include <array>
#include <string>

// Treasure names of both modes: a category word of the treasure's kind, "・" and a numeral
// word. Treasure i is kind i mod 5 at level i div 5.
namespace treasure_name {

constexpr int kKindCount = 5;

// The numeral word of 0..99 in the game's own digits (4 is 死 and 9 is 苦).
std::string Numeral(int number);

// The names of every level of a mode; number(level) gives the numeral's value.
template <size_t N, class NumberOfLevel>
std::array<std::string, N> BuildTable(const std::array<const char*, kKindCount>& categories, NumberOfLevel number) {
  std::array<std::string, N> names;
  for (size_t i = 0; i < N; ++i)
    names[i] = std::string(categories[i % kKindCount]) + "・" + Numeral(number(static_cast<int>(i / kKindCount)));
  return names;
}

}  // namespace treasure_name
