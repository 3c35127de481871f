// The delusion ending gallery: its two pages, a pick with the form, monologue and music rule,
// the special ending's darkening and the replay, the stop back to the pick's page, the way back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommonGlobal.h"
#include "data/EndingMousoData.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "scenes/album/ArchiveScene.h"
#include "scenes/album/ArchiveSceneMouso.h"
#include "scenes/album/EndingSceneMouso.h"
#include "tests/album/GalleryTest.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using Gallery = EndingSelectSceneMouso;


class MousoGalleryTest : public GalleryTest {
 protected:
  // Opens the gallery and steps to the idle page 0.
  void open(const std::vector<int32_t>& seen) {
    openMousoGallery(seen);
    stepFrames(1);
    // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
    ASSERT_EQ(galleryState(), Gallery::STATE_PAGE0);
  }
  // Returns the frame of the pick, from which the tests count the wait for the first line.
  uint64_t pick(int tag) { return pickTag(tag); }
  // Needs the special ending among the seen ones, since the arrows are not built without it.
  void toPage1() {
    tapTag(Gallery::TAG_NEXT);
    stepFrames(1);
    ASSERT_EQ(galleryState(), Gallery::STATE_PAGE1);
  }
  // The array carries no length: its closing empty string stops the count, so each array passed in
  // must end with one.
  static size_t linesOf(const std::string* lines) {
    size_t n = 0;
    while (!lines[n].empty()) ++n;
    return n;
  }
};

TEST_F(MousoGalleryTest, WithoutTheSpecialEndingThereAreNoArrowsAndOnlyBackAnswers) {
  // One flag per ending: indexes 0 to 3 are the dolls of page 0, index 4 is the special ending of
  // page 1.
  open({0, 0, 0, 0, 0});
  EXPECT_EQ(child(Gallery::TAG_PREV), nullptr);
  EXPECT_EQ(child(Gallery::TAG_NEXT), nullptr);
  // Relies on the special page's tags being consecutive numbers.
  for (int tag = Gallery::TAG_SPECIAL_PHOTO; tag <= Gallery::TAG_SPECIAL_NAME; ++tag) {
    ASSERT_NE(child(tag), nullptr) << tag;  // built, hidden
    EXPECT_FALSE(child(tag)->isVisible()) << tag;
  }
  // Unlike the special page's nodes, the doll of an unseen ending is not built at all.
  for (int j = 0; j < 4; ++j) EXPECT_EQ(child(Gallery::TAG_DOLL + j), nullptr) << j;
  // The taps go by position because there are no arrows or dolls to find by tag.
  tapLayout(92, 137);
  tapLayout(50, 455);
  tapLayout(160, 223);
  EXPECT_EQ(galleryState(), Gallery::STATE_PAGE0);
  SceneChangeRecorder changes;
  changes.attach();
  tapTag(Gallery::TAG_BACK);
  ASSERT_EQ(changes.starts.size(), 1u);
  EXPECT_FLOAT_EQ(changes.starts[0].transition->getDuration(), 0.5f);
  EXPECT_EQ(currentRootType(), "ThumbnailSceneMouso");
}

TEST_F(MousoGalleryTest, BothArrowsSwitchThePageWithTheSelectSound) {
  open({0, 0, 0, 0, 1});
  // With two pages either arrow leads to the other one. Each round ends on page 0 again, so both
  // arrows are tried from the same start.
  for (int arrow : {Gallery::TAG_NEXT, Gallery::TAG_PREV}) {
    audioCalls();
    tapTag(arrow);
    stepFrames(1);
    EXPECT_EQ(galleryState(), Gallery::STATE_PAGE1);
    EXPECT_EQ(countCalls(audioCalls(), "playEffect Sound/select.mp3"), 1);
    // One node of each page is checked to tell which page is on show.
    EXPECT_FALSE(shown(Gallery::TAG_PHOTO));
    EXPECT_TRUE(shown(Gallery::TAG_SPECIAL_DOLL));
    tapTag(arrow);
    stepFrames(1);
    EXPECT_EQ(galleryState(), Gallery::STATE_PAGE0);
    EXPECT_TRUE(shown(Gallery::TAG_PHOTO));
    EXPECT_FALSE(shown(Gallery::TAG_SPECIAL_DOLL));
  }
  toPage1();
  SceneChangeRecorder changes;
  changes.attach();
  tapTag(Gallery::TAG_BACK);
  ASSERT_EQ(changes.starts.size(), 1u);
  EXPECT_EQ(currentRootType(), "ThumbnailSceneMouso");
}

