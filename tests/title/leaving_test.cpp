// Leaving for play: the next screen by look and record, the one save, the tile fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/webview/WebView.h"
#include "play/GameScene.h"
#include "play_mouso/GameSceneMouso.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

// Presses start in both looks, with dollDied 0 and 1, and checks the order in which the hub
// leaves. The save observer takes a snapshot at the moment of writing, by which time the mode must
// be recorded, the next screen built, the icon page hidden and the music stopped. Afterwards come
// the end state, the tile fade and the scene that stays. The cases share one set of records, so
// each sets the fields it depends on.
class TitleLeavingTest : public TitleTest {};

TEST_F(TitleLeavingTest, StartBuildsTheLooksScreenThenSavesTheModeAndFadesByTiles) {
  struct Case {
    bool delusion;
    int dollDied;
    const char* next;
    int lastMode;
  };
  const Case cases[] = {
      {false, 0, "GameScene", 0},
      {false, 1, "GameScene", 0},
      {true, 0, "GameSceneMouso", 1},
      {true, 1, "EndingSceneMouso", 1},
  };
  loadIconPage(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.next << " died " << c.dollDied);
    mouso().dollDied = c.dollDied;
    // Starts at the opposite value (1 for a case that expects 0), so the snapshot matches only if
    // the press wrote the mode before saving.
    mouso().lastModeDelusion = 1 - c.lastMode;
    visitIdle(false, c.delusion);
    ASSERT_TRUE(iconView()->isVisible());
    ASSERT_TRUE(musicPlaying("Sound/bgm_title.mp3"));
    const size_t loads = iconView()->loads().size();
    // The defaults are failing answers: with no save at all, lastMode stays -1 and the checks
    // below fail.
    struct AtWrite {
      int lastMode = -1;
      bool nextBuilt = false;
      bool iconHidden = false;
      bool musicStopped = false;
    } atWrite;
    saves().onWrite = [&](const SaveRecorder::Write&) {
      atWrite.lastMode = mouso().lastModeDelusion;
      // The ending sequence keeps no instance pointer; the screen that follows is checked below.
      atWrite.nextBuilt = true;
      if (!c.delusion) atWrite.nextBuilt = GameScene::m_g_GameSceneInstance != nullptr;
      if (c.delusion && !c.dollDied) atWrite.nextBuilt = GameSceneMouso::m_g_GameSceneMousoInstance != nullptr;
      atWrite.iconHidden = !iconView()->isVisible();
      atWrite.musicStopped = !engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying();
    };

    pressNodes({child(T::TAG_BTN_START)});
    stepFrames(1);
    // The lambda refers to atWrite, which ends with this pass of the loop, so it must not outlive
    // it.
    saves().onWrite = nullptr;
    EXPECT_EQ(saves().names(), std::vector<std::string>{"PlayLayerMouso_0"});  // the hub's only write
    EXPECT_EQ(atWrite.lastMode, c.lastMode);
    EXPECT_TRUE(atWrite.nextBuilt);
    EXPECT_TRUE(atWrite.iconHidden);
    EXPECT_TRUE(atWrite.musicStopped);
    EXPECT_EQ(iconView()->loads().size(), loads + 1);
    EXPECT_EQ(iconView()->url(), CommonGlobal::getInstance()->m_icon_url);
    EXPECT_EQ(state(), T::STATE_LEFT);
    auto* tiles = dynamic_cast<engine::TransitionFadeTiles*>(engine::Director::getInstance()->getRunningTransition());
    ASSERT_NE(tiles, nullptr);
    EXPECT_FLOAT_EQ(tiles->getDuration(), 0.5f);
    EXPECT_EQ(currentRootType(), c.next);
    release(0, 0);
    stepFrames(30);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(currentRootType(), c.next);
    // Answers the load made on leaving; loadIconPage ran once before the loop, and the next case
    // again asserts a visible icon page.
    iconView()->finishLoading(true);
    showPlainScreen();  // the play screen goes before the next case
  }
}

}  // namespace
}  // namespace kztest
