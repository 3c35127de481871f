// Entering the ending screens: from the play screen's end state, their layout at the start,
// and the back key in every state.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/CommonGlobal.h"
#include "data/GameData.h"
#include "engine/TransitionScene.h"
#include "play/GameScene.h"
#include "play/PlayLayer.h"
#include "tests/ending/EndingTest.h"
#include "tests/play/PlayScreenTest.h"
#include "tests/support/PlatformRecorder.h"

namespace kztest {
namespace {

using engine::Director;

// Drives the ending screens frame by frame, starting either from a running play screen or directly
// through enterNormal() and enterMouso(). The first test forces the play layer into its end state
// through a probe and follows the change of scenes in both directions. The others prepare the
// records, and for a gallery replay the CommonGlobal flags, before entering, because the screen
// picks its ending and frames when it is built. The back key tests press the key from inside
// runToExit() and compare the recorded prompt requests with their own count.
TEST_F(EndingTest, TheNormalPlayScreensEndingOpensTheSequenceUnderATwoPointThreeSecondFade) {
  prepareNormal(2, {1, 0, 0, 0}, 100, 100);
  storeRecords();
  Director::getInstance()->runWithScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
  // The play screen needs a few frames to come up before its layer can be fetched and forced into
  // another state.
  stepFrames(2);
  auto* play = dynamic_cast<PlayLayer*>(GameScene::m_g_GameSceneInstance->getPlayLayer());
  ASSERT_NE(play, nullptr);
  PlayLayerProbe::setState(play, PlayLayer::STATE_ENDING_REACHED);
  // One frame is enough for the play layer to act on the forced state, so the transition must
  // already be running in the next check.
  stepFrames(1);

  auto* fade = dynamic_cast<engine::TransitionFade*>(Director::getInstance()->getRunningTransition());
  ASSERT_NE(fade, nullptr);
  // At 60 frames a second, 2.3 s is the 138 frames counted below.
  EXPECT_FLOAT_EQ(fade->getDuration(), 2.3f);
  ASSERT_NE(normalScreen(), nullptr);
  EXPECT_EQ(normalScreen()->getEnding(), 2);
  // The sequence runs while the fade does; the old play screen is gone when it ends.
  EXPECT_EQ(stepUntil([] { return !inTransition(); }, 200), 138);
  EXPECT_EQ(GameScene::m_g_GameSceneInstance, nullptr);
  // The sequence got past its starting wait while the fade was still running, so it does not wait
  // for the transition to end.
  EXPECT_EQ(state(), ENDING_ROLL_SLIDES);

  const EndingRun run = runToExit();
  ASSERT_TRUE(run.leftScene);
  EXPECT_NE(dynamic_cast<GameScene*>(run.exitScene->getChildren().at(0)), nullptr);
  // Only entry 2, the destiny prepared above, is added to the list that started as 1, 0, 0, 0.
  EXPECT_EQ(savedNormal().endingSeen, (std::vector<int32_t>{1, 0, 1, 0}));
  // The exit fade lasts 1 s, or 60 frames; one more frame lets the new play screen settle as the
  // running scene.
  stepFrames(61);
  EXPECT_NE(GameScene::m_g_GameSceneInstance, nullptr);  // the next generation's host took over
}

TEST_F(EndingTest, TheNormalScreenIsBuiltWithItsStaffRollAndNothingShown) {
  prepareNormal(1, {0, 0, 0, 0}, 100, 100);
  storeRecords();
  enterNormal();
  EndingScene* screen = normalScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getPositionY(), -80.0f);
  EXPECT_EQ(screen->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(screen->getOpacity(), 255);
  // The last two levels, 44 and 49, are the ends of the route for destiny 1. Another destiny would
  // change them.
  const int levels[] = {0, 7, 11, 17, 22, 24, 26, 27, 29, 37, 44, 49};
  for (int n = 0; n < EndingScene::kSlideCount; ++n) {
    const engine::Node* slide = child(n);
    ASSERT_NE(slide, nullptr) << n;
    EXPECT_EQ(frameOf(slide), frameNamed("thumbnail_doll_" + std::to_string(levels[n]) + ".png")) << n;
    // A slide is hidden in two ways, by visibility and by opacity. Showing one later takes both,
    // so neither may be dropped from the starting state.
    EXPECT_FALSE(slide->isVisible());
    EXPECT_EQ(slide->getOpacity(), 0);
    EXPECT_EQ(slide->getScale(), 3.4f);
    EXPECT_EQ(slide->getPosition(), worldFromTop(160.0f, 240.0f));
    // The slide number serves as both tag and drawing order; the nodes checked below follow the
    // same rule.
    EXPECT_EQ(slide->getLocalZOrder(), n);
  }
  struct Placed {
    int tag;
    const char* frame;
    float x, y, scale;
  };
  for (const Placed& p : {Placed{EndingScene::TAG_LOGO, "vantrel_logo.png", 160, 430, 1.0f},
                          Placed{EndingScene::TAG_CREDIT, "sound_morlane.png", 160, 450, 1.25f},
                          Placed{EndingScene::TAG_MESSAGE, "end_message.png", 160, 400, 1.0f},
                          Placed{EndingScene::TAG_TITLE, "end_no_1.png", 160, 110, 1.0f}}) {
    const engine::Node* node = child(p.tag);
    ASSERT_NE(node, nullptr) << p.frame;
    EXPECT_EQ(frameOf(node), frameNamed(p.frame)) << p.frame;
    EXPECT_EQ(node->getPosition(), worldFromTop(p.x, p.y)) << p.frame;
    EXPECT_EQ(node->getScale(), p.scale) << p.frame;
    // These nodes start at opacity 0 like the slides, but their visibility flag is not checked
    // here.
    EXPECT_EQ(node->getOpacity(), 0) << p.frame;
    EXPECT_EQ(node->getLocalZOrder(), p.tag) << p.frame;
  }
  EXPECT_EQ(child(EndingScene::TAG_BACK), nullptr);
}

struct RouteSlides {
  // The same number is used as the destiny in the record or as the index from the gallery.
  int ending;
  const char* first;
  const char* last;
};

class RouteSlidesTest : public EndingTest, public ::testing::WithParamInterface<std::tuple<RouteSlides, bool>> {};

// The last two slides are the route's first and last levels, the title the ending's own, from
// the record and from the gallery alike.
TEST_P(RouteSlidesTest, TheLastTwoSlidesAndTheTitleAreTheEndingsOwn) {
  const RouteSlides& c = std::get<0>(GetParam());
  const bool replay = std::get<1>(GetParam());
  // For a replay the record holds destiny 0, so endings 1 to 3 can only come from the gallery
  // index. For a live run the index is 0 and the destiny must win instead.
  prepareNormal(replay ? 0 : c.ending, {1, 1, 1, 1}, 100, 100);
  storeRecords();
  // Both globals have to be set before enterNormal(), which builds the screen from them.
  CommonGlobal::getInstance()->m_ending_replay = replay ? 1 : 0;
  CommonGlobal::getInstance()->m_ending_replay_index = replay ? c.ending : 0;
  enterNormal();
  ASSERT_NE(normalScreen(), nullptr);
  EXPECT_EQ(normalScreen()->getEnding(), c.ending);
  EXPECT_EQ(frameOf(child(10)), frameNamed(c.first));
  EXPECT_EQ(frameOf(child(11)), frameNamed(c.last));
  EXPECT_EQ(frameOf(child(EndingScene::TAG_TITLE)), frameNamed("end_no_" + std::to_string(c.ending) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RouteSlidesTest,
    ::testing::Combine(::testing::Values(RouteSlides{0, "thumbnail_doll_38.png", "thumbnail_doll_43.png"},
                                         RouteSlides{1, "thumbnail_doll_44.png", "thumbnail_doll_49.png"},
                                         RouteSlides{2, "thumbnail_doll_50.png", "thumbnail_doll_55.png"},
                                         RouteSlides{3, "thumbnail_doll_56.png", "thumbnail_doll_61.png"}),
                       ::testing::Bool()));

class BackKeyTest : public EndingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BackKeyTest, TheBackKeyAsksForTheExitPromptOncePerPressInEveryState) {
  const bool delusion = GetParam();
  // Rates of 100 are low enough to be raised, so the normal route passes the inheritance screen
  // and its touch state.
  prepareNormal(0, {0, 0, 0, 0}, 100, 100);
  // Stage 8 with a living doll gives the delusion route both a staff roll and a reward screen, so
  // one list of states fits both modes.
  prepareMouso(8, 33, 1, 0);
  storeRecords();
  delusion ? enterMouso() : enterNormal();
  int presses = 0;
  PlatformRecorder& platform = PlatformRecorder::get();
  // The first argument ends the final wait with a touch. The callback compares the running total
  // right after its own press, so a press that asks twice, or not at all, fails in the state where
  // it happened. The run must also still reach its exit despite the presses.
  const EndingRun run = runToExit(true, 8000, [&](int now) {
    pressBack();
    ++presses;
    EXPECT_EQ(platform.count("ExitAd.Display"), presses) << "state " << now;
  });
  ASSERT_TRUE(run.leftScene);
  // Every state of the route: start, staff roll, give-up screen and reward screen.
  for (int s : {ENDING_WAIT_START, ENDING_ROLL_SLIDES, ENDING_ROLL_WAIT, ENDING_ROLL_REMOVE, ENDING_GIVEUP_WAIT,
                ENDING_BUTTON_WAIT, ENDING_GIVEUP_TOUCH, ENDING_REWARD_TOUCH}) {
    EXPECT_TRUE(run.visited(s)) << s;
  }
  // One press for each of the eight states listed above is the least that covers the route.
  EXPECT_GE(presses, 8);
}

INSTANTIATE_TEST_SUITE_P(Modes, BackKeyTest, ::testing::Bool());

TEST_F(EndingTest, TheBackKeyDuringTheEndLetterOnlyAsksForThePrompt) {
  // Stage 9 with level 36 is the special ending, the delusion route that leads to the end letter.
  prepareMouso(9, 36, 1, 0);
  storeRecords();
  enterMouso();
  ASSERT_GE(stepToState(ENDING_ROLL_WAIT), 0);
  // The tap ends the final wait, which would otherwise last 30 s.
  tap(160.0f, 300.0f);
  ASSERT_GE(stepToState(ENDING_LETTER_TOUCH), 0);
  pressBack();
  pressBack();
  EXPECT_EQ(PlatformRecorder::get().count("ExitAd.Display"), 2);
  // The letter waits for a touch to close. The back key must not count as one, so two presses
  // leave the state alone.
  EXPECT_EQ(state(), ENDING_LETTER_TOUCH);
}

}  // namespace
}  // namespace kztest
