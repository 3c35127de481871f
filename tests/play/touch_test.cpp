// Which touch does what in which state, and who holds the food button.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

class TouchTest : public PlayScreenTest {
 protected:
  void openIdle(int stock = 0) {
    skipTutorial();
    record().foodStock = stock;
    record().neglect = -100000;  // no poltergeist gets in the way
    openPlayScreen();
    ASSERT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
  }
  void addStandIn(int tag) {
    engine::Sprite* node = engine::Sprite::createWithSpriteFrameName("btn_ok.png");
    node->setPosition(worldFromTop(160, 300));
    play()->addChild(node, tag, tag);
  }
};

struct RouteCase {
  const char* name;
  int state;           // the state the touch arrives in
  bool candlesFlying;  // a burst is in the air
  int tag;             // the node touched
  int stateAfter;      // right after the touch's frame, whose update runs the new state's step
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class TouchRouteTest : public TouchTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(TouchRouteTest, TouchesActByState) {
  const RouteCase& c = GetParam();
  openIdle(c.candlesFlying ? 20 : 0);
  if (c.candlesFlying) {
    pressNode(PlayLayer::TAG_BTN_FOOD, 7);
    stepFrames(1);
    releaseNode(PlayLayer::TAG_BTN_FOOD, 7);
    stepFrames(1);
    ASSERT_GT(PlayLayerProbe::expInFlight(play()), 0);
  }
  // Nodes that later phases build (the tutorial's OK button, the play mode's back button, the
  // destiny answers) get a stand-in in a free spot.
  if (child(c.tag) == nullptr) addStandIn(c.tag);
  PlayLayerProbe::setState(play(), c.state);
  pressNode(c.tag, 1);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), c.stateAfter);
}

