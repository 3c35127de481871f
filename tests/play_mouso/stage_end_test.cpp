// The stage end: the decision on the curse score, the stage and the true-end question; the level
// change and the first doll; the diary; the death route with the will.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "data/DialyDataMouso.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "helpers/TLHelperLoader.h"
#include "tests/play_mouso/StageFlowTest.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;

engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }

// A level is branch + 4 * stage, so 2 is stage 0, 30 is stage 7, 33 is stage 8 and 36 the special
// form of stage 9; -1 means no doll yet.
struct DecisionCase {
  const char* name;
  int level, curse, finalQuestion;
  int next;    // the state the stage end leads to
  // 0 means that the decision's own frame already set the next state.
  int frames;  // frames after the stage end's own frame
};
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class DecisionTest : public StageFlowTest, public ::testing::WithParamInterface<DecisionCase> {};

// The curse tolerance is 8 (survivalRate 100). The death waits from 1 until past 1.6, its first
// step in the decision's own frame (37 steps); the special growth from -3, from the next frame
// (277 steps): single-precision sums at 1/60 s.
TEST_P(DecisionTest, TheStageEndLeadsOnByCurseStageAndTrueEndQuestion) {
  const DecisionCase& c = GetParam();
  // The record is filled before the screen opens because a run without a doll passes through the
  // stage end during the start itself, with these values.
  mouso().curseScore = c.curse;
  mouso().finalQuestion = c.finalQuestion;
  openAt(c.level, 0);  // without a doll the start has already led here, and on
  setState(P::STATE_STAGE_END);
  stepFrames(1);
  EXPECT_EQ(stepUntilState(c.next, 400), c.frames);
}

// Curse 8 against tolerance 8 kills and 7 does not, so reaching the tolerance is enough. Without a
// doll even 50 is ignored. The special form's death takes 37 frames, one more than the curse
// death, so the two counts are not interchangeable.
INSTANTIATE_TEST_SUITE_P(
    Situations, DecisionTest,
    ::testing::Values(DecisionCase{"CurseAtTheToleranceKills", 2, 8, 0, P::STATE_DEATH, 36},
                      DecisionCase{"CurseBelowGoesToTheNextChoice", 2, 7, 0, P::STATE_DESTINY, 0},
                      DecisionCase{"StageSevenGoesToTheLastChoice", 30, 0, 0, P::STATE_DESTINY, 0},
                      DecisionCase{"StageEightEndsTheRun", 33, 0, 0, P::STATE_ENDING_DARKEN, 0},
                      DecisionCase{"TheFirstTrueEndQuestionGrowsTheSpecialForm", 33, 0, 1, P::STATE_LEVEL_CHANGE, 277},
                      DecisionCase{"TheSpecialFormWithoutTheSecondDies", 36, 0, 1, P::STATE_DEATH, 37},
                      DecisionCase{"TheSpecialFormAfterTheSecondEndsTheRun", 36, 0, 2, P::STATE_ENDING_DARKEN, 0},
                      DecisionCase{"NoDollYetGoesToTheFirstChoice", -1, 50, 0, P::STATE_DESTINY, 0}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return std::string(info.param.name); });

TEST_F(StageFlowTest, ADeathFadesToBlackAndTheSpecialGrowthFlashesWhite) {
  mouso().curseScore = 8;
  openAt(2, 0);
  setState(P::STATE_STAGE_END);
  stepFrames(1);
  engine::Node* black = child(P::TAG_FLASH);
  EXPECT_TRUE(black->isVisible());
  EXPECT_EQ(black->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  // The black is opaque after 30 more frames, before the state turns to death at 36.
  stepFrames(30);
  EXPECT_EQ(black->getOpacity(), 255);

  // Back to 0, since 8 would still reach the tolerance and count as a death.
  mouso().curseScore = 0;
  mouso().finalQuestion = 1;
  // The level stays 2 here: the stage in the record, together with the true-end question, is what
  // selects the special growth.
  mouso().stage = 8;
  PlayLayerMousoProbe::setState(play(), P::STATE_STAGE_END);
  audioCalls();
  stepFrames(1);
  engine::Node* white = child(P::TAG_WHITE);
  EXPECT_TRUE(white->isVisible());
  EXPECT_EQ(white->getColor(), engine::Color3B(255, 255, 255));
  // The doll is lifted to 107 for the growth; closing the diary later puts it back to its usual
  // order, which equals its tag.
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 107);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_shinka.mp3");
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  // The same track plays once for a growth but loops in the death scene.
  EXPECT_FALSE(audio()->backgroundMusicLoops());
}

