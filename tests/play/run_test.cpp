// A whole run from level 1 to the ending of route 0, played only through touches.
#include <gtest/gtest.h>

#include <vector>

#include "tests/play/GrowthTest.h"

namespace kztest {
namespace {

using P = PlayLayer;

class RunTest : public GrowthTest {
 protected:
  // Holds the food button until the candle it sent has started the level-up.
  void feedToNextLevel() {
    pressNode(P::TAG_BTN_FOOD, 1);
    ASSERT_GT(stepUntilState(P::STATE_LEVEL_UP, 120), 0);
    releaseNode(P::TAG_BTN_FOOD, 1);
  }
  void chooseRoute0() {
    ASSERT_GT(stepUntilState(P::STATE_DESTINY_CHOICE), 0);
    tapTag(P::TAG_DESTINY_BUTTON);
    ASSERT_GT(stepUntilState(P::STATE_DESTINY_CONFIRM), 0);
    tapTag(P::TAG_DESTINY_YES);
  }
  void skipCaptionAndCloseDiary() {
    ASSERT_GT(stepUntilState(P::STATE_CAPTION), 0);
    stepFrames(31);  // a touch skips the caption once it has shown for 0.5 s
    tap(160, 600);
    ASSERT_GE(stepUntilState(P::STATE_DIARY_OPEN, 10), 0);
    closeDiary();
    ASSERT_GE(stepUntilState(P::STATE_IDLE, 10), 0);
  }
};

TEST_F(RunTest, Route0FromLevel1ToTheEnding) {
  record().growthRate = 100000;  // one candle covers any level
  record().levelReached.assign(record().levelReached.size(), 0);
  record().levelReached[1] = 1;  // as the tutorial left it
  openAt(700, -1, 100);
  ASSERT_EQ(PlayLayerProbe::level(play()), 1);
  SceneChangeLog changes;
  changes.attach();

  std::vector<int> reached;
  while (PlayLayerProbe::level(play()) < 43 && reached.size() < 60) {
    const int before = PlayLayerProbe::level(play());
    feedToNextLevel();
    if (before == 37) chooseRoute0();
    skipCaptionAndCloseDiary();
    if (HasFatalFailure()) return;
    reached.push_back(PlayLayerProbe::level(play()));
    ASSERT_EQ(writes(), static_cast<int>(reached.size())) << "at level " << reached.back();
  }
  std::vector<int> expected;
  for (int level = 2; level <= 43; ++level) expected.push_back(level);
  EXPECT_EQ(reached, expected);

  const DataPlayer saved = savedRecord();
  EXPECT_EQ(saved.destiny, 0);
  EXPECT_EQ(saved.exp, 46200);
  for (int level = 1; level <= 43; ++level) EXPECT_EQ(saved.levelReached[static_cast<size_t>(level)], 1) << level;
  for (int level = 44; level <= 61; ++level) EXPECT_EQ(saved.levelReached[static_cast<size_t>(level)], 0) << level;

  // The last level of the route speaks its monologue and hands over to the ending.
  feedToNextLevel();
  ASSERT_GT(stepUntilState(P::STATE_MONOLOGUE_START), 0);
  ASSERT_GT(stepUntilState(P::STATE_ENDING_REACHED, 6000), 0);
  EXPECT_EQ(writes(), 42);
  stepFrames(200);
  ASSERT_EQ(changes.starts.size(), 1u);
  EXPECT_EQ(currentRootType(), "EndingScene");
  EXPECT_EQ(writes(), 42);
}

}  // namespace
}  // namespace kztest
