// The tutorial's pages: their layout by page and language, the keep-feeding page that hides
// while the food button is held, and the pages after the first level-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "data/DataSystemManager.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "tests/play/GrowthTest.h"

namespace kztest {
namespace {

using P = PlayLayer;

// Opens the play screen on page 1 and offers the ways to reach and inspect a page. The helpers
// find page nodes by tag, so they depend on the tutorial tags lying next to each other.
class TutorialTest : public GrowthTest {
 protected:
  // A fresh record's play screen on the farm page.
  void openTutorial(int stock = 0, int lang = 0) {
    // Language and stock go in before the screen opens, because page 1 is built during the opening
    // and takes its texts and panel width from the language.
    DataSystemManager::getInstance()->getData()->SetLang(lang);
    record().foodStock = stock;
    openPlayScreen();
    ASSERT_EQ(state(), P::STATE_TUTORIAL_PAGE1);
  }
  // As the farm hands back during the tutorial: the feeding page is built next.
  void backFromTheFarm() {
    removePage();  // as the farm button did
    // Setting the build state by hand skips the farm itself; one frame then builds page 2 and
    // moves on to its waiting state.
    PlayLayerProbe::setState(play(), P::STATE_TUTORIAL_PAGE2_BUILD);
    stepFrames(1);
    ASSERT_EQ(state(), P::STATE_TUTORIAL_PAGE2);
  }
  // Clears whatever page is up, skipping tags without a node, since pages differ in whether they
  // have an arrow or an OK button. The OK button has to lie within the tag range: page 1 has one,
  // and the page 3 case expects none after this call.
  void removePage() {
    for (int tag = P::TAG_TUTORIAL_ARROW; tag <= P::TAG_TUTORIAL_LINE3; ++tag) {
      if (engine::Node* node = child(tag)) node->removeFromParentAndCleanup(true);
    }
  }
  // Takes i from 0 to 2 and adds it to the first line's tag. The result is null when the node is
  // absent or is not a label.
  engine::Label* line(int i) const { return dynamic_cast<engine::Label*>(child(P::TAG_TUTORIAL_LINE1 + i)); }
  // The five nodes that the feeding page shows and hides together. The OK button is left out
  // because that page has none.
  std::vector<int> pageTags() const {
    return {P::TAG_TUTORIAL_PANEL, P::TAG_TUTORIAL_ARROW, P::TAG_TUTORIAL_LINE1, P::TAG_TUTORIAL_LINE2,
            P::TAG_TUTORIAL_LINE3};
  }
  // Not the opposite of pageHidden(): a missing node makes both return false. A true result
  // therefore also proves that all five nodes exist.
  bool pageShown() const {
    for (int tag : pageTags()) {
      if (child(tag) == nullptr || !child(tag)->isVisible()) return false;
    }
    return true;
  }
  // True only if the nodes are still there but invisible, so a page that was removed instead of
  // hidden fails the check.
  bool pageHidden() const {
    for (int tag : pageTags()) {
      if (child(tag) == nullptr || child(tag)->isVisible()) return false;
    }
    return true;
  }
};

// One row of the layout table: a page in one language. Positions are in points from the top of the
// screen. When arrow is false, arrowFromTop is not read, and when ok is false, okFades is not
// read.
struct PageCase {
  int page;
  // The state that builds the page; one frame later the screen is in the state after it, for
  // example 9 leads to 10 on page 4. Page 3 is compared with its named state instead.
  int buildState;
  int lang;
  bool arrow;
  engine::Vec2 arrowFromTop;
  float scaleX;
  float scaleY;
  bool ok;
  // False with ok true means that the button exists but is still fully transparent after the page
  // has faded in, as on pages 1 and 2.
  bool okFades;
  float lineY[3];
  int fadeFrames;  // until every element is opaque
};
// GoogleTest finds this overload by the argument's type and uses it to name the row in failure
// messages instead of dumping its bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << "page " << c.page << (c.lang == 1 ? " Japanese" : " English");
}

class TutorialPageTest : public TutorialTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(TutorialPageTest, EachPageIsLaidOutByItsRowAndLanguage) {
  const PageCase& c = GetParam();
  openTutorial(0, c.lang);
  // openTutorial() has already built page 1. The other pages are built directly from their build
  // state, after clearing page 1 so that none of its nodes is mistaken for theirs.
  if (c.page != 1) {
    removePage();
    PlayLayerProbe::setState(play(), c.buildState);
    stepFrames(1);
  }
  EXPECT_EQ(state(), c.page == 3 ? P::STATE_TUTORIAL_FEEDING : c.buildState + 1);

