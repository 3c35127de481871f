// The destiny choice at level 37: the screen by the endings seen, the pick, yes and no, and the
// transformation into the first level of the chosen route.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "data/DialyData.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "helpers/TextureLoadHelper.h"
#include "tests/play/GrowthTest.h"

namespace kztest {
namespace {

using P = PlayLayer;

constexpr const char* kDestinyAtlas = "Image/localize/lo_destiny/en/lo_destiny@2x";
constexpr const char* kBaseAtlas = "Image/doll/doll37_evo_base@2x";

class DestinyTest : public GrowthTest {
 protected:
  // Level 37 one candle short of 38, with these endings seen; steps until the destiny screen
  // waits for a pick and gives the frames from the level-up's start to the screen.
  int openDestinyScreen(const std::vector<int32_t>& seen) {
    record().endingSeen = seen;
    openAt(29690);
    EXPECT_EQ(PlayLayerProbe::level(play()), 37);
    sendCandle();
    EXPECT_GT(stepUntilState(P::STATE_LEVEL_UP, 60), 0);
    const int frames = stepUntilState(P::STATE_DESTINY_RESET);
    stepFrames(1);
    EXPECT_EQ(state(), P::STATE_DESTINY_CHOICE);
    return frames;
  }
  engine::Sprite* sprite(int tag) const { return dynamic_cast<engine::Sprite*>(child(tag)); }
  engine::SpriteFrame* frame(const std::string& name) const {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  }
  // A tap on the destiny button, then steps until yes and no answer; the frames from the
  // pick's frame to the first frame that takes an answer.
  int pick(int option) {
    pressNode(P::TAG_DESTINY_BUTTON + option, 3);
    stepFrames(1);
    releaseNode(P::TAG_DESTINY_BUTTON + option, 3);
    EXPECT_EQ(state(), P::STATE_DESTINY_PICK_WAIT);
    return 1 + stepUntilState(P::STATE_DESTINY_CONFIRM);
  }
  engine::SimpleAudioEngine* audio() const { return engine::SimpleAudioEngine::getInstance(); }
};

struct ScreenCase {
  std::vector<int32_t> seen;
  bool fourthButton;
  std::vector<int> badges;  // rows with a finish badge
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << "seen";
  for (int s : c.seen) *os << " " << s;
}

class DestinyScreenTest : public DestinyTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DestinyScreenTest, TheScreenShowsTheRoutesAndTheEndingsSeen) {
  const ScreenCase& c = GetParam();
  // 0.6 s after the level-up began: its own frame, then 37 frames from 1.0 s past 1.6 s.
  EXPECT_EQ(openDestinyScreen(c.seen), 38);
  EXPECT_TRUE(layerHolds(kDestinyAtlas));
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_opening2.mp3");
  EXPECT_TRUE(audio()->backgroundMusicLoops());
  ASSERT_NE(child(P::TAG_DESTINY_BLACK), nullptr);