class LevelChangeTest : public StageFlowTest {
 protected:
  // Tells whether the layer's texture holder currently keeps the doll atlas of the given stage;
  // the tests use it to follow when an atlas is taken and given back.
  bool holds(int stage) const {
    return PlayLayerMousoProbe::textures(play()).IsHeld("Image/doll_delusion/doll_delusion" + std::to_string(stage) +
                                                         "@2x");
  }
};

TEST_F(LevelChangeTest, TheNextLevelIsTheChosenBranchOfTheNextStage) {
  // Level 29 is stage 7, so the change reads the branch chosen for stage 8: 2 + 4 * 8 = 34.
  mouso().destinyBranches[8] = 2;
  openAt(29, 3000);
  setState(P::STATE_LEVEL_CHANGE);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_LEVEL_GROWING);
  EXPECT_EQ(mouso().level, 34);
  EXPECT_EQ(mouso().stage, 8);
  EXPECT_EQ(mouso().growth, 0);
  EXPECT_EQ(mouso().levelReached[34], 1);
  // -1 asks for a new rare-destiny roll at the next idle entry, so the new level gets its own.
  EXPECT_EQ(mouso().rareDestinyRoll, -1);
  EXPECT_EQ(PlayLayerMousoProbe::level(play()), 34);
  EXPECT_EQ(PlayLayerMousoProbe::needGrowth(play()), 3500);
  // 3500 with eight questions has a step of 388, and the first question comes at 388 + 194 = 582.
  EXPECT_EQ(PlayLayerMousoProbe::nextQuestionGrowth(play()), 582);
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, 34);
  // Both atlases must be held for now: the growth still shows frames of stage 7 while the form
  // that follows comes from stage 8.
  EXPECT_TRUE(holds(7));
  EXPECT_TRUE(holds(8));

  // The old stage's four growth frames play first (0.4 s, ending in the actions of the 25th frame
  // after the change); the new form shows in the next frame's step.
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("doll_delusion_grow_7_0.png"));
  EXPECT_EQ(stepUntilState(P::STATE_PAUSE_START, 60), 25);
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("doll_delusion_34.png"));
  // The curse words already carry the new level's frames, yet stay hidden and transparent until
  // something shows them.
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* word = play()->getCurseWordSprite(i);
    EXPECT_EQ(word->getSpriteFrame(), frame("doll_word_curse_34_" + std::to_string(i) + ".png")) << i;
    EXPECT_FALSE(word->isVisible());
    EXPECT_EQ(word->getOpacity(), 0);
  }
  // The next growth is the new stage's: three frames in stage 8.
  ASSERT_NE(PlayLayerMousoProbe::growAnimation(play()), nullptr);
  // Three frames at 0.1 s each, against 0.4 s for the four frames of stage 7.
  EXPECT_FLOAT_EQ(dynamic_cast<engine::Animate*>(PlayLayerMousoProbe::growAnimation(play()))->getDuration(), 0.3f);

  // The stage left gives its atlas back once, when the diary closes.
  ASSERT_GT(stepUntilState(P::STATE_DIARY_OPEN), 0);
  EXPECT_TRUE(holds(7));
  // The first tap completes the letter's reveal and the second closes it, which is when the old
  // atlas is released.
  tapTag(P::TAG_BACK);
  tapTag(P::TAG_BACK);
  EXPECT_EQ(state(), P::STATE_IDLE);
  EXPECT_FALSE(holds(7));
  EXPECT_TRUE(holds(8));
  // -1 marks that no left stage is waiting for its atlas to be released, so the release can't be
  // repeated.
  EXPECT_EQ(PlayLayerMousoProbe::oldLevel(play()), -1);
}