  engine::Node* arrow = child(P::TAG_TUTORIAL_ARROW);
  // Compares presence with the row in both directions, so an arrow on pages 4 to 7 fails just as a
  // missing one on pages 1 to 3 does.
  ASSERT_EQ(arrow != nullptr, c.arrow);
  if (arrow != nullptr) {
    // The exact comparison has to come before more frames are stepped, because the arrow on page 1
    // starts to move.
    EXPECT_EQ(arrow->getPosition(), worldFromTop(c.arrowFromTop.x, c.arrowFromTop.y));
    EXPECT_FLOAT_EQ(arrow->getScale(), 1.5f);
  }
  engine::Node* panel = child(P::TAG_TUTORIAL_PANEL);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(static_cast<engine::Sprite*>(panel)->getSpriteFrame(),
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bg_tutorial.png"));
  EXPECT_EQ(panel->getPosition(), worldFromTop(160, 240));
  EXPECT_FLOAT_EQ(panel->getScaleX(), c.scaleX);
  EXPECT_FLOAT_EQ(panel->getScaleY(), c.scaleY);
  engine::Node* ok = child(P::TAG_TUTORIAL_OK);
  ASSERT_EQ(ok != nullptr, c.ok);
  if (ok != nullptr) {
    EXPECT_EQ(ok->getPosition(), worldFromTop(160, 275));
  }

  // The content size does not include the node's scale, so the width on screen is the product of
  // the two.
  const float panelWidth = panel->getContentSize().width * panel->getScaleX();
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(line(i), nullptr) << i;
    EXPECT_EQ(line(i)->getPosition(), worldFromTop(160, c.lineY[i])) << i;
    EXPECT_FLOAT_EQ(line(i)->getSystemFontSize(), 15.0f);
    EXPECT_EQ(line(i)->getSystemFontName(), "Arial-BoldMT");
    EXPECT_EQ(line(i)->getColor(), engine::Color3B(255, 255, 255));
    // One line each, inside the panel and the screen.
    EXPECT_LE(line(i)->getStringNumLines(), 1) << i;
    EXPECT_LE(line(i)->getContentSize().width, std::min(panelWidth - 20.0f, 300.0f)) << line(i)->getString();
    // Excuses a single text: with page 2, language 0 and i 2 all three parts are false. Every
    // other line must have words.
    if (c.page != 2 || c.lang == 1 || i < 2) {
      EXPECT_FALSE(line(i)->getString().empty()) << i;
    }
  }
  if (c.page == 1) {
    EXPECT_EQ(line(0)->getString(), c.lang == 1 ? "カザリボの育て方" : "How to raise Kazaribo.");
  }
  // The third line is empty here, yet its label exists, as the loop above has already asserted.
  if (c.page == 2 && c.lang == 0) {
    EXPECT_EQ(line(2)->getString(), "");
  }

  // The keep-feeding page is built hidden; with the button not held and no candle in the air
  // its step shows it at once, fading in after 0.2 s.
  EXPECT_TRUE(panel->isVisible());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(line(i)->isVisible()) << i;
  }
  EXPECT_EQ(panel->getOpacity(), 0);
  stepFrames(c.fadeFrames);
  EXPECT_EQ(panel->getOpacity(), 255);
  EXPECT_EQ(line(0)->getOpacity(), 255);
  if (arrow != nullptr) {
    EXPECT_EQ(arrow->getOpacity(), 255);
  }
  // Checked after the whole fade, so an opacity of 0 on pages 1 and 2 is the button's lasting look
  // and not a fade still under way.
  if (ok != nullptr) {
    EXPECT_EQ(ok->getOpacity(), c.okFades ? 255 : 0);
  }
}

