// Opening the play screen: the wait for the entry fade, the start states, the layout by record.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/CommonGlobal.h"
#include "data/BouzuData.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "helpers/TextureLoadHelper.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

using engine::Director;

// Fixture for opening the play screen. The start-state cases enter through enterWithFade, because
// there the wait itself is under test; tests that need the finished screen call the inherited
// openPlayScreen instead.
class EntryTest : public PlayScreenTest {
 protected:
  // The play screen entered with a fade from an empty first screen, as every other screen
  // enters it.
  void enterWithFade(float seconds) {
    // The empty scene runs for one frame first, so that the transition has a running scene to fade
    // from.
    Director::getInstance()->runWithScene(engine::Scene::create());
    stepFrames(1);
    Director::getInstance()->replaceScene(
        engine::TransitionFade::create(seconds, GameScene::scene(GAME_SCENE_MODE_NORMAL)));
  }
};

struct EntryCase {
  int tutorialPending;
  int firstState;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << "tutorialPending " << c.tutorialPending; }

class EntryStateTest : public EntryTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryStateTest, TheLayerWaitsForTheEntryFadeThenStarts) {
  // Both fields are written before the screen is built, since the layer already acts on the record
  // then: the raised neglect is checked below without a frame in between.
  record().tutorialPending = GetParam().tutorialPending;
  record().neglect = 100;
  enterWithFade(0.5f);
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(record().neglect, 600);  // raised at once, before the first frame
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, 0);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_WAIT_ENTRY);

  // The fade starts in the next frame and takes 30 frames; the layer sees it finished on
  // the frame after that.
  stepFrames(31);
  // 0.5 s at 60 frames a second is 30 frames, plus the one in which the fade starts: after 31
  // steps the layer still waits, and the 32nd lets it go.
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_WAIT_ENTRY);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), GetParam().firstState);
  EXPECT_EQ(record().neglect, 600);  // the record was not saved or raised again
  EXPECT_FALSE(saveFileExists());
}

INSTANTIATE_TEST_SUITE_P(ByTutorial, EntryStateTest,
                         ::testing::Values(EntryCase{1, PlayLayer::STATE_TUTORIAL_PAGE1_BUILD},
                                           EntryCase{0, PlayLayer::STATE_IDLE_ENTRY}));

TEST_F(EntryTest, TheIdleScreenFollowsTheStartOnTheNextFrame) {
  // Has to come before the opening, because the start state depends on the record: a pending
  // tutorial would lead to its first page instead.
  skipTutorial();
  openPlayScreen();
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
  EXPECT_EQ(static_cast<engine::Label*>(child(PlayLayer::TAG_STOCK))->getString(), "0");
}

TEST_F(EntryTest, TheMusicStartsWhenNoneIsPlaying) {
  skipTutorial();
  openPlayScreen();
  const std::vector<std::string> calls = audioCalls();
  // The whole string is compared, so the file and the loop flag are both checked; on failure the
  // recorded calls are printed.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "playBackgroundMusic Sound/bgm.mp3 loop"), calls.end())
      << ::testing::PrintToString(calls);
  EXPECT_TRUE(AudioHelper::getInstance()->IsPlayBGM());
}

TEST_F(EntryTest, MusicAlreadyPlayingKeepsPlaying) {
  skipTutorial();
  AudioHelper::getInstance()->PreloadBGM("Sound/bgm.mp3");
  AudioHelper::getInstance()->PlayBGM("Sound/bgm.mp3", true);
  // Reading the log also empties it. Without this line the PlayBGM call above would still be in
  // the log and fail the loop below.
  audioCalls();
  openPlayScreen();
  for (const std::string& call : audioCalls()) {
    // The bare "BackgroundMusic" matches a stop as well as a new start, so the running music may
    // be neither restarted nor interrupted.
    EXPECT_EQ(call.find("BackgroundMusic"), std::string::npos) << call;
  }
}

TEST_F(EntryTest, TheLevelAndTheNeedComeFromTheRecord) {
  skipTutorial();
  record().exp = 3600;  // level 5: 3500 reached, 4200 needed for level 6
  openPlayScreen();
  EXPECT_EQ(PlayLayerProbe::level(play()), 5);
  // The need is the total experience at which the next level starts, not the 600 points still
  // missing from 3600.
  EXPECT_EQ(PlayLayerProbe::needExp(play()), 4200);
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, 5);
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(),
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("game_doll_5.png"));
}

// level must be the level that exp leads to, because the test builds the sprite frame names from
// it: 3500 gives 5 and so "doll_instant_5.png".
struct BlinkCase {
  int exp;
  int level;
  bool hasBlink;
};
void PrintTo(const BlinkCase& c, std::ostream* os) { *os << "exp " << c.exp; }

