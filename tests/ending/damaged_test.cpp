// Values a damaged save may hold: the ending shown, the entries written, the gains and the
// sums, and the caps of the two delusion rates.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "scenes/title/TitleScene.h"
#include "tests/ending/EndingTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

// Each test here follows one path: fill the live record with an out-of-range number, store it,
// enter the ending, step to a state or to the exit, then compare the screen and the saved record.
// The parameter structs pair an input with the labels and saved values it must give. Direct edits
// through normal() or mouso() come after the prepare call and before storeRecords(), so that the
// stored record carries them too. Two rules recur: a number outside its range falls back to a
// defined ending or limit, and the run still closes.
class DamagedDestinyTest : public EndingTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedDestinyTest, ADestinyOutsideTheRoutesShowsTheTrueEndingAndMarksNoEntry) {
  prepareNormal(GetParam(), {1, 0, 1, 0}, 100, 100);
  storeRecords();
  enterNormal();
  // The fallback is the whole of ending 3, not just its number: the last two slides (56 and 61)
  // and the title are the ones destiny 3 gets.
  EXPECT_EQ(normalScreen()->getEnding(), EndingScene::kTrueEnding);
  EXPECT_EQ(frameOf(child(10)), frameNamed("thumbnail_doll_56.png"));
  EXPECT_EQ(frameOf(child(11)), frameNamed("thumbnail_doll_61.png"));
  EXPECT_EQ(frameOf(child(EndingScene::TAG_TITLE)), frameNamed("end_no_3.png"));

  const EndingRun run = runToExit();
  ASSERT_TRUE(run.leftScene);
  // The end letter belongs to the true ending, so the fallback has to follow that route to the
  // title scene instead of the give-up screen.
  EXPECT_TRUE(run.visited(ENDING_LETTER_TOUCH));
  EXPECT_NE(dynamic_cast<TitleScene*>(run.exitScene->getChildren().at(0)), nullptr);
  const DataPlayer saved = savedNormal();
  // The fourth entry stays 0 although its ending was just shown. Using the stored destiny as an
  // index would write outside the four entries for -1, 4 and INT_MAX.
  EXPECT_EQ(saved.endingSeen, (std::vector<int32_t>{1, 0, 1, 0}));
  // The run is closed like an ordinary one, with the destiny cleared and the generation moved on.
  // For the parameter -1 the destiny check alone cannot tell a cleared value from an untouched
  // one.
  EXPECT_EQ(saved.destiny, -1);
  EXPECT_EQ(saved.generation, 5);
}

// The valid destinies are 0 to 3, so -1 and 4 are the nearest values outside on either side and
// INT_MAX is the far end.
INSTANTIATE_TEST_SUITE_P(Destinies, DamagedDestinyTest, ::testing::Values(-1, 4, INT_MAX));

class DamagedBranchTest : public EndingTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedBranchTest, ABranchOutsideTheRoutesShowsTheFirstTitleAndMarksNoEntry) {
  // The arguments are stage, level, stage-8 branch and whether the doll died. Only the branch is
  // out of range, so the run still takes the staff roll of a stage-8 ending.
  prepareMouso(8, 33, GetParam(), 0);
  storeRecords();
  enterMouso();
  ASSERT_GE(stepToState(ENDING_ROLL_SLIDES), 0);
  // The title falls back to ending 0, while slide 8 below still follows the raw branch. The two
  // are chosen separately, so a change to one must not be assumed to move the other.
  EXPECT_EQ(frameOf(child(EndingSceneMouso::TAG_TITLE)), frameNamed("end_delusion_no_0.png"));
  // Slide 8 only names the form of the stored branch: 31, 36 or, missing, an empty sprite.
  EXPECT_EQ(frameOf(child(8)), frameNamed("thumbnail_delusion_doll_" + std::to_string(32 + GetParam()) + ".png"));
  EXPECT_EQ(frameOf(child(7)), frameNamed("thumbnail_delusion_doll_28.png"));

