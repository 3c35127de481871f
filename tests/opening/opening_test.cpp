// The normal-mode opening: pages turned by touches after a pause, the way to the title hub,
// the music and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataPlayerManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "helpers/AudioHelper.h"
#include "scenes/title/OpeningScene.h"
#include "scenes/title/TitleScene.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"
#include "tests/support/TitleFlowTest.h"

namespace {

using kztest::PlatformRecorder;
using kztest::SaveRecorder;

class OpeningTest : public kztest::TitleFlowTest {
 protected:
  // The opening as the running scene; its first update is the next frame.
  OpeningScene* start() {
    engine::Director::getInstance()->runWithScene(OpeningScene::scene());
    m_opening = currentRootAs<OpeningScene>();
    return m_opening;
  }
  int state() const { return m_opening->sceneState(); }
  bool pageShown(int tag) const { return m_opening->getChildByTag(tag)->isVisible(); }
  // One touch in the centre, handled in the next frame.
  void touch() { tap(160, 320); }

  // The decide sounds played so far.
  int decideSounds() {
    for (const std::string& call : engine::SimpleAudioEngine::getInstance()->takeCalls())
      if (call.rfind("playEffect Sound/decide.mp3", 0) == 0) ++m_decides;
    return m_decides;
  }

  OpeningScene* m_opening = nullptr;
  int m_decides = 0;
};

// A touch counts from 30 updates on: 30 frame times sum to 0.50000018 in single precision,
// 29 stay below 0.5. The timer restarts at every turn.
TEST_F(OpeningTest, ATouchTurnsAPageOnlyHalfASecondAfterTheCreationOrTheLastTurn) {
  const struct {
    int updates;
    bool turns;
  } cases[] = {{29, false}, {30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.updates);
    start();
    ASSERT_NE(m_opening, nullptr);
    stepFrames(c.updates);
    press(160, 320);
    stepFrames(1);  // the touch is handled before this frame's update, which swaps the page
    EXPECT_EQ(state(), c.turns ? OpeningScene::STATE_PAGE2 : OpeningScene::STATE_PAGE1);
    release(160, 320);
    stepFrames(1);
    EXPECT_EQ(pageShown(OpeningScene::TAG_PAGE2), c.turns);
    EXPECT_NE(pageShown(OpeningScene::TAG_PAGE1), c.turns);
    if (c.turns) {
      // The turn's own frame and the release frame count: 2 updates so far.
      stepFrames(c.updates - 3);
      touch();  // 29 updates after the turn
      EXPECT_EQ(state(), OpeningScene::STATE_PAGE2);
      touch();  // 31
      EXPECT_EQ(state(), OpeningScene::STATE_PAGE3);
      EXPECT_TRUE(pageShown(OpeningScene::TAG_PAGE3));
      EXPECT_FALSE(pageShown(OpeningScene::TAG_PAGE2));
    }
    engine::Director::getInstance()->reset();
  }
}

TEST_F(OpeningTest, TwoFingersInOneEventTurnOnePage) {
  start();
  stepFrames(40);
  tapAll({{100, 300}, {200, 400}});
  EXPECT_EQ(state(), OpeningScene::STATE_PAGE2);
  EXPECT_FALSE(pageShown(OpeningScene::TAG_PAGE3));
}

// The third page leads to the normal hub, quiet while the tutorial is pending; the music is
// stopped before the hub is built and the decide sound plays after.
TEST_F(OpeningTest, TheThirdPageLeadsToTheNormalHubQuietOnlyWhileTheTutorialIsPending) {
  for (int pending : {1, 0}) {
    SCOPED_TRACE(pending);
    DataPlayerManager::getInstance()->getData()->tutorialPending = pending;
    start();
    EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    // The hub's init asks for an interstitial: what had happened by the time it was built.
    bool musicWhenBuilt = true;
    int decidesWhenBuilt = -1;
    int decidesBefore = 0;
    platform().onCall = [&](const std::string& call) {
      if (call != "Interstitial.Load") return;
      musicWhenBuilt = engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying();
      decidesWhenBuilt = decideSounds() - decidesBefore;
    };
    for (int page = 0; page < 3; ++page) {
      stepFrames(40);
      decidesBefore = decideSounds();
      touch();
    }
    platform().onCall = nullptr;
    EXPECT_FALSE(musicWhenBuilt);
    EXPECT_EQ(decidesWhenBuilt, 0);
    EXPECT_EQ(decideSounds() - decidesBefore, 1);  // after the hub was built
    EXPECT_FALSE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    stepFrames(40);
    auto* title = currentRootAs<TitleScene>();
    ASSERT_NE(title, nullptr) << currentRootType();
    EXPECT_EQ(title->suppressAds, pending != 0);
    EXPECT_FALSE(title->isMouso);
    EXPECT_EQ(SaveRecorder::get().writes().size(), 0u);
    engine::Director::getInstance()->reset();
  }
}

TEST_F(OpeningTest, TheOpeningMusicReplacesTheTitlesAndLoops) {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->PreloadBGM("Sound/bgm_title.mp3");
  audio->PlayBGM("Sound/bgm_title.mp3", true);
  start();
  const engine::SimpleAudioEngine* engine = engine::SimpleAudioEngine::getInstance();
  EXPECT_TRUE(engine->isBackgroundMusicPlaying());
  EXPECT_TRUE(engine->backgroundMusicLoops());
  EXPECT_EQ(engine->backgroundMusicPath(), "Sound/bgm_opening.mp3");
}

TEST_F(OpeningTest, TheBackKeyAsksForTheExitPromptAndNothingElse) {
  start();
  stepFrames(40);
  PlatformRecorder::get().clear();
  pressBack();
  EXPECT_EQ(PlatformRecorder::get().take(), std::vector<std::string>{"ExitAd.Display"});
  EXPECT_EQ(state(), OpeningScene::STATE_PAGE1);
  EXPECT_EQ(currentRootType(), "OpeningScene");
}

}  // namespace
