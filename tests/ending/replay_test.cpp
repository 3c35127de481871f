// Replays from the galleries: the way back, the back button, and that no record is touched.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "data/DataSystemManager.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "scenes/album/EndingSelectScene.h"
#include "scenes/album/EndingSelectSceneMouso.h"
#include "tests/ending/EndingTest.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

// Replays endings of both modes as the galleries start them and checks that the player comes back
// with nothing changed. prepareReplay() stores complete records and then sets the two CommonGlobal
// values, which have to be in place before enter() builds the screen. The live records are
// compared byte by byte, and the save recorder and the files on disk are checked as well. Leaving
// a replay clears the global flag, so the tests also use that flag to tell whether the replay has
// ended.
struct ReplayCase {
  bool delusion;
  int index;
  bool touch;  // ends the final wait with a touch instead of the 30 s
};

void PrintTo(const ReplayCase& c, std::ostream* os) {
  *os << (c.delusion ? "delusion " : "normal ") << c.index << (c.touch ? " touched" : "");
}

class ReplayTest : public EndingTest {
 protected:
  void prepareReplay(int index) {
    prepareNormal(1, {1, 1, 1, 1}, 250, 250);
    // A delusion run in the middle of stage 4 is left in the record, so that a reset made by
    // mistake would be visible.
    prepareMouso(4, 17, 1, 0);
    // With every ending seen, a replay has nothing left to mark; other changes are caught by
    // comparing the records.
    mouso().endingSeen = {1, 1, 1, 1, 1};
    settings().reviewStage = 1;
    storeRecords();
    CommonGlobal::getInstance()->m_ending_replay = 1;
    CommonGlobal::getInstance()->m_ending_replay_index = index;
  }
  void enter(bool delusion) { delusion ? enterMouso() : enterNormal(); }
  // The two tags belong to different classes, so both are converted to int to give the conditional
  // one type.
  int backTag(bool delusion) const { return delusion ? int{EndingSceneMouso::TAG_BACK} : int{EndingScene::TAG_BACK}; }
  // The sequence stopped its music, so the new gallery started its own.
  static void expectGalleryMusic() {
    const engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->backgroundMusicPath(), "Sound/bgm_opening.mp3");
    EXPECT_TRUE(audio->backgroundMusicLoops());
  }
  // Every record as the game holds it now.
  std::vector<std::vector<char>> liveRecords() { return {packed(normal()), packed(mouso()), packed(settings())}; }
};

class ReplayRouteTest : public ReplayTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayRouteTest, TheReplayGoesBackToTheGalleryAndTouchesNoRecord) {
  const ReplayCase& c = GetParam();
  prepareReplay(c.index);
  // Taken after prepareReplay() and before the sequence starts, so the later comparison covers
  // everything the replay does.
  const std::vector<std::vector<char>> before = liveRecords();
  enter(c.delusion);
  ASSERT_GE(stepToState(ENDING_ROLL_SLIDES), 0);
  EXPECT_NE(child(backTag(c.delusion)), nullptr);

  // The last ending of each gallery, 3 for the normal and 4 for the delusion one, is the one with
  // the end letter.
  const bool letter = c.index == (c.delusion ? 4 : 3);
  const EndingRun run = runToExit(c.touch);
  ASSERT_TRUE(run.leftScene);
  EXPECT_EQ(run.visited(ENDING_LETTER_TOUCH), letter);
  // The give-up screen closes a live run and changes the record, so a replay has to go round it.
  EXPECT_FALSE(run.visited(ENDING_GIVEUP_WAIT));
  EXPECT_FALSE(run.visited(ENDING_ROLL_FADE));  // nor the fade towards the give-up screen
  EXPECT_FLOAT_EQ(run.fadeSeconds, 1.0f);
  if (c.delusion) {
    EXPECT_NE(dynamic_cast<EndingSelectSceneMouso*>(run.exitScene->getChildren().at(0)), nullptr);
  } else {
    EXPECT_NE(dynamic_cast<EndingSelectScene*>(run.exitScene->getChildren().at(0)), nullptr);
  }
  // If the flag stayed set, the next live ending would be taken for a replay and its run would not
  // be closed.
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay, 0);
  expectGalleryMusic();

  // The outgoing screen keeps running through the fade without a second change or a write.
  int changes = 0;
  // Only the start of a transition is counted. The lambda holds a reference to the local counter,
  // so the observer has to be removed before this function returns.
  engine::Director::getInstance()->setSceneChangeObserver([&changes](const engine::Director::SceneChange& change) {
    changes += change.kind == engine::Director::SceneChange::Kind::TransitionStart ? 1 : 0;
  });
  // The fade takes 60 frames, so 70 run past its end and cover the last frames of the outgoing
  // screen.
  stepFrames(70);
  engine::Director::getInstance()->setSceneChangeObserver(nullptr);
  EXPECT_EQ(changes, 0);
  expectGalleryMusic();
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
  EXPECT_TRUE(filesUnchanged());
  EXPECT_EQ(liveRecords(), before);
  EXPECT_EQ(PlatformRecorder::get().count("Common.Review"), 0);
}