class SpecialGrowthTest : public LevelChangeTest, public ::testing::WithParamInterface<int> {};

// Levels 32 to 35 are the four branches of stage 8. Unlike a normal change, the branch has no
// effect on the result: all of them lead to 36 = 4 * 9.
TEST_P(SpecialGrowthTest, TheSpecialGrowthFromAnyStageEightBranchGivesTheSpecialForm) {
  openAt(32 + GetParam(), 3500);
  setState(P::STATE_LEVEL_CHANGE);
  stepFrames(1);
  EXPECT_EQ(mouso().level, 36);
  EXPECT_EQ(mouso().stage, 9);
  EXPECT_EQ(PlayLayerMousoProbe::needGrowth(play()), 5000);
  EXPECT_EQ(mouso().levelReached[36], 1);
  ASSERT_GT(stepUntilState(P::STATE_PAUSE_START, 60), 0);
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("doll_delusion_36.png"));
  EXPECT_EQ(PlayLayerMousoProbe::growAnimation(play()), nullptr);  // the special form does not grow
  EXPECT_TRUE(holds(9));
}

INSTANTIATE_TEST_SUITE_P(Branches, SpecialGrowthTest, ::testing::Values(0, 1, 2, 3));

class DiaryTest : public StageFlowTest {
 protected:
  // The twelve line labels have consecutive tags. The cast gives null if the node is missing or no
  // label.
  engine::Label* line(int i) const { return dynamic_cast<engine::Label*>(child(P::TAG_DIARY_LINE + i)); }
  // True when the paper, the close button and all twelve lines, those without text included, are
  // fully opaque.
  bool allShown() const {
    bool full = child(P::TAG_LETTER)->getOpacity() == 255 && child(P::TAG_BACK)->getOpacity() == 255;
    for (int i = 0; i < 12; ++i) full = full && line(i)->getOpacity() == 255;
    return full;
  }
  // Counts the frames until the reveal ends by itself. It watches the same flag that the first tap
  // on the close button sets, so a finished reveal and a skipped one look alike to the layer.
  int revealFrames() {
    return stepUntil([this] { return PlayLayerMousoProbe::diarySkipped(play()); }, 1000);
  }
};

// Level 3's letter has nine lines with text (d = 10): the reveal ends 9.4 s after it is built.
TEST_F(DiaryTest, TheRevealEndsWhenTheLastLineWithTextHasFadedIn) {
  openAt(3, 0);
  setState(P::STATE_DIARY_BUILD);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_DIARY_OPEN);
  const DialyDataMouso::_dialyInfo letter = DialyDataMouso::getInstance()->GetDialyInfo(GAME_SCENE_MOUSO_MODE_NORMAL, 3);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(line(i)->getString(), letter.lines[static_cast<size_t>(i)]) << i;
    // Lines run downward 24 apart, from 115 below the top for the first to 115 + 24 * 11 = 379 for
    // the last.
    EXPECT_EQ(line(i)->getPosition(), worldFromTop(160, 115 + 24 * i)) << i;
  }
  // 9.4 s * 60 frames = 564.
  EXPECT_EQ(revealFrames(), 564);
}

TEST_F(DiaryTest, TheWillOfAllTwelveLinesEndsItsRevealAt12_4Seconds) {
  openAt(34, 0);
  setState(P::STATE_WILL_BUILD);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_WILL_OPEN);
  // Wills come from a table of their own, looked up by level like the letters.
  const DialyDataMouso::_dialyInfo will = DialyDataMouso::getInstance()->GetDeadDialyInfo(GAME_SCENE_MOUSO_MODE_NORMAL, 34);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(line(i)->getString(), will.lines[static_cast<size_t>(i)]) << i;
  // Three more lines with text than level 3's letter add three seconds: 12.4 * 60 = 744.
  EXPECT_EQ(revealFrames(), 744);
}