using P = PlayLayer;
INSTANTIATE_TEST_SUITE_P(
    Routes, TouchRouteTest,
    ::testing::Values(
        // The idle screen: each button leads out of it (farm and album pass on at once).
        RouteCase{"IdleMenu", P::STATE_IDLE, false, P::TAG_BTN_MENU, P::STATE_TITLE_REQUESTED},
        RouteCase{"IdleFarm", P::STATE_IDLE, false, P::TAG_BTN_FARM, P::STATE_FARM_OPEN},
        RouteCase{"IdleAlbum", P::STATE_IDLE, false, P::TAG_BTN_ALBUM, P::STATE_ALBUM_REQUESTED},
        RouteCase{"IdlePlay", P::STATE_IDLE, false, P::TAG_BTN_PLAY, P::STATE_PLAY_OPENING},
        RouteCase{"IdleFood", P::STATE_IDLE, false, P::TAG_BTN_FOOD, P::STATE_IDLE},
        RouteCase{"IdleBackground", P::STATE_IDLE, false, P::TAG_FOOTER, P::STATE_IDLE},
        // While candles fly only the food button answers.
        RouteCase{"FlyingMenu", P::STATE_IDLE, true, P::TAG_BTN_MENU, P::STATE_IDLE},
        RouteCase{"FlyingFarm", P::STATE_IDLE, true, P::TAG_BTN_FARM, P::STATE_IDLE},
        RouteCase{"FlyingAlbum", P::STATE_IDLE, true, P::TAG_BTN_ALBUM, P::STATE_IDLE},
        RouteCase{"FlyingPlay", P::STATE_IDLE, true, P::TAG_BTN_PLAY, P::STATE_IDLE},
        // The tutorial's pages answer only their own button.
        RouteCase{"FarmPageFarm", P::STATE_TUTORIAL_PAGE1, false, P::TAG_BTN_FARM, P::STATE_FARM_OPEN},
        RouteCase{"FarmPageMenu", P::STATE_TUTORIAL_PAGE1, false, P::TAG_BTN_MENU, P::STATE_TUTORIAL_PAGE1},
        RouteCase{"FarmPageFood", P::STATE_TUTORIAL_PAGE1, false, P::TAG_BTN_FOOD, P::STATE_TUTORIAL_PAGE1},
        RouteCase{"FoodPageFood", P::STATE_TUTORIAL_PAGE2, false, P::TAG_BTN_FOOD, P::STATE_TUTORIAL_FEEDING},
        RouteCase{"FoodPageAlbum", P::STATE_TUTORIAL_PAGE2, false, P::TAG_BTN_ALBUM, P::STATE_TUTORIAL_PAGE2},
        RouteCase{"FeedingPageMenu", P::STATE_TUTORIAL_FEEDING, false, P::TAG_BTN_MENU, P::STATE_TUTORIAL_FEEDING},
        // The later tutorial pages close on their OK button; the next page is built in the same frame.
        RouteCase{"Page4Ok", P::STATE_TUTORIAL_PAGE4, false, P::TAG_TUTORIAL_OK, P::STATE_TUTORIAL_PAGE5},
        RouteCase{"Page5Ok", P::STATE_TUTORIAL_PAGE5, false, P::TAG_TUTORIAL_OK, P::STATE_TUTORIAL_PAGE6},
        RouteCase{"Page6Ok", P::STATE_TUTORIAL_PAGE6, false, P::TAG_TUTORIAL_OK, P::STATE_TUTORIAL_PAGE7},
        RouteCase{"Page4Menu", P::STATE_TUTORIAL_PAGE4, false, P::TAG_BTN_MENU, P::STATE_TUTORIAL_PAGE4},
        // The play mode's back button, the destiny answers (each answer's first step runs in the
        // touch's frame).
        RouteCase{"PlayBack", P::STATE_PLAY_REQUEST, false, P::TAG_PLAY_BACK, P::STATE_PLAY_BACK},
        RouteCase{"PlayMenu", P::STATE_PLAY_REQUEST, false, P::TAG_BTN_MENU, P::STATE_PLAY_REQUEST},
        RouteCase{"DestinyYes", P::STATE_DESTINY_CONFIRM, false, P::TAG_DESTINY_YES, P::STATE_DESTINY_EVOLUTION},
        RouteCase{"DestinyNo", P::STATE_DESTINY_CONFIRM, false, P::TAG_DESTINY_NO, P::STATE_DESTINY_UNDO_WAIT},
        RouteCase{"DestinyMenu", P::STATE_DESTINY_CONFIRM, false, P::TAG_BTN_MENU, P::STATE_DESTINY_CONFIRM},
        // The treasure panel closes on its OK button only.
        RouteCase{"TreasureOk", P::STATE_TREASURE_PANEL, false, P::TAG_TREASURE_OK, P::STATE_IDLE_ENTRY},
        RouteCase{"TreasureMenu", P::STATE_TREASURE_PANEL, false, P::TAG_BTN_MENU, P::STATE_TREASURE_PANEL},
        // States without touches (the level-up's start moves on by itself).
        RouteCase{"FarmOpenMenu", P::STATE_FARM_OPEN, false, P::TAG_BTN_MENU, P::STATE_FARM_OPEN},
        RouteCase{"LevelUpMenu", P::STATE_LEVEL_UP, false, P::TAG_BTN_MENU, P::STATE_LEVEL_UP_WAIT},
        RouteCase{"AlbumRequestedFarm", P::STATE_ALBUM_REQUESTED, false, P::TAG_BTN_FARM, P::STATE_ALBUM_REQUESTED}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(TouchTest, WhileCandlesFlyTheDollIsIgnoredAndTheFoodButtonStillAnswers) {
  // Entry wait 2 s; then a doll change with a one-second instant face.
  scriptRandom({drawFor(0.0), drawFor(0.5), drawFor(0.35), drawFor(0.25)});
  openIdle(20);
  ASSERT_GT(stepUntil([this] { return PlayLayerProbe::dollChanging(play()); }, 200), 0);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(1);
  ASSERT_GT(PlayLayerProbe::expInFlight(play()), 0);
  ASSERT_TRUE(PlayLayerProbe::dollChanging(play()));

  // The doll during its change would start the doll event, were no candle in the air.
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, 2,
                                              play()->convertToWorldSpace(engine::Vec2(160.0f, 365.0f)));
  stepFrames(1);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
  EXPECT_EQ(PlayLayerProbe::foodTouchId(play()), 1);

  pressNode(PlayLayer::TAG_BTN_FOOD, 3);
  stepFrames(1);
  EXPECT_TRUE(PlayLayerProbe::feeding(play()));
  EXPECT_EQ(PlayLayerProbe::foodTouchId(play()), 3);
}

TEST_F(TouchTest, TheLastTutorialPageEndsTheTutorialAndSaves) {
  openIdle();
  record().tutorialPending = 1;
  for (int tag = PlayLayer::TAG_TUTORIAL_ARROW; tag <= PlayLayer::TAG_TUTORIAL_LINE3; ++tag) addStandIn(tag);
  PlayLayerProbe::setState(play(), PlayLayer::STATE_TUTORIAL_PAGE7);
  ASSERT_FALSE(saveFileExists());
  pressNode(PlayLayer::TAG_TUTORIAL_OK, 1);
  stepFrames(1);
  EXPECT_EQ(record().tutorialPending, 0);
  EXPECT_EQ(record().neglect, 2970);
  EXPECT_TRUE(saveFileExists());
  for (int tag = PlayLayer::TAG_TUTORIAL_ARROW; tag <= PlayLayer::TAG_TUTORIAL_LINE3; ++tag) {
    EXPECT_EQ(child(tag), nullptr) << tag;
  }
  // Back through the start, which now leads to the idle screen.
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE_ENTRY);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
}