// Frames are counted at 60 a second, so 60 frames make 1 s and 6 make 0.1 s.
constexpr int kFade1s = 60;
constexpr int kFade0_1s = 6;
// Page 3 waits 0.2 s (12 frames) before its 1 s fade (60 frames), 72 in all.
constexpr int kShownAfterFeeding = 12 + 60;
// Both languages share heights and text rows; only the panel's width differs, and it is larger in
// English on each page. On pages 1 and 2 the third line at 273 nearly coincides with the OK button
// at 275, which stays transparent there.
INSTANTIATE_TEST_SUITE_P(
    Pages, TutorialPageTest,
    ::testing::Values(
        PageCase{1, 3, 0, true, {275, 355}, 1.6f, 1.25f, true, false, {203, 238, 273}, kFade1s},
        PageCase{1, 3, 1, true, {275, 355}, 1.25f, 1.25f, true, false, {203, 238, 273}, kFade1s},
        PageCase{2, 5, 0, true, {160, 340}, 1.6f, 1.25f, true, false, {203, 238, 273}, kFade0_1s},
        PageCase{2, 5, 1, true, {160, 340}, 1.25f, 1.25f, true, false, {203, 238, 273}, kFade0_1s},
        PageCase{3, 7, 0, true, {160, 340}, 1.5f, 1.25f, false, false, {203, 238, 273}, kShownAfterFeeding},
        PageCase{3, 7, 1, true, {160, 340}, 1.25f, 1.25f, false, false, {203, 238, 273}, kShownAfterFeeding},
        PageCase{4, 9, 0, false, {}, 1.6f, 1.4f, true, true, {203, 223, 243}, kFade0_1s},
        PageCase{4, 9, 1, false, {}, 1.4f, 1.4f, true, true, {203, 223, 243}, kFade0_1s},
        PageCase{5, 11, 0, false, {}, 1.6f, 1.4f, true, true, {203, 223, 243}, kFade0_1s},
        PageCase{5, 11, 1, false, {}, 1.4f, 1.4f, true, true, {203, 223, 243}, kFade0_1s},
        PageCase{6, 13, 0, false, {}, 1.67f, 1.5f, true, true, {203, 223, 243}, kFade0_1s},
        PageCase{6, 13, 1, false, {}, 1.5f, 1.5f, true, true, {203, 223, 243}, kFade0_1s},
        PageCase{7, 15, 0, false, {}, 1.65f, 1.5f, true, true, {203, 223, 243}, kFade0_1s},
        PageCase{7, 15, 1, false, {}, 1.5f, 1.5f, true, true, {203, 223, 243}, kFade0_1s}));

TEST_F(TutorialTest, TheArrowBobsTwentyPointsTowardItsButton) {
  openTutorial();
  engine::Node* arrow = child(P::TAG_TUTORIAL_ARROW);
  const engine::Vec2 start = worldFromTop(275, 355);
  // World y grows upward, so the arrow's lowest point is its smallest y. Tracking the minimum over
  // 42 frames (0.7 s) avoids depending on the exact frame of the turn.
  float lowest = start.y;
  for (int i = 0; i < 42; ++i) {
    stepFrames(1);
    lowest = std::min(lowest, arrow->getPosition().y);
  }
  EXPECT_NEAR(lowest, start.y - 20.0f, 0.5f);
  stepFrames(1);  // 0.7 s: back at the start at once
  // One frame after the lowest point the arrow must be back at the top; a gradual return would
  // still be far below the 0.5 tolerance.
  EXPECT_NEAR(arrow->getPosition().y, start.y, 0.5f);
  EXPECT_EQ(arrow->getPosition().x, start.x);
}