  const char* pictures[] = {"btn_destiny_1.png", "btn_destiny_2.png", "btn_destiny_0.png", "btn_destiny_3.png"};
  for (int i = 0; i < 4; ++i) {
    engine::Sprite* button = sprite(P::TAG_DESTINY_BUTTON + i);
    ASSERT_EQ(button != nullptr, i < 3 || c.fourthButton) << i;
    if (button != nullptr) {
      EXPECT_EQ(button->getSpriteFrame(), frame(pictures[i])) << i;
      EXPECT_EQ(button->getPosition(), worldFromTop(160, 170 + 70 * i)) << i;
      EXPECT_EQ(button->getLocalZOrder(), P::TAG_DESTINY_BUTTON + i);
    }
    const bool badged = std::find(c.badges.begin(), c.badges.end(), i) != c.badges.end();
    engine::Sprite* badge = sprite(P::TAG_DESTINY_BADGE + i);
    ASSERT_EQ(badge != nullptr, badged) << i;
    if (badge != nullptr) {
      EXPECT_EQ(badge->getSpriteFrame(), frame("btn_finish.png"));
      EXPECT_EQ(badge->getPosition(), worldFromTop(40, 170 + 70 * i)) << i;
    }
  }
  EXPECT_FALSE(child(P::TAG_DESTINY_PROMPT)->isVisible());
  EXPECT_FALSE(child(P::TAG_DESTINY_YES)->isVisible());
  EXPECT_FALSE(child(P::TAG_DESTINY_NO)->isVisible());
  stepFrames(6);
  EXPECT_EQ(child(P::TAG_DESTINY_TITLE)->getOpacity(), 255);
  EXPECT_EQ(child(P::TAG_DESTINY_BUTTON)->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(EndingsSeen, DestinyScreenTest,
                         ::testing::Values(ScreenCase{{0, 0, 0, 0}, false, {}},
                                           ScreenCase{{1, 1, 0, 0}, false, {0, 1}},
                                           ScreenCase{{1, 1, 1, 0}, true, {0, 1, 2}},
                                           ScreenCase{{0, 0, 0, 1}, false, {3}}));

struct ChoiceCase {
  int button;
  int level;    // the route's first level
  int needExp;  // of the level after it
  bool blink;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << "button " << c.button; }

class DestinyChoiceTest : public DestinyTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DestinyChoiceTest, YesStoresTheRouteAndTheDollBecomesItsFirstLevel) {
  const ChoiceCase& c = GetParam();
  // Another screen holds every atlas that the diary's close could wrongly give back.
  TextureLoadHelper other;
  for (int level : {37, 43, 49, 55}) ASSERT_TRUE(other.Load("doll", "doll" + std::to_string(level), false, false));
  openDestinyScreen({1, 1, 1, 0});
  ASSERT_EQ(screensHolding(dollAtlas(37)), 2);

  // The answers come 1.2 s after the pick (73 frames), plus the frame that opens them.
  EXPECT_EQ(pick(c.button), 75);
  EXPECT_EQ(PlayLayerProbe::destinyChoice(play()), c.button);

  audioCalls();
  pressNode(P::TAG_DESTINY_YES, 4);
  stepFrames(1);
  releaseNode(P::TAG_DESTINY_YES, 4);
  ASSERT_EQ(state(), P::STATE_DESTINY_EVOLUTION);
  // Level 37's atlas went back once, here; the transformation's base is up.
  EXPECT_FALSE(layerHolds(dollAtlas(37)));
  EXPECT_EQ(screensHolding(dollAtlas(37)), 1);
  EXPECT_TRUE(layerHolds(kBaseAtlas));
  EXPECT_EQ(child(P::TAG_BLINK), nullptr);
  engine::Sprite* base = play()->getBodySprite();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->getSpriteFrame(), frame("doll37_evo_base.png"));
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 128);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

  // The growth music 3 s after yes (181 frames in single precision), the route stored 9.3 s
  // after it (558 frames), not before.
  EXPECT_EQ(stepUntil([this] { return audio()->isBackgroundMusicPlaying(); }, 400), 181);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_shinka.mp3");
  EXPECT_FALSE(audio()->backgroundMusicLoops());
  EXPECT_EQ(stepUntil([this] { return record().destiny != -1; }, 600), 558 - 181);
  EXPECT_EQ(record().destiny, c.button);
  EXPECT_EQ(state(), P::STATE_GROWTH);
  for (int tag = P::TAG_DESTINY_TITLE; tag <= P::TAG_DESTINY_NO; ++tag) EXPECT_EQ(child(tag), nullptr) << tag;
  EXPECT_EQ(child(P::TAG_DESTINY_BLACK), nullptr);
  EXPECT_FALSE(layerHolds(kDestinyAtlas));
  EXPECT_TRUE(layerHolds("Image/doll/doll_37_evo_" + std::to_string(c.button) + "@2x"));
  EXPECT_TRUE(layerHolds(dollAtlas(c.level)));

