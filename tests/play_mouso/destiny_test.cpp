// The rare destiny and the destiny choice: the reveal of a stage's fourth destiny, the choice of
// three or four with its marks and yes/no confirmation, and the branch it stores.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/DestinyDataMouso.h"
#include "engine/Label.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/play_mouso/StageFlowTest.h"

namespace kztest {
namespace {

// Steps the play screen from its destiny state into the choice and checks, frame by frame, the
// states it passes, the nodes it shows and the branch it stores. openChoiceAt writes the roll and
// the lock to the record before the screen opens and then sets the state; pick and confirm tap
// within the two choice states. A branch counts only after pick, then a yes in the confirmation.
// The record in memory and the saved files are checked apart, because a confirmed branch stays in
// memory until the diary that follows is closed.
class DestinyTest : public StageFlowTest {
 protected:
  // Level 5 (stage 1) with the roll and the lock of stage 2, the stage chosen next.
  void openChoiceAt(int roll, int unlocked) {
    // The roll is a single value for the next choice, while the lock has one entry per stage; the
    // stage after 1 is 2, hence entry 2.
    mouso().rareDestinyRoll = roll;
    mouso().rareDestinyUnlocked[2] = unlocked;
    openAt(5, 2100);
    setState(P::STATE_DESTINY);
  }
  // Counts the option buttons that exist, hidden or not. The four tags are consecutive, so three
  // options give 3 and a revealed fourth gives 4.
  int buttons() const {
    int count = 0;
    for (int i = 0; i < 4; ++i) count += child(P::TAG_CHOICE_BUTTON + i) != nullptr ? 1 : 0;
    return count;
  }
  // A missing or wrongly typed label reads as an empty text, so a comparison fails with a message
  // instead of crashing on null.
  std::string word(int i) const {
    auto* label = dynamic_cast<engine::Label*>(child(P::TAG_CHOICE_WORD + i));
    return label ? label->getString() : "";
  }
  void pick(int option) { tapIn(P::STATE_CHOICE, P::TAG_CHOICE_BUTTON + option); }
  void confirm(int tag) { tapIn(P::STATE_CHOICE_CONFIRM, tag); }
};

TEST_F(DestinyTest, ARollOnALockedStageRevealsItsFourthDestinyBeforeTheChoice) {
  openChoiceAt(1, 0);
  // Waits summed in single precision at 1/60 s: 0.6 s takes 36 steps, 2 s 121, 3.2 s 193, 0.3 s 18.
  const std::map<int, int> seen = firstFrames(376);
  // Each wait adds its steps to the frame it began in: 2 + 36 = 38, 39 + 121 = 160, 161 + 193 =
  // 354 and 355 + 18 = 373. The whole map is compared, so an extra state on the way fails too.
  const std::map<int, int> expected = {
      {P::STATE_REVEAL, 1},           {P::STATE_REVEAL_DARKEN, 2},   {P::STATE_REVEAL_GOOD, 38},
      {P::STATE_REVEAL_GOOD_WAIT, 39}, {P::STATE_REVEAL_NEW, 160},    {P::STATE_REVEAL_NEW_WAIT, 161},
      {P::STATE_REVEAL_END, 354},      {P::STATE_REVEAL_END_WAIT, 355}, {P::STATE_CHOICE_BUILD, 373},
      {P::STATE_CHOICE_RESET, 374},    {P::STATE_CHOICE, 375}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(mouso().rareDestinyUnlocked[2], 1);
  // Both pictures and the question atlas must be gone before the choice is up.
  EXPECT_EQ(child(P::TAG_REVEAL_GOOD), nullptr);
  EXPECT_EQ(child(P::TAG_REVEAL_NEW), nullptr);
  EXPECT_FALSE(PlayLayerMousoProbe::textures(play()).IsHeld("Image/question/question1@2x"));
  EXPECT_EQ(buttons(), 4);
  const DestinyDataMouso::_destinyInfo words = DestinyDataMouso::getInstance()->GetDestinyInfo(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(word(i), words.words[static_cast<size_t>(i)]) << i;

  // The unlock reaches the file with the new level's diary.
  EXPECT_TRUE(takeWrites().empty());
  pick(3);
  confirm(P::TAG_CHOICE_YES);
  ASSERT_GT(stepUntilState(P::STATE_DIARY_OPEN), 0);
  // A level is its branch plus four for each stage: branch 3 of stage 2 is 11.
  EXPECT_EQ(mouso().level, 3 + 4 * 2);
  // The level has already changed here, yet nothing is written until the diary closes.
  EXPECT_TRUE(takeWrites().empty());
  tapTag(P::TAG_BACK);
  pressNode(P::TAG_BACK, 1);
  stepFrames(1);
  EXPECT_EQ(takeWrites(), (std::vector<std::string>{"PlayLayer_0", "PlayLayerMouso_0"}));
  EXPECT_EQ(savedMouso().rareDestinyUnlocked[2], 1);
  EXPECT_EQ(savedMouso().destinyBranches[2], 3);
}

TEST_F(DestinyTest, TheRevealShowsItsPicturesOverTheDarkenedScreen) {
  openChoiceAt(1, 0);
  ASSERT_GT(stepUntilState(P::STATE_REVEAL_GOOD_WAIT), 0);
  // The grid is lifted to 139 for the reveal; during the choice and after it the tests below
  // expect 107 again.
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 139);
  EXPECT_TRUE(child(P::TAG_CHOICE_BG)->isVisible());
  EXPECT_EQ(child(P::TAG_CHOICE_BG)->getOpacity(), 255);
  EXPECT_EQ(sprite(P::TAG_REVEAL_GOOD)->getSpriteFrame(), frame("play_good.png"));
  EXPECT_EQ(child(P::TAG_REVEAL_GOOD)->getPosition(), worldFromTop(160, 420));
  // Drops the sounds recorded so far, so that the first call read below belongs to the new
  // picture.
  audioCalls();
  ASSERT_GT(stepUntilState(P::STATE_REVEAL_NEW_WAIT), 0);
  const std::vector<std::string> calls = audioCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().rfind("playEffect Sound/hold_end_flag.mp3 once", 0), 0u) << calls.front();
  EXPECT_EQ(sprite(P::TAG_REVEAL_NEW)->getSpriteFrame(), frame("destiny_select_new.png"));
  EXPECT_EQ(child(P::TAG_REVEAL_NEW)->getPosition(), worldFromTop(160, 250));
  // The wait and the fade take 0.6 s, 36 steps, so 40 frames reach past their end.
  stepFrames(40);
  EXPECT_EQ(child(P::TAG_REVEAL_NEW)->getOpacity(), 255);  // 0.2 s wait, 0.4 s fade
  EXPECT_EQ(play()->getBodySprite()->getOpacity(), 0);
}

TEST_F(DestinyTest, ARollForARevealedStageIsUsedUpAndTheFourthIsOfferedAnyway) {
  openChoiceAt(1, 1);
  const std::map<int, int> seen = firstFrames(40);
  // An unlocked stage skips the reveal states altogether, even with a roll of 1.
  EXPECT_EQ(seen.count(P::STATE_REVEAL), 0u);
  EXPECT_EQ(seen.at(P::STATE_NO_REVEAL), 1);
  EXPECT_EQ(seen.at(P::STATE_CHOICE_BUILD), 38);  // 0.6 s: 36 steps from the third frame
  EXPECT_EQ(seen.at(P::STATE_CHOICE), 40);
  // A used roll becomes -1, which differs from both a failed 0 and a successful 1.
  EXPECT_EQ(mouso().rareDestinyRoll, -1);
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 107);
  EXPECT_EQ(buttons(), 4);
}

TEST_F(DestinyTest, AFailedRollOffersThreeAndTheMarksFollowTheFormsReached) {
  // Entries are indexed by level, four to a stage: 4 * 2 + 0 = 8 and 4 * 2 + 3 = 11.
  mouso().levelReached[8] = 1;   // stage 2, branch 0
  mouso().levelReached[11] = 1;  // branch 3, not offered: its mark shows anyway
  openChoiceAt(0, 0);
  ASSERT_GT(stepUntilState(P::STATE_CHOICE), 0);
  EXPECT_EQ(buttons(), 3);
  EXPECT_EQ(child(P::TAG_CHOICE_WORD + 3), nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sprite(P::TAG_CHOICE_BUTTON + i)->getSpriteFrame(), frame("btn_destiny_bg.png")) << i;
    EXPECT_EQ(child(P::TAG_CHOICE_BUTTON + i)->getPosition(), worldFromTop(160, 170 + 70 * i)) << i;
    EXPECT_EQ(child(P::TAG_CHOICE_WORD + i)->getPosition(), worldFromTop(160, 170 + 70 * i)) << i;
  }
  EXPECT_NE(child(P::TAG_CHOICE_MARK), nullptr);
  EXPECT_EQ(child(P::TAG_CHOICE_MARK + 1), nullptr);
  EXPECT_EQ(child(P::TAG_CHOICE_MARK + 2), nullptr);
  ASSERT_NE(child(P::TAG_CHOICE_MARK + 3), nullptr);
  // The mark keeps the row its button would have: 170 + 70 * 3 = 380.
  EXPECT_EQ(child(P::TAG_CHOICE_MARK + 3)->getPosition(), worldFromTop(40, 380));
  EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->backgroundMusicPath(), "Sound/bgm_opening2.mp3");
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops());
  // A failed roll is used up just as a successful one is.
  EXPECT_EQ(mouso().rareDestinyRoll, -1);
}