// Follows page 3 through a hold, a release with candles still in flight, its return and a second
// hold. Both conditions, button released and air empty, must be met before the page shows.
TEST_F(TutorialTest, TheFeedingPageHidesWhileTheButtonIsHeldAndReturnsAfterTheLastCandle) {
  openTutorial(20);
  backFromTheFarm();
  pressNode(P::TAG_BTN_FOOD, 1);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_TUTORIAL_FEEDING);
  EXPECT_EQ(record().foodStock, 19);  // the first candle leaves with the touch
  EXPECT_TRUE(pageHidden());
  EXPECT_EQ(child(P::TAG_TUTORIAL_OK), nullptr);
  stepFrames(20);
  EXPECT_TRUE(pageHidden());
  releaseNode(P::TAG_BTN_FOOD, 1);
  stepFrames(1);
  // Makes sure the next check means something: with no candle left in the air, the page would be
  // free to return at once.
  ASSERT_GT(PlayLayerProbe::expInFlight(play()), 0);
  EXPECT_TRUE(pageHidden());  // candles still in the air
  ASSERT_GT(stepUntil([this] { return PlayLayerProbe::expInFlight(play()) == 0; }, 60), 0);
  stepFrames(1);  // the page's step sees the last candle landed
  EXPECT_TRUE(pageShown());
  EXPECT_EQ(child(P::TAG_TUTORIAL_PANEL)->getOpacity(), 0);
  stepFrames(12);  // 0.2 s
  EXPECT_EQ(child(P::TAG_TUTORIAL_PANEL)->getOpacity(), 0);
  // The 12 frames before this one are the delay, during which the page is visible but transparent;
  // the fade shows from the 13th.
  stepFrames(1);
  EXPECT_GT(child(P::TAG_TUTORIAL_PANEL)->getOpacity(), 0);
  stepFrames(60);
  for (int tag : pageTags()) EXPECT_EQ(child(tag)->getOpacity(), 255) << tag;
  const engine::Vec2 arrowAt = child(P::TAG_TUTORIAL_ARROW)->getPosition();
  stepFrames(30);
  EXPECT_EQ(child(P::TAG_TUTORIAL_ARROW)->getPosition(), arrowAt);  // still from now on

  // A second hold, with a new finger, hides the page again, so hiding is not limited to the first
  // feeding.
  pressNode(P::TAG_BTN_FOOD, 2);
  stepFrames(1);
  EXPECT_TRUE(pageHidden());
  EXPECT_TRUE(PlayLayerProbe::feeding(play()));
}

// A stock of 1 held for 60 frames sends one candle worth 10 exp. The long hold gives it time to
// land and would reveal a second candle or a stock below 0.
TEST_F(TutorialTest, AnEmptyStockOnTheFeedingPageSendsNothing) {
  openTutorial(1);
  backFromTheFarm();
  pressNode(P::TAG_BTN_FOOD, 1);
  stepFrames(60);
  EXPECT_EQ(record().foodStock, 0);
  EXPECT_EQ(record().exp, 10);
  EXPECT_EQ(PlayLayerProbe::expInFlight(play()), 0);
  EXPECT_EQ(candlesFlying(), 0);
  EXPECT_EQ(state(), P::STATE_TUTORIAL_FEEDING);
  EXPECT_EQ(writes(), 0);
}

struct IgnoredTouchCase {
  const char* name;
  int pageState;
  int tag;  // -1: the doll area
};
void PrintTo(const IgnoredTouchCase& c, std::ostream* os) { *os << c.name; }

class TutorialIgnoredTouchTest : public TutorialTest, public ::testing::WithParamInterface<IgnoredTouchCase> {};