  const EndingRun run = runToExit();
  ASSERT_TRUE(run.leftScene);
  // This is the list the record started with. Entry 0 stays 0 even though its title was shown,
  // because a fallback ending does not count as seen.
  EXPECT_EQ(savedMouso().endingSeen, (std::vector<int32_t>{0, 0, 1, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Branches, DamagedBranchTest, ::testing::Values(-1, 4, 9));

TEST_F(EndingTest, StoredBranchesOnlyNameTheSlidesFrames) {
  prepareMouso(8, 33, 1, 0);
  // Both extremes replace valid branches after prepareMouso() has filled the record. The branch
  // for stage 8 stays 1, so the ending itself is still a regular one.
  mouso().destinyBranches[0] = INT_MAX;
  mouso().destinyBranches[1] = INT_MIN;
  storeRecords();
  enterMouso();
  ASSERT_GE(stepToState(ENDING_ROLL_SLIDES), 0);
  // A branch that names no existing frame leaves its slide without one, and the sequence must
  // still reach the slides.
  EXPECT_EQ(frameOf(child(0)), nullptr);
  EXPECT_EQ(frameOf(child(1)), nullptr);
  // Slides 2 and 8 keep their frames, 32 + 1 = 33 for the latter, so a bad branch spoils only its
  // own slide.
  EXPECT_EQ(frameOf(child(2)), frameNamed("thumbnail_delusion_doll_11.png"));
  EXPECT_EQ(frameOf(child(8)), frameNamed("thumbnail_delusion_doll_33.png"));
}

struct StageCase {
  int stage;
  // The amounts added to the two rates, which both start at 100.
  int survivalGain, rareGain;
};
// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the parameter in a
// failure. It has to stay in the namespace of the struct.
void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.stage; }

class DamagedStageTest : public EndingTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(DamagedStageTest, AStageOutsideTheRunGainsAsTheNearestStage) {
  // The last argument marks the doll as dead, which skips the staff roll and leads to the give-up
  // screen, where the gains can be read.
  prepareMouso(GetParam().stage, 5, 1, 1);
  storeRecords();
  enterMouso();
  ASSERT_GE(stepToState(ENDING_GIVEUP_WAIT), 0);
  EXPECT_EQ(mousoScreen()->getSurvivalGain(), GetParam().survivalGain);
  EXPECT_EQ(mousoScreen()->getRareGain(), GetParam().rareGain);
  ASSERT_TRUE(runToExit().leftScene);
  // The saved rate must agree with the gain the screen reported. Stage 10 gives 100 + 300 = 400
  // for survival and 100 + 1080 = 1180 for the rare rate.
  EXPECT_EQ(savedMouso().survivalRate, 100 + GetParam().survivalGain);
  EXPECT_EQ(savedMouso().rareRate, 100 + GetParam().rareGain);
}

// Stages below the range gain as stage 0 does, 10 and 20, and stages above it as stage 9 does, 300
// and 1080. INT_MIN and INT_MAX show that this holds at any distance.
INSTANTIATE_TEST_SUITE_P(Stages, DamagedStageTest,
                         ::testing::Values(StageCase{-3, 10, 20}, StageCase{10, 300, 1080}, StageCase{INT_MIN, 10, 20},
                                           StageCase{INT_MAX, 300, 1080}));

struct CapCase {
  const char* name;
  int survivalRate, rareRate;
  // False only when neither rate would change. One rate moving is enough for the screen, even if
  // it moves down to its cap.
  bool rewardScreen;
  // Survival before and after, then the rare rate before and after. The rare pair is 100 higher
  // than the saved values, so a saved cap of 98999 is shown as 99099.
  std::vector<std::string> labels;
  int savedSurvival, savedRare;
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class CapTest : public EndingTest, public ::testing::WithParamInterface<CapCase> {};

// The cap applies after the gain: 9990 + 270 = 10260 is saved as 9999. A rate already above its
// cap is lowered to it, as 12000 becomes 9999. The shown bonus needs more room than an int:
// 2147483647 + 100 must read 2147483747, not a negative number.
TEST_P(CapTest, TheRatesStopAtTheirCapsAndTheLabelsNeverWrap) {
  const CapCase& c = GetParam();
  prepareMouso(8, 33, 1, 1);
  mouso().survivalRate = c.survivalRate;
  mouso().rareRate = c.rareRate;
  storeRecords();
  enterMouso();
  const EndingRun run = runToExit();
  ASSERT_TRUE(run.leftScene);
  // The range runs from the backdrop to the fourth label, so a single leftover part of the reward
  // screen fails a case that expects none.
  EXPECT_EQ(run.showedAnyOf(EndingSceneMouso::TAG_BACKDROP, EndingSceneMouso::TAG_EXP_LABEL + 3), c.rewardScreen);
  EXPECT_EQ(run.labels, c.labels);
  EXPECT_EQ(savedMouso().survivalRate, c.savedSurvival);
  EXPECT_EQ(savedMouso().rareRate, c.savedRare);
}

// Stage 8 gains 270 and 960; the shown rare values carry the bonus of 100.
INSTANTIATE_TEST_SUITE_P(
    Caps, CapTest,
    ::testing::Values(
        CapCase{"SurvivalNearItsCap", 9990, 100, true, {"9990", "9999", "200", "1160"}, 9999, 1060},
        CapCase{"BothAtTheirCaps", 9999, 98999, false, {}, 9999, 98999},
        CapCase{"SurvivalAboveItsCap", 12000, 98999, true, {"12000", "9999", "99099", "99099"}, 9999, 98999},
        CapCase{"Highest", INT_MAX, INT_MAX, true, {"2147483647", "9999", "2147483747", "99099"}, 9999, 98999},
        CapCase{"Lowest", INT_MIN, INT_MIN, true,
                {"-2147483648", "-2147483378", "-2147483548", "-2147482588"}, INT_MIN + 270, INT_MIN + 960}),
    [](const ::testing::TestParamInfo<CapCase>& info) { return std::string(info.param.name); });

struct RateCase {
  const char* name;
  int generation, growthRate, repayRate;
  // Growth rate before and after, then repay rate before and after; empty when the inheritance
  // screen is skipped.
  std::vector<std::string> labels;
  int savedGeneration, savedGrowthRate, savedRepayRate;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class NormalRateTest : public EndingTest, public ::testing::WithParamInterface<RateCase> {};

// The repay rate decides whether anything is inherited. At 249 both rates are due 50 more, so
// repay becomes 299 while a growth rate of INT_MAX holds. With repay at INT_MAX there is no
// screen, and a growth rate of 100 stays 100. The generation advances either way, 7 to 8, but
// stops at INT_MAX.
TEST_P(NormalRateTest, TheGenerationAndTheRatesHoldAtTheEndsOfTheirRange) {
  const RateCase& c = GetParam();
  prepareNormal(0, {0, 0, 0, 0}, c.growthRate, c.repayRate);
  normal().generation = c.generation;
  storeRecords();
  enterNormal();
  const EndingRun run = runToExit();
  ASSERT_TRUE(run.leftScene);
  EXPECT_EQ(run.labels, c.labels);
  const DataPlayer saved = savedNormal();
  EXPECT_EQ(saved.generation, c.savedGeneration);
  EXPECT_EQ(saved.growthRate, c.savedGrowthRate);
  EXPECT_EQ(saved.repayRate, c.savedRepayRate);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, NormalRateTest,
    ::testing::Values(RateCase{"Highest", INT_MAX, INT_MAX, 249, {"2147483647", "2147483647", "249", "299"}, INT_MAX,
                               INT_MAX, 299},
                      RateCase{"Lowest", INT_MIN, INT_MIN, INT_MIN,
                               {"-2147483648", "-2147483598", "-2147483648", "-2147483598"}, INT_MIN + 1,
                               INT_MIN + 50, INT_MIN + 50},
                      RateCase{"RepayAtItsTop", 7, 100, INT_MAX, {}, 8, 100, INT_MAX}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

class DelusionGenerationTest : public EndingTest, public ::testing::WithParamInterface<int> {};

TEST_P(DelusionGenerationTest, TheGenerationHoldsAtTheEndsOfItsRange) {
  prepareMouso(2, 9, 1, 1);
  mouso().generation = GetParam();
  storeRecords();
  enterMouso();
  ASSERT_TRUE(runToExit().leftScene);
  // The conditional keeps the test itself from computing INT_MAX + 1, which is undefined for a
  // signed int. INT_MIN simply moves up by one.
  EXPECT_EQ(savedMouso().generation, GetParam() == INT_MAX ? INT_MAX : GetParam() + 1);
}

INSTANTIATE_TEST_SUITE_P(Generations, DelusionGenerationTest, ::testing::Values(INT_MIN, INT_MAX));

}  // namespace
}  // namespace kztest