// Both modes include replays ended by a touch and replays left to run out, since either way must
// lead back to the gallery.
INSTANTIATE_TEST_SUITE_P(Replays, ReplayRouteTest,
                         ::testing::Values(ReplayCase{false, 0, false}, ReplayCase{false, 1, true},
                                           ReplayCase{false, 2, false}, ReplayCase{false, 3, false},
                                           ReplayCase{true, 0, true}, ReplayCase{true, 1, false},
                                           ReplayCase{true, 2, false}, ReplayCase{true, 3, true},
                                           ReplayCase{true, 4, false}));

TEST_F(ReplayTest, TheUntouchedFinalWaitLastsThirtySeconds) {
  prepareReplay(1);
  enterNormal();
  ASSERT_GE(stepToState(ENDING_ROLL_WAIT), 0);
  const uint64_t waitStart = frame();
  // The limit of 2000 frames leaves room above the expected 1800, which is 30 s at 60 frames a
  // second.
  ASSERT_GE(stepUntil([] { return inTransition(); }, 2000), 0);
  EXPECT_EQ(frame() - waitStart, 1800u);  // its first frame counts, 1801 sums pass 30 s
}

class BackButtonTest : public ReplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BackButtonTest, TheBackButtonAnswersOnlyDuringTheSlides) {
  const bool delusion = GetParam();
  prepareReplay(delusion ? 4 : 3);  // replays that reach the end letter, where the button stays
  enter(delusion);
  const int back = backTag(delusion);
  stepFrames(10);
  tap(295.0f, 75.0f);  // where the button is or comes: state 1 takes no touch
  EXPECT_EQ(state(), ENDING_WAIT_START);

  // By now the slides are over but the button is still on the screen, so only the state can make
  // it ignore the tap.
  ASSERT_GE(stepToState(ENDING_LETTER_WAIT), 0);
  ASSERT_NE(child(back), nullptr);
  tapNode(child(back));
  EXPECT_EQ(state(), ENDING_LETTER_WAIT);
  EXPECT_FALSE(inTransition());
  // The flag still being set confirms that the tap did not begin to leave the replay.
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay, 1);
}

TEST_P(BackButtonTest, TheBackButtonDuringTheSlidesLeavesAtOnce) {
  const bool delusion = GetParam();
  prepareReplay(0);
  enter(delusion);
  ASSERT_GE(stepToState(ENDING_ROLL_SLIDES), 0);
  // Well into the slides but before the final wait, the span in which the button answers.
  stepFrames(200);
  tapNode(child(backTag(delusion)));
  EXPECT_TRUE(inTransition());
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay, 0);
  expectGalleryMusic();
  // The outgoing screen runs through its whole fade here, and leaving early must not cause a write
  // either.
  stepFrames(70);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
}