TEST_F(DiaryTest, TheCloseButtonFirstShowsTheWholeLetterThenClosesIt) {
  openAt(3, 0);
  // Set after opening, because entering the screen changes the neglect too and would blur the sum
  // checked below.
  mouso().neglect = 100;
  setState(P::STATE_DIARY_BUILD);
  // Two seconds in, the 9.4 s reveal is still running, so the next tap on the button has something
  // to skip.
  stepFrames(120);
  takeWrites();
  tap(20, 20);  // elsewhere: nothing
  EXPECT_FALSE(PlayLayerMousoProbe::diarySkipped(play()));
  tapTag(P::TAG_BACK);
  EXPECT_TRUE(PlayLayerMousoProbe::diarySkipped(play()));
  EXPECT_TRUE(allShown());
  EXPECT_EQ(state(), P::STATE_DIARY_OPEN);
  // A second later the letter is still fully shown, so no leftover fade has pulled an opacity down
  // again.
  stepFrames(60);
  EXPECT_TRUE(allShown());
  EXPECT_TRUE(takeWrites().empty());

  tapTag(P::TAG_BACK);
  EXPECT_EQ(state(), P::STATE_IDLE);
  // Closing adds 2900 to the neglect, and does so before saving, since the file holds 3000 as
  // well.
  EXPECT_EQ(mouso().neglect, 100 + 2900);
  EXPECT_EQ(takeWrites(), (std::vector<std::string>{"PlayLayer_0", "PlayLayerMouso_0"}));
  EXPECT_EQ(savedMouso().neglect, 3000);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm.mp3");
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio()->backgroundMusicLoops());
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(line(i)->isVisible()) << i;
  EXPECT_FALSE(child(P::TAG_LETTER)->isVisible());
  EXPECT_FALSE(child(P::TAG_WHITE)->isVisible());
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), P::TAG_DOLL_GRID);
}

TEST_F(DiaryTest, TheCaptionShowsForThreeAndAHalfSecondsUnlessATouchCutsIt) {
  openAt(3, 0);
  setState(P::STATE_PAUSE_START);
  // 0.7 s pause (43 steps), then 3.5 s (211 steps): single-precision sums at 1/60 s.
  const auto seen = firstFrames(260);
  EXPECT_EQ(seen.at(P::STATE_CAPTION_START), 44);
  EXPECT_EQ(seen.at(P::STATE_CAPTION), 45);
  EXPECT_EQ(seen.at(P::STATE_DIARY_BUILD), 256);
  EXPECT_TRUE(child(P::TAG_WHITE)->isVisible());
  // The node tagged white is tinted black to serve as the backdrop of the letter.
  EXPECT_EQ(child(P::TAG_WHITE)->getColor(), engine::Color3B(0, 0, 0));

  setState(P::STATE_CAPTION_START);
  stepFrames(1);
  EXPECT_TRUE(child(P::TAG_CAPTION)->isVisible());
  // Only 32 of the caption's 211 frames have passed, so the jump to the open diary must come from
  // the touch.
  stepFrames(31);
  tapTag(P::TAG_FOOTER);
  EXPECT_EQ(state(), P::STATE_DIARY_OPEN);
  EXPECT_FALSE(child(P::TAG_CAPTION)->isVisible());
}