TEST_F(TouchTest, ThePlayButtonAnswersOnlyWhileShown) {
  record().love = 2500;
  openIdle();
  ASSERT_FALSE(child(PlayLayer::TAG_BTN_PLAY)->isVisible());
  pressNode(PlayLayer::TAG_BTN_PLAY, 1);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
}

TEST_F(TouchTest, TheDollAreaTouchAlsoReachesTheFoodButton) {
  openIdle();
  // The doll area's lower edge overlaps the top of the food button.
  const engine::Vec2 point = play()->convertToWorldSpace(engine::Vec2(160.0f, 252.0f));
  ASSERT_TRUE(child(PlayLayer::TAG_BTN_FOOD)->getBoundingBox().containsPoint(engine::Vec2(160.0f, 252.0f)));
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, 3, point);
  stepFrames(1);
  EXPECT_TRUE(PlayLayerProbe::feeding(play()));
  EXPECT_EQ(PlayLayerProbe::foodTouchId(play()), 3);
  EXPECT_LT(PlayLayerProbe::dollChangeTimer(play()), 0.02f);
}

TEST_F(TouchTest, TheCaptionIsSkippedOnlyAfterHalfASecond) {
  openIdle();
  PlayLayerProbe::setState(play(), PlayLayer::STATE_CAPTION);
  PlayLayerProbe::setTimer(play(), 0.4f);
  tapTag(PlayLayer::TAG_FOOTER);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_CAPTION);
  EXPECT_LT(PlayLayerProbe::timer(play()), 0.5f);
  PlayLayerProbe::setTimer(play(), 0.6f);
  pressNode(PlayLayer::TAG_FOOTER, 0);
  stepFrames(1);  // the caption's step sees the skipped time in the touch's frame
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_DIARY_BUILD);
}

TEST_F(TouchTest, LiftingAnotherFingerKeepsTheFeeding) {
  openIdle(50);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(1);
  pressNode(PlayLayer::TAG_FOOTER, 2);
  stepFrames(1);
  releaseNode(PlayLayer::TAG_FOOTER, 2);
  stepFrames(1);
  EXPECT_TRUE(PlayLayerProbe::feeding(play()));
  EXPECT_EQ(PlayLayerProbe::foodTouchId(play()), 1);
  releaseNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(1);
  EXPECT_FALSE(PlayLayerProbe::feeding(play()));
  EXPECT_EQ(PlayLayerProbe::foodTouchId(play()), -1);
}

TEST_F(TouchTest, ANewFingerOnTheFoodButtonTakesTheFeedingOver) {
  openIdle(50);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(1);
  pressNode(PlayLayer::TAG_BTN_FOOD, 2);
  stepFrames(1);
  EXPECT_EQ(PlayLayerProbe::foodTouchId(play()), 2);
  releaseNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(1);
  EXPECT_TRUE(PlayLayerProbe::feeding(play()));
  const int stock = record().foodStock;
  stepFrames(10);
  EXPECT_LT(record().foodStock, stock);  // candles keep leaving for the second finger
  releaseNode(PlayLayer::TAG_BTN_FOOD, 2);
  stepFrames(1);
  EXPECT_FALSE(PlayLayerProbe::feeding(play()));
}

TEST_F(TouchTest, ACancelledTouchKeepsFeedingUntilTheNextIdleEntry) {
  openIdle(50);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(1);
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Cancelled, 1,
                                              worldCentre(child(PlayLayer::TAG_BTN_FOOD)));
  stepFrames(1);
  EXPECT_TRUE(PlayLayerProbe::feeding(play()));
  const int stock = record().foodStock;
  stepFrames(10);
  EXPECT_LT(record().foodStock, stock);
  PlayLayerProbe::setState(play(), PlayLayer::STATE_IDLE_ENTRY);
  stepFrames(1);
  EXPECT_FALSE(PlayLayerProbe::feeding(play()));
}

}  // namespace
}  // namespace kztest
