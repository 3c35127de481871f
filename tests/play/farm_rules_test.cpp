// The rules both candle farms share, without a screen: the spawn clock, the picks, the slot
// states a pass may touch and the collect-sound gate in both orders.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/Random.h"
#include "play/CandleFarm.h"
#include "tests/play/PlayScreenTest.h"
#include "tests/support/GameTest.h"

namespace kztest {
namespace {

// Calls CandleFarm's rules directly on plain vectors and variables, with kNow as a fixed clock. A
// spawn pass finds the periods due, picks slots by random draws and stamps the last spawn time;
// the tests check the clock and the picks apart, then whole passes. Draws come from a shared
// random engine, so a test that depends on them scripts them before the call. The sound gate needs
// just a flag and a timer.
constexpr int64_t kNow = 1700000000;
// A pass may pick Empty and Collected slots; the other states, and values outside this list, stay
// as they are.
constexpr int32_t kEmpty = 0, kSpawned = 1, kAppearing = 2, kLit = 3, kCollecting = 4, kCollected = 5;

struct PeriodCase {
  const char* name;
  int64_t lastSpawnTime;
  int periods;
};
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

class PeriodsDueTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodsDueTest, WholePeriodsSinceTheLastSpawnAtMostAFullFarm) {
  EXPECT_EQ(CandleFarm::periodsDue(kNow, GetParam().lastSpawnTime), GetParam().periods);
}

// The gap is divided by 4 and rounded down, then held between 0 and 84: 7 / 4 gives 1, 335 / 4
// gives 83, and a day's 21600 becomes 84. A stamp ahead of the clock gives 0. For int64 min the
// gap itself is too large for int64_t, yet the answer must still be 84.
INSTANTIATE_TEST_SUITE_P(Clock, PeriodsDueTest,
                         ::testing::Values(PeriodCase{"now", kNow, 0}, PeriodCase{"3 s ago", kNow - 3, 0},
                                           PeriodCase{"4 s ago", kNow - 4, 1}, PeriodCase{"7 s ago", kNow - 7, 1},
                                           PeriodCase{"8 s ago", kNow - 8, 2}, PeriodCase{"335 s ago", kNow - 335, 83},
                                           PeriodCase{"336 s ago", kNow - 336, 84},
                                           PeriodCase{"a day ago", kNow - 86400, 84},
                                           PeriodCase{"an hour ahead", kNow + 3600, 0},
                                           PeriodCase{"far ahead", std::numeric_limits<int64_t>::max(), 0},
                                           PeriodCase{"zero", 0, 84}, PeriodCase{"minus one", -1, 84},
                                           PeriodCase{"int64 min", std::numeric_limits<int64_t>::min(), 84}),
                         [](const ::testing::TestParamInfo<PeriodCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) ch = (ch == ' ') ? '_' : ch;
                           return name;
                         });

TEST(PeriodsDueTest, AClockCenturiesAheadStaysAFullFarm) {
  // 9,460,800,000 s make 2,365,200,000 periods, above the int maximum of 2,147,483,647, so the cap
  // of 84 has to come before any narrowing to int.
  const int64_t centuries = kNow + int64_t{300} * 365 * 86400;  // d / 4 is past the int range
  EXPECT_EQ(CandleFarm::periodsDue(centuries, kNow), 84);
  EXPECT_EQ(CandleFarm::periodsDue(std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()), 84);
}

class PickTest : public GameTest {
 protected:
  uint64_t draws() const { return engine::RandomEngine::shared().drawCount(); }
};

struct PickCase {
  CandleFarm::PickRule rule;
  int candidates;
  std::vector<double> fractions;  // the scripted draws
  int pick;
  int drawsUsed;
};
void PrintTo(const PickCase& c, std::ostream* os) {
  *os << (c.rule == CandleFarm::PickRule::OneDraw ? "one draw" : "guarded") << ", c " << c.candidates;
}

