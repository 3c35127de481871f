// Entering the delusion ending from the delusion play screen's end state.
#include <gtest/gtest.h>

#include <vector>

#include "engine/TransitionScene.h"
#include "play_mouso/GameSceneMouso.h"
#include "play_mouso/PlayLayerMouso.h"
#include "tests/ending/EndingTest.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using engine::Director;

// Starts the delusion play screen from a stored record, forces its end state through a probe, and
// follows the sequence until the next play screen has taken over. The static host pointer shows
// who is in charge: it is null once the opening fade has removed the old screen, and set again
// after the exit fade. The steps are counted in frames at 60 a second.
TEST_F(EndingTest, TheDelusionPlayScreensEndingOpensTheSequenceUnderAOneSecondFade) {
  prepareNormal(1, {1, 0, 0, 0}, 150, 150);
  prepareMouso(8, 34, 2, 0);
  storeRecords();
  Director::getInstance()->runWithScene(GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL));
  stepFrames(3);
  auto* play = dynamic_cast<PlayLayerMouso*>(GameSceneMouso::m_g_GameSceneMousoInstance->getPlayLayerMouso());
  ASSERT_NE(play, nullptr);
  // Writes recorded while the play screen was starting are dropped before the ending begins.
  SaveRecorder::get().clear();
  PlayLayerMousoProbe::setState(play, PlayLayerMouso::STATE_ENDING_REACHED);
  stepFrames(1);

  auto* fade = dynamic_cast<engine::TransitionFade*>(Director::getInstance()->getRunningTransition());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  ASSERT_NE(mousoScreen(), nullptr);
  EXPECT_EQ(stepUntil([] { return !inTransition(); }, 100), 60);
  EXPECT_EQ(GameSceneMouso::m_g_GameSceneMousoInstance, nullptr);
  EXPECT_EQ(state(), ENDING_WAIT_START);  // 61 frames of its first second have not passed

  ASSERT_GE(stepToState(ENDING_ROLL_SLIDES), 0);
  // Branch 2 of stage 8 gives ending 2, which the prepared list already holds as seen, so the
  // saved list stays the same.
  EXPECT_EQ(mousoScreen()->getEnding(), 2);
  const EndingRun run = runToExit();
  ASSERT_TRUE(run.leftScene);
  EXPECT_NE(dynamic_cast<GameSceneMouso*>(run.exitScene->getChildren().at(0)), nullptr);
  EXPECT_EQ(savedMouso().endingSeen, (std::vector<int32_t>{0, 0, 1, 0, 0}));
  // A level of -1 shows that the finished run was reset before the next screen was opened.
  EXPECT_EQ(savedMouso().level, -1);
  stepFrames(61);
  EXPECT_NE(GameSceneMouso::m_g_GameSceneMousoInstance, nullptr);  // the next run's host took over
}

}  // namespace
}  // namespace kztest
