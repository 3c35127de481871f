// Frame-exact timing of both ending screens at 1/60 s. Every wait is a single-precision sum
// of the frame time that must pass its threshold, so it takes a frame more than the round
// figure: 1.0 s 61 frames, 2.5 s 151, 3.3 s 199, 4.5 s 270, 6.5 s 390, 30 s 1801.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/ending/EndingTest.h"

namespace kztest {
namespace {

class TimingTest : public EndingTest {
 protected:
  // The frame (counted from the screen's first) on which each of the first `count` children
  // with tags 0.. becomes visible, stepping until all have.
  std::vector<int> slideFrames(int count, int first, int maxFrames) {
    std::vector<int> frames(static_cast<size_t>(count), -1);
    for (int i = 0; i < maxFrames; ++i) {
      stepFrames(1);
      for (int n = 0; n < count; ++n) {
        if (frames[static_cast<size_t>(n)] < 0 && child(n) && child(n)->isVisible()) {
          frames[static_cast<size_t>(n)] = static_cast<int>(frame()) - first;
        }
      }
      if (frames.back() >= 0) break;
    }
    return frames;
  }
  // Steps until the node is no longer fully transparent; the frame it happened on.
  int stepUntilShown(int tag, int maxFrames) {
    stepUntil([this, tag] { return child(tag) && child(tag)->getOpacity() > 0; }, maxFrames);
    return static_cast<int>(frame());
  }
  static bool atlasLoaded(const std::string& plist) {
    return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(plist);
  }
  static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
};

TEST_F(TimingTest, NormalSlidesComeEveryTwoAndAHalfSecondsAfterTheFirstSecond) {
  prepareNormal(0, {0, 0, 0, 0}, 100, 100);
  storeRecords();
  enterNormal();
  // State 1 passes 1.0 s in frame 61; state 2 runs in frame 62 and hands over to the slides.
  ASSERT_EQ(stepToState(ENDING_ROLL_SLIDES), 62);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_title.mp3");
  EXPECT_FALSE(audio()->backgroundMusicLoops());

  // Slide 0 at 0.5 s after state 2 (the timer starts at 2.0), then one every 151 frames.
  const std::vector<int> frames = slideFrames(EndingScene::kSlideCount, 62, 2000);
  for (int n = 0; n < EndingScene::kSlideCount; ++n) EXPECT_EQ(frames[static_cast<size_t>(n)], 30 + 151 * n) << n;

  // The closing message waits 3.0 s from slide 11, the title 6.0 s; the first step of each
  // fade is at opacity 0, so they show a frame after their waits.
  EXPECT_EQ(stepUntilShown(EndingScene::TAG_MESSAGE, 400), 1753 + 181);
  EXPECT_EQ(stepUntilShown(EndingScene::TAG_TITLE, 400), 1753 + 361);
  // The title's fade ends with frame 1753 + 390; the next frame sees it gone.
  EXPECT_EQ(stepToState(ENDING_ROLL_WAIT), 2145 - 2114);
  EXPECT_EQ(frame(), 2145u);
  // 30 s of waiting: the give-up screen's fade-out starts in frame 2145 + 1800.
  EXPECT_EQ(stepToState(ENDING_ROLL_REMOVE), 1801);
}

TEST_F(TimingTest, DelusionSlidesComeEveryThreePointThreeSecondsAfterTheBuild) {
  prepareMouso(8, 33, 1, 0);
  storeRecords();
  enterMouso();
  ASSERT_EQ(stepToState(ENDING_ROLL_SLIDES), 62);  // state 2, the build, in frame 62
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_title.mp3");
  EXPECT_FALSE(audio()->backgroundMusicLoops());
  const std::vector<int> frames = slideFrames(EndingSceneMouso::kSlideCount, 62, 2000);
  for (int n = 0; n < EndingSceneMouso::kSlideCount; ++n) EXPECT_EQ(frames[static_cast<size_t>(n)], 78 + 199 * n) << n;
  EXPECT_EQ(stepUntilShown(EndingSceneMouso::TAG_MESSAGE, 400), 1732 + 181);
  EXPECT_EQ(stepUntilShown(EndingSceneMouso::TAG_TITLE, 400), 1732 + 361);
}

class GiveUpTimingTest : public TimingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GiveUpTimingTest, TheButtonComesFourAndAHalfSecondsAfterItsBuildOrNineWithTheNotice) {
  const bool notice = GetParam();
  prepareNormal(2, notice ? std::vector<int32_t>{1, 1, 0, 0} : std::vector<int32_t>{1, 0, 0, 0}, 100, 100);
  storeRecords();
  enterNormal();
  ASSERT_GE(stepToState(ENDING_ROLL_WAIT), 0);
  tap(160.0f, 300.0f);
  ASSERT_GE(stepToState(ENDING_GIVEUP_WAIT), 0);  // built in this frame
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_opening.mp3");
  EXPECT_TRUE(audio()->backgroundMusicLoops());
  const uint64_t built = frame();
  ASSERT_GE(stepToState(ENDING_BUTTON_WAIT), 0);
  // 270 frames; with the notice, its own 270 after the first wait (its fade starts on the frame
  // after the first wait, whose time its wait counts).
  EXPECT_EQ(frame() - built, notice ? 540u : 270u);
  EXPECT_EQ(child(EndingScene::TAG_NOTICE) != nullptr, notice);
  ASSERT_GE(stepToState(ENDING_GIVEUP_TOUCH), 0);
  EXPECT_EQ(frame() - built, notice ? 570u : 300u);  // the tint cycle after the 0.5 s fade
}

INSTANTIATE_TEST_SUITE_P(Notice, GiveUpTimingTest, ::testing::Bool());

TEST_F(TimingTest, TheEndLetterButtonComesSixAndAHalfSecondsAfterTheLetter) {
  prepareNormal(3, {1, 1, 1, 0}, 250, 250);
  storeRecords();
  enterNormal();
  ASSERT_GE(stepToState(ENDING_ROLL_WAIT), 0);
  tap(160.0f, 300.0f);
  ASSERT_GE(stepToState(ENDING_LETTER_WAIT), 0);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_shinka.mp3");
  EXPECT_TRUE(audio()->backgroundMusicLoops());
  const uint64_t built = frame();
  ASSERT_GE(stepToState(ENDING_LETTER_TOUCH), 0);
  EXPECT_EQ(frame() - built, 390u);
  EXPECT_EQ(child(EndingScene::TAG_LETTER_BUTTON)->getNumberOfRunningActions(), 1u);  // its fade-in
}

TEST_F(TimingTest, TheAtlasesAreSwappedWhenTheStaffRollGoes) {
  prepareNormal(0, {0, 0, 0, 0}, 100, 100);
  storeRecords();
  enterNormal();
  const std::vector<std::string> roll{"Image/staffroll/staffroll1@2x.plist", "Image/thumbnail/thumbnail1@2x.plist",
                                      "Image/thumbnail/thumbnail2@2x.plist",
                                      "Image/localize/lo_staffroll/en/lo_staffroll@2x.plist"};
  for (const std::string& plist : roll) EXPECT_TRUE(atlasLoaded(plist)) << plist;
  ASSERT_GE(stepToState(ENDING_ROLL_WAIT), 0);
  tap(160.0f, 300.0f);
  ASSERT_GE(stepToState(ENDING_ROLL_REMOVE), 0);
  EXPECT_FALSE(atlasLoaded("Image/giveup/giveup@2x.plist"));
  // State 7 removes the staff roll after 1.8 s and loads the give-up atlases in its place.
  ASSERT_EQ(stepToState(ENDING_GIVEUP_BUILD), 108);
  for (const std::string& plist : roll) EXPECT_FALSE(atlasLoaded(plist)) << plist;
  EXPECT_TRUE(atlasLoaded("Image/giveup/giveup@2x.plist"));
  EXPECT_TRUE(atlasLoaded("Image/localize/lo_giveup/en/lo_giveup@2x.plist"));
  EXPECT_TRUE(atlasLoaded("Image/localize/lo_common/en/lo_common1@2x.plist"));
  for (int tag : std::vector<int>{EndingScene::TAG_TITLE, EndingScene::TAG_LOGO, EndingScene::TAG_CREDIT,
                                  EndingScene::TAG_MESSAGE,
                  0, 11}) {
    EXPECT_EQ(child(tag), nullptr) << tag;
  }
  EXPECT_TRUE(audio()->isEffectLoaded("Sound/giveup.mp3"));
  EXPECT_TRUE(audio()->isEffectLoaded("Sound/hold_end_flag.mp3"));
}

TEST_F(TimingTest, TheDelusionEndLetterSwapsItsAtlasesInStateSeventeen) {
  prepareMouso(9, 36, 1, 0);
  storeRecords();
  enterMouso();
  ASSERT_GE(stepToState(ENDING_ROLL_WAIT), 0);
  EXPECT_TRUE(atlasLoaded("Image/thumbnail_delusion/thumbnail_delusion1@2x.plist"));
  tap(160.0f, 300.0f);
  ASSERT_GE(stepToState(ENDING_LETTER_SWAP), 0);
  EXPECT_FALSE(atlasLoaded("Image/endletter/endletter@2x.plist"));
  // The fade-out frame counts: 1.1 s is 67 frames, the last of them in state 17.
  ASSERT_EQ(stepToState(ENDING_LETTER_BUILD), 66);
  EXPECT_FALSE(atlasLoaded("Image/thumbnail_delusion/thumbnail_delusion1@2x.plist"));
  EXPECT_FALSE(atlasLoaded("Image/staffroll/staffroll1@2x.plist"));
  EXPECT_TRUE(atlasLoaded("Image/endletter/endletter@2x.plist"));
  EXPECT_TRUE(atlasLoaded("Image/localize/lo_endletter/en/lo_endletter@2x.plist"));
  EXPECT_TRUE(atlasLoaded("Image/common/common1@2x.plist"));
  EXPECT_EQ(child(EndingSceneMouso::TAG_SLIDE + 8), nullptr);
}

class RewardTimingTest : public TimingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardTimingTest, TheButtonIgnoresTouchesInItsFirstSecond) {
  const bool delusion = GetParam();
  prepareNormal(0, {0, 0, 0, 0}, 100, 100);
  prepareMouso(3, 13, 1, 1);  // a death: straight to the give-up screen
  storeRecords();
  if (delusion) {
    enterMouso();
  } else {
    enterNormal();
    ASSERT_GE(stepToState(ENDING_ROLL_WAIT), 0);
    tap(160.0f, 300.0f);
  }
  ASSERT_GE(stepToState(ENDING_GIVEUP_TOUCH), 0);
  tapNode(child(delusion ? int{EndingSceneMouso::TAG_GIVEUP_BUTTON} : int{EndingScene::TAG_GIVEUP_BUTTON}));
  ASSERT_EQ(state(), ENDING_REWARD_TOUCH);
  const engine::Node* button = child(delusion ? int{EndingSceneMouso::TAG_EXP_BUTTON} : int{EndingScene::TAG_EXP_BUTTON});
  // The tap's two frames and 58 more sum 60 frames' time, which does not pass 1.0 s: a touch
  // then is ignored. The 61st frame's time passes it, and the next touch answers.
  stepFrames(58);
  const engine::Vec2 at = worldCentre(button);
  engine::Director* director = engine::Director::getInstance();
  director->queueTouch(engine::TouchPhase::Began, 1, at);
  director->queueTouch(engine::TouchPhase::Ended, 1, at);
  stepFrames(1);
  EXPECT_EQ(state(), ENDING_REWARD_TOUCH);
  director->queueTouch(engine::TouchPhase::Began, 2, at);
  stepFrames(1);
  EXPECT_NE(state(), ENDING_REWARD_TOUCH);
}

INSTANTIATE_TEST_SUITE_P(Modes, RewardTimingTest, ::testing::Bool());

TEST_F(TimingTest, OnlyATouchThatBeginsDuringTheFinalWaitEndsIt) {
  prepareNormal(0, {0, 0, 0, 0}, 100, 100);
  storeRecords();
  enterNormal();
  ASSERT_GE(stepToState(ENDING_ROLL_SLIDES), 0);
  press(160.0f, 300.0f, 1);  // held from the slides on
  ASSERT_GE(stepToState(ENDING_ROLL_WAIT), 0);
  stepFrames(120);
  EXPECT_EQ(state(), ENDING_ROLL_WAIT);

  // A touch that begins and ends before the next frame leaves the flag clear again.
  press(100.0f, 100.0f, 2);
  release(100.0f, 100.0f, 2);
  stepFrames(1);
  EXPECT_EQ(state(), ENDING_ROLL_WAIT);

  press(100.0f, 100.0f, 3);
  stepFrames(1);
  EXPECT_EQ(state(), ENDING_ROLL_FADE);
}

}  // namespace
}  // namespace kztest
