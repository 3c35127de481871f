// The album's ways out, its interstitial rule, its music, the back key, the wait for the old
// play screen and which touches it takes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/CommonGlobal.h"
#include "engine/FileUtils.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "helpers/AudioHelper.h"
#include "play/GameScene.h"
#include "tests/album/AlbumTest.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using Album = ThumbnailScene;

// Counts the scene changes that start (a fade's start or a direct replacement).
class SceneChanges {
 public:
  // The callback holds this object's address, so the object has to stay in place for as long as it
  // is the director's observer.
  SceneChanges() {
    engine::Director::getInstance()->setSceneChangeObserver([this](const engine::Director::SceneChange& change) {
      if (change.kind == engine::Director::SceneChange::Kind::TransitionStart ||
          change.kind == engine::Director::SceneChange::Kind::Replace) {
        // Other kinds of change pass uncounted, so a fade adds one at its start and nothing more
        // when it finishes.
        ++m_count;
        m_frame = change.frame;
      }
    });
  }
  // Clears the director's observer whoever set it, so two of these should not be alive at the same
  // time.
  ~SceneChanges() { engine::Director::getInstance()->setSceneChangeObserver(nullptr); }
  int count() const { return m_count; }
  // Stays 0 until a change has been counted.
  uint64_t lastFrame() const { return m_frame; }

 private:
  int m_count = 0;
  uint64_t m_frame = 0;
};

engine::SimpleAudioEngine* audioEngine() { return engine::SimpleAudioEngine::getInstance(); }

// One button of one album. The target is the type name expected of the new root and also the name
// of the test case, so it has to be unique and usable as a gtest name.
struct ExitCase {
  bool mouso;
  int button;
  const char* target;
  float fade;
  bool musicKept;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.target; }

class ExitTest : public AlbumTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, EachButtonMakesOneSceneChangeAndTheAlbumWritesNothing) {
  const ExitCase& c = GetParam();
  mouso().rareDestinyRoll = 0;  // the delusion play screen rolls and saves once a level otherwise
  openAlbum(c.mouso);
  // Without music playing here, the cases that expect silence after the press would pass even if
  // the exit stopped nothing.
  ASSERT_TRUE(audioEngine()->isBackgroundMusicPlaying());
  // Kept because currentRoot() gives the new screen as soon as the fade starts. The album itself
  // lives on as the first child of the fade's outgoing scene, so its state can still be read.
  engine::Node* album = currentRoot();
  SceneChanges changes;

  pressTag(c.button);
  stepFrames(1);
  EXPECT_EQ(stateOf(album), Album::STATE_LEAVING);
  engine::TransitionScene* fade = engine::Director::getInstance()->getRunningTransition();
  ASSERT_NE(dynamic_cast<engine::TransitionFade*>(fade), nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), c.fade);
  EXPECT_EQ(fade->getOutScene()->getChildren().front(), album);
  EXPECT_EQ(currentRootType(), c.target);
  // The change belongs to the frame just stepped, so the button acts at once, with no delay before
  // the fade.
  EXPECT_EQ(changes.lastFrame(), frame());
  EXPECT_EQ(audioEngine()->isBackgroundMusicPlaying(), c.musicKept);
  if (c.musicKept) {
    EXPECT_EQ(audioEngine()->backgroundMusicPath(), "Sound/bgm_opening.mp3");
  }

  // A negative result means the limit was reached first. The longest fade here is 0.5 s, 30 frames
  // at 60 a second, well inside 200.
  const int fadeFrames = stepUntil([] { return !inTransition(); }, 200);
  ASSERT_GE(fadeFrames, 0);
  // Ten more frames give a second, late scene change time to show up in the count.
  stepFrames(10);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(currentRootType(), c.target);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
}

INSTANTIATE_TEST_SUITE_P(BothAlbums, ExitTest,
                         ::testing::Values(ExitCase{false, Album::TAG_BTN_PLAY, "GameScene", 0.1f, false},
                                           ExitCase{false, Album::TAG_BTN_TREASURE, "ArchiveScene", 0.5f, true},
                                           ExitCase{false, Album::TAG_BTN_ENDING, "EndingSelectScene", 0.5f, true},
                                           ExitCase{true, Album::TAG_BTN_PLAY, "GameSceneMouso", 0.1f, false},
                                           ExitCase{true, Album::TAG_BTN_TREASURE, "ArchiveSceneMouso", 0.5f, true},
                                           ExitCase{true, Album::TAG_BTN_ENDING, "EndingSelectSceneMouso", 0.5f, true}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.target); });