class PickRuleTest : public PickTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickRuleTest, TakesTheCandidateOfItsDrawsScaledByOneLessThanTheCount) {
  const PickCase& c = GetParam();
  std::vector<uint32_t> outputs;
  for (double f : c.fractions) outputs.push_back(drawFor(f));
  scriptRandom(outputs);
  // The engine's draw counter runs on across tests, so the difference is what counts.
  const uint64_t before = draws();
  EXPECT_EQ(CandleFarm::pick(c.candidates, c.rule, engine::random0To1), c.pick);
  EXPECT_EQ(draws() - before, static_cast<uint64_t>(c.drawsUsed));
}

constexpr auto kGuarded = CandleFarm::PickRule::GuardedTwoDraws;
constexpr auto kOneDraw = CandleFarm::PickRule::OneDraw;
// The index is the deciding draw times (count - 1), cut to an int: 0.5 x 83 = 41.5 gives 41, and
// 0.9999 x 83 gives 82, so index 83 is not reached. With two candidates 0.99 x 1 still gives 0. In
// the guarded rule the second draw decides, and a lone candidate costs one draw.
INSTANTIATE_TEST_SUITE_P(Rules, PickRuleTest,
                         ::testing::Values(PickCase{kGuarded, 1, {0.9}, 0, 1},
                                           PickCase{kGuarded, 2, {0.99, 0.99}, 0, 2},
                                           PickCase{kGuarded, 84, {0.5, 0.5}, 41, 2},
                                           PickCase{kGuarded, 84, {0.0, 0.9999}, 82, 2},
                                           PickCase{kOneDraw, 1, {0.9}, 0, 1}, PickCase{kOneDraw, 2, {0.99}, 0, 1},
                                           PickCase{kOneDraw, 84, {0.5}, 41, 1}));

TEST_F(PickTest, ACollectedPickTurnsEmptyAndIsPickedAgainInTheSamePass) {
  std::vector<int32_t> slots(84, kLit);
  slots[10] = kCollected;
  slots[20] = kEmpty;
  // One period is due, but a Collected pick does not use it up. Draws 1 and 2 give int(0.5 x 1) =
  // 0, slot 10, which turns Empty; draws 3 and 4 give slot 10 again, which is now spawned.
  int64_t last = kNow - 4;
  int fever = 0;
  // Two candidates: each pick takes the first, so slot 10 turns Empty, then becomes the spawn.
  scriptRandom({drawFor(0.5), drawFor(0.5), drawFor(0.5), drawFor(0.5)});
  ASSERT_TRUE(CandleFarm::spawnPass(slots, last, kNow, false, fever, kGuarded));
  EXPECT_EQ(slots[10], kSpawned);
  EXPECT_EQ(slots[20], kEmpty);
  EXPECT_EQ(last, kNow);
  EXPECT_EQ(fever, 0);
}

TEST_F(PickTest, OnlyTheFirst84EntriesAreSlotsAndUnknownValuesAreLeftAlone) {
  std::vector<int32_t> slots(90, kEmpty);
  for (int i = 0; i < 84; ++i) slots[static_cast<size_t>(i)] = kLit;
  slots[5] = 9;
  slots[6] = -2;
  slots[7] = kAppearing;
  slots[8] = kCollecting;
  // The returned set holds the two slots caught in mid-fade, not those already lit or holding
  // unknown values.
  const CandleFarm::SlotSet lit = CandleFarm::restoreInterrupted(slots);
  EXPECT_EQ(lit.count(), 2u);
  EXPECT_TRUE(lit.test(7) && lit.test(8));

  // 40000 s would be 10000 periods, capped at 84, and no slot below 84 is free. A pass reading the
  // whole vector would fill entries 84 to 89.
  int64_t last = kNow - 40000;
  int fever = 0;
  EXPECT_TRUE(CandleFarm::spawnPass(slots, last, kNow, false, fever, kGuarded));
  EXPECT_EQ(slots[5], 9);
  EXPECT_EQ(slots[6], -2);
  for (size_t i = 84; i < 90; ++i) EXPECT_EQ(slots[i], kEmpty) << i;
  EXPECT_FALSE(CandleFarm::allCollected(slots));
}

