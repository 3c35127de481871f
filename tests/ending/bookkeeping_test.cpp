// The run-to-run bookkeeping over plain records.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "data/DataSystemManager.h"
#include "scenes/album/EndingBookkeeping.h"
#include "tests/ending/EndingTest.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using namespace EndingBookkeeping;

// Both rates start at 100, far below their caps, so the expected gains are the plain table values
// for stages 0 to 9.
TEST(EndingBookkeepingTest, DelusionGainsFollowTheStageTable) {
  const int survival[] = {10, 20, 45, 60, 75, 90, 140, 160, 270, 300};
  const int rare[] = {20, 40, 120, 180, 240, 300, 480, 560, 960, 1080};
  for (int stage = 0; stage <= 9; ++stage) {
    const Gains gains = delusionGains(stage, 100, 100);
    EXPECT_EQ(gains.survival, survival[stage]) << stage;
    EXPECT_EQ(gains.rare, rare[stage]) << stage;
  }
}

TEST(EndingBookkeepingTest, GainsAreCappedSoTheRatesStopAtTheirCaps) {
  // The survival rate stops at 9999: stage 8 would add 270, but 9999 - 9990 leaves 9. The rare
  // rate stops at 98999, and 98000 + 960 still fits, so that gain is whole.
  EXPECT_EQ(delusionGains(8, 9990, 98000).survival, 9);
  EXPECT_EQ(delusionGains(8, 9990, 98000).rare, 960);
  EXPECT_EQ(delusionGains(8, 9999, 98999).survival, 0);
  EXPECT_EQ(delusionGains(8, 9999, 98999).rare, 0);
  // A rate already above its cap gives a negative gain, which brings it back when added: 12000 -
  // 2001 = 9999.
  EXPECT_EQ(delusionGains(8, 12000, 99000).survival, -2001);
  EXPECT_EQ(delusionGains(8, 12000, 99000).rare, -1);
  EXPECT_EQ(delusionGains(8, INT_MAX, INT_MAX).survival, 9999 - INT_MAX);
  EXPECT_EQ(delusionGains(8, INT_MAX, INT_MAX).rare, 98999 - INT_MAX);
  // Subtracting INT_MIN from the cap would overflow an int, so the full gain of 270 shows that the
  // room is worked out without wrapping.
  EXPECT_EQ(delusionGains(8, INT_MIN, INT_MIN).survival, 270);
}

TEST(EndingBookkeepingTest, RareBonusCountsTheNormalTreasuresFound) {
  DataPlayer record;
  record.archiveFlags.assign(DataPlayer::kArchiveCount, 0);
  EXPECT_EQ(rareBonus(record), 0);
  // Flags 1 and 2 both count as found. 31 treasures give 100 and a full table gives 1000.
  for (int i = 0; i < 31; ++i) record.archiveFlags[static_cast<size_t>(i)] = i % 2 ? 1 : 2;
  EXPECT_EQ(rareBonus(record), 100);
  record.archiveFlags.assign(DataPlayer::kArchiveCount, 2);
  EXPECT_EQ(rareBonus(record), 1000);
  record.archiveFlags.push_back(1);  // past the table: not a treasure
  EXPECT_EQ(rareBonus(record), 1000);
}

TEST(EndingBookkeepingTest, EndingsOfDamagedValues) {
  // The fallbacks differ: a bad normal ending becomes 3, a bad delusion ending or replay index
  // becomes 0. Only the replay index accepts 4.
  for (int value : {-1, 3, 4, INT_MAX, INT_MIN}) EXPECT_EQ(normalEnding(value), 3) << value;
  for (int value : {0, 1, 2}) EXPECT_EQ(normalEnding(value), value);
  for (int value : {-1, 4, 9, INT_MIN}) EXPECT_EQ(delusionEnding(value), 0) << value;
  for (int value : {0, 1, 2, 3}) EXPECT_EQ(delusionEnding(value), value);
  for (int value : {-1, 5, INT_MAX}) EXPECT_EQ(delusionReplayIndex(value), 0) << value;
  EXPECT_EQ(delusionReplayIndex(4), 4);
}

