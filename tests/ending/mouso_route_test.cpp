// The delusion ending's routes from a live record: stage-8 endings, deaths and the special
// ending, the run reset in the one write of the record, the review step and the next screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/SimpleAudioEngine.h"
#include "play_mouso/GameSceneMouso.h"
#include "scenes/title/TitleScene.h"
#include "tests/ending/EndingTest.h"

namespace kztest {
namespace {

// Runs the delusion ending from a live record for each kind of finish and compares the saved
// record with one built by hand. afterReset() turns the starting record into the expected one, so
// it has to be called before the run changes the live record. runToExit() then collects the
// visited states, the shown nodes and the labels, which are checked against the case. The special
// ending leaves for the title scene, the other finishes for the next play screen.
struct MousoCase {
  const char* name;
  int stage, level, branch8, dollDied;
  // Only the special ending moves this on, from 2 to 3. A value already at 3 stays, and the
  // settings are then not written.
  int reviewStage;
  int survivalGain, rareGain;
  std::vector<int32_t> savedSeen;  // from {0, 0, 1, 0, 0}
  bool staffRoll;
  std::vector<std::string> labels;  // empty: no reward screen
  int savedReviewStage;             // -1: the settings are not written
};

void PrintTo(const MousoCase& c, std::ostream* os) { *os << c.name; }

class MousoRouteTest : public EndingTest, public ::testing::WithParamInterface<MousoCase> {};

// The run reset on the start record: the run members cleared, a new generation, the gains.
DataPlayerMouso afterReset(DataPlayerMouso record, const MousoCase& c) {
  // The gains are added without a cap, which is enough here: the rates start at 100 and the
  // largest gain is 1080.
  record.survivalRate += c.survivalGain;
  record.rareRate += c.rareGain;
  record.generation = 4;
  record.growth = record.love = record.neglect = record.stage = record.curseScore = 0;
  record.dollDied = record.finalQuestion = 0;
  // These two are reset to -1, unlike the members above, which go to 0.
  record.level = record.rareDestinyRoll = -1;
  record.questionAsked.assign(DataPlayerMouso::kQuestionCount, 0);
  // Only the first nine branches are cleared, so a change in any later entry would show up as a
  // difference.
  for (int i = 0; i < 9; ++i) record.destinyBranches[static_cast<size_t>(i)] = 0;
  record.endingSeen = c.savedSeen;
  return record;
}

TEST_P(MousoRouteTest, TheRunResetIsTheOneWrite) {
  const MousoCase& c = GetParam();
  prepareNormal(1, {1, 0, 0, 0}, 150, 150);
  prepareMouso(c.stage, c.level, c.branch8, c.dollDied);
  settings().reviewStage = c.reviewStage;
  storeRecords();
  const DataPlayerMouso expected = afterReset(mouso(), c);

  enterMouso();
  const EndingRun run = runToExit();

  ASSERT_TRUE(run.leftScene);
  EXPECT_EQ(run.visited(ENDING_ROLL_SLIDES), c.staffRoll);
  EXPECT_EQ(run.showedAnyOf(EndingSceneMouso::TAG_SLIDE, EndingSceneMouso::TAG_MESSAGE), c.staffRoll);
  // The special ending shows no reward screen, yet its 300 and 1080 are still added to the saved
  // rates.
  EXPECT_EQ(run.showedAnyOf(EndingSceneMouso::TAG_BACKDROP, EndingSceneMouso::TAG_EXP_LABEL + 3), !c.labels.empty());
  EXPECT_EQ(run.labels, c.labels);

  expectOneWriteAtTheExit(run, "PlayLayerMouso_0", c.savedReviewStage);
  // An empty list means that no member differs, which also covers those the reset must leave
  // alone.
  EXPECT_EQ(differingMembers(savedMouso(), expected), std::vector<int>{});

  // The special level decides the way out: a shorter fade to a title scene without ads or music,
  // instead of the next run.
  if (c.level == EndingSceneMouso::kSpecialLevel) {
    EXPECT_FLOAT_EQ(run.fadeSeconds, 0.5f);
    auto* title = dynamic_cast<TitleScene*>(run.exitScene->getChildren().at(0));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->suppressAds);
    EXPECT_TRUE(title->isMouso);
    EXPECT_FALSE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
  } else {
    EXPECT_FLOAT_EQ(run.fadeSeconds, 1.0f);
    EXPECT_NE(dynamic_cast<GameSceneMouso*>(run.exitScene->getChildren().at(0)), nullptr);
  }
}

// Start: rates 100/100, 31 normal treasures found (a shown bonus of 100), endingSeen 00100.
const std::vector<std::string> kStage8Labels{"100", "370", "200", "1160"};

// A death earns the gains of its stage but skips the staff roll and marks no ending. At stage 3
// survival goes from 100 to 160, and the rare rate is shown as 200 and 380, that is 100 and 280
// plus the bonus of 100.
INSTANTIATE_TEST_SUITE_P(
    Runs, MousoRouteTest,
    ::testing::Values(
        MousoCase{"Stage8Branch0", 8, 32, 0, 0, 0, 270, 960, {1, 0, 1, 0, 0}, true, kStage8Labels, -1},
        MousoCase{"Stage8Branch1", 8, 33, 1, 0, 0, 270, 960, {0, 1, 1, 0, 0}, true, kStage8Labels, -1},
        MousoCase{"Stage8Branch2", 8, 34, 2, 0, 0, 270, 960, {0, 0, 1, 0, 0}, true, kStage8Labels, -1},
        MousoCase{"Stage8Branch3", 8, 35, 3, 0, 0, 270, 960, {0, 0, 1, 1, 0}, true, kStage8Labels, -1},
        MousoCase{"DeathAtStage0", 0, 1, 2, 1, 0, 10, 20, {0, 0, 1, 0, 0}, false, {"100", "110", "200", "220"}, -1},
        MousoCase{"DeathAtStage3", 3, 13, 2, 1, 0, 60, 180, {0, 0, 1, 0, 0}, false, {"100", "160", "200", "380"}, -1},
        MousoCase{"DeathAtStage8", 8, 33, 2, 1, 0, 270, 960, {0, 0, 1, 0, 0}, false, kStage8Labels, -1},
        MousoCase{"Special", 9, 36, 1, 0, 2, 300, 1080, {0, 0, 1, 0, 1}, true, {}, 3},
        MousoCase{"SpecialReviewedBefore", 9, 36, 1, 0, 3, 300, 1080, {0, 0, 1, 0, 1}, true, {}, -1}),
    [](const ::testing::TestParamInfo<MousoCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kztest
