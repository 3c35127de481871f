/*
 * Converts between a level and the experience total that reaches it, using constant tables of
 * per-level needs. GetNeedExp sums the rows up to a level, and GetLevel walks the same rows until
 * the total passes the experience given. Both cover the common rows first and then the rows of a
 * single route, which routeRange picks, and both have to add up the same rows or the level and its
 * gauge would disagree.
 */
#include "data/BouzuData.h"

#include <algorithm>

namespace {

// Without a route the sum stops after this row; with one it goes on after the route's first
// row. Every route's first row needs the same as this one, so both ways agree.
constexpr unsigned int kFirstRouteRow = 38;

}  // namespace

// {needExp, growFrames, hasBlink}, one row per level.
const BouzuData::_levelInfo BouzuData::m_info[kLevelCount] = {
    {0, 4, 0},  // 0
    {700, 4, 0},  // 1
    {700, 4, 0},  // 2
    {700, 4, 0},  // 3
    {700, 4, 0},  // 4
    {700, 4, 1},  // 5
    {700, 4, 1},  // 6
    {700, 7, 1},  // 7
    {700, 4, 1},  // 8
    {700, 5, 1},  // 9
    {700, 4, 1},  // 10
    {700, 3, 1},  // 11
    {700, 4, 1},  // 12
    {700, 4, 1},  // 13
    {700, 4, 1},  // 14
    {700, 4, 1},  // 15
    {700, 4, 1},  // 16
    {700, 4, 1},  // 17
    {700, 4, 1},  // 18
    {700, 4, 1},  // 19
    {700, 4, 1},  // 20
    {700, 4, 1},  // 21
    {700, 4, 1},  // 22
    {700, 4, 1},  // 23
    {800, 4, 1},  // 24
    {800, 4, 1},  // 25
    {800, 4, 1},  // 26
    {800, 4, 1},  // 27
    {800, 4, 1},  // 28
    {800, 4, 1},  // 29
    {900, 4, 0},  // 30
    {900, 4, 0},  // 31
    {900, 4, 1},  // 32
    {900, 4, 1},  // 33
    {900, 4, 1},  // 34
    {900, 4, 1},  // 35
    {900, 3, 1},  // 36
    {1000, 4, 1},  // 37
    {1500, 4, 0},  // 38
    {2000, 4, 1},  // 39
    {2500, 3, 1},  // 40
    {3000, 3, 1},  // 41
    {4000, 3, 1},  // 42
    {5000, 0, 1},  // 43
    {1500, 4, 1},  // 44
    {2000, 3, 1},  // 45
    {2500, 3, 1},  // 46
    {3000, 3, 1},  // 47
    {4000, 3, 0},  // 48
    {5000, 0, 1},  // 49
    {1500, 4, 1},  // 50
    {2000, 4, 0},  // 51
    {2500, 3, 0},  // 52
    {3000, 4, 0},  // 53
    {4000, 3, 0},  // 54
    {5000, 0, 0},  // 55
    {1500, 3, 0},  // 56
    {12000, 3, 0},  // 57
    {14000, 3, 0},  // 58
    {16000, 3, 0},  // 59
    {18000, 3, 1},  // 60
    {20000, 0, 1},  // 61
};

// {firstLevel, lastLevel}, one row per route.
const BouzuData::_destinyRange BouzuData::m_destiny_info[kRouteCount] = {
    {38, 43},
    {44, 49},
    {50, 55},
    {56, 61},
};

BouzuData* BouzuData::getInstance() {
  static BouzuData instance;
  return &instance;
}

const BouzuData::_destinyRange* BouzuData::routeRange(int route) {
  return route >= 0 && route < kRouteCount ? &m_destiny_info[route] : nullptr;
}

BouzuData::_levelInfo BouzuData::GetLevelInfo(GameSceneMode, unsigned int level) const {
  return m_info[std::min(level, kLevelCount - 1)];
}

// Row 0 needs nothing, so level 0 gives 0 and the sum starts at row 1. Level 37 totals 28200. On
// route 1, level 45 is rows 1 to 38 (29700) plus row 45 (2000), so 31700. Without a route, any
// level from 38 up gives 29700.
int BouzuData::GetNeedExp(GameSceneMode, unsigned int level, int route) const {
  const _destinyRange* range = routeRange(route);
  int sum = 0;
  if (range != nullptr && level == static_cast<unsigned int>(range->lastLevel) + 1) {
    // One past a route's end: the gauge of the last level runs for its need once more.
    level = static_cast<unsigned int>(range->lastLevel);
    // Route 0 with level 44 becomes level 43 with 5000 already in the sum: 46200 + 5000 = 51200.
    // Without this step, row 44, which belongs to the next route, would be added instead.
    sum = m_info[level].needExp;
  }
  const unsigned int count = std::min(level, kLevelCount - 1);
  for (unsigned int row = 1; row <= std::min(count, kFirstRouteRow); ++row) sum += m_info[row].needExp;
  if (range == nullptr) return sum;
  // Starts one past the route's first row, whose need is already counted through row 38.
  for (unsigned int row = static_cast<unsigned int>(range->firstLevel) + 1; row <= count; ++row)
    sum += m_info[row].needExp;
  return sum;
}

// Inverse of GetNeedExp for levels on the route. A total that is met exactly counts as reached:
// 699 gives level 0 and 700 gives level 1. A negative total gives level 0.
int BouzuData::GetLevel(GameSceneMode, int exp, int route) const {
  int total = 0;
  for (int row = 1; row <= kLastCommonLevel; ++row) {
    if (total + m_info[row].needExp > exp) return row - 1;
    total += m_info[row].needExp;
  }
  const _destinyRange* range = routeRange(route);
  // Without a route the level stays at 37, however much experience there is.
  if (range == nullptr) return kLastCommonLevel;
  total += m_info[range->firstLevel].needExp;
  // The route's first level has its own need, so totals from 28200 to 29699 still give 37.
  if (total > exp) return kLastCommonLevel;
  int level = range->firstLevel;
  // The bound is tested before row level + 1 is read; otherwise the walk would run into the next
  // route's rows or, on the last route, past the table.
  while (level < range->lastLevel && total + m_info[level + 1].needExp <= exp) {
    ++level;
    total += m_info[level].needExp;
  }
  return level;
}
