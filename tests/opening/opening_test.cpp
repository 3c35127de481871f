// The normal-mode opening: pages turned by touches after a pause, the way to the title hub,
// the music and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataPlayerManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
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

// Counted from the update that turned to page 2.
TEST_F(OpeningTest, AfterATurnTheNextTouchCountsFrom30Updates) {
  for (int updates : {29, 30}) {
    SCOPED_TRACE(updates);
    start();
    stepFrames(40);
    press(160, 320);
    stepFrames(1);  // the turn and its update
    ASSERT_EQ(state(), OpeningScene::STATE_PAGE2);
    release(160, 320);
    stepFrames(updates - 1);
    press(160, 320);
    stepFrames(1);
    EXPECT_EQ(state(), updates >= 30 ? OpeningScene::STATE_PAGE3 : OpeningScene::STATE_PAGE2);
    engine::Director::getInstance()->reset();
  }
}

// A black screen with the three pages in the middle at scale 1.25, the first one shown, loaded
// in 16-bit colour whatever the format before.
TEST_F(OpeningTest, InitBuildsThreeCentredPagesInSixteenBitColour) {
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
  start();
  EXPECT_EQ(m_opening->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(m_opening->getOpacity(), 255);
  EXPECT_EQ(m_opening->getContentSize(), engine::Director::getInstance()->getWinSize());
  EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), engine::Texture2D::PixelFormat::RGBA4444);
  const char* const frames[] = {"bg_op_1.png", "bg_op_2.png", "bg_op_3.png"};
  for (int tag = OpeningScene::TAG_PAGE1; tag <= OpeningScene::TAG_PAGE3; ++tag) {
    SCOPED_TRACE(tag);
    const auto* page = static_cast<const engine::Sprite*>(m_opening->getChildByTag(tag));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shows(page, frames[tag]));
    EXPECT_EQ(page->getLocalZOrder(), tag);
    EXPECT_EQ(page->getPosition(), engine::Vec2(160, 284));
    EXPECT_EQ(page->getScale(), 1.25f);
    EXPECT_EQ(page->isVisible(), tag == OpeningScene::TAG_PAGE1);
    ASSERT_NE(page->getSpriteFrame(), nullptr);
    EXPECT_EQ(page->getSpriteFrame()->getTexture()->getPixelFormat(), engine::Texture2D::PixelFormat::RGBA4444);
  }
  EXPECT_EQ(state(), OpeningScene::STATE_START);
  stepFrames(1);
  EXPECT_EQ(state(), OpeningScene::STATE_PAGE1);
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