TEST_F(AlbumTest, AfterAnExitNoOtherExitIsTaken) {
  ThumbnailScene* album = openNormal();
  // Made after the album is open, so the count covers the exits alone.
  SceneChanges changes;
  tapTag(Album::TAG_BTN_TREASURE);
  ASSERT_TRUE(inTransition());
  // Touches are dropped during the fade, so the leaving state is given the touch directly.
  engine::Touch touch(7, worldCentre(album->getChildByTag(Album::TAG_BTN_ENDING)));
  album->onTouchesBegan({&touch}, nullptr);
  // Called directly, so the refusal has to come from these two methods themselves and not from the
  // touch handling in front of them.
  album->replaceGameScene();
  album->replaceEndingScene();
  stepUntil([] { return !inTransition(); }, 60);
  stepFrames(5);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(currentRootType(), "ArchiveScene");
  EXPECT_TRUE(audioEngine()->isBackgroundMusicPlaying());
}

// A loaded ad raises the count by one, and at two or more it is shown and the count returns to 0.
// So 0 becomes 1 with nothing shown, while 1 and 7 both end at 0 with the ad shown. With no ad
// loaded, 1 stays 1.
struct AdCase {
  bool mouso;
  int countBefore;
  bool loaded;
  int countAfter;
  bool shown;  // Display called and the album hidden
};
void PrintTo(const AdCase& c, std::ostream* os) {
  *os << (c.mouso ? "delusion " : "normal ") << c.countBefore << (c.loaded ? " loaded" : " not loaded");
}

class InterstitialTest : public AlbumTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(InterstitialTest, TheReturnToPlayCountsOnlyLoadedAdsAndShowsOneAtTwo) {
  const AdCase& c = GetParam();
  PlatformRecorder::get().interstitialLoaded = c.loaded;
  // Set before the album opens, so opening it must leave the count alone too.
  CommonGlobal::getInstance()->m_interstitial_count = c.countBefore;
  engine::Node* album = openAlbum(c.mouso);
  // Opening the album asks for one ad. The same check at the end of the test shows that leaving
  // asks for no other, whether or not one was displayed.
  EXPECT_EQ(PlatformRecorder::get().count("Interstitial.Load"), 1);
  SceneChanges changes;

  pressTag(Album::TAG_BTN_PLAY);
  stepFrames(1);
  EXPECT_EQ(CommonGlobal::getInstance()->m_interstitial_count, c.countAfter);
  EXPECT_EQ(PlatformRecorder::get().count("Interstitial.Display"), c.shown ? 1 : 0);
  // The album is hidden in the same frame as the ad is displayed, while the fade to the play
  // screen already runs.
  EXPECT_EQ(album->isVisible(), !c.shown);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.lastFrame(), frame()) << "the fade starts in the frame of the touch";
  ASSERT_TRUE(inTransition());
  EXPECT_FLOAT_EQ(engine::Director::getInstance()->getRunningTransition()->getDuration(), 0.1f);
  EXPECT_EQ(PlatformRecorder::get().count("Interstitial.Load"), 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, InterstitialTest,
                         ::testing::Values(AdCase{false, 1, true, 0, true}, AdCase{false, 0, true, 1, false},
                                           AdCase{false, 1, false, 1, false}, AdCase{false, 7, true, 0, true},
                                           AdCase{true, 1, true, 0, true}, AdCase{true, 0, true, 1, false},
                                           AdCase{true, 1, false, 1, false}, AdCase{true, 7, true, 0, true}));

TEST_F(AlbumTest, EnteringKeepsTheMusicThatPlays) {
  AudioHelper* audio = AudioHelper::getInstance();
  // A track other than the album's own, so a switch to bgm_opening.mp3 would show in the path as
  // well as in the calls.
  audio->PreloadBGM("Sound/bgm_title.mp3");
  audio->PlayBGM("Sound/bgm_title.mp3", true);
  // Reading the call log empties it, so the start made just above is not counted below.
  audioCalls();
  openNormal();
  EXPECT_EQ(audioEngine()->backgroundMusicPath(), "Sound/bgm_title.mp3");
  EXPECT_TRUE(audioEngine()->isBackgroundMusicPlaying());
  EXPECT_EQ(countCalls(audioCalls(), "playBackgroundMusic"), 0);
}

TEST_F(AlbumTest, EnteringInSilenceStartsItsOwnMusicLooping) {
  openMouso();
  EXPECT_EQ(audioEngine()->backgroundMusicPath(), "Sound/bgm_opening.mp3");
  EXPECT_TRUE(audioEngine()->isBackgroundMusicPlaying());
  EXPECT_TRUE(audioEngine()->backgroundMusicLoops());
  EXPECT_EQ(countCalls(audioCalls(), "playBackgroundMusic Sound/bgm_opening.mp3 loop"), 1);
}

