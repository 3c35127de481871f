// Leaving the idle screen for the candle farm, the album and the title, and coming back from
// the farm; what each way saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "helpers/AudioHelper.h"
#include "play/BugLayer.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

class HandOffTest : public PlayScreenTest {};

struct FarmCase {
  int tutorialPending;
  int enterState;   // the state that sends the player to the farm
  int returnState;  // the state after the farm closed
};
void PrintTo(const FarmCase& c, std::ostream* os) { *os << "tutorialPending " << c.tutorialPending; }

class FarmHandOffTest : public HandOffTest, public ::testing::WithParamInterface<FarmCase> {};

TEST_P(FarmHandOffTest, TheFarmOpensOverTheHiddenLayerAndHandsBack) {
  const FarmCase& c = GetParam();
  record().tutorialPending = c.tutorialPending;
  record().exp = 3500;  // level 5, with the blink overlay
  record().foodStock = 3;
  record().neglect = -100000;
  openPlayScreen();
  PlayLayerProbe::setState(play(), c.enterState);
  const int neglect = record().neglect;

  tapTag(PlayLayer::TAG_BTN_FARM);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_FARM_OPEN);
  EXPECT_FALSE(play()->isVisible());
  ASSERT_NE(farm(), nullptr);
  EXPECT_TRUE(farm()->isVisible());
  EXPECT_EQ(farm()->getLevel(), 5);
  EXPECT_TRUE(farm()->hasBlink());
  EXPECT_EQ(farm()->isTutorial(), c.tutorialPending != 0);
  EXPECT_EQ(record().neglect, neglect + 300);
  EXPECT_EQ(platform().count("Interstitial.Load"), 1);
  // The hand-off itself saves nothing; the farm saves on entry, outside the tutorial only.
  EXPECT_EQ(normalWrites(), c.tutorialPending == 0 ? 1 : 0);

  stepFrames(30);  // nothing moves while the farm is open
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_FARM_OPEN);

  record().foodStock += 84;  // collected in the farm
  farm()->close();
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_FARM_RETURN);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), c.returnState);
  EXPECT_EQ(farm(), nullptr);
  EXPECT_TRUE(play()->isVisible());
  EXPECT_EQ(static_cast<engine::Label*>(child(PlayLayer::TAG_STOCK))->getString(), "87");
}

INSTANTIATE_TEST_SUITE_P(ByTutorial, FarmHandOffTest,
                         ::testing::Values(FarmCase{0, PlayLayer::STATE_IDLE, PlayLayer::STATE_IDLE_ENTRY},
                                           FarmCase{1, PlayLayer::STATE_TUTORIAL_PAGE1,
                                                    PlayLayer::STATE_TUTORIAL_PAGE2_BUILD}));

TEST_F(HandOffTest, ResumingFromTheFarmOutsideTheFarmStateDoesNothing) {
  skipTutorial();
  openPlayScreen();
  for (int state : {PlayLayer::STATE_IDLE, PlayLayer::STATE_FARM_HANDOFF, PlayLayer::STATE_LEVEL_UP}) {
    PlayLayerProbe::setState(play(), state);
    play()->ResumeGameFromFarm();
    EXPECT_EQ(play()->getState(), state);
    play()->resumeGame();
    EXPECT_EQ(play()->getState(), state);
  }
}

// A farm kept past its play screen (here by a reference of its own) finds no play layer to
// hand back to when it closes: nothing is resumed, saved or replaced.
TEST_F(HandOffTest, AFarmClosedAfterItsPlayScreenLeftDoesNothing) {
  skipTutorial();
  openPlayScreen();
  PlayLayerProbe::setState(play(), PlayLayer::STATE_IDLE);
  tapTag(PlayLayer::TAG_BTN_FARM);
  BugLayer* kept = farm();
  ASSERT_NE(kept, nullptr);
  kept->retain();
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  stepFrames(2);
  ASSERT_EQ(GameScene::m_g_GameSceneInstance, nullptr);
  engine::Scene* scene = currentScene();
  std::vector<uint8_t> saved;  // the farm saved on entry
  ASSERT_TRUE(engine::FileUtils::shared().getDataFromFile(writableDir() + "PlayLayer_0", saved));
  kept->close();
  stepFrames(1);
  EXPECT_EQ(currentScene(), scene);
  std::vector<uint8_t> after;
  ASSERT_TRUE(engine::FileUtils::shared().getDataFromFile(writableDir() + "PlayLayer_0", after));
  EXPECT_EQ(after, saved);
  kept->release();
}

TEST_F(HandOffTest, TheAlbumExitSavesTheRecord) {
  skipTutorial();
  record().foodStock = 7;
  openPlayScreen();
  tapTag(PlayLayer::TAG_BTN_ALBUM);
  EXPECT_TRUE(saveFileExists());
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_ALBUM_REQUESTED);
  EXPECT_EQ(currentRootType(), "ThumbnailScene");
}

TEST_F(HandOffTest, TheMenuSavesAndStopsTheMusicBeforeTheTitle) {
  skipTutorial();
  openPlayScreen();
  ASSERT_TRUE(AudioHelper::getInstance()->IsPlayBGM());
  pressNode(PlayLayer::TAG_BTN_MENU, 1);
  stepFrames(1);
  EXPECT_TRUE(saveFileExists());
  EXPECT_FALSE(AudioHelper::getInstance()->IsPlayBGM());
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_TITLE_REQUESTED);
  EXPECT_EQ(currentRootType(), "TitleScene");
}

TEST_F(HandOffTest, ASavedRecordCarriesTheEntryNeglect) {
  skipTutorial();
  record().neglect = 1000;
  openPlayScreen();
  tapTag(PlayLayer::TAG_BTN_ALBUM);
  ASSERT_TRUE(saveFileExists());
  // What went to disk is the live record, neglect of the entry included.
  DataPlayer loaded;
  ASSERT_TRUE(MessagepackUtil<DataPlayer>().Load((writableDir() + "PlayLayer_0").c_str(), loaded));
  EXPECT_EQ(loaded.neglect, record().neglect);
  EXPECT_EQ(loaded.neglect, 1500);
}

}  // namespace
}  // namespace kztest
