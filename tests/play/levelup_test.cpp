// The level-up: the flash, the growth, the new level, the caption and the diary's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/play/GrowthTest.h"

namespace kztest {
namespace {

using P = PlayLayer;

class LevelUpTest : public GrowthTest {
 protected:
  engine::SimpleAudioEngine* audio() const { return engine::SimpleAudioEngine::getInstance(); }
  engine::SpriteFrame* frame(const std::string& name) const {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  }
  engine::Sprite* doll() const { return play()->getBodySprite(); }
  int plays(const std::vector<std::string>& calls, const std::string& line) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), line));
  }
};

TEST_F(LevelUpTest, LevelOneToTwoGrowsShowsTheDiaryAndSavesOnceWhenItCloses) {
  openAt(1390);  // level 1, one candle short of level 2
  ASSERT_EQ(PlayLayerProbe::level(play()), 1);
  ASSERT_EQ(PlayLayerProbe::needExp(play()), 1400);
  sendCandle();
  // The candle lands 0.30 s (18 frames) after it left.
  EXPECT_EQ(stepUntilState(P::STATE_LEVEL_UP, 60), 18);
  audioCalls();

  stepFrames(1);  // the level-up's first step
  EXPECT_EQ(state(), P::STATE_LEVEL_UP_WAIT);
  const std::vector<std::string> calls = audioCalls();
  EXPECT_EQ(plays(calls, "playBackgroundMusic Sound/bgm_shinka.mp3 once"), 1);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_shinka.mp3");
  EXPECT_FALSE(audio()->backgroundMusicLoops());
  engine::Node* flash = child(P::TAG_FLASH);
  EXPECT_TRUE(flash->isVisible());
  EXPECT_EQ(flash->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 96);  // above the flash

  // The growth waits from -3 s until the summed frame times pass 1.6 s: 277 frames (4.6 s
  // lands one frame late in single precision). The next atlas is loaded then.
  EXPECT_EQ(stepUntilState(P::STATE_GROWTH), 277);
  EXPECT_TRUE(layerHolds(dollAtlas(2)));
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_NEW_LEVEL);
  EXPECT_EQ(doll()->getSpriteFrame(), frame("doll_grow_1_0.png"));
  EXPECT_EQ(PlayLayerProbe::level(play()), 1);

  // Four growth frames of 0.1 s end 24 frames later; the next frame takes the new level.
  EXPECT_EQ(stepUntilState(P::STATE_PAUSE_START), 25);
  EXPECT_EQ(PlayLayerProbe::level(play()), 2);
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, 2);
  EXPECT_EQ(record().levelReached[2], 1);
  EXPECT_EQ(PlayLayerProbe::needExp(play()), 2100);
  EXPECT_FLOAT_EQ(static_cast<engine::Sprite*>(child(P::TAG_GAUGE_BAR))->getTextureRect().size.width, 0.0f);
  EXPECT_EQ(doll()->getSpriteFrame(), frame("game_doll_2.png"));
  ASSERT_NE(PlayLayerProbe::growAction(play()), nullptr);  // level 2's own growth, for the next level-up

  // The caption after 0.7 s (43 frames of sum, a frame on each side), for 3.5 s (211 frames).
  EXPECT_EQ(stepUntilState(P::STATE_CAPTION), 45);
  EXPECT_TRUE(child(P::TAG_CAPTION)->isVisible());
  EXPECT_EQ(flash->getColor(), engine::Color3B(255, 255, 255));
  stepFrames(24);  // the flash darkens over 0.8 s
  EXPECT_NE(flash->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_NE(flash->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(stepUntilState(P::STATE_DIARY_BUILD), 211 - 24);
  EXPECT_EQ(flash->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_FALSE(child(P::TAG_CAPTION)->isVisible());
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_DIARY_OPEN);
  EXPECT_TRUE(child(P::TAG_LETTER)->isVisible());
  EXPECT_TRUE(child(P::TAG_DIARY_BACK)->isVisible());

  ASSERT_GT(stepUntil([this] { return PlayLayerProbe::dialyShown(play()); }, 1000), 0);
  EXPECT_EQ(writes(), 0);
  const int neglect = record().neglect;
  audioCalls();
  tapTag(P::TAG_DIARY_BACK);
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(savedRecord().neglect, neglect + 2900);
  EXPECT_EQ(savedRecord().levelReached[2], 1);
  EXPECT_EQ(savedRecord().exp, 1400);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm.mp3");
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio()->backgroundMusicLoops());
  EXPECT_FALSE(layerHolds(dollAtlas(1)));
  EXPECT_EQ(screensHolding(dollAtlas(1)), 0);
  EXPECT_TRUE(layerHolds(dollAtlas(2)));
  EXPECT_EQ(state(), P::STATE_IDLE_ENTRY);  // the hand-over ran in the release's frame
  EXPECT_FALSE(child(P::TAG_LETTER)->isVisible());
  EXPECT_FALSE(flash->isVisible());
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), P::TAG_DOLL_GRID);

  stepFrames(120);
  EXPECT_EQ(writes(), 1);
}

