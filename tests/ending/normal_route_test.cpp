// The normal ending's routes from a live record: the notice, the inheritance screen or the end
// letter, the one write of the record at the exit, the review step and the scene it leaves for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/SimpleAudioEngine.h"
#include "play/GameScene.h"
#include "scenes/title/TitleScene.h"
#include "tests/ending/EndingTest.h"

namespace kztest {
namespace {

struct NormalCase {
  int destiny;
  std::vector<int32_t> seen;
  int growthRate, repayRate;
  int reviewStage;
  bool notice;
  bool inheritance;
  std::vector<std::string> labels;  // when the inheritance screen shows
  int savedGrowthRate, savedRepayRate;
  std::vector<int32_t> savedSeen;
  int savedReviewStage;  // -1: the settings are not written
};

void PrintTo(const NormalCase& c, std::ostream* os) {
  *os << "destiny " << c.destiny << ", rates " << c.growthRate << "/" << c.repayRate << ", review " << c.reviewStage;
}

class NormalRouteTest : public EndingTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(NormalRouteTest, TheRunClosesWithOneWriteAtTheExit) {
  const NormalCase& c = GetParam();
  prepareNormal(c.destiny, c.seen, c.growthRate, c.repayRate);
  settings().reviewStage = c.reviewStage;
  storeRecords();
  DataPlayer expected = normal();
  expected.generation = 5;
  expected.exp = 0;
  expected.destiny = -1;
  expected.growthRate = c.savedGrowthRate;
  expected.repayRate = c.savedRepayRate;
  expected.endingSeen = c.savedSeen;

  enterNormal();
  const EndingRun run = runToExit();

  ASSERT_TRUE(run.leftScene);
  EXPECT_EQ(run.showed(EndingScene::TAG_NOTICE), c.notice);
  EXPECT_EQ(run.showedAnyOf(EndingScene::TAG_BACKDROP, EndingScene::TAG_EXP_LABEL + 3), c.inheritance);
  if (c.inheritance) {
    EXPECT_EQ(run.labels, c.labels);
  }
  const bool trueEnding = c.destiny == EndingScene::kTrueEnding;
  EXPECT_EQ(run.showed(EndingScene::TAG_LETTER_BUTTON), trueEnding);
  EXPECT_EQ(run.showed(EndingScene::TAG_GIVEUP_BUTTON), !trueEnding);

  // Nothing reached the disk before the exit frame; then the normal record, once.
  expectOneWriteAtTheExit(run, "PlayLayer_0", c.savedReviewStage);
  EXPECT_EQ(differingMembers(savedNormal(), expected), std::vector<int>{});

  engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
  if (trueEnding) {
    EXPECT_FLOAT_EQ(run.fadeSeconds, 3.0f);
    auto* title = dynamic_cast<TitleScene*>(run.exitScene->getChildren().at(0));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->suppressAds);
    EXPECT_FALSE(title->isMouso);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  } else {
    EXPECT_FLOAT_EQ(run.fadeSeconds, 1.0f);
    EXPECT_NE(dynamic_cast<GameScene*>(run.exitScene->getChildren().at(0)), nullptr);
    stepFrames(62);  // the fade, and the play screen's first step after it
    EXPECT_EQ(currentRootType(), "GameScene");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, NormalRouteTest,
    ::testing::Values(
        NormalCase{0, {0, 0, 0, 0}, 100, 100, 0, false, true, {"100", "150", "100", "150"}, 150, 150, {1, 0, 0, 0}, 1},
        NormalCase{2, {1, 1, 0, 0}, 200, 200, 1, true, true, {"200", "250", "200", "250"}, 250, 250, {1, 1, 1, 0}, -1},
        NormalCase{1, {1, 0, 1, 0}, 400, 250, 1, true, false, {}, 400, 250, {1, 1, 1, 0}, -1},
        NormalCase{3, {1, 1, 1, 0}, 250, 250, 1, false, false, {}, 250, 250, {1, 1, 1, 1}, 2},
        NormalCase{3, {0, 0, 0, 0}, 100, 100, 0, false, false, {}, 100, 100, {0, 0, 0, 1}, 2},
        NormalCase{0, {1, 1, 1, 1}, 250, 250, 2, false, false, {}, 250, 250, {1, 1, 1, 1}, -1}));

}  // namespace
}  // namespace kztest