TEST(EndingBookkeepingTest, TheNextGenerationRaisesTheRatesOnlyBelowTheLimit) {
  DataPlayer record;
  record.padLists();
  record.destiny = 1;
  record.exp = 900;
  record.generation = 2;
  record.growthRate = 200;
  // 249 is still below the limit, so both rates rise by 50, to 250 and 299.
  record.repayRate = 249;
  nextGeneration(record);
  EXPECT_EQ(record.growthRate, 250);
  EXPECT_EQ(record.repayRate, 299);
  EXPECT_EQ(record.generation, 3);
  EXPECT_EQ(record.endingSeen, (std::vector<int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(record.exp, 0);
  EXPECT_EQ(record.destiny, -1);

  // nextGeneration leaves destiny at -1, so it has to be set again before the next call.
  record.destiny = 2;
  nextGeneration(record);  // repayRate 299: no raise
  EXPECT_EQ(record.growthRate, 250);
  EXPECT_EQ(record.repayRate, 299);
  EXPECT_EQ(record.endingSeen, (std::vector<int32_t>{0, 1, 1, 0}));

  record.destiny = 3;
  // Low enough for nextGeneration to raise the rates, so the unchanged 100 below shows that
  // closeTrueEnding marks the ending without a raise.
  record.repayRate = 100;
  closeTrueEnding(record);
  EXPECT_EQ(record.repayRate, 100);
  EXPECT_EQ(record.endingSeen, (std::vector<int32_t>{0, 1, 1, 1}));
}

TEST(EndingBookkeepingTest, ABookkeepingOfADamagedRecordWritesNoEntryAndWrapsNoSum) {
  DataPlayer record;
  record.endingSeen = {0, 0};  // shorter than the game reads
  // Points past the two entries of endingSeen; the list must neither grow nor change.
  record.destiny = 3;
  record.generation = INT_MAX;
  // The raise of 50 does not fit, so the sum stops at INT_MAX. The repay rate of INT_MIN takes the
  // normal path and becomes INT_MIN + 50.
  record.growthRate = INT_MAX - 10;
  record.repayRate = INT_MIN;
  nextGeneration(record);
  EXPECT_EQ(record.endingSeen, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(record.generation, INT_MAX);
  EXPECT_EQ(record.growthRate, INT_MAX);
  EXPECT_EQ(record.repayRate, INT_MIN + 50);
  for (int destiny : {-1, 4, INT_MIN}) {
    record.destiny = destiny;
    closeTrueEnding(record);
    EXPECT_EQ(record.endingSeen, (std::vector<int32_t>{0, 0}));
  }
}

TEST(EndingBookkeepingTest, TheRunResetKeepsWhatOutlivesTheRun) {
  DataPlayerMouso record;
  record.padLists();
  record.destinyBranches.assign(DataPlayerMouso::kStageCount, 3);
  record.questionAsked.assign(DataPlayerMouso::kQuestionCount, 1);
  record.levelReached[5] = 1;
  record.willFlags[6] = 1;
  record.rareDestinyUnlocked[2] = 1;
  record.tutorialStep = 2;
  record.lastModeDelusion = 1;
  record.level = 20;
  record.stage = 5;
  record.generation = INT_MAX;
  record.survivalRate = 9990;
  record.rareRate = 100;
  resetDelusionRun(record, Gains{9, 300}, true);

  // Built from a fresh padded record plus the members that outlive the run, so anything not listed
  // here must be back at its default.
  DataPlayerMouso expected;
  expected.padLists();
  // Of the ten branches only the last keeps its 3; the others are cleared.
  expected.destinyBranches[9] = 3;
  expected.levelReached[5] = 1;
  expected.willFlags[6] = 1;
  expected.rareDestinyUnlocked[2] = 1;
  expected.tutorialStep = 2;
  expected.lastModeDelusion = 1;
  expected.generation = INT_MAX;
  // The gains are added to the old rates: 9990 + 9 = 9999 and 100 + 300 = 400.
  expected.survivalRate = 9999;
  expected.rareRate = 400;
  expected.endingSeen[4] = 1;
  // Comparing member numbers instead of whole records makes a failure name the members that
  // differ.
  EXPECT_EQ(differingMembers(record, expected), std::vector<int>{});

  DataPlayerMouso shortLists;
  resetDelusionRun(shortLists, Gains{0, 0}, true);  // lists never padded: nothing written past them
  EXPECT_TRUE(shortLists.endingSeen.empty());
  EXPECT_TRUE(shortLists.destinyBranches.empty());
}

TEST(EndingBookkeepingTest, OnlyTheStoredBranchesOfTheRoutesAreMarkedSeen) {
  // Branch 4 is the telling case: resetDelusionRun can set entry 4 of endingSeen, yet a stored
  // branch of 4 must not mark it.
  for (int branch : {-1, 0, 3, 4, 9}) {
    DataPlayerMouso record;
    record.padLists();
    record.destinyBranches[8] = branch;
    markDelusionEnding(record);
    std::vector<int32_t> expected(DataPlayerMouso::kEndingCount, 0);
    if (branch >= 0 && branch <= 3) expected[static_cast<size_t>(branch)] = 1;
    EXPECT_EQ(record.endingSeen, expected) << branch;
  }
}

class ReviewTest : public GameTest {
 protected:
  // The base setup runs first, then both recorders are installed, so saves and platform calls made
  // by askReview are captured.
  void SetUp() override {
    GameTest::SetUp();
    SaveRecorder::install();
    PlatformRecorder::install();
  }
};

TEST_F(ReviewTest, EachStepIsAskedOnceAndTheStageNeverGoesDown) {
  DataSystem* settings = DataSystemManager::getInstance()->getData();
  askReview(1);
  EXPECT_EQ(settings->reviewStage, 1);
  EXPECT_EQ(SaveRecorder::get().names(), std::vector<std::string>{"System"});
  // take also empties the recorder, which is why the last check can expect no calls at all.
  EXPECT_EQ(PlatformRecorder::get().take(), std::vector<std::string>{"Common.Review"});
  askReview(1);
  // Set by hand above the next step, so askReview(2) must neither lower the stage nor ask again.
  settings->reviewStage = 3;
  askReview(2);
  EXPECT_EQ(settings->reviewStage, 3);
  // The save recorder is not cleared in between, so this count covers all three calls: only the
  // first one saved.
  EXPECT_EQ(SaveRecorder::get().count("System"), 1);
  EXPECT_TRUE(PlatformRecorder::get().calls().empty());
}

}  // namespace
}  // namespace kztest