TEST_F(StageFlowTest, TheDeathShowsTheWillAndEndsTheRun) {
  mouso().curseScore = 8;
  // A successful roll is put in first so that its reset to -1 by the death can be seen in the
  // saved record.
  mouso().rareDestinyRoll = 1;
  openAt(6, 1500);
  setState(P::STATE_STAGE_END);
  ASSERT_GT(stepUntilState(P::STATE_DEATH_DOLL, 60), 0);
  engine::Sprite* dead = sprite(P::TAG_DEAD_DOLL);
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(dead->getSpriteFrame(), frame("game_doll_29.png"));
  EXPECT_TRUE(PlayLayerMousoProbe::textures(play()).IsHeld("Image/doll/doll29@2x"));
  ASSERT_GT(stepUntilState(P::STATE_DEATH_STILL), 0);
  // The dead doll's atlas is held just as long as its sprite exists: both are gone once the still
  // state begins.
  EXPECT_EQ(child(P::TAG_DEAD_DOLL), nullptr);
  EXPECT_FALSE(PlayLayerMousoProbe::textures(play()).IsHeld("Image/doll/doll29@2x"));
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 96);
  ASSERT_GT(stepUntilState(P::STATE_DEATH_WORDS_WAIT), 0);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_shinka.mp3");
  EXPECT_TRUE(audio()->backgroundMusicLoops());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(play()->getCurseWordSprite(i)->isVisible()) << i;

  ASSERT_GT(stepUntilState(P::STATE_WILL_OPEN), 0);
  const DialyDataMouso::_dialyInfo will = DialyDataMouso::getInstance()->GetDeadDialyInfo(GAME_SCENE_MOUSO_MODE_NORMAL, 6);
  EXPECT_EQ(dynamic_cast<engine::Label*>(child(P::TAG_DIARY_LINE))->getString(), will.lines[0]);
  // Drops the earlier writes, so the check at the ending covers the closing of the will and the
  // wait after it: one save of both records.
  takeWrites();
  tapTag(P::TAG_BACK);
  tapTag(P::TAG_BACK);
  EXPECT_EQ(state(), P::STATE_WILL_CLOSE_WAIT);
  EXPECT_FALSE(child(P::TAG_LETTER)->isVisible());
  SceneChangeRecorder changes;
  changes.attach();
  ASSERT_GT(stepUntilState(P::STATE_ENDING_REACHED, 200), 0);
  EXPECT_EQ(takeWrites(), (std::vector<std::string>{"PlayLayer_0", "PlayLayerMouso_0"}));
  const DataPlayerMouso saved = savedMouso();
  // The will is recorded under the level that died, 6.
  EXPECT_EQ(saved.willFlags[6], 1);
  EXPECT_EQ(saved.dollDied, 1);
  EXPECT_EQ(saved.rareDestinyRoll, -1);
  stepFrames(1);
  // Reaching the ending must start one scene change, not one per frame.
  ASSERT_EQ(changes.starts.size(), 1u);
  auto* fade = dynamic_cast<engine::TransitionFade*>(changes.starts[0].transition);
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
}

TEST_F(StageFlowTest, TheFirstDollComesAfterTheFirstChoiceFromBlackToWhite) {
  openAt(-1, 0);
  // Set after opening, so the record is at level 2 while the layer still has -1; the first-doll
  // state has to bring the layer up to the record.
  mouso().level = 2;  // as the first choice leaves it
  setState(P::STATE_FIRST_DOLL);
  stepFrames(1);
  EXPECT_EQ(PlayLayerMousoProbe::level(play()), 2);
  EXPECT_EQ(mouso().levelReached[2], 1);
  EXPECT_EQ(mouso().growth, 0);
  EXPECT_EQ(mouso().rareDestinyRoll, -1);
  EXPECT_EQ(PlayLayerMousoProbe::needGrowth(play()), 2000);
  // 2000 with five questions: 333 + 166 = 499.
  EXPECT_EQ(PlayLayerMousoProbe::nextQuestionGrowth(play()), 499);
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, 2);
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 107);
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("doll_delusion_2.png"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(child(P::TAG_CURSE_GRID + i)->getLocalZOrder(), P::TAG_CURSE_GRID + i);
  ASSERT_NE(PlayLayerMousoProbe::growAnimation(play()), nullptr);
  stepFrames(30);
  EXPECT_EQ(play()->getBodySprite()->getOpacity(), 255);
  EXPECT_EQ(play()->getBodySprite()->getColor(), engine::Color3B(255, 255, 255));
  // The 30 frames already stepped plus 79 make the 109 steps.
  EXPECT_EQ(stepUntilState(P::STATE_PAUSE_START, 200), 79);  // 1.8 s after it was built: 109 steps
}

}  // namespace
}  // namespace kztest