TEST_F(PickTest, ThePassCountsItsFeverSpawnsAndLosesWhatFindsNoSlot) {
  std::vector<int32_t> slots(84, kLit);
  slots[1] = slots[2] = slots[3] = kEmpty;
  // Outside the fever a stamp 100 s ahead would give 0 periods. The draws need no script here,
  // because the pass fills all three free slots in whatever order they are picked.
  int64_t last = kNow + 100;  // the fever does not look at the clock
  int fever = 7;
  ASSERT_TRUE(CandleFarm::spawnPass(slots, last, kNow, true, fever, kGuarded));
  EXPECT_EQ(fever, 10);
  EXPECT_EQ(last, kNow);
  for (int i : {1, 2, 3}) EXPECT_EQ(slots[static_cast<size_t>(i)], kSpawned);
  // No free slot: the pass still runs (and the caller saves) but counts nothing.
  EXPECT_TRUE(CandleFarm::spawnPass(slots, last, kNow, true, fever, kGuarded));
  EXPECT_EQ(fever, 10);
}

struct GateCase {
  CandleFarm::SoundGateOrder order;
  int framesClosed;  // frames whose gate step leaves it closed after a sound
};
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << (c.order == CandleFarm::SoundGateOrder::TestThenAdd ? "test then add" : "add then test");
}

class SoundGateTest : public ::testing::TestWithParam<GateCase> {};

// At 1/60 s the summed frame times pass 0.04 s on the third addition; testing first takes one
// frame more.
TEST_P(SoundGateTest, TheGateOpensOnceTheFrameTimesAfterASoundPass40Ms) {
  bool ready = true;
  float timer = 0.0f;
  ASSERT_TRUE(CandleFarm::takeSound(ready));
  EXPECT_FALSE(CandleFarm::takeSound(ready));
  int closed = 0;
  // Adding first, the timer reads 0.017, 0.033, 0.05 and opens in frame 3, after 2 closed frames.
  // Testing first, frame 3 still sees 0.033 and frame 4 sees 0.05, so 3 frames stay closed. The
  // limit of 10 ends the loop if the gate never opens.
  while (!ready && closed < 10) {
    CandleFarm::stepSoundGate(ready, timer, 1.0f / 60.0f, GetParam().order);
    if (!ready) ++closed;
  }
  EXPECT_EQ(closed, GetParam().framesClosed);
  // Opening also resets the timer, so the wait after the next sound starts from 0.
  EXPECT_EQ(timer, 0.0f);
  CandleFarm::stepSoundGate(ready, timer, 1.0f / 60.0f, GetParam().order);
  EXPECT_EQ(timer, 0.0f);  // an open gate holds its timer at 0
}

INSTANTIATE_TEST_SUITE_P(Orders, SoundGateTest,
                         ::testing::Values(GateCase{CandleFarm::SoundGateOrder::TestThenAdd, 3},
                                           GateCase{CandleFarm::SoundGateOrder::AddThenTest, 2}));

TEST(FeverDollTest, TheDollStandsHigherForTheSmallLevels) {
  EXPECT_EQ(CandleFarm::feverDollY(0), 110.0f);
  EXPECT_EQ(CandleFarm::feverDollY(1), 150.0f);
  EXPECT_EQ(CandleFarm::feverDollY(2), 180.0f);
  // Levels 0 to 2 have their own y; the values tried on either side, 3 and -1, share 240.
  EXPECT_EQ(CandleFarm::feverDollY(3), 240.0f);
  EXPECT_EQ(CandleFarm::feverDollY(-1), 240.0f);
}

}  // namespace
}  // namespace kztest