// Touches something other than the page's own button and expects that nothing moves. The stock of
// 10 matters: with 0, a feeding started by mistake would leave no trace in it.
TEST_P(TutorialIgnoredTouchTest, OnlyThePagesOwnButtonMovesItOn) {
  const IgnoredTouchCase& c = GetParam();
  openTutorial(10);
  if (c.pageState == P::STATE_TUTORIAL_PAGE2) backFromTheFarm();
  // 60 frames cover the slower fade, 1 s on page 1, so the touch is not ignored merely because the
  // page is still appearing.
  stepFrames(60);  // the page has faded in
  if (c.tag < 0) {
    tap(160, 300);  // the doll
  } else {
    tapTag(c.tag);
  }
  EXPECT_EQ(state(), c.pageState);
  EXPECT_EQ(record().foodStock, 10);
  EXPECT_EQ(writes(), 0);
  EXPECT_NE(child(P::TAG_TUTORIAL_PANEL), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, TutorialIgnoredTouchTest,
    ::testing::Values(IgnoredTouchCase{"FarmPageOk", P::STATE_TUTORIAL_PAGE1, P::TAG_TUTORIAL_OK},
                      IgnoredTouchCase{"FarmPageMenu", P::STATE_TUTORIAL_PAGE1, P::TAG_BTN_MENU},
                      IgnoredTouchCase{"FarmPageAlbum", P::STATE_TUTORIAL_PAGE1, P::TAG_BTN_ALBUM},
                      IgnoredTouchCase{"FarmPagePlay", P::STATE_TUTORIAL_PAGE1, P::TAG_BTN_PLAY},
                      IgnoredTouchCase{"FarmPageDoll", P::STATE_TUTORIAL_PAGE1, -1},
                      IgnoredTouchCase{"FoodPageOk", P::STATE_TUTORIAL_PAGE2, P::TAG_TUTORIAL_OK},
                      IgnoredTouchCase{"FoodPageMenu", P::STATE_TUTORIAL_PAGE2, P::TAG_BTN_MENU},
                      IgnoredTouchCase{"FoodPageFarm", P::STATE_TUTORIAL_PAGE2, P::TAG_BTN_FARM},
                      IgnoredTouchCase{"FoodPagePlay", P::STATE_TUTORIAL_PAGE2, P::TAG_BTN_PLAY},
                      IgnoredTouchCase{"FoodPageDoll", P::STATE_TUTORIAL_PAGE2, -1}),
    [](const ::testing::TestParamInfo<IgnoredTouchCase>& info) { return std::string(info.param.name); });

// Expected panel widths for one language, with page n at index n - 1. They repeat the scaleX
// values of the PageCase rows, so a changed width has to be entered in both tables.
struct WholeCase {
  int lang;
  float panelScaleX[7];  // pages 1 to 7
};
void PrintTo(const WholeCase& c, std::ostream* os) { *os << (c.lang == 1 ? "Japanese" : "English"); }

class WholeTutorialTest : public TutorialTest, public ::testing::WithParamInterface<WholeCase> {
 protected:
  // Needs a page on the screen, as the panel is used without a null check.
  float panelScaleX() const { return child(P::TAG_TUTORIAL_PANEL)->getScaleX(); }
};

// Plays the tutorial in one go, with the farm, the feeding and the level-up really run instead of
// set by state. The write count stays 0 until the last OK, so the single save holds the finished
// tutorial.
TEST_P(WholeTutorialTest, AFreshRecordIsLedThroughTheFarmTheFirstLevelAndTheTipsWithOneWrite) {
  const WholeCase& c = GetParam();
  openTutorial(0, c.lang);
  EXPECT_FLOAT_EQ(panelScaleX(), c.panelScaleX[0]);
  stepFrames(60);

  // Page 1 sends the player to the farm, whose own tutorial lights and collects every candle.
  openFarm();
  stepFrames(7);
  ASSERT_EQ(farm()->getState(), BugLayer::STATE_TUTORIAL_PAGE1);
  pressFarmNode(BugLayer::TAG_TUTORIAL_OK, 2);
  stepFrames(1);
  pressSlot(0, 3);
  // One finger presses slot 0 and is dragged over the other 83, which gives the 84 candles
  // expected in the stock below.
  for (int slot = 1; slot < 84; ++slot) moveOverSlots({slot}, 3);
  stepFrames(1);
  ASSERT_GE(stepUntil([this] { return farm()->getState() == BugLayer::STATE_TUTORIAL_PAGE2; }, 60), 0);
  EXPECT_EQ(record().foodStock, 84);
  pressFarmNode(BugLayer::TAG_BACK, 4);
  stepFrames(1);
  ASSERT_GE(stepUntilState(P::STATE_TUTORIAL_PAGE2, 5), 0);
  EXPECT_FLOAT_EQ(panelScaleX(), c.panelScaleX[1]);
  EXPECT_EQ(record().neglect, 800);  // the screen's opening and the farm's
  stepFrames(6);

  // Page 2: holding the food button; page 3 hides while it is held.
  pressNode(P::TAG_BTN_FOOD, 5);
  stepFrames(1);
  ASSERT_EQ(state(), P::STATE_TUTORIAL_FEEDING);
  EXPECT_FLOAT_EQ(panelScaleX(), c.panelScaleX[2]);
  // Going from 84 to 54 sends 30 candles, or 300 exp. That is well short of the 700 that start the
  // level-up, so page 3 is still there to come back after the release.
  ASSERT_GT(stepUntil([this] { return record().foodStock <= 54; }, 400), 0);
  EXPECT_TRUE(pageHidden());
  releaseNode(P::TAG_BTN_FOOD, 5);
  // Released: page 3 comes back 0.2 s after the last candle has landed.
  ASSERT_GT(stepUntil([this] { return PlayLayerProbe::expInFlight(play()) == 0; }, 60), 0);
  stepFrames(1);
  EXPECT_TRUE(pageShown());
  stepFrames(12);
  EXPECT_EQ(child(P::TAG_TUTORIAL_PANEL)->getOpacity(), 0);
  stepFrames(1);
  EXPECT_GT(child(P::TAG_TUTORIAL_PANEL)->getOpacity(), 0);

  pressNode(P::TAG_BTN_FOOD, 6);
  ASSERT_GT(stepUntilState(P::STATE_LEVEL_UP, 1000), 0);
  releaseNode(P::TAG_BTN_FOOD, 6);
  // 84 - 70 = 14. The button is still held when the 70th candle lands, so the exact figure also
  // shows that no 71st left while it was in the air.
  EXPECT_EQ(record().foodStock, 14);  // 70 candles of 10 reach level 1's 700
  EXPECT_EQ(record().exp, 700);
  for (int tag = P::TAG_TUTORIAL_ARROW; tag <= P::TAG_TUTORIAL_LINE3; ++tag) EXPECT_EQ(child(tag), nullptr) << tag;

  ASSERT_GT(stepUntilState(P::STATE_CAPTION), 0);
  // 30 frames are 0.5 s, the time before which the caption ignores a touch; the 31st puts the tap
  // past it.
  stepFrames(31);
  tap(160, 600);
  ASSERT_GE(stepUntilState(P::STATE_DIARY_OPEN, 10), 0);
  closeDiary();
  // The tutorial's level-up closes without raising the neglect or saving, and goes on to page 4.
  ASSERT_GE(stepUntilState(P::STATE_TUTORIAL_PAGE4, 10), 0);
  EXPECT_EQ(PlayLayerProbe::level(play()), 1);
  EXPECT_EQ(record().neglect, 800);
  EXPECT_EQ(writes(), 0);

  for (int page = 4; page <= 7; ++page) {
    // Build and waiting states alternate, so the waiting states of successive pages are 2 apart:
    // page 7 is at page 4's state plus 6.
    ASSERT_EQ(state(), P::STATE_TUTORIAL_PAGE4 + 2 * (page - 4));
    EXPECT_FLOAT_EQ(panelScaleX(), c.panelScaleX[page - 1]) << page;
    stepFrames(6);
    // Checked before each OK, page 7's included, which ties the one write to the tap that ends the
    // tutorial.
    EXPECT_EQ(writes(), 0);
    tapTag(P::TAG_TUTORIAL_OK);
  }
  ASSERT_EQ(writes(), 1);
  const DataPlayer saved = savedRecord();
  EXPECT_EQ(saved.tutorialPending, 0);
  // The end of the tutorial replaces the 800 with 2970, one tick of 30 below 3000. This start
  // value fixes the count below: ticks at frames 55 and 110, then 60 frames more, make 170.
  EXPECT_EQ(saved.neglect, 2970);
  EXPECT_EQ(saved.exp, 700);
  EXPECT_EQ(saved.foodStock, 14);
  EXPECT_EQ(saved.levelReached[1], 1);
  for (int slot = 0; slot < 84; ++slot) EXPECT_EQ(saved.farmSlots[static_cast<size_t>(slot)], 5) << slot;  // Collected
  ASSERT_GE(stepUntilState(P::STATE_IDLE, 5), 0);
  // A neglect tick every 55 frames (0.9 s passes a frame late in single precision): 3000, then
  // 3030 at frame 110; the event follows once 1 s more has passed (60 frames), about 2.9 s
  // after the last OK.
  EXPECT_EQ(stepUntilState(P::STATE_POLTERGEIST, 400), 170);
  // The poltergeist's start must not save by itself, so the count is still the one from the last
  // OK.
  EXPECT_EQ(writes(), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, WholeTutorialTest,
                         ::testing::Values(WholeCase{0, {1.6f, 1.6f, 1.5f, 1.6f, 1.6f, 1.67f, 1.65f}},
                                           WholeCase{1, {1.25f, 1.25f, 1.25f, 1.4f, 1.4f, 1.5f, 1.5f}}));

}  // namespace
}  // namespace kztest
