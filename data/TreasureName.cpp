#include "data/TreasureName.h"

namespace treasure_name {

namespace {

const char* const kDigits[10] = {"", "壱", "弐", "参", "死", "伍", "陸", "漆", "捌", "苦"};

}  // namespace

std::string Numeral(int number) {
  if (number == 0) return "零";
  if (number < 10) return kDigits[number];
  // "拾" alone stands for one ten.
  const std::string tens = number < 20 ? "拾" : std::string(kDigits[number / 10]) + "拾";
  return tens + kDigits[number % 10];
}

}  // namespace treasure_name
