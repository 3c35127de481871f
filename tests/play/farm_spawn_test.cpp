// The farm's spawn clock and picks, frame by frame with the fake wall clock: one candle per whole
// 4 s since lastSpawnTime, the rest of a period dropped, a clock set back or a damaged time.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/Random.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kThreeHundredYears = int64_t{300} * 365 * 86400;

class FarmSpawnTest : public FarmScreenTest {
 protected:
  // Every slot Empty except the ones given Collected.
  void freeFarm(std::initializer_list<int> collected = {}) {
    setAllSlots(kEmpty);
    for (int slot : collected) record().farmSlots[static_cast<size_t>(slot)] = kCollected;
  }
  // Candles that a pass has picked: fading in (or still waiting for their fade-in).
  int spawned() { return countSlots(kAppearing) + countSlots(kSpawned); }
};

struct ClockCase {
  const char* name;
  bool relative;  // lastSpawnTime is the clock plus offset, else offset itself
  int64_t offset;
  int64_t clockShift;  // the clock moved after the record was set, before the entry
  int spawned;         // in the first frame of the main state
  bool spawnWrite;     // that frame wrote the record
  bool stampedNow;     // lastSpawnTime became the clock
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class FarmSpawnClockTest : public FarmSpawnTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(FarmSpawnClockTest, TheFirstMainFrameSpawnsTheWholePeriodsDue) {
  const ClockCase& c = GetParam();
  freeFarm({3, 40});
  record().lastSpawnTime = c.relative ? clock() + c.offset : c.offset;
  const int64_t stored = record().lastSpawnTime;
  advanceClock(c.clockShift);
  enterFarm();
  EXPECT_EQ(normalWrites(), 1);  // the entry

  stepFrames(1);
  EXPECT_EQ(farmState(), BugLayer::STATE_MAIN);
  EXPECT_EQ(spawned(), c.spawned);
  EXPECT_EQ(normalWrites(), c.spawnWrite ? 2 : 1);
  EXPECT_EQ(record().lastSpawnTime, c.stampedNow ? clock() : stored);
  if (c.spawned == 84) {
    EXPECT_EQ(countSlots(kCollected), 0);  // the Collected picks were turned Empty and filled
  }

  stepFrames(1);  // the clock has not moved: nothing more
  EXPECT_EQ(spawned(), c.spawned);
  EXPECT_EQ(normalWrites(), c.spawnWrite ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Clock, FarmSpawnClockTest,
                         ::testing::Values(ClockCase{"ThreeSecondsAgo", true, -3, 0, 0, false, false},
                                           ClockCase{"FourSecondsAgo", true, -4, 0, 1, true, true},
                                           ClockCase{"SevenSecondsAgo", true, -7, 0, 1, true, true},
                                           ClockCase{"TwoMinutesAgo", true, -120, 0, 30, true, true},
                                           ClockCase{"ThreeHundredYearsAhead", true, 0, kThreeHundredYears, 84, true,
                                                     true},
                                           ClockCase{"DamagedInt64Min", false, kMin, 0, 84, true, true},
                                           ClockCase{"DamagedMinusOne", false, -1, 0, 84, true, true},
                                           ClockCase{"DamagedZero", false, 0, 0, 84, true, true},
                                           ClockCase{"FarAheadOfTheClock", true, 1000000000, 0, 0, false, false}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST_F(FarmSpawnTest, TheRestOfAPeriodIsDroppedSoTheNextCandleComesFourSecondsAfterThePass) {
  freeFarm();
  record().lastSpawnTime = clock() - 7;
  enterFarm();
  stepFrames(1);
  ASSERT_EQ(spawned(), 1);
  const int64_t pass = clock();

  advanceClock(3);  // 10 s after the old stamp, only 3 s after the pass
  stepFrames(5);
  EXPECT_EQ(spawned(), 1);
  EXPECT_EQ(record().lastSpawnTime, pass);
  advanceClock(1);
  stepFrames(1);
  EXPECT_EQ(spawned(), 2);
  EXPECT_EQ(record().lastSpawnTime, pass + 4);
  EXPECT_EQ(normalWrites(), 3);
}

TEST_F(FarmSpawnTest, AClockSetBackSpawnsNothingUntilItIsFourSecondsPastTheStampAgain) {
  freeFarm();
  record().lastSpawnTime = clock();
  const int64_t stamp = clock();
  enterFarm();
  stepFrames(1);
  setClock(stamp - 3600);
  stepFrames(10);
  EXPECT_EQ(spawned(), 0);
  EXPECT_EQ(record().lastSpawnTime, stamp);
  EXPECT_EQ(normalWrites(), 1);

  setClock(stamp + 3);
  stepFrames(1);
  EXPECT_EQ(spawned(), 0);
  setClock(stamp + 4);
  stepFrames(1);
  EXPECT_EQ(spawned(), 1);
  EXPECT_EQ(record().lastSpawnTime, stamp + 4);
  EXPECT_EQ(normalWrites(), 2);
}

TEST_F(FarmSpawnTest, AFullFarmStillStampsAndSavesButLosesThePeriods) {
  record().lastSpawnTime = clock() - 40;  // every slot lit
  enterFarm();
  stepFrames(1);
  EXPECT_EQ(countSlots(kLit), 84);
  EXPECT_EQ(record().lastSpawnTime, clock());
  EXPECT_EQ(normalWrites(), 2);
}

struct PickCase {
  const char* name;
  std::vector<int> free;      // Empty slots; every other slot lit
  std::vector<double> draws;  // scripted
  int taken;
  int drawsUsed;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class FarmPickTest : public FarmSpawnTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(FarmPickTest, OnePeriodTakesTheCandidateOfTheDrawsInSlotOrder) {
  const PickCase& c = GetParam();
  for (int slot : c.free) record().farmSlots[static_cast<size_t>(slot)] = kEmpty;
  record().lastSpawnTime = clock() - 4;
  enterFarm();
  std::vector<uint32_t> outputs;
  for (double d : c.draws) outputs.push_back(drawFor(d));
  scriptRandom(outputs);
  const uint64_t before = engine::RandomEngine::shared().drawCount();
  stepFrames(1);
  EXPECT_EQ(engine::RandomEngine::shared().drawCount() - before, static_cast<uint64_t>(c.drawsUsed));
  EXPECT_EQ(slotState(c.taken), kAppearing);
  EXPECT_EQ(spawned(), 1);
}

// Candidate j of c is int(u2 x (c - 1)) behind a first draw u1 that keeps j below c - 1 while
// u1 x (c - 1) < c - 1; one candidate takes one draw.
INSTANTIATE_TEST_SUITE_P(Picks, FarmPickTest,
                         ::testing::Values(PickCase{"ThreeCandidatesMiddle", {10, 20, 30}, {0.5, 0.9}, 20, 2},
                                           PickCase{"ThreeCandidatesFirst", {10, 20, 30}, {0.99, 0.1}, 10, 2},
                                           PickCase{"TwoCandidatesAlwaysTheFirst", {50, 60}, {0.999, 0.999}, 50, 2},
                                           PickCase{"OneCandidateOneDraw", {83}, {0.999}, 83, 1}),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST_F(FarmSpawnTest, WithEverySlotFreeSlot83IsTheLastLit) {
  freeFarm();
  record().lastSpawnTime = clock() - 4 * 83;
  enterFarm();
  stepFrames(1);
  EXPECT_EQ(spawned(), 83);
  EXPECT_EQ(slotState(83), kEmpty);
  advanceClock(4);
  stepFrames(1);
  EXPECT_EQ(slotState(83), kAppearing);
}

TEST_F(FarmSpawnTest, ThreeFreeSlotsTakeThreeOfFiveCandlesAndTheRestIsLost) {
  for (int slot : {7, 8, 9}) record().farmSlots[static_cast<size_t>(slot)] = kEmpty;
  record().lastSpawnTime = clock() - 20;
  enterFarm();
  stepFrames(1);
  EXPECT_EQ(spawned(), 3);
  EXPECT_EQ(record().lastSpawnTime, clock());
  stepFrames(70);  // faded in; nothing owed
  EXPECT_EQ(countSlots(kLit), 84);
  EXPECT_EQ(normalWrites(), 2);
}

}  // namespace
}  // namespace kztest