TEST_F(LevelUpTest, TheCaptionIgnoresATouchAt0_4SecondsAndEndsOnOneAt0_6) {
  openAt(1390);
  reachLevel();
  ASSERT_GT(stepUntilState(P::STATE_CAPTION), 0);
  stepFrames(23);  // 0.4 s into the caption once the touch's frame has run
  press(160, 600);
  stepFrames(1);
  release(160, 600);
  EXPECT_EQ(state(), P::STATE_CAPTION);
  stepFrames(11);  // 0.6 s
  press(160, 600);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_DIARY_BUILD);
  EXPECT_FALSE(child(P::TAG_CAPTION)->isVisible());
}

struct StartCase {
  const char* name;
  int exp;
  int destiny;
  int level;
  bool growthMusic;      // bgm_shinka starts
  bool musicStopped;     // no music plays after the start
  bool flashShown;       // the flash layer comes (black or white)
  engine::Color3B flashColor;
  bool blackLayer;       // the destiny screen's black layer (tag 127)
  int nextState;
  int framesToNext;      // from the start's frame
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class LevelUpStartTest : public LevelUpTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelUpStartTest, EachLevelUpStartsItsOwnWay) {
  const StartCase& c = GetParam();
  openAt(c.exp, c.destiny);
  ASSERT_EQ(PlayLayerProbe::level(play()), c.level);
  reachLevel();
  audioCalls();
  stepFrames(1);
  ASSERT_EQ(state(), P::STATE_LEVEL_UP_WAIT);
  EXPECT_EQ(plays(audioCalls(), "playBackgroundMusic Sound/bgm_shinka.mp3 once"), c.growthMusic ? 1 : 0);
  if (c.musicStopped) {
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  }
  engine::Node* flash = child(P::TAG_FLASH);
  EXPECT_EQ(flash->isVisible(), c.flashShown);
  if (c.flashShown) {
    EXPECT_EQ(flash->getColor(), c.flashColor);
  }
  engine::Node* black = child(P::TAG_DESTINY_BLACK);
  EXPECT_EQ(black != nullptr, c.blackLayer);
  if (black != nullptr) {
    EXPECT_EQ(black->getOpacity(), 0);
    EXPECT_EQ(black->getLocalZOrder(), P::TAG_DESTINY_BLACK);
    EXPECT_EQ(black->getPosition(), engine::Vec2(0.0f, 80.0f));  // over the window
    stepFrames(30);
    EXPECT_EQ(black->getOpacity(), 255);
  }
  // The timer starts at 1.0, 0 or -3.0 and the wait ends above 1.6 s: 0.6, 1.6 or 4.6 s, each a
  // frame late in single precision.
  EXPECT_EQ(stepUntilState(c.nextState) + (black ? 30 : 0), c.framesToNext);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LevelUpStartTest,
    ::testing::Values(
        StartCase{"Growth", 1390, -1, 1, true, false, true, engine::Color3B(255, 255, 255), false, P::STATE_GROWTH, 277},
        StartCase{"LastLevelOfRoute", 51190, 0, 43, false, false, true, engine::Color3B(0, 0, 0), false,
                  P::STATE_MONOLOGUE_START, 97},
        StartCase{"DestinyLevel", 29690, -1, 37, false, true, false, engine::Color3B(), true, P::STATE_DESTINY_RESET,
                  37}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(LevelUpTest, TheBlinkOverlayFollowsTheNewLevel) {
  // Level 4 has no blink overlay, level 5 has one, and both stay above the flash meanwhile.
  openAt(3490);
  ASSERT_EQ(PlayLayerProbe::level(play()), 4);
  ASSERT_EQ(child(P::TAG_BLINK), nullptr);
  reachLevel();
  ASSERT_GT(stepUntilState(P::STATE_PAUSE_START), 0);
  ASSERT_EQ(PlayLayerProbe::level(play()), 5);
  engine::Node* blink = child(P::TAG_BLINK);
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->getLocalZOrder(), 97);
  EXPECT_FLOAT_EQ(blink->getScale(), 1.25f);
  EXPECT_EQ(static_cast<engine::Sprite*>(blink)->getSpriteFrame(), frame("doll_blink_5_0.png"));
  ASSERT_GT(stepUntilState(P::STATE_DIARY_OPEN), 0);
  closeDiary();
  EXPECT_EQ(child(P::TAG_BLINK)->getLocalZOrder(), P::TAG_BLINK);
}

TEST_F(LevelUpTest, BugAppearTakesOneCandleWhileTheStockLasts) {
  openAt(0, -1, 1);
  play()->bugAppear();
  EXPECT_EQ(record().foodStock, 0);
  EXPECT_EQ(static_cast<engine::Label*>(child(P::TAG_STOCK))->getString(), "0");
  play()->bugAppear();
  EXPECT_EQ(record().foodStock, 0);
}

}  // namespace
}  // namespace kztest
