// The doll viewer: what opens with it, its idle blinks and zoom, the hold, and how it closes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/DestinyDataMouso.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/album/AlbumTest.h"

namespace kztest {
namespace {

using Album = ThumbnailScene;
using Mouso = ThumbnailSceneMouso;

// Counts the values taken from the shared generator. The tests compare it before and after a frame
// to prove in which frame the viewer made its choices.
uint64_t draws() { return engine::RandomEngine::shared().drawCount(); }
engine::SimpleAudioEngine* audioEngine() { return engine::SimpleAudioEngine::getInstance(); }
// Turns a height measured from the top of the 640 point layout into the engine's, measured from
// the bottom: layout(160, 240) is the point (160, 400).
engine::Vec2 layout(float x, float y) { return engine::Vec2(x, 640.0f - y); }
// Finding one frame by name stands for its whole atlas being loaded, and a null result for it
// being released.
bool cached(const std::string& frame) {
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr;
}

class ViewerTest : public AlbumTest {
 protected:
  // Opens the viewer of a normal level on page 0 with its press alone, so that the frame of
  // the opening is the last one stepped.
  void pressOpen(int level) {
    // A press without the release and without further steps. The timing tests count from this
    // frame, so another frame stepped here would shift all their numbers by one.
    pressTag(Album::TAG_THUMB + level);
    stepFrames(1);
    ASSERT_EQ(state(), Album::STATE_VIEWER);
  }
  // Both helpers name the frames of doll 5, so they suit just the tests that open level 5.
  bool instant() const { return showsFrame(body(), "doll_instant_5.png"); }
  bool plain() const { return showsFrame(body(), "game_doll_5.png"); }
};

TEST_F(ViewerTest, TheNormalViewerShowsTheLetterButtonFromLevelOneAndTheEyeOnlyWithABlink) {
  normal().levelReached[1] = 1;
  normal().levelReached[5] = 1;
  openNormal();
  struct Row {
    int level;
    bool letter, eye;
  };
  // One row for each combination: level 0 has neither extra, level 1 has the letter button but no
  // eye, and level 5 has both.
  for (const Row& row : {Row{0, false, false}, Row{1, true, false}, Row{5, true, true}}) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    openViewer(row.level);
    EXPECT_TRUE(shown(Album::TAG_VIEWER_BG));
    EXPECT_TRUE(shown(Album::TAG_VIEWER_CLOSE));
    EXPECT_EQ(shown(Album::TAG_LETTER_BUTTON), row.letter);
    EXPECT_TRUE(cached("game_doll_" + std::to_string(row.level) + ".png")) << "its atlas is loaded";
    ASSERT_NE(body(), nullptr);
    EXPECT_TRUE(showsFrame(body(), "game_doll_" + std::to_string(row.level) + ".png"));
    EXPECT_EQ(body()->getPosition(), layout(160, 240));
    EXPECT_FLOAT_EQ(body()->getScale(), 1.25f);
    // The doll must hang under a NodeGrid, because the shake is a grid effect. Later tests cast
    // this child without checking it again.
    EXPECT_NE(dynamic_cast<engine::NodeGrid*>(child(Album::TAG_DOLL_GRID)), nullptr);
    EXPECT_EQ(eye() != nullptr, row.eye);
    if (row.eye) {
      EXPECT_TRUE(showsFrame(eye(), "doll_blink_5_0.png"));
      EXPECT_EQ(eye()->getPosition(), layout(160, 240));
      EXPECT_FLOAT_EQ(eye()->getScale(), 1.25f);
    }
    // Back to the grid, so that the next row opens its viewer from the same state.
    tapTag(Album::TAG_VIEWER_CLOSE);
    ASSERT_EQ(state(), Album::STATE_GRID);
  }
}

TEST_F(ViewerTest, TheDelusionViewerShowsTheDiaryAlwaysAndTheWillWhereCollected) {
  for (int form : {0, 1, 32, 33, 36}) mouso().levelReached[static_cast<size_t>(form)] = 1;
  mouso().willFlags[1] = 1;
  mouso().willFlags[36] = 1;
  openMouso();
  struct Row {
    int form;
    bool will;
  };
  // The will button follows willFlags, set for forms 1 and 36, while the diary button shows in all
  // four rows. No delusion doll here has an eye.
  for (const Row& row : {Row{0, false}, Row{1, true}, Row{33, false}, Row{36, true}}) {
    SCOPED_TRACE("form " + std::to_string(row.form));
    openViewer(row.form);
    EXPECT_TRUE(shown(Mouso::TAG_DIARY_BUTTON));
    EXPECT_EQ(shown(Mouso::TAG_WILL_BUTTON), row.will);
    EXPECT_TRUE(showsFrame(body(), "doll_delusion_" + std::to_string(row.form) + ".png"));
    EXPECT_EQ(eye(), nullptr);
    tapTag(Album::TAG_VIEWER_CLOSE);
  }
  // Read after the last close: closing hides the two buttons but leaves them in the scene, so
  // their tints can still be asked for.
  const engine::Color3B diaryTint = child(Mouso::TAG_DIARY_BUTTON)->getColor();
  const engine::Color3B willTint = child(Mouso::TAG_WILL_BUTTON)->getColor();
  EXPECT_EQ(diaryTint, engine::Color3B(180, 180, 255));
  EXPECT_EQ(willTint, engine::Color3B(255, 180, 180));
}

TEST_F(ViewerTest, TheDelusionViewerLoadsItsStagesAtlasAndBlinksWithItsStagesFrame) {
  mouso().levelReached[33] = 1;
  ThumbnailSceneMouso* album = openMouso();
  EXPECT_FALSE(cached("doll_delusion_33.png"));
  openViewer(33);
  EXPECT_TRUE(cached("doll_delusion_33.png"));
  // The two callbacks are called directly, so the frame swap is checked without waiting for the
  // idle clock. Form 33 belongs to stage 8 and takes that stage's instant frame; the second call
  // puts its own frame back.
  album->CB_doll_change();
  EXPECT_TRUE(showsFrame(body(), "doll_delusion_instant_8.png"));
  album->CB_doll_animation();
  EXPECT_TRUE(showsFrame(body(), "doll_delusion_33.png"));
}

// Forms 32 to 35 take the four words of entry 8 in order, so form 34 shows words[2]. Form 36 has
// its word in the separate end entry.
TEST_F(ViewerTest, TheDestinyWordIsTheFormsWordOfItsStage) {
  for (int form = 32; form <= 36; ++form) mouso().levelReached[static_cast<size_t>(form)] = 1;
  openMouso();
  const struct {
    int form;
    std::string word;
  } rows[] = {{32, DestinyDataMouso::m_info[8].words[0]},
              {33, DestinyDataMouso::m_info[8].words[1]},
              {34, DestinyDataMouso::m_info[8].words[2]},
              {35, DestinyDataMouso::m_info[8].words[3]},
              {36, DestinyDataMouso::m_info_end.words[0]}};
  for (const auto& row : rows) {
    SCOPED_TRACE("form " + std::to_string(row.form));
    openViewer(row.form);
    // Looked up again on each pass, because closing the viewer removes the label and a pointer
    // kept from the previous form would dangle.
    auto* word = dynamic_cast<engine::Label*>(child(Mouso::TAG_DESTINY));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getString(), row.word);
    EXPECT_EQ(word->getSystemFontName(), "HiraKakuProN-W3");
    EXPECT_EQ(word->getSystemFontSize(), 20.0f);
    EXPECT_EQ(word->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(word->getPosition(), layout(56, 74));
    tapTag(Album::TAG_VIEWER_CLOSE);
    EXPECT_EQ(child(Mouso::TAG_DESTINY), nullptr);
  }
}

// The idle clock is a single-precision sum of 1/60 s that starts with the opening frame: it
// passes 2.5 s on its 151st frame and, from 0 again after an animation, 2.0 s on its 121st.
constexpr int kFramesPast2p5 = 151;
// Two seconds are 120 frames of 1/60 s, and one more is needed for the sum to pass the limit. The
// tests therefore check that nothing happens up to frame 120 and that the event comes on the next.
constexpr int kFramesPast2 = 121;

// The number of draws is part of the expectation: a slow blink uses four values where the other
// kinds use three.
struct IdleCase {
  const char* name;
  std::vector<double> draws;                   // u1, u2, u3 and, for a slow blink, u4
  std::vector<std::pair<int, bool>> switches;  // frame after the event's, blink frame shown
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

class IdleTest : public ViewerTest, public ::testing::WithParamInterface<IdleCase> {};

// Follows one idle event from the opening of the viewer to the event after it. The scripted draws
// fix the kind of blink and both intervals, so each change of frame can be expected on an exact
// frame.
TEST_P(IdleTest, EachDrawChoosesItsBlinkAndTheNextOneComesTwoToSixSecondsLater) {
  const IdleCase& c = GetParam();
  normal().levelReached[5] = 1;
  openNormal();
  // The opening takes one draw for its first interval. The two draws tested in this file, 0 for 1
  // s and 0.5 for 2.5 s, fit 1 + 3u.
  std::vector<uint32_t> script = {drawFor(0.5)};
  // The order of the script is the order in which the viewer asks: the opening, this event's three
  // or four values, then three for the next event. A value too many or too few would shift the
  // meaning of all that follow.
  for (double u : c.draws) script.push_back(drawFor(u));
  for (double u : {0.0, 0.7, 0.5}) script.push_back(drawFor(u));  // the next event: a quick blink
  scriptRandom(script);
  const uint64_t before = draws();

  pressOpen(5);
  EXPECT_EQ(draws(), before + 1);
  EXPECT_FLOAT_EQ(AlbumProbe::idleInterval(currentRootAs<Album>()), 2.5f);
  // The opening was the clock's first frame, and these 149 steps bring it to 150. Offset 0 of the
  // next loop is then frame 151, the one that passes 2.5 s.
  for (int i = 1; i < kFramesPast2p5 - 1; ++i) {
    stepFrames(1);
    ASSERT_TRUE(plain()) << "frame " << i << " after the opening";
  }
  EXPECT_EQ(draws(), before + 1);

  std::vector<std::pair<int, bool>> switches;
  bool wasInstant = false;
  // Runs to offset 40 because the longest blink, the slow one, ends at offset 39.
  for (int offset = 0; offset <= 40; ++offset) {
    stepFrames(1);
    // All of the event's draws are made in its first frame, and the next interval is set there
    // too: u1 = 0 gives 2 s.
    if (offset == 0) {
      EXPECT_EQ(draws(), before + 1 + c.draws.size());
      EXPECT_FLOAT_EQ(AlbumProbe::idleInterval(currentRootAs<Album>()), 2.0f);
    }
    // Records changes alone, so a double blink leaves four entries: on at 0, off at 6, on at 12,
    // off at 18.
    if (instant() != wasInstant) switches.emplace_back(offset, instant());
    wasInstant = instant();
    // The eye is hidden exactly while the blink frame is shown and must be back when the plain
    // doll is.
    EXPECT_NE(eye()->isVisible(), instant());
  }
  EXPECT_EQ(switches, c.switches);
  EXPECT_FALSE(shaking());

  // The loop ended 40 frames after the event, so 80 more reach frame 120. All three cases share
  // this count although a slow blink lasts 39 frames: the clock runs on during a blink.
  stepFrames(kFramesPast2 - 1 - 40);
  EXPECT_FALSE(instant());
  EXPECT_EQ(draws(), before + 1 + c.draws.size());
  stepFrames(1);
  EXPECT_TRUE(instant()) << "the next event, 2 s after this one";
  EXPECT_EQ(draws(), before + 1 + c.draws.size() + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, IdleTest,
    ::testing::Values(IdleCase{"DoubleBlink", {0.0, 0.5, 0.7}, {{0, true}, {6, false}, {12, true}, {18, false}}},
                      IdleCase{"QuickSingleBlink", {0.0, 0.7, 0.5}, {{0, true}, {6, false}}},
                      IdleCase{"SlowSingleBlink", {0.0, 0.7, 0.3, 0.5}, {{0, true}, {39, false}}}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

// u = 0 at the opening gives 1 s to the first event; u1 = 0.5 there gives 4 s to the next.
TEST_F(ViewerTest, TheIntervalsGrowWithTheirDraws) {
  normal().levelReached[5] = 1;
  openNormal();
  // One value for the opening, then three for each of two quick blinks. The first blink's u1 of
  // 0.5 sets the 4 s wait and the second's u1 is 0.
  scriptRandom({drawFor(0.0), drawFor(0.5), drawFor(0.7), drawFor(0.5), drawFor(0.0), drawFor(0.7), drawFor(0.5)});
  const uint64_t before = draws();
  pressOpen(5);
  EXPECT_FLOAT_EQ(AlbumProbe::idleInterval(currentRootAs<Album>()), 1.0f);
  // With the opening frame these make 60 frames, one short of passing the 1 s interval.
  stepFrames(59);
  EXPECT_EQ(draws(), before + 1);
  stepFrames(1);  // the clock's 61st frame passes 1.0 s
  EXPECT_EQ(draws(), before + 4);
  EXPECT_TRUE(instant());
  EXPECT_FLOAT_EQ(AlbumProbe::idleInterval(currentRootAs<Album>()), 4.0f);
  stepFrames(240);
  EXPECT_EQ(draws(), before + 4);
  stepFrames(1);  // 4.0 s pass on the 241st frame
  EXPECT_EQ(draws(), before + 7);
  EXPECT_TRUE(instant());
}

// The zoom is the one idle event that stops the clock. The test measures its length from both
// ends: the doll shakes through frame 95, is restored on frame 96, and the next wait is counted in
// full after that.
TEST_F(ViewerTest, TheZoomShakesTheDollForOnePointSixSecondsWithTheClockStopped) {
  normal().levelReached[5] = 1;
  openNormal();
  // The opening's 1 s, then 0, 0.5 and 0.5 for the zoom, then a quick blink that shows when the
  // clock has run again.
  scriptRandom({drawFor(0.0), drawFor(0.0), drawFor(0.5), drawFor(0.5), drawFor(0.0), drawFor(0.7), drawFor(0.5)});
  pressOpen(5);
  stepFrames(59);  // a 1 s interval passes on the clock's 61st frame
  EXPECT_FALSE(shaking());
  stepFrames(1);
  const uint64_t event = frame();
  ASSERT_TRUE(shaking());
  engine::Node* dollGrid = child(Album::TAG_DOLL_GRID);
  engine::Node* eyeGrid = child(Album::TAG_EYE_GRID);
  float reach = 0.0f;
  for (int offset = 1; offset <= 95; ++offset) {
    stepFrames(1);
    ASSERT_TRUE(shaking()) << offset;
    EXPECT_EQ(idleTimer(), 0.0f) << offset;
    // The shake differs from frame to frame, so the largest reach of the whole zoom is kept and
    // compared with the full strength of 7 afterwards.
    reach = std::max(reach, shakeReach(dollGrid));
    // During a zoom the eye is enlarged and blackened but its grid stays still. A hold, in
    // contrast, shakes both grids.
    EXPECT_EQ(shakeReach(eyeGrid), 0.0f);
    EXPECT_EQ(eyeGrid->getNumberOfRunningActions(), 0u);
    if (offset == 6 || offset == 36) {
      EXPECT_EQ(body()->getPosition(), layout(160, 290)) << offset;
      EXPECT_FLOAT_EQ(body()->getScale(), 5.0f);
      EXPECT_EQ(eye()->getPosition(), layout(160, 290));
      EXPECT_FLOAT_EQ(eye()->getScale(), 5.0f);
      EXPECT_EQ(eye()->getColor(), engine::Color3B(0, 0, 0));
    }
  }
  EXPECT_NEAR(reach, 7.0f, 0.001f);
  EXPECT_TRUE(static_cast<engine::NodeGrid*>(dollGrid)->isGridActive());
  stepFrames(1);  // 1.6 s after the event
  // 96 frames of 1/60 s are the 1.6 s of the zoom.
  EXPECT_EQ(frame(), event + 96);
  EXPECT_FALSE(shaking());
  EXPECT_FALSE(static_cast<engine::NodeGrid*>(dollGrid)->isGridActive());
  EXPECT_EQ(dollGrid->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(body()->getPosition(), layout(160, 240));
  EXPECT_FLOAT_EQ(body()->getScale(), 1.25f);
  EXPECT_EQ(eye()->getPosition(), layout(160, 240));
  EXPECT_EQ(eye()->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(idleTimer(), 0.0f) << "the frame that ends the zoom still counts as shaking";

  // The wait is again 2 s, and its 121 frames are counted from the end of the zoom, not from its
  // start as with a blink.
  stepFrames(kFramesPast2 - 1);
  EXPECT_FALSE(instant());
  stepFrames(1);
  EXPECT_TRUE(instant()) << "the clock ran again only after the zoom";
}

// The zoom changes position, scale and eye colour and would normally undo that itself at its end.
// Closing cuts it short, so the reopened viewer must start from the resting values and without the
// shaking mark.
TEST_F(ViewerTest, ClosingDuringAZoomAndReopeningStartsClear) {
  normal().levelReached[5] = 1;
  openNormal();
  // The last value belongs to the second opening. At 0.9 the first event is more than 3 s away, so
  // no idle event disturbs the checks after reopening.
  scriptRandom({drawFor(0.0), drawFor(0.0), drawFor(0.5), drawFor(0.5), drawFor(0.9)});
  pressOpen(5);
  stepFrames(60);
  ASSERT_TRUE(shaking());
  stepFrames(10);
  tapTag(Album::TAG_VIEWER_CLOSE);
  EXPECT_EQ(body(), nullptr);
  EXPECT_EQ(child(Album::TAG_DOLL_GRID), nullptr);
  EXPECT_EQ(child(Album::TAG_EYE_GRID), nullptr);
  tapTag(Album::TAG_THUMB + 5);
  ASSERT_EQ(state(), Album::STATE_VIEWER);
  EXPECT_FALSE(shaking());
  EXPECT_FALSE(holding());
  EXPECT_EQ(body()->getPosition(), layout(160, 240));
  EXPECT_FLOAT_EQ(body()->getScale(), 1.25f);
  EXPECT_EQ(eye()->getColor(), engine::Color3B(255, 255, 255));
}

// A point to press and whether a hold has to start there.
struct EdgeCase {
  float x, y;  // from the top of the layout
  bool holds;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class HoldEdgeTest : public ViewerTest, public ::testing::WithParamInterface<EdgeCase> {};

// The area runs from 70 to 250 across and from 160 to 390 down, borders included. The four corners
// must hold, and a point one unit beyond the middle of each side must not. A miss leaves the
// viewer open.
TEST_P(HoldEdgeTest, TheHoldAreaIncludesItsEdges) {
  const EdgeCase& c = GetParam();
  openNormal();
  openViewer(0);
  pressLayout(c.x, c.y, 3);
  stepFrames(1);
  EXPECT_EQ(holding(), c.holds);
  EXPECT_EQ(state(), Album::STATE_VIEWER);
}

INSTANTIATE_TEST_SUITE_P(Edges, HoldEdgeTest,
                         ::testing::Values(EdgeCase{70, 160, true}, EdgeCase{250, 160, true}, EdgeCase{70, 390, true},
                                           EdgeCase{250, 390, true}, EdgeCase{69, 275, false},
                                           EdgeCase{251, 275, false}, EdgeCase{160, 159, false},
                                           EdgeCase{160, 391, false}));

// Finger 3 owns the hold. Until that finger ends, the buttons, the idle clock and the ends of
// other fingers have no effect.
TEST_F(ViewerTest, AHoldShakesTheDollWithThePoltergeistMusicAndIgnoresEveryOtherTouch) {
  normal().levelReached[5] = 1;
  openNormal();
  openViewer(5);
  audioCalls();
  pressLayout(160, 300, 3);
  stepFrames(1);
  ASSERT_TRUE(holding());
  EXPECT_EQ(AlbumProbe::holdTouchId(currentRootAs<Album>()), 3);
  EXPECT_EQ(body()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(audioEngine()->backgroundMusicPath(), "Sound/poltergeist.mp3");
  EXPECT_TRUE(audioEngine()->isBackgroundMusicPlaying());
  EXPECT_TRUE(audioEngine()->backgroundMusicLoops());
  float dollReach = 0.0f, eyeReach = 0.0f;
  for (int i = 0; i < 30; ++i) {
    stepFrames(1);
    dollReach = std::max(dollReach, shakeReach(child(Album::TAG_DOLL_GRID)));
    eyeReach = std::max(eyeReach, shakeReach(child(Album::TAG_EYE_GRID)));
  }
  // A held doll shakes with a reach of 10, stronger than the 7 of the zoom, and the eye shakes
  // with it.
  EXPECT_NEAR(dollReach, 10.0f, 0.001f);
  EXPECT_NEAR(eyeReach, 10.0f, 0.001f);

  // Fingers 4 and 5 tap buttons that would close the viewer or open the letter at any other time.
  tapTag(Album::TAG_VIEWER_CLOSE, 4);
  tapTag(Album::TAG_LETTER_BUTTON, 5);
  EXPECT_EQ(state(), Album::STATE_VIEWER);
  const uint64_t drawn = draws();
  stepFrames(5 * 60);  // past any idle interval
  EXPECT_EQ(draws(), drawn) << "the clock starts nothing while the doll is held";
  EXPECT_FALSE(shaking());

  release(10, 10, 4);  // another finger's end
  cancel(10, 10, 5);
  stepFrames(1);
  EXPECT_TRUE(holding());
}

// The parameter is true for a cancelled touch and false for a lifted one; both must end the hold
// alike.
class HoldEndTest : public ViewerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HoldEndTest, TheHoldingFingersEndAnywhereRestoresTheDollAndTheAlbumMusic) {
  normal().levelReached[5] = 1;
  openNormal();
  scriptRandom({drawFor(0.0), drawFor(0.0), drawFor(0.7), drawFor(0.3), drawFor(0.5)});  // a slow blink
  pressOpen(5);
  stepFrames(61);  // the blink started on the frame before
  ASSERT_TRUE(instant());
  ASSERT_FALSE(eye()->isVisible());
  pressLayout(200, 200, 6);  // mid-blink
  stepFrames(1);
  ASSERT_TRUE(holding());
  // Far longer than the 39 frames of a slow blink, so the blink frame can only still be there
  // because the press stopped the animation that would have put the doll back.
  stepFrames(90);
  EXPECT_TRUE(instant()) << "the blink frame stays while held";
  EXPECT_FALSE(eye()->isVisible());
  audioCalls();

  // The finger leaves at (5, 600), well outside the hold area: the touch id decides, not the
  // place.
  if (GetParam()) {
    cancelLayout(5, 600, 6);
  } else {
    releaseLayout(5, 600, 6);
  }
  stepFrames(1);
  EXPECT_FALSE(holding());
  EXPECT_EQ(AlbumProbe::holdTouchId(currentRootAs<Album>()), -1);
  EXPECT_TRUE(plain());
  EXPECT_TRUE(eye()->isVisible());
  EXPECT_FLOAT_EQ(idleTimer(), kFrameTime) << "reset, then this frame's time";
  for (const char* grid : {"doll", "eye"}) {
    auto* node = static_cast<engine::NodeGrid*>(child(grid[0] == 'd' ? Album::TAG_DOLL_GRID : Album::TAG_EYE_GRID));
    EXPECT_FALSE(node->isGridActive()) << grid;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << grid;
  }
  // Just the last call is compared, so other calls may come before it. The position of 0 shows
  // that the album music starts from its beginning.
  const std::vector<std::string> calls = audioCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "playBackgroundMusic Sound/bgm_opening.mp3 loop");
  EXPECT_EQ(audioEngine()->backgroundMusicPosition(), 0.0f);
  EXPECT_TRUE(audioEngine()->isBackgroundMusicPlaying());
}

INSTANTIATE_TEST_SUITE_P(EndedOrCancelled, HoldEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Cancelled" : "Ended"; });

// The zoom lasts 96 frames, and the taps up to the last ASSERT have to fit into it. That check
// also shows that opening and closing the letter does not end the zoom.
TEST_F(ViewerTest, NoHoldStartsDuringTheZoomWhileTheButtonsStillWork) {
  normal().levelReached[5] = 1;
  openNormal();
  scriptRandom({drawFor(0.0), drawFor(0.0), drawFor(0.5), drawFor(0.5)});
  pressOpen(5);
  stepFrames(60);
  ASSERT_TRUE(shaking());
  tapLayout(160, 300, 2);
  EXPECT_FALSE(holding());
  tapTag(Album::TAG_LETTER_BUTTON);
  EXPECT_EQ(state(), Album::STATE_LETTER);
  tapTag(Album::TAG_LETTER_CLOSE);
  ASSERT_EQ(state(), Album::STATE_VIEWER);
  ASSERT_TRUE(shaking());
  tapTag(Album::TAG_VIEWER_CLOSE);
  EXPECT_EQ(state(), Album::STATE_GRID);
}

TEST_F(ViewerTest, ClosingRemovesTheDollAndReleasesItsAtlasAndTheGridAnswersAfterTheNextFrame) {
  normal().levelReached[5] = 1;
  openNormal();
  openViewer(5);
  // A press without a release, because the state after closing lasts a single frame and a full tap
  // could step past it.
  pressTag(Album::TAG_VIEWER_CLOSE);
  stepFrames(1);
  EXPECT_EQ(state(), Album::STATE_GRID_ENTRY);
  // The grids with the doll and the eye are taken out of the scene, while the background and the
  // buttons are merely hidden for the next opening.
  for (int tag : {Album::TAG_DOLL_GRID, Album::TAG_EYE_GRID}) EXPECT_EQ(child(tag), nullptr);
  for (int tag : {Album::TAG_VIEWER_BG, Album::TAG_VIEWER_CLOSE, Album::TAG_LETTER_BUTTON}) EXPECT_FALSE(shown(tag));
  EXPECT_FALSE(cached("game_doll_5.png"));
  EXPECT_FALSE(cached("doll_blink_5_0.png"));

  pressTag(Album::TAG_BTN_NEXT, 1);  // meets the grid's entry frame
  stepFrames(1);
  EXPECT_EQ(state(), Album::STATE_GRID);
  EXPECT_EQ(page(), 0);
  pressTag(Album::TAG_BTN_NEXT, 2);
  stepFrames(1);
  EXPECT_EQ(page(), 1);
}

// Form 36 uses stage 9 frames, so both its own frame and the instant frame of that stage must
// leave the cache.
TEST_F(ViewerTest, ClosingTheDelusionViewerRemovesItsWordAndReleasesItsStage) {
  mouso().levelReached[36] = 1;
  openMouso();
  openViewer(36);
  ASSERT_TRUE(cached("doll_delusion_36.png"));
  tapTag(Album::TAG_VIEWER_CLOSE);
  EXPECT_EQ(state(), Album::STATE_GRID);
  for (int tag : {Album::TAG_DOLL_GRID, Mouso::TAG_DESTINY}) EXPECT_EQ(child(tag), nullptr);
  EXPECT_FALSE(shown(Mouso::TAG_DIARY_BUTTON));
  EXPECT_FALSE(shown(Mouso::TAG_WILL_BUTTON));
  EXPECT_FALSE(cached("doll_delusion_36.png"));
  EXPECT_FALSE(cached("doll_delusion_instant_9.png"));
}

}  // namespace
}  // namespace kztest
