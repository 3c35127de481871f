/*
 * Checks the level tables of both modes: the experience and level conversions of the normal one,
 * and the growth and question counts of the Mouso one. In the normal table levels 0 to 37 are
 * common, and four routes of six levels each follow, reached through a route index where -1 means
 * none. The two conversions must stay inverse to each other, which the round trip test checks on
 * every route. Lookups outside the tables are clamped, and the tests pin the row that answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/BouzuData.h"
#include "data/BouzuDataMouso.h"

namespace {

constexpr GameSceneMode kMode = GAME_SCENE_MODE_NORMAL;

TEST(BouzuDataTest, GetLevelGivesTheWorkedLevels) {
  // A level is reached exactly at its total: 700 gives level 1 and 699 still level 0. Without a
  // route the level stops at 37 however large the experience, while a route goes on from there, so
  // 29700 is level 38 on route 0 and level 56 on route 3.
  const struct {
    int exp;
    int route;
    int level;
  } cases[] = {
      {699, -1, 0},  {700, -1, 1},    {1399, -1, 1},   {28199, -1, 36},    {28200, -1, 37},    {1000000, -1, 37},
      {29699, 0, 37}, {29700, 0, 38}, {29700, 3, 56},  {1000000, 0, 43},   {1000000, 3, 61},   {0, -1, 0},
      {-5, 2, 0},
  };
  const BouzuData* table = BouzuData::getInstance();
  for (const auto& c : cases) EXPECT_EQ(table->GetLevel(kMode, c.exp, c.route), c.level) << c.exp << " " << c.route;
}

TEST(BouzuDataTest, GetNeedExpGivesTheWorkedTotals) {
  // Without a route the total still takes one step past level 37, 28200 + 1500 = 29700, and then
  // stays. The level after the last one of a route adds that last row once more: on route 0 level
  // 43 needs 46200, and level 44 gives 46200 + 5000 = 51200.
  const struct {
    unsigned int level;
    int route;
    int need;
  } cases[] = {
      {0, -1, 0},      {0, 0, 0},        {0, 3, 0},       {37, -1, 28200}, {38, -1, 29700}, {61, -1, 29700},
      {43, 0, 46200},  {44, 0, 51200},   {44, 1, 29700},  {50, 1, 51200},  {56, 2, 51200},  {61, 3, 109700},
      {62, 3, 129700}, {100, -1, 29700},
      // A negative level reaches the table as a huge unsigned one: counted up to the last row.
      {static_cast<unsigned int>(-1), -1, 29700}, {static_cast<unsigned int>(-1), 3, 109700},
  };
  const BouzuData* table = BouzuData::getInstance();
  for (const auto& c : cases) EXPECT_EQ(table->GetNeedExp(kMode, c.level, c.route), c.need) << c.level << " " << c.route;
}

// For every level of the common levels and of the route, the needed total gives the level
// back and one point less gives the level below.
TEST(BouzuDataTest, NeededExperienceAndLevelRoundTripOnEveryRoute) {
  const BouzuData* table = BouzuData::getInstance();
  for (int route = -1; route < BouzuData::kRouteCount; ++route) {
    // The levels a doll passes through on this route, in order. They are not consecutive for
    // routes 1 to 3: on route 3, level 56 follows 37.
    std::vector<int> levels;
    for (int level = 0; level <= BouzuData::kLastCommonLevel; ++level) levels.push_back(level);
    if (route >= 0)
      for (int level = BouzuData::m_destiny_info[route].firstLevel; level <= BouzuData::m_destiny_info[route].lastLevel;
           ++level)
        levels.push_back(level);
    int previous = -1;
    for (int level : levels) {
      const int need = table->GetNeedExp(kMode, static_cast<unsigned int>(level), route);
      EXPECT_EQ(table->GetLevel(kMode, need, route), level) << "route " << route << " level " << level;
      // Level 0 needs nothing, so there is no total below it to ask for.
      if (level > 0) {
        // Compares with the level before it in the list and not with level - 1: on route 3, 29699
        // must give 37, not 55.
        EXPECT_EQ(table->GetLevel(kMode, need - 1, route), previous) << "route " << route << " level " << level;
      }
      previous = level;
    }
  }
}

TEST(BouzuDataTest, RoutesCoverTheLevelsAfterTheCommonOnesInTurn) {
  // Follows the first level that is not yet covered: 38, then 44, 50 and 56, and at the end 62,
  // the size of the table. A gap or an overlap between routes breaks the chain.
  int next = BouzuData::kLastCommonLevel + 1;
  for (const BouzuData::_destinyRange& range : BouzuData::m_destiny_info) {
    EXPECT_EQ(range.firstLevel, next);
    EXPECT_EQ(range.lastLevel, range.firstLevel + 5);
    next = range.lastLevel + 1;
  }
  EXPECT_EQ(next, static_cast<int>(BouzuData::kLevelCount));
}

// The needed totals count the first route row where the levels count the route's own
// first row; both agree only while these rows are equal.
TEST(BouzuDataTest, EveryRouteStartsWithTheSameNeed) {
  const BouzuData* table = BouzuData::getInstance();
  for (const BouzuData::_destinyRange& range : BouzuData::m_destiny_info)
    EXPECT_EQ(table->GetLevelInfo(kMode, static_cast<unsigned int>(range.firstLevel)).needExp, 1500) << range.firstLevel;
}

TEST(BouzuDataTest, LevelInfoClampsPastTheEndAndBelowZero) {
  const BouzuData* table = BouzuData::getInstance();
  // 61 is the last row. The levels after it must repeat it, and -1 turned into an unsigned number
  // is among them, so a negative level gives the last row and not the first.
  const BouzuData::_levelInfo last = table->GetLevelInfo(kMode, 61);
  EXPECT_EQ(last.needExp, 20000);
  EXPECT_EQ(last.growFrames, 0);
  EXPECT_EQ(last.hasBlink, 1);
  for (unsigned int level : {62u, 70u, static_cast<unsigned int>(-1)}) {
    const BouzuData::_levelInfo row = table->GetLevelInfo(kMode, level);
    EXPECT_EQ(row.needExp, last.needExp) << level;
    EXPECT_EQ(row.growFrames, last.growFrames) << level;
    EXPECT_EQ(row.hasBlink, last.hasBlink) << level;
  }
  const BouzuData::_levelInfo first = table->GetLevelInfo(kMode, 0);
  EXPECT_EQ(first.needExp, 0);
  EXPECT_EQ(first.growFrames, 4);
  EXPECT_EQ(first.hasBlink, 0);
}

TEST(BouzuDataTest, ARouteFromADamagedSaveCountsAsNoRoute) {
  const BouzuData* table = BouzuData::getInstance();
  // 4 is the first index past the routes, and -2 lies just below the value for no route. Such a
  // route must not index the range table, so the results are those of route -1: the level stops at
  // 37 and the total at 29700.
  for (int route : {4, 5, 100, -2, -1000}) {
    EXPECT_EQ(table->GetLevel(kMode, 1000000, route), 37) << route;
    EXPECT_EQ(table->GetNeedExp(kMode, 44, route), 29700) << route;
    EXPECT_EQ(table->GetNeedExp(kMode, 62, route), 29700) << route;
  }
}

TEST(BouzuDataTest, RowsAcrossTheTableHaveTheirValues) {
  // The need of a row is the step from the level before it: level 37 takes 1000, so level 36 is
  // reached at 28200 - 1000 = 27200.
  const struct {
    unsigned int level;
    int needExp;
    int growFrames;
    int hasBlink;
  } rows[] = {{4, 700, 4, 0},   {5, 700, 4, 1},   {7, 700, 7, 1},   {9, 700, 5, 1},   {11, 700, 3, 1},
              {24, 800, 4, 1},  {30, 900, 4, 0},  {36, 900, 3, 1},  {37, 1000, 4, 1}, {43, 5000, 0, 1},
              {48, 4000, 3, 0}, {51, 2000, 4, 0}, {57, 12000, 3, 0}, {60, 18000, 3, 1}};
  const BouzuData* table = BouzuData::getInstance();
  for (const auto& r : rows) {
    const BouzuData::_levelInfo row = table->GetLevelInfo(kMode, r.level);
    EXPECT_EQ(row.needExp, r.needExp) << r.level;
    EXPECT_EQ(row.growFrames, r.growFrames) << r.level;
    EXPECT_EQ(row.hasBlink, r.hasBlink) << r.level;
  }
}

// Level 4 x stage + branch: the four branches of a stage grow alike, and no stage asks for
// less than the one before it.
TEST(BouzuDataMousoTest, TheBranchesOfAStageGrowAlike) {
  const BouzuDataMouso* table = BouzuDataMouso::getInstance();
  // Starts with zeros, so the first stage passes the comparison with the one before it.
  BouzuDataMouso::_levelInfo previous{};
  for (unsigned int stage = 0; stage < 9; ++stage) {
    // Branch 0 stands for the stage, and the other three are compared with it. The loop ends at
    // level 35, as level 36 is the special form and has no branches.
    const BouzuDataMouso::_levelInfo first = table->GetLevelInfo(GAME_SCENE_MOUSO_MODE_NORMAL, 4 * stage);
    EXPECT_GE(first.needGrowth, previous.needGrowth) << stage;
    EXPECT_GE(first.questionCount, previous.questionCount) << stage;
    for (unsigned int branch = 1; branch < 4; ++branch) {
      const BouzuDataMouso::_levelInfo row = table->GetLevelInfo(GAME_SCENE_MOUSO_MODE_NORMAL, 4 * stage + branch);
      EXPECT_EQ(row.needGrowth, first.needGrowth) << stage << " " << branch;
      EXPECT_EQ(row.questionCount, first.questionCount) << stage << " " << branch;
      EXPECT_EQ(row.growFrames, first.growFrames) << stage << " " << branch;
      EXPECT_EQ(row.reserved, 0) << stage << " " << branch;
    }
    // Carried over only after the branches have been checked, so that the next stage is compared
    // with this one.
    previous = first;
  }
}

TEST(BouzuDataMousoTest, StagesHaveTheirValues) {
  // One level from each of the nine stages, in varying branches, and then the special form: level
  // 11 is stage 2, branch 3, and level 34 is stage 8, branch 2.
  const struct {
    unsigned int level;
    int needGrowth;
    int questionCount;
    int growFrames;
  } rows[] = {{0, 2000, 5, 4},  {5, 2100, 5, 4},  {11, 2200, 5, 4}, {12, 2300, 5, 4}, {16, 2400, 6, 4},
              {22, 2500, 6, 4}, {27, 2750, 6, 4}, {28, 3000, 7, 4}, {34, 3500, 8, 3}, {36, 5000, 10, 0}};
  const BouzuDataMouso* table = BouzuDataMouso::getInstance();
  for (const auto& r : rows) {
    const BouzuDataMouso::_levelInfo row = table->GetLevelInfo(GAME_SCENE_MOUSO_MODE_NORMAL, r.level);
    EXPECT_EQ(row.needGrowth, r.needGrowth) << r.level;
    EXPECT_EQ(row.questionCount, r.questionCount) << r.level;
    EXPECT_EQ(row.growFrames, r.growFrames) << r.level;
    EXPECT_EQ(row.reserved, 0) << r.level;
  }
}

TEST(BouzuDataMousoTest, LevelInfoClampsToTheSpecialForm) {
  const BouzuDataMouso* table = BouzuDataMouso::getInstance();
  // 37 is the first level past the table, and -1 arrives as the largest unsigned number. Both must
  // give the row of level 36.
  for (unsigned int level : {37u, 40u, static_cast<unsigned int>(-1)}) {
    const BouzuDataMouso::_levelInfo row = table->GetLevelInfo(GAME_SCENE_MOUSO_MODE_NORMAL, level);
    EXPECT_EQ(row.needGrowth, 5000) << level;
    EXPECT_EQ(row.questionCount, 10) << level;
    EXPECT_EQ(row.growFrames, 0) << level;
  }
}

}  // namespace