class BlinkTest : public EntryTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkTest, TheBlinkOverlayExistsOnlyForLevelsThatHaveIt) {
  skipTutorial();
  record().exp = GetParam().exp;
  openPlayScreen();
  engine::Node* blink = child(PlayLayer::TAG_BLINK);
  // A level without the overlay has no such child at all, rather than a hidden one, so a null
  // result is the expected answer for level 0.
  EXPECT_EQ(blink != nullptr, GetParam().hasBlink);
  // The instant face hides the overlay and the normal face shows it again, where it exists.
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  const std::string level = std::to_string(GetParam().level);
  // The two call-backs are called directly, so no frame has to pass. The change comes first, since
  // the second call is checked for undoing it.
  play()->CB_doll_change();
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frames->getSpriteFrameByName("doll_instant_" + level + ".png"));
  if (blink) {
    EXPECT_FALSE(blink->isVisible());
  }
  play()->CB_doll_animation();
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frames->getSpriteFrameByName("game_doll_" + level + ".png"));
  if (blink) {
    EXPECT_TRUE(blink->isVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BlinkTest, ::testing::Values(BlinkCase{0, 0, false}, BlinkCase{3500, 5, true}));

// exp and destiny both go into the record before the screen opens. Only the case beyond level 37,
// the destiny choice, has a destiny other than -1.
struct GrowCase {
  int exp;
  int destiny;
  bool hasGrowAction;
};
void PrintTo(const GrowCase& c, std::ostream* os) { *os << "exp " << c.exp << " destiny " << c.destiny; }

class GrowActionTest : public EntryTest, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(GrowActionTest, TheGrowthFlipBookIsBuiltUnlessTheLevelHasNone) {
  skipTutorial();
  record().exp = GetParam().exp;
  record().destiny = GetParam().destiny;
  openPlayScreen();
  EXPECT_EQ(PlayLayerProbe::growAction(play()) != nullptr, GetParam().hasGrowAction);
  // The sway is expected in all three cases: a level without a growth flip book still gets it.
  EXPECT_NE(PlayLayerProbe::swayAction(play()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, GrowActionTest,
                         ::testing::Values(GrowCase{0, -1, true},        // level 0: 4 frames
                                           GrowCase{28200, -1, false},   // level 37: the destiny choice
                                           GrowCase{46200, 0, false}));  // level 43: no frames

struct PlayButtonCase {
  int love;
  bool visible;
};
void PrintTo(const PlayButtonCase& c, std::ostream* os) { *os << "love " << c.love; }

class PlayButtonTest : public EntryTest, public ::testing::WithParamInterface<PlayButtonCase> {};

TEST_P(PlayButtonTest, ThePlayButtonHidesWithAFullLoveMeter) {
  skipTutorial();
  record().love = GetParam().love;
  openPlayScreen();
  EXPECT_EQ(child(PlayLayer::TAG_BTN_PLAY)->isVisible(), GetParam().visible);
}

// The limit lies between 2499 and 2500, and 3000 shows that a love value above the limit hides the
// button too, not just an exact match.
INSTANTIATE_TEST_SUITE_P(Love, PlayButtonTest,
                         ::testing::Values(PlayButtonCase{0, true}, PlayButtonCase{2499, true},
                                           PlayButtonCase{2500, false}, PlayButtonCase{3000, false}));

TEST_F(EntryTest, TheLayoutPlacesTheLayerAndItsWindowLayers) {
  skipTutorial();
  openPlayScreen();
  EXPECT_EQ(play()->getPosition(), engine::Vec2(0, -80));
  for (int tag : {PlayLayer::TAG_DARK, PlayLayer::TAG_FLASH}) {
    engine::Node* layer = child(tag);
    ASSERT_NE(layer, nullptr);
    // The node's own origin has to land on the window's corner. As the play layer sits at y -80,
    // its window layers must make up for those 80 points, or a strip of the window would stay
    // uncovered.
    EXPECT_EQ(layer->convertToWorldSpace(engine::Vec2(0, 0)), engine::Vec2(0, 0)) << tag;
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getWinSize()) << tag;
    EXPECT_FALSE(layer->isVisible());
  }
  // Every child's z order is its tag.
  for (engine::Node* node : play()->getChildren()) EXPECT_EQ(node->getLocalZOrder(), node->getTag());
  // y counts upward, so a point 414 below a top edge at 640 lies at 226. This is in the play
  // layer's own space, without its shift of -80.
  EXPECT_EQ(child(PlayLayer::TAG_BTN_FOOD)->getPosition(), engine::Vec2(160, 640 - 414));
}

TEST_F(EntryTest, TheDestructorClearsThePlayLevelEvenBeforeTheFirstFrame) {
  {
    // The scene is never handed to the Director, so nothing keeps it beyond the frame. The block
    // ends the pointer's life before the step that destroys the scene.
    engine::Scene* scene = GameScene::scene(GAME_SCENE_MODE_NORMAL);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, 0);
  }
  stepFrames(1);  // the unused scene goes with the frame's pool
  // -1 means that no play screen exists; 0 would not do, as it is a real level.
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, -1);
  EXPECT_EQ(GameScene::m_g_GameSceneInstance, nullptr);
}

}  // namespace
}  // namespace kztest

namespace kztest {
namespace {

TEST_F(EntryTest, LeavingReleasesOnlyTheAtlasesTheLayerHeld) {
  skipTutorial();
  // Another screen holds the doll atlas of level 5 while the play layer shows level 0.
  TextureLoadHelper other;
  // This helper lives until the end of the test, so its hold on doll5 outlasts the play screen.
  ASSERT_TRUE(other.Load("doll", "doll5", false, false));
  openPlayScreen();
  // Proves that the level 0 frame was there while the screen was open; otherwise its absence later
  // would show nothing.
  ASSERT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("game_doll_0.png"), nullptr);

  PlayLayerProbe::setState(play(), PlayLayer::STATE_ALBUM_REQUESTED);
  // One frame handles the request, then 0.1 s at 60 frames a second makes 6 more.
  stepFrames(1 + 6);  // the album's fade takes 0.1 s, then the play screen is destroyed
  ASSERT_EQ(GameScene::m_g_GameSceneInstance, nullptr);

  EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("game_doll_0.png"), nullptr);
  // Had leaving cleared the doll atlases as a whole, this frame would be gone as well.
  EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("game_doll_5.png"), nullptr);
  // IsHeld takes the full path with its "@2x" ending, while Load was given the folder and the name
  // separately.
  EXPECT_TRUE(other.IsHeld("Image/doll/doll5@2x"));
}

}  // namespace
}  // namespace kztest