// A page 0 doll has its ending's index 0 to 3, the special one 4. The form is the number in the
// doll's frame name, 32 for ending 0 up to 36 for ending 4.
struct PickCase {
  int ending;
  int form;
  const std::string* lines;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << "ending " << c.ending; }

class MousoGalleryPickTest : public MousoGalleryTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(MousoGalleryPickTest, APickShowsTheFormAndItsMonologueThenReplaysTheEnding) {
  const PickCase& c = GetParam();
  open({1, 1, 1, 1, 1});
  const bool special = c.ending == 4;
  if (special) toPage1();
  const uint64_t picked = pick(special ? int{Gallery::TAG_SPECIAL_DOLL} : Gallery::TAG_DOLL + c.ending);
  EXPECT_EQ(mousoGallery()->getSelected(), c.ending);
  EXPECT_FALSE(musicPlaying());
  // The four ordinary forms share atlas 8 and the special form has atlas 9. The pick loads the one
  // it needs, once.
  EXPECT_EQ(atlasCount(std::string("Image/doll_delusion/doll_delusion") + (special ? "9" : "8") + "@2x"), 1);
  auto* doll = dynamic_cast<engine::Sprite*>(child(Gallery::TAG_FINAL_DOLL));
  ASSERT_NE(doll, nullptr);
  EXPECT_TRUE(showsFrame(doll, "doll_delusion_" + std::to_string(c.form) + ".png"));
  EXPECT_EQ(doll->getOpacity(), 0);
  // Keeps the doll readable after the gallery has given way to the replay; the release near the
  // end of the test matches it.
  doll->retain();

  // The doll from the close's frame (k = 0), the frame after the end marker.
  std::vector<std::pair<engine::Color3B, int>> looks;
  const Monologue run = runMonologue(Gallery::STATE_CLOSE, 8000, [&] {
    // Sampling begins at the first frame seen in the replay wait and then goes on whatever the
    // state, so index k is k frames after the close.
    if (!looks.empty() || galleryState() == Gallery::STATE_REPLAY_WAIT) {
      looks.emplace_back(doll->getColor(), int{doll->getOpacity()});
    }
  });
  // Pointers are compared, so a gallery that is still there must use the very array of this case.
  // The texts themselves are checked next.
  EXPECT_EQ(mousoGallery() ? mousoGallery()->getEndingLines() : c.lines, c.lines);
  // Equal sizes are required before the loop, which indexes both lists with the same n.
  ASSERT_EQ(run.texts.size(), linesOf(c.lines));
  for (size_t n = 0; n < run.texts.size(); ++n) EXPECT_EQ(run.texts[n], c.lines[n]) << n;
  EXPECT_EQ(run.lineFrames[0] - picked, static_cast<uint64_t>(firstLineFrames()));
  for (size_t n = 1; n < run.lineFrames.size(); ++n) {
    EXPECT_EQ(run.lineFrames[n] - run.lineFrames[n - 1], static_cast<uint64_t>(lineFrames())) << n;
  }
  ASSERT_NE(run.replayScene, nullptr);
  // The sum starts at -3.0 and must pass 0.34, a wait of 3.34 s or about 200 frames. The 3.0 s
  // darkening takes 180 frames, so it is finished before the replay starts.
  EXPECT_EQ(run.replayFrame - run.endFrame, static_cast<uint64_t>(sumsToPass(-3.0f, 0.34f)));
  EXPECT_FLOAT_EQ(run.fadeSeconds, 1.0f);
  EXPECT_NE(dynamic_cast<EndingSceneMouso*>(run.replayScene->getChildren().at(0)), nullptr);
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay, 1);
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay_index, c.ending);
  EXPECT_FALSE(musicPlaying());
  // Only the special form darkens and fades, both over 3.0 s: done 180 frames into the close.
  EXPECT_EQ(doll->getOpacity(), special ? 0 : 255);
  EXPECT_EQ(doll->getColor(), special ? engine::Color3B(0, 0, 0) : engine::Color3B(255, 255, 255));
  // Index 0 is the close's own frame, so reading index 180 takes at least 181 samples.
  ASSERT_GT(looks.size(), 180u);
  if (special) {
    // The two neighbouring samples fix the length to the frame: at 179 of 180 steps about 1.4 of
    // the 255 is still left, and at 180 nothing is.
    EXPECT_NE(looks[179].first, engine::Color3B(0, 0, 0));
    EXPECT_GT(looks[179].second, 0);
    EXPECT_EQ(looks[180].first, engine::Color3B(0, 0, 0));
    EXPECT_EQ(looks[180].second, 0);
  }
  doll->release();
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, MousoGalleryPickTest,
                         ::testing::Values(PickCase{0, 32, ending_mouso_0.data()},
                                           PickCase{1, 33, ending_mouso_1.data()},
                                           PickCase{2, 34, ending_mouso_2.data()},
                                           PickCase{3, 35, ending_mouso_3.data()},
                                           PickCase{4, 36, ending_mouso_true.data()}));