  stepFrames(1);  // the transformation plays on the base sprite
  EXPECT_EQ(base->getSpriteFrame(), frame("doll_grow_" + std::to_string(c.button) + "_37_0.png"));
  ASSERT_GT(stepUntilState(P::STATE_PAUSE_START), 0);
  EXPECT_EQ(PlayLayerProbe::level(play()), c.level);
  EXPECT_EQ(PlayLayerProbe::needExp(play()), c.needExp);
  EXPECT_EQ(child(P::TAG_BLINK) != nullptr, c.blink);
  EXPECT_EQ(base->getSpriteFrame(), frame("game_doll_" + std::to_string(c.level) + ".png"));

  ASSERT_GT(stepUntilState(P::STATE_DIARY_OPEN), 0);
  const DialyData::_dialyInfo letter =
      DialyData::getInstance()->GetDialyInfo(GAME_SCENE_MODE_NORMAL, static_cast<unsigned int>(c.level));
  EXPECT_EQ(static_cast<engine::Label*>(child(P::TAG_DIARY_LINE))->getString(), letter.lines[0]);
  EXPECT_EQ(writes(), 0);
  closeDiary();
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(savedRecord().destiny, c.button);
  EXPECT_EQ(savedRecord().levelReached[static_cast<size_t>(c.level)], 1);
  // Nothing was given back at the close: the other screen's references stand.
  for (int level : {37, 43, 49, 55}) EXPECT_EQ(screensHolding(dollAtlas(level)), 1) << level;
  EXPECT_TRUE(layerHolds(dollAtlas(c.level)));
}

INSTANTIATE_TEST_SUITE_P(Buttons, DestinyChoiceTest,
                         ::testing::Values(ChoiceCase{0, 38, 31700, false}, ChoiceCase{1, 44, 31700, true},
                                           ChoiceCase{2, 50, 31700, true}, ChoiceCase{3, 56, 41700, false}));

TEST_F(DestinyTest, YesSendsTheScreenAwayAndBringsTheBaseIn) {
  openDestinyScreen({1, 1, 0, 0});
  pick(1);
  pressNode(P::TAG_DESTINY_YES, 4);
  stepFrames(1);
  releaseNode(P::TAG_DESTINY_YES, 4);
  ASSERT_EQ(state(), P::STATE_DESTINY_EVOLUTION);
  engine::Node* picked = child(P::TAG_DESTINY_BUTTON + 1);
  engine::Node* base = play()->getBodySprite();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->getOpacity(), 0);

  // No and the picked row's badge go in 0.3 s; yes and the prompt wait 1.8 s, then go in 0.3 s.
  stepFrames(18);
  EXPECT_EQ(child(P::TAG_DESTINY_NO)->getOpacity(), 0);
  EXPECT_EQ(child(P::TAG_DESTINY_BADGE + 1)->getOpacity(), 0);
  EXPECT_EQ(child(P::TAG_DESTINY_YES)->getOpacity(), 255);
  stepFrames(90);  // 1.8 s
  EXPECT_EQ(child(P::TAG_DESTINY_YES)->getOpacity(), 255);
  EXPECT_EQ(child(P::TAG_DESTINY_PROMPT)->getOpacity(), 255);
  stepFrames(18);
  EXPECT_EQ(child(P::TAG_DESTINY_YES)->getOpacity(), 0);
  EXPECT_EQ(child(P::TAG_DESTINY_PROMPT)->getOpacity(), 0);

  // The picked button swells to 40 and fades out from 4.1 s to 4.6 s; the base is hidden until
  // 4.5 s and in at 4.6 s.
  stepFrames(120);  // 4.1 s
  EXPECT_NEAR(picked->getScale(), 1.0f, 0.01f);
  EXPECT_EQ(picked->getOpacity(), 255);
  stepFrames(24);  // 4.5 s
  EXPECT_GT(picked->getScale(), 1.0f);
  EXPECT_EQ(base->getOpacity(), 0);
  stepFrames(6);  // 4.6 s
  EXPECT_FLOAT_EQ(picked->getScale(), 40.0f);
  EXPECT_EQ(picked->getOpacity(), 0);
  EXPECT_EQ(base->getOpacity(), 255);
}