TEST_P(BackButtonTest, OutsideAReplayThereIsNoBackButton) {
  const bool delusion = GetParam();
  prepareNormal(1, {0, 0, 0, 0}, 100, 100);
  prepareMouso(8, 33, 1, 0);
  storeRecords();
  enter(delusion);
  // Replays have the button by this state, so its absence here is not a matter of looking too
  // early.
  ASSERT_GE(stepToState(ENDING_ROLL_SLIDES), 0);
  EXPECT_EQ(child(backTag(delusion)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, BackButtonTest, ::testing::Bool());

TEST_F(ReplayTest, TheSpecialReplayShowsTheFormsReachedAndTurnedQuestionMarks) {
  prepareReplay(4);
  // The forms are set on the live record after prepareReplay() has stored it. Four levels are
  // marked as reached, which leaves the other four form slides to the question mark.
  mouso().levelReached.assign(DataPlayerMouso::kLevelCount, 0);
  for (int level : {3, 7, 11, 15}) mouso().levelReached[static_cast<size_t>(level)] = 1;
  enterMouso();
  // One value for each question mark. A draw is scaled to 0 to 1, multiplied by 30 and lowered by
  // 15: 0 gives -15 degrees and 2147483648, half of the range, gives 0.
  scriptRandom({0u, 2147483648u, 4294967295u, 0u});
  // The count is taken after entering, so draws made while the screen was built are left out.
  const uint64_t draws = engine::RandomEngine::shared().drawCount();
  ASSERT_GE(stepToState(ENDING_ROLL_SLIDES), 0);
  EXPECT_EQ(engine::RandomEngine::shared().drawCount() - draws, 4u);  // one per question mark

  const char* forms[] = {"thumbnail_delusion_doll_3.png", "thumbnail_delusion_doll_7.png",
                         "thumbnail_delusion_doll_11.png", "thumbnail_delusion_doll_15.png"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frameOf(child(i)), frameNamed(forms[i])) << i;
    // A form that was reached stands upright and uses no random draw.
    EXPECT_EQ(child(i)->getRotation(), 0.0f) << i;
  }
  // Drawn through the conversion that never gives 1.0: 2^32 - 1 turns just below 15 degrees.
  const float turns[] = {-15.0f, 0.0f, std::nextafter(1.0f, 0.0f) * 30.0f - 15.0f, -15.0f};
  for (int i = 4; i < 8; ++i) {
    EXPECT_EQ(frameOf(child(i)), frameNamed("thumbnail_delusion_doll_question.png")) << i;
    EXPECT_EQ(child(i)->getRotation(), turns[i - 4]) << i;
  }
  // A plain conversion of 4294967295 to float rounds up to 2^32 and would give exactly 15 degrees.
  // This check holds the upper end open.
  EXPECT_LT(child(6)->getRotation(), 15.0f);
  // The last slide shows form 36 although that level is not marked as reached; the question mark
  // applies only to the slides before it.
  EXPECT_EQ(frameOf(child(8)), frameNamed("thumbnail_delusion_doll_36.png"));
  EXPECT_EQ(frameOf(child(EndingSceneMouso::TAG_TITLE)), frameNamed("end_delusion_no_4.png"));
  // Two missing frames would compare as equal, so this proves that the check of slide 8 compared a
  // real one.
  EXPECT_NE(frameNamed("thumbnail_delusion_doll_36.png"), nullptr);
}

class ReplayIndexTest : public ReplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReplayIndexTest, AnIndexOutsideTheGalleryCountsAsTheFirstEnding) {
  prepareReplay(GetParam());
  enterMouso();
  ASSERT_GE(stepToState(ENDING_ROLL_SLIDES), 0);
  // The stored value is not clamped to the nearest end: 5 and 2147483647 lead to ending 0, not to
  // ending 4.
  EXPECT_EQ(mousoScreen()->getEnding(), 0);
  EXPECT_EQ(mousoScreen()->getFinalLevel(), -1);
  EXPECT_EQ(frameOf(child(EndingSceneMouso::TAG_TITLE)), frameNamed("end_delusion_no_0.png"));
  EXPECT_EQ(frameOf(child(1)), frameNamed("thumbnail_delusion_doll_4.png"));
}

// The gallery has the indexes 0 to 4, so -1 and 5 are the closest values outside it.
INSTANTIATE_TEST_SUITE_P(Indexes, ReplayIndexTest, ::testing::Values(-1, 5, 2147483647));

}  // namespace
}  // namespace kztest