TEST_F(DestinyTest, TheFirstChoiceStoresOnlyTheConfirmedBranchAndBuildsTheFirstDoll) {
  openAt(-1, 0);  // a new run: the start leads to the first choice
  ASSERT_GT(stepUntilState(P::STATE_CHOICE), 0);
  const DestinyDataMouso::_destinyInfo words = DestinyDataMouso::getInstance()->GetDestinyInfo(0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(word(i), words.words[static_cast<size_t>(i)]) << i;
  // Discards what opening the run wrote, so the empty checks below cover the choice alone.
  takeWrites();

  // Option 1 is picked and refused before option 0 is confirmed, so a branch stored too early
  // would show as 1 in the record.
  pick(1);
  stepFrames(60);
  // The picked button moves to its place in the confirmation while the others fade out; 60 frames
  // let both finish.
  EXPECT_EQ(child(P::TAG_CHOICE_BUTTON + 1)->getPosition(), worldFromTop(160, 180));
  EXPECT_EQ(child(P::TAG_CHOICE_BUTTON)->getOpacity(), 0);
  confirm(P::TAG_CHOICE_NO);
  // After a no the record is untouched: level -1 still means no doll.
  EXPECT_EQ(mouso().destinyBranches[0], 0);
  EXPECT_EQ(mouso().level, -1);
  pick(0);
  confirm(P::TAG_CHOICE_YES);
  EXPECT_EQ(state(), P::STATE_CHOICE_END);
  EXPECT_EQ(PlayLayerMousoProbe::destinyChoice(play()), 0);

  // 5.8 s after yes: 348 steps, the first in the frame after the touch's.
  EXPECT_EQ(stepUntilState(P::STATE_FIRST_DOLL, 400), 347);
  EXPECT_EQ(mouso().destinyBranches[0], 0);
  EXPECT_EQ(mouso().level, 0);
  // The white layer is opaque by now and hides the removal of the choice's nodes checked below.
  EXPECT_TRUE(child(P::TAG_WHITE)->isVisible());
  EXPECT_EQ(child(P::TAG_WHITE)->getOpacity(), 255);
  EXPECT_FALSE(child(P::TAG_CHOICE_BG)->isVisible());
  for (int tag : std::vector<int>{P::TAG_CHOICE_TITLE, P::TAG_CHOICE_PROMPT, P::TAG_CHOICE_YES, P::TAG_CHOICE_NO,
                  P::TAG_CHOICE_BUTTON, P::TAG_CHOICE_WORD + 1, P::TAG_CHOICE_MARK}) {
    EXPECT_EQ(child(tag), nullptr) << tag;
  }
  EXPECT_TRUE(takeWrites().empty());

  ASSERT_GT(stepUntilState(P::STATE_DIARY_OPEN), 0);
  EXPECT_TRUE(takeWrites().empty());
  tapTag(P::TAG_BACK);
  pressNode(P::TAG_BACK, 1);
  stepFrames(1);  // the close saves; the idle screen's roll for the new level saves in the next frame
  EXPECT_EQ(takeWrites(), (std::vector<std::string>{"PlayLayer_0", "PlayLayerMouso_0"}));
  EXPECT_EQ(savedMouso().destinyBranches[0], 0);
  EXPECT_EQ(savedMouso().level, 0);
  EXPECT_EQ(savedMouso().levelReached[0], 1);
}

TEST_F(DestinyTest, TheGrowthMusicStartsThreeSecondsAfterYes) {
  openChoiceAt(0, 0);
  pick(2);
  confirm(P::TAG_CHOICE_YES);
  engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  // 179 and 2 frames bracket the start: 3 s is 180 steps on paper, but the summed time passes it
  // only on step 181.
  stepFrames(179);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  stepFrames(2);  // past 3 s: 181 steps
  EXPECT_EQ(audio->backgroundMusicPath(), "Sound/bgm_shinka.mp3");
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_FALSE(audio->backgroundMusicLoops());
  ASSERT_GT(stepUntilState(P::STATE_LEVEL_CHANGE, 400), 0);
  EXPECT_EQ(mouso().destinyBranches[2], 2);
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 107);
}

}  // namespace
}  // namespace kztest