class MousoGalleryStopTest : public MousoGalleryTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MousoGalleryStopTest, AStopReturnsToThePicksPage) {
  const bool special = GetParam();
  // Endings 2 and 4 are both seen, so the same setup serves the pick on either page.
  open({0, 0, 1, 0, 1});
  if (special) toPage1();
  pick(special ? int{Gallery::TAG_SPECIAL_DOLL} : Gallery::TAG_DOLL + 2);
  // By the first line the monologue's music has started, so the silence checked after the press is
  // the work of the stop.
  ASSERT_GE(stepUntil([this] { return lineIndex() == 1; }, 400), 0);
  pressTag(Gallery::TAG_STOP);
  // The press alone triggers the stop, in the frame stepped here, and the wait is counted from
  // that frame.
  stepFrames(1);
  const uint64_t stopped = frame();
  releaseTag(Gallery::TAG_STOP);
  EXPECT_EQ(galleryState(), Gallery::STATE_STOP_WAIT);
  EXPECT_FALSE(musicPlaying());
  const int page = special ? Gallery::STATE_PAGE1 : Gallery::STATE_PAGE0;
  ASSERT_GE(stepUntil([&] { return galleryState() == page; }, 200), 0);
  // The stop's frame sums first; the page's show step comes in the frame after the 1.6 s.
  EXPECT_EQ(frame() - stopped, static_cast<uint64_t>(sumsToPass(0.0f, 1.6f)));
  EXPECT_EQ(musicPath(), "Sound/bgm_opening.mp3");
  EXPECT_TRUE(musicLoops());
  EXPECT_EQ(child(Gallery::TAG_FINAL_DOLL), nullptr);
  EXPECT_EQ(child(Gallery::TAG_BACKDROP), nullptr);
  EXPECT_EQ(atlasCount(std::string("Image/doll_delusion/doll_delusion") + (special ? "9" : "8") + "@2x"), 0);
  // The line's node stays in the tree and is only transparent, whereas the doll and the backdrop
  // are removed.
  EXPECT_EQ(child(Gallery::TAG_LINE)->getOpacity(), 0);
  EXPECT_EQ(shown(Gallery::TAG_SPECIAL_DOLL), special);
}

INSTANTIATE_TEST_SUITE_P(Pages, MousoGalleryStopTest, ::testing::Bool());

struct MusicCase {
  float growthSeconds;
  int growthPlays;  // how often the growth music starts in the monologue
  int endingPlays;
};
void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.growthSeconds << " s"; }

