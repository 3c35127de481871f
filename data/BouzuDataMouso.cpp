/*
 * Supplies the delusion mode's growth need, question count and flip-book length for each of 37
 * levels from a constant table. Callers go through the single instance and get one row at a time;
 * there is no state to change, so calls can come in any order.
 */
#include "data/BouzuDataMouso.h"

#include <algorithm>

// {needGrowth, questionCount, growFrames, reserved}, one row per level.
const BouzuDataMouso::_levelInfo BouzuDataMouso::m_info[kLevelCount] = {
    {2000, 5, 4, 0},  // 0
    {2000, 5, 4, 0},  // 1
    {2000, 5, 4, 0},  // 2
    {2000, 5, 4, 0},  // 3
    {2100, 5, 4, 0},  // 4
    {2100, 5, 4, 0},  // 5
    {2100, 5, 4, 0},  // 6
    {2100, 5, 4, 0},  // 7
    {2200, 5, 4, 0},  // 8
    {2200, 5, 4, 0},  // 9
    {2200, 5, 4, 0},  // 10
    {2200, 5, 4, 0},  // 11
    {2300, 5, 4, 0},  // 12
    {2300, 5, 4, 0},  // 13
    {2300, 5, 4, 0},  // 14
    {2300, 5, 4, 0},  // 15
    {2400, 6, 4, 0},  // 16
    {2400, 6, 4, 0},  // 17
    {2400, 6, 4, 0},  // 18
    {2400, 6, 4, 0},  // 19
    {2500, 6, 4, 0},  // 20
    {2500, 6, 4, 0},  // 21
    {2500, 6, 4, 0},  // 22
    {2500, 6, 4, 0},  // 23
    {2750, 6, 4, 0},  // 24
    {2750, 6, 4, 0},  // 25
    {2750, 6, 4, 0},  // 26
    {2750, 6, 4, 0},  // 27
    {3000, 7, 4, 0},  // 28
    {3000, 7, 4, 0},  // 29
    {3000, 7, 4, 0},  // 30
    {3000, 7, 4, 0},  // 31
    {3500, 8, 3, 0},  // 32
    {3500, 8, 3, 0},  // 33
    {3500, 8, 3, 0},  // 34
    {3500, 8, 3, 0},  // 35
    {5000, 10, 0, 0},  // 36
};

BouzuDataMouso* BouzuDataMouso::getInstance() {
  static BouzuDataMouso instance;
  return &instance;
}

// The mode is ignored. Levels past the end take the last row, so 40 gives row 36, and so does -1,
// which becomes a huge number once converted to unsigned. The row is returned as a copy.
BouzuDataMouso::_levelInfo BouzuDataMouso::GetLevelInfo(GameSceneMousoMode, unsigned int level) const {
  return m_info[std::min(level, kLevelCount - 1)];
}
