// The rules the delusion stage flow reads: the growth of the next question and the curse
// tolerance.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

#include "tests/play_mouso/PlayMousoScreenTest.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;

// With step = need / (questions + 1), truncated, the first threshold is step + step / 2 and the
// rest follow one step apart. For 2000 with 5 the step is 333: 333 + 166 = 499, then 832, 1165,
// 1498, 1831.
struct QuestionCase {
  int need, questions;
  std::vector<int> thresholds;  // in order; after the last, need + 1000
};
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.need << " with " << c.questions; }

class NextQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(NextQuestionTest, QuestionsComeAtOneAndAHalfStepsAndOneStepApart) {
  const QuestionCase& c = GetParam();
  int growth = 0;
  for (int threshold : c.thresholds) {
    EXPECT_EQ(P::nextQuestionAt(c.need, c.questions, growth), threshold) << "growth " << growth;
    // One below a threshold still waits for it, while a growth equal to it already asks for the
    // next.
    EXPECT_EQ(P::nextQuestionAt(c.need, c.questions, threshold - 1), threshold);
    growth = threshold;  // a threshold reached asks for the next one
  }
  // Past the last threshold the answer lies 1000 beyond need, which a growth up to need can't
  // reach. The case without questions skips the loop and checks this from growth 0.
  EXPECT_EQ(P::nextQuestionAt(c.need, c.questions, growth), c.need + 1000);
  EXPECT_EQ(P::nextQuestionAt(c.need, c.questions, c.need), c.need + 1000);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextQuestionTest,
                         ::testing::Values(QuestionCase{2000, 5, {499, 832, 1165, 1498, 1831}},
                                           QuestionCase{3500, 8, {582, 970, 1358, 1746, 2134, 2522, 2910, 3298}},
                                           QuestionCase{
                                               5000, 10, {681, 1135, 1589, 2043, 2497, 2951, 3405, 3859, 4313, 4767}},
                                           QuestionCase{2000, 0, {}}));

class RulesTest : public PlayMousoScreenTest {};

TEST_F(RulesTest, TheLayerAsksItsLevelsTableAndGrowth) {
  mouso().level = 33;  // 3500 with eight questions
  // Exactly the fourth threshold of this level, so the fifth, 2134, is due next.
  mouso().growth = 1746;
  openPlayScreen();
  EXPECT_EQ(PlayLayerMousoProbe::needGrowth(play()), 3500);
  EXPECT_EQ(PlayLayerMousoProbe::nextQuestionGrowth(play()), 2134);
  EXPECT_EQ(play()->getNextQuestion(), 2134);
}

TEST_F(RulesTest, TheCurseToleranceIsSurvivalRateTimesEightOverOneHundred) {
  openPlayScreen();
  struct Case {
    int survivalRate, tolerance;
  };
  // The division truncates toward zero: 149 * 8 = 1192 gives 11. INT_MAX * 8 overflows 32 bits, so
  // the product needs a wider type.
  for (const Case& c : {Case{100, 8}, Case{149, 11}, Case{9999, 799}, Case{0, 0}, Case{INT_MAX, 171798691},
                        Case{INT_MIN, -171798691}}) {
    mouso().survivalRate = c.survivalRate;
    EXPECT_EQ(play()->curseTolerance(), c.tolerance) << c.survivalRate;
  }
}

}  // namespace
}  // namespace kztest