class MousoGalleryMusicTest : public MousoGalleryTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MousoGalleryMusicTest, TheGrowthMusicRepeatsUntilTwelveLinesThenTheEndingMusicFollows) {
  const MusicCase& c = GetParam();
  engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
  audio->setLength("Sound/bgm_shinka.mp3", c.growthSeconds);
  audio->setLength("Sound/ending.mp3", 20.0f);
  // Tracks now run out as frames are stepped, so 10 s of growth music ends after about 600 frames.
  // Without this no track would end and no other would follow.
  runAudioWithFrames();
  open({1, 0, 0, 0, 0});
  pick(Gallery::TAG_DOLL);
  // -1 means the ending music never started, a value that fails either check on it below.
  int growthPlays = 0, endingPlays = 0, linesAtFirstEnding = -1;
  runMonologue(Gallery::STATE_CLOSE, 8000, [&] {
    // The log is emptied in every frame of the monologue, so a call is seen in the frame that made
    // it and lineIndex() below is the count at that moment.
    for (const std::string& call : audioCalls()) {
      // rfind with position 0 tests for a prefix, so a growth start counts whether it loops or
      // not. The ending music's call is compared in full and must be a single play.
      if (call.rfind("playBackgroundMusic Sound/bgm_shinka.mp3", 0) == 0) ++growthPlays;
      if (call.rfind("playBackgroundMusic Sound/ending.mp3", 0) == 0) {
        if (endingPlays++ == 0) linesAtFirstEnding = lineIndex();
        EXPECT_EQ(call, "playBackgroundMusic Sound/ending.mp3 once");
      }
    }
  });
  EXPECT_EQ(growthPlays, c.growthPlays);
  if (c.growthPlays > 1) {
    // The growth music ends at 42 s, between the twelfth line at about 41 s and the thirteenth
    // some 3.5 s later, so the count is exactly 12.
    EXPECT_EQ(linesAtFirstEnding, 12);
  } else {
    EXPECT_GT(linesAtFirstEnding, 12);
  }
  EXPECT_EQ(endingPlays, c.endingPlays);
}

// 20 lines a branch, over about 72 s from the pick: the music starts 2.0 s after the pick and the
// twelfth line comes at about 41 s. 10 s of growth music plays from 2, 12, 22 and 32 s, then the
// 20 s ending music from 42 s and again from 62 s; 60 s of growth music plays once and the ending
// music starts only when it ends, at 62 s, with more than twelve lines shown.
INSTANTIATE_TEST_SUITE_P(Lengths, MousoGalleryMusicTest,
                         ::testing::Values(MusicCase{10.0f, 4, 2}, MusicCase{60.0f, 1, 1}));

struct BackKeyCase {
  const char* screen;
  // A function and not a finished scene: the cases are made before any test runs, while the scene
  // has to be built after the test has set the seen flags.
  engine::Scene* (*make)();
};
void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.screen; }

class BackKeyTest : public GalleryTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, TheBackKeyAsksForTheExitAdOncePerPressAndChangesNothingElse) {
  // Both lists are filled whichever screen is under test, and before it is made, because the
  // gallery reads its flags while it is being built.
  normal().endingSeen = {1, 1, 1, 1};
  mouso().endingSeen = {1, 1, 1, 1, 1};
  engine::Director::getInstance()->runWithScene(GetParam().make());
  stepFrames(3);
  engine::Node* root = currentRoot();
  // An unchanged child count shows that the press put no node of its own on the screen.
  const size_t children = root->getChildrenCount();
  SceneChangeRecorder changes;
  changes.attach();
  PlatformRecorder::get().clear();
  // The recorder is not cleared between the presses, so the count must read 1 and then 2.
  for (int press = 1; press <= 2; ++press) {
    pressBack();
    EXPECT_EQ(PlatformRecorder::get().count("ExitAd.Display"), press);
  }
  // Two actions in total, so the presses asked the platform for nothing besides the two prompts.
  EXPECT_EQ(PlatformRecorder::get().actions().size(), 2u);
  EXPECT_TRUE(changes.starts.empty());
  // The pointer is compared, so a rebuilt screen of the same type would fail as well.
  EXPECT_EQ(currentRoot(), root);
  EXPECT_EQ(root->getChildrenCount(), children);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTest,
                         ::testing::Values(BackKeyCase{"ArchiveScene", &ArchiveScene::scene},
                                           BackKeyCase{"ArchiveSceneMouso", &ArchiveSceneMouso::scene},
                                           BackKeyCase{"EndingSelectScene", &EndingSelectScene::scene},
                                           BackKeyCase{"EndingSelectSceneMouso", &EndingSelectSceneMouso::scene}),
                         [](const ::testing::TestParamInfo<BackKeyCase>& info) {
                           return std::string(info.param.screen);
                         });

}  // namespace
}  // namespace kztest
