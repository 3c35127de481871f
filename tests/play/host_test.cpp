// The host layer: the one scene change per end state, the back key and the one-host rule.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "platform/ExitAdDispatcher.h"
#include "scenes/title/TitleScene.h"
#include "tests/play/PlayScreenTest.h"
#include "tests/support/HostChecks.h"

namespace kztest {
namespace {

using engine::Director;

// An exit-ad prompt that counts how often it was asked for.
class CountingExitAd : public ExitAdInterface {
 public:
  explicit CountingExitAd(int* count) : m_count(count) {}
  void Display() override { ++*m_count; }

 private:
  int* m_count;
};

class HostTest : public PlayScreenTest {};

struct EndCase {
  int state;
  const char* target;
  float fadeSeconds;
  std::vector<std::string> screenAudio = {};  // what the new screen's init asks of the audio engine
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.target; }

class HostEndStateTest : public HostTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(HostEndStateTest, EachEndStateMakesOneSceneChangeWithItsFade) {
  const EndCase& c = GetParam();
  skipTutorial();
  openPlayScreen();
  SceneChangeRecorder changes;
  changes.attach();
  audioCalls();

  PlayLayerProbe::setState(play(), c.state);
  stepFrames(1);

  expectOneBlackFade(changes, c.fadeSeconds);
  if (HasFatalFailure()) return;
  EXPECT_EQ(currentRootType(), c.target);
  // The music stops before the new screen is built, the effects after it.
  std::vector<std::string> expected = {"stopBackgroundMusic"};
  expected.insert(expected.end(), c.screenAudio.begin(), c.screenAudio.end());
  expected.push_back("stopAllEffects");
  EXPECT_EQ(audioCalls(), expected);

  stepFrames(10);
  EXPECT_EQ(changes.starts.size(), 1u);
  EXPECT_TRUE(audioCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(EndStates, HostEndStateTest,
                         ::testing::Values(EndCase{PlayLayer::STATE_TITLE_REQUESTED, "TitleScene", 0.6f,
                                                   {"preloadEffect Sound/decide.mp3", "preloadEffect Sound/lonley.mp3",
                                                    "preloadEffect Sound/menu_close.mp3"}},
                                           EndCase{PlayLayer::STATE_ALBUM_REQUESTED, "ThumbnailScene", 0.1f,
                                                   {"stopBackgroundMusic",  // another piece preloaded stops the remembered one
                                                    "preloadBackgroundMusic Sound/bgm_opening.mp3",
                                                    "playBackgroundMusic Sound/bgm_opening.mp3 loop",
                                                    "preloadEffect Sound/select.mp3"}},
                                           EndCase{PlayLayer::STATE_ENDING_REACHED, "EndingScene", 2.3f,
                                                   {"stopBackgroundMusic",  // as above
                                                    "preloadBackgroundMusic Sound/bgm_title.mp3"}}));

TEST_F(HostTest, TheTitleIsEnteredWithBothFlagsOff) {
  skipTutorial();
  openPlayScreen();
  tapTag(PlayLayer::TAG_BTN_MENU);
  stepFrames(1);
  auto* title = currentRootAs<TitleScene>();
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->suppressAds);
  EXPECT_FALSE(title->isMouso);
}

TEST_F(HostTest, TheOldHostIsGoneWhenTheFadeEnds) {
  skipTutorial();
  openPlayScreen();
  PlayLayerProbe::setState(play(), PlayLayer::STATE_ALBUM_REQUESTED);
  stepFrames(1);
  ASSERT_TRUE(inTransition());
  EXPECT_NE(GameScene::m_g_GameSceneInstance, nullptr);
  // 0.1 s at 1/60 s: the outgoing scene is destroyed six frames after the fade began.
  stepFrames(6);
  EXPECT_FALSE(inTransition());
  EXPECT_EQ(GameScene::m_g_GameSceneInstance, nullptr);
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, -1);
}

TEST_F(HostTest, TheBackKeyAsksForTheExitPromptOncePerPress) {
  int prompts = 0;
  ExitAdDispatcher::getInstance()->SetInterface(new CountingExitAd(&prompts));
  skipTutorial();
  openPlayScreen();

  pressBack();
  EXPECT_EQ(prompts, 1);
  pressBack();
  pressBack();
  EXPECT_EQ(prompts, 3);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);  // the key never leaves the screen

  // Still answered while the closing fade runs.
  tapTag(PlayLayer::TAG_BTN_MENU);
  ASSERT_TRUE(inTransition());
  pressBack();
  EXPECT_EQ(prompts, 4);
  ExitAdDispatcher::getInstance()->SetInterface(nullptr);
}

TEST_F(HostTest, ASecondHostIsRefusedAndLeavesTheLiveOneAlone) {
  skipTutorial();
  openPlayScreen();
  expectSecondHostRefused(
      host(), GameScene::m_g_GameSceneInstance, record().neglect,
      [] { return GameScene::scene(GAME_SCENE_MODE_NORMAL); }, [](GameScene* h) { return h->getPlayLayer(); },
      [this] { stepFrames(1); });
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
}

TEST_F(HostTest, AFreshHostWorksAfterThePreviousOneWasDestroyed) {
  skipTutorial();
  openPlayScreen();
  PlayLayerProbe::setState(play(), PlayLayer::STATE_ENDING_REACHED);
  stepFrames(1);
  ASSERT_EQ(stepUntil([] { return !inTransition(); }, 200), 138);  // 2.3 s
  ASSERT_EQ(GameScene::m_g_GameSceneInstance, nullptr);

  Director::getInstance()->replaceScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
  stepFrames(3);  // replaced in the first frame, started in the second, idle in the third
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
}

TEST_F(HostTest, AHostWithoutAPlayLayerDoesNothing) {
  skipTutorial();
  openPlayScreen();
  SceneChangeRecorder changes;
  changes.attach();
  host()->removeChildByTag(GameScene::kPlayLayerTag);
  stepFrames(10);
  EXPECT_TRUE(changes.starts.empty());
  EXPECT_FALSE(host()->isLeaving());
}

}  // namespace
}  // namespace kztest