TEST_F(DestinyTest, NoPutsThePickBackAndTakesANewOne) {
  openDestinyScreen({1, 1, 0, 0});
  stepFrames(10);
  // A touch beside the buttons does nothing.
  tap(300, 600);
  tapTag(P::TAG_DESTINY_TITLE);
  EXPECT_EQ(state(), P::STATE_DESTINY_CHOICE);
  pressNode(P::TAG_DESTINY_BUTTON + 1, 3);
  stepFrames(1);
  releaseNode(P::TAG_DESTINY_BUTTON + 1, 3);
  ASSERT_EQ(state(), P::STATE_DESTINY_PICK_WAIT);
  // The answers do nothing while they are still coming.
  tapTag(P::TAG_DESTINY_YES);
  tapTag(P::TAG_DESTINY_NO);
  EXPECT_EQ(state(), P::STATE_DESTINY_PICK_WAIT);
  ASSERT_GT(stepUntilState(P::STATE_DESTINY_CONFIRM), 0);
  engine::Node* picked = child(P::TAG_DESTINY_BUTTON + 1);
  engine::Node* badge = child(P::TAG_DESTINY_BADGE + 1);
  EXPECT_EQ(picked->getPosition(), worldFromTop(160, 180));
  EXPECT_EQ(badge->getPosition(), worldFromTop(40, 180));
  EXPECT_EQ(child(P::TAG_DESTINY_BUTTON)->getOpacity(), 0);
  EXPECT_EQ(child(P::TAG_DESTINY_TITLE)->getOpacity(), 0);
  EXPECT_EQ(child(P::TAG_DESTINY_NO)->getOpacity(), 255);

  pressNode(P::TAG_DESTINY_NO, 5);
  stepFrames(1);
  releaseNode(P::TAG_DESTINY_NO, 5);
  ASSERT_EQ(state(), P::STATE_DESTINY_UNDO_WAIT);
  stepFrames(12);  // 0.2 s: the pick and its badge are back on their row
  EXPECT_EQ(picked->getPosition(), worldFromTop(160, 240));
  EXPECT_EQ(badge->getPosition(), worldFromTop(40, 240));
  EXPECT_EQ(picked->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(child(P::TAG_DESTINY_BUTTON)->getOpacity(), 0);  // the others only start now
  EXPECT_EQ(child(P::TAG_DESTINY_BADGE)->getOpacity(), 0);
  stepFrames(12);
  EXPECT_EQ(child(P::TAG_DESTINY_BUTTON)->getOpacity(), 255);
  EXPECT_EQ(child(P::TAG_DESTINY_BADGE)->getOpacity(), 255);
  EXPECT_EQ(child(P::TAG_DESTINY_BUTTON + 2)->getOpacity(), 255);
  EXPECT_EQ(child(P::TAG_DESTINY_TITLE)->getOpacity(), 255);
  EXPECT_EQ(child(P::TAG_DESTINY_NO)->getOpacity(), 0);

  // A new pick is taken once 0.5 s have passed (30 frames) and the reset's frame has run.
  EXPECT_EQ(stepUntilState(P::STATE_DESTINY_CHOICE) + 24, 31);
  EXPECT_EQ(PlayLayerProbe::destinyChoice(play()), -1);
  pick(2);
  EXPECT_EQ(PlayLayerProbe::destinyChoice(play()), 2);
  EXPECT_EQ(record().destiny, -1);
}

}  // namespace
}  // namespace kztest