TEST_F(AlbumTest, TheBackKeyAsksForTheExitAdOnceAPressAndChangesNothing) {
  normal().levelReached[5] = 1;
  openNormal();
  // The recorder is cleared at each use, so the count of 1 belongs to this press alone. The
  // unchanged state matters to the next step too, as the viewer is opened from the grid and the
  // letter from the viewer.
  const auto expectOnePrompt = [this](int stateBefore) {
    PlatformRecorder::get().clear();
    pressBack();
    EXPECT_EQ(PlatformRecorder::get().count("ExitAd.Display"), 1);
    EXPECT_EQ(state(), stateBefore);
  };
  expectOnePrompt(Album::STATE_GRID);
  openViewer(5);
  expectOnePrompt(Album::STATE_VIEWER);
  tapTag(ThumbnailScene::TAG_LETTER_BUTTON);
  ASSERT_EQ(state(), Album::STATE_LETTER);
  expectOnePrompt(Album::STATE_LETTER);
  EXPECT_EQ(currentRootType(), "ThumbnailScene");
}

// The album is made while the play screen still runs under the fade; it takes no touch until
// the old play layer has gone.
TEST_F(AlbumTest, EnteredFromPlayItWaitsForThePlayLayersDestructor) {
  engine::FileUtils::shared().setAssetRoot(fixtureRoot() + "play/");
  normal().tutorialPending = 0;
  engine::Director::getInstance()->runWithScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
  stepFrames(2);
  engine::Node* play = currentRoot()->getChildByTag(GameScene::kPlayLayerTag);
  ASSERT_NE(play, nullptr);
  bool playGone = false;
  // The watch is a child of the play layer and goes when the layer does, which sets playGone.
  play->addChild(DestructionWatch::create(&playGone));
  tapNode(play->getChildByTag(2));  // the play screen's album button

  // 0 stands for not gone yet, which is safe because frames have already been stepped by now.
  uint64_t goneFrame = 0;
  for (int i = 0; i < 60 && goneFrame == 0; ++i) {
    stepFrames(1);
    // While the play screen is still the root there is no album to ask, and the frame is skipped.
    if (auto* album = currentRootAs<ThumbnailScene>()) {
      if (playGone) {
        goneFrame = frame();
        // In the frame of the destruction the album has already had its update, so it still waits.
        // It reaches the entry state one frame later and the grid one frame after that.
        EXPECT_EQ(AlbumProbe::state(album), Album::STATE_WAIT_PLAY_END) << "the destructor ran after the update";
      } else {
        EXPECT_EQ(AlbumProbe::state(album), Album::STATE_WAIT_PLAY_END);
      }
    }
  }
  ASSERT_NE(goneFrame, 0u);
  stepFrames(1);
  EXPECT_EQ(state(), Album::STATE_GRID_ENTRY);
  stepFrames(1);
  EXPECT_EQ(state(), Album::STATE_GRID);
}

TEST_F(AlbumTest, WhileAPlayLayerLivesItStaysWaitingAndIgnoresTouches) {
  CommonGlobal::getInstance()->m_play_level = 5;
  // Watching starts before the album opens, yet the count must be 0 at the end: the opening is
  // neither a fade nor a replacement.
  SceneChanges changes;
  openNormal();
  stepFrames(30);
  EXPECT_EQ(state(), Album::STATE_WAIT_PLAY_END);
  for (int tag : {Album::TAG_BTN_NEXT, Album::TAG_THUMB, Album::TAG_BTN_PLAY, Album::TAG_BTN_ENDING}) tapTag(tag);
  EXPECT_EQ(state(), Album::STATE_WAIT_PLAY_END);
  EXPECT_EQ(page(), 0);
  EXPECT_EQ(changes.count(), 0);
  // With the level at -1 the wait ends. The two frames are the one into the entry state and the
  // one into the grid.
  CommonGlobal::getInstance()->m_play_level = -1;
  stepFrames(2);
  EXPECT_EQ(state(), Album::STATE_GRID);
}

TEST_F(AlbumTest, TouchesBeforeTheGridIsBuiltDoNothing) {
  // No frame is stepped after this, so the first touch can reach the album before its first
  // update.
  engine::Director::getInstance()->runWithScene(ThumbnailSceneMouso::scene());
  engine::Node* next = child(Album::TAG_BTN_NEXT);
  ASSERT_NE(next, nullptr);
  engine::Director* director = engine::Director::getInstance();
  // A queued touch is delivered in the next stepped frame, ahead of the album's update. The three
  // touches need ids of their own because none of them is ended.
  director->queueTouch(engine::TouchPhase::Began, 0, worldCentre(next));  // meets state 0
  stepFrames(1);
  EXPECT_EQ(state(), Album::STATE_GRID_ENTRY);
  director->queueTouch(engine::TouchPhase::Began, 1, worldCentre(next));  // meets state 2
  stepFrames(1);
  EXPECT_EQ(state(), Album::STATE_GRID);
  EXPECT_EQ(page(), 0);
  // The same spot now turns the page, which shows that the two earlier touches were ignored for
  // the state and not for missing the button.
  director->queueTouch(engine::TouchPhase::Began, 2, worldCentre(next));
  stepFrames(1);
  EXPECT_EQ(page(), 1);
}

}  // namespace
}  // namespace kztest
