// The replay loop, driven by touches alone: album, gallery, a pick, the ending sequence in its
// replay form, back to a new gallery and back to the album, with no record touched.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "data/DataSystemManager.h"
#include "scenes/album/EndingScene.h"
#include "scenes/album/EndingSceneMouso.h"
#include "tests/album/GalleryTest.h"
#include "tests/ending/EndingTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

// One run of the loop: which album it starts from and which ending it picks. The ending number is
// used both as an offset on the doll tags and as the expected replay index.
struct LoopCase {
  bool delusion;
  int ending;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << (c.delusion ? "delusion " : "normal ") << c.ending; }

class ReplayLoopTest : public GalleryTest, public ::testing::WithParamInterface<LoopCase> {
 protected:
  // Packs the three live records into bytes, so two snapshots can be compared whole. This catches
  // a change made in memory, while SaveRecorder catches one that was written out.
  std::vector<std::vector<char>> liveRecords() {
    return {packed(normal()), packed(mouso()), packed(*DataSystemManager::getInstance()->getData())};
  }
  // Steps until no transition runs, checking every frame that nothing was written.
  void finishFade() {
    // The ASSERT returns from this helper alone. A fade that outlasts 300 frames marks the test
    // failed, but the caller still goes on to its next line.
    ASSERT_GE(stepUntil(
                  [] {
                    EXPECT_TRUE(SaveRecorder::get().writes().empty());
                    return !inTransition();
                  },
                  300),
              0);
  }
  // The two ending scenes are tried in turn because each album has its own class. The result is -1
  // while neither is the root, which keeps the polling loop stepping frames.
  int sequenceState() const {
    if (const auto* s = currentRootAs<EndingScene>()) return s->getState();
    if (const auto* s = currentRootAs<EndingSceneMouso>()) return s->getState();
    return -1;
  }
  // The tags keep the order of the children, so comparing two lists also notices dolls that
  // changed places.
  std::vector<int> dollTags() const {
    std::vector<int> tags;
    for (const engine::Node* node : currentRoot()->getChildren()) tags.push_back(node->getTag());
    return tags;
  }
};

TEST_P(ReplayLoopTest, TheGalleryReplaysAnEndingAndComesBackWithNothingWritten) {
  const LoopCase& c = GetParam();
  normal().endingSeen = {1, 1, 1, 1};
  mouso().endingSeen = {1, 1, 1, 1, 1};
  mouso().rareDestinyRoll = 0;
  // Taken after the records are set up and before the album opens, so the final comparison covers
  // the whole loop and not the preparation.
  const std::vector<std::vector<char>> before = liveRecords();
  openAlbum(c.delusion);
  // The result is dropped on purpose: it clears the calls made while the album opened, so that the
  // count below starts at the tap.
  audioCalls();
  tapTag(ThumbnailScene::TAG_BTN_ENDING);
  finishFade();
  stepFrames(2);
  ASSERT_EQ(currentRootType(), c.delusion ? "EndingSelectSceneMouso" : "EndingSelectScene");
  EXPECT_EQ(countCalls(audioCalls(), "playBackgroundMusic"), 0) << "the album's music goes on";
  EXPECT_EQ(musicPath(), "Sound/bgm_opening.mp3");
  EXPECT_TRUE(musicPlaying());
  const std::vector<int> galleryTags = dollTags();

  // The pick.
  const bool special = c.delusion && c.ending == EndingSelectSceneMouso::kSpecialEnding;
  // The special doll has a tag of its own and is tapped after TAG_NEXT. The others are TAG_DOLL
  // plus the ending number, so ending 2 is TAG_DOLL + 2.
  if (special) {
    tapTag(EndingSelectSceneMouso::TAG_NEXT);
    stepFrames(1);
    tapTag(EndingSelectSceneMouso::TAG_SPECIAL_DOLL);
  } else {
    tapTag(c.delusion ? EndingSelectSceneMouso::TAG_DOLL + c.ending : EndingSelectScene::TAG_DOLL + c.ending);
  }
  ASSERT_GE(stepUntil([] { return inTransition(); }, 8000), 0);
  finishFade();
  ASSERT_EQ(currentRootType(), c.delusion ? "EndingSceneMouso" : "EndingScene");
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay, 1);
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay_index, c.ending);

  // The sequence in its replay form, through the end letter for the true and special endings.
  const int letterButton = c.delusion ? int{EndingSceneMouso::TAG_LETTER_BUTTON} : int{EndingScene::TAG_LETTER_BUTTON};
  const int backTag = c.delusion ? int{EndingSceneMouso::TAG_BACK} : int{EndingScene::TAG_BACK};
  bool sawBack = false, sawLetter = false, touchedRollEnd = false;
  // Ends when the closing transition starts, or after 8000 turns if it never does. The ASSERT
  // behind the loop tells the two apart.
  for (int i = 0; i < 8000 && !inTransition(); ++i) {
    EXPECT_TRUE(SaveRecorder::get().writes().empty());
    EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay, 1);
    sawBack = sawBack || child(backTag) != nullptr;
    const int state = sequenceState();
    // The roll's end is touched once. On later turns in the same state the last branch steps
    // frames, so the sequence can move on.
    if (state == ENDING_ROLL_WAIT && !touchedRollEnd) {
      touchedRollEnd = true;
      tap(160.0f, 300.0f, 5);
    } else if (state == ENDING_LETTER_TOUCH) {
      sawLetter = true;
      tapNode(child(letterButton));
    } else {
      stepFrames(1);
    }
  }
  ASSERT_TRUE(inTransition());
  EXPECT_TRUE(sawBack);
  // The letter must appear for normal ending 3 and delusion ending 4 and for no other case:
  // delusion ending 3 has to finish without it.
  EXPECT_EQ(sawLetter, c.ending == (c.delusion ? 4 : 3));
  // The replay mark is already cleared when the transition begins, before the new gallery is the
  // root.
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay, 0);
  finishFade();

  // A new gallery with the same endings, its music started again.
  ASSERT_EQ(currentRootType(), c.delusion ? "EndingSelectSceneMouso" : "EndingSelectScene");
  stepFrames(2);
  EXPECT_EQ(dollTags(), galleryTags);
  EXPECT_EQ(musicPath(), "Sound/bgm_opening.mp3");
  EXPECT_TRUE(musicPlaying());
  EXPECT_TRUE(musicLoops());
  tapTag(c.delusion ? int{EndingSelectSceneMouso::TAG_BACK} : int{EndingSelectScene::TAG_BACK});
  finishFade();
  EXPECT_EQ(currentRootType(), c.delusion ? "ThumbnailSceneMouso" : "ThumbnailScene");
  stepFrames(3);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
  EXPECT_EQ(liveRecords(), before);
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay, 0);
}

// Four normal and five delusion endings, one case for each entry of the endingSeen lists filled
// above.
INSTANTIATE_TEST_SUITE_P(Endings, ReplayLoopTest,
                         ::testing::Values(LoopCase{false, 0}, LoopCase{false, 1}, LoopCase{false, 2},
                                           LoopCase{false, 3}, LoopCase{true, 0}, LoopCase{true, 1},
                                           LoopCase{true, 2}, LoopCase{true, 3}, LoopCase{true, 4}));

}  // namespace
}  // namespace kztest
