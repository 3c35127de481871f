// The play screen's layout as it stands before the first frame, and the doll area's edges.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

using P = PlayLayer;

// The tests call open() themselves instead of having it run in SetUp, so a test can script random
// draws or change the record first, as DollAreaTest does.
class LayoutTest : public PlayScreenTest {
 protected:
  // The record is filled in before the scene is created, because the tests compare the first state
  // of the screen with these values: 3500 exp gives the level 5 doll and blink frames, and 12
  // candles give the stock label's text.
  void open() {
    skipTutorial();
    record().exp = 3500;  // level 5, which has the blink overlay
    record().foodStock = 12;
    engine::Director::getInstance()->runWithScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
    ASSERT_NE(play(), nullptr);
  }
};

struct SpriteCase {
  int tag;
  const char* frame;
  // yFromTop grows downwards, so the header's -40 lies above the line it is measured from.
  float x, yFromTop;
  float scale;
  bool visible;
  int opacity;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the struct's
// namespace. Without it a failing case would be reported as raw bytes.
void PrintTo(const SpriteCase& c, std::ostream* os) { *os << "tag " << c.tag << " " << c.frame; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base next to the one LayoutTest already has.
class SpriteLayoutTest : public LayoutTest, public ::testing::WithParamInterface<SpriteCase> {};

// No frame is stepped between open() and the checks, so running actions have not yet had stepped
// time to change the values.
TEST_P(SpriteLayoutTest, EachSpriteStartsWhereAndAsTheScreenNeedsIt) {
  const SpriteCase& c = GetParam();
  open();
  // The cast gives null for a missing child as well as for one that is not a sprite, so the next
  // assertion covers both.
  auto* sprite = dynamic_cast<engine::Sprite*>(child(c.tag));
  ASSERT_NE(sprite, nullptr);
  // This compares pointers: the sprite must hold the very frame object the cache keeps under that
  // name.
  EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame));
  EXPECT_EQ(sprite->getPosition(), worldFromTop(c.x, c.yFromTop));
  EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scale);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scale);
  EXPECT_EQ(sprite->isVisible(), c.visible);
  EXPECT_EQ(sprite->getOpacity(), c.opacity);
  // Tag and z-order are the same number, so the tags also set the drawing order, and renumbering
  // one moves its sprite in front of or behind others.
  EXPECT_EQ(sprite->getLocalZOrder(), c.tag);
  // The gauge bar is anchored at its left middle, so its x of 20 is the left end and stays put
  // when the width changes. The other sprites are placed by their centres.
  const engine::Vec2 anchor = c.tag == P::TAG_GAUGE_BAR ? engine::Vec2(0.0f, 0.5f) : engine::Vec2(0.5f, 0.5f);
  EXPECT_EQ(sprite->getAnchorPoint(), anchor);
}

// There is no name generator here, so the cases are numbered by position, and a row inserted in
// the middle renumbers those after it. Visibility and opacity are separate: the heart is visible
// but has opacity 0.
INSTANTIATE_TEST_SUITE_P(
    Children, SpriteLayoutTest,
    ::testing::Values(SpriteCase{P::TAG_BTN_MENU, "btn_menu_game.png", 295, 75, 1.0f, true, 255},
                      SpriteCase{P::TAG_HEADER, "bg_game_header.png", 160, -40, 1.0f, true, 255},
                      SpriteCase{P::TAG_FOOTER, "bg_game_footer.png", 160, 529, 1.0f, true, 255},
                      SpriteCase{P::TAG_HEART, "game_heart_0.png", 160, 240, 1.5f, true, 0},
                      SpriteCase{P::TAG_BTN_FOOD, "btn_food.png", 160, 414, 1.0f, true, 255},
                      SpriteCase{P::TAG_BTN_FARM, "btn_supply.png", 275, 435, 1.0f, true, 255},
                      SpriteCase{P::TAG_GAUGE_ICON, "doll_heart_0.png", 20, 74, 1.0f, true, 255},
                      SpriteCase{P::TAG_BTN_PLAY, "btn_play.png", 280, 125, 1.0f, true, 255},
                      SpriteCase{P::TAG_BTN_PRAY, "btn_pray.png", 160, 430, 1.0f, false, 255},
                      SpriteCase{P::TAG_BTN_ALBUM, "btn_game_memory.png", 45, 435, 1.0f, true, 255},
                      SpriteCase{P::TAG_LETTER, "bg_letter.png", 160, 240, 1.25f, false, 255},
                      SpriteCase{P::TAG_DIARY_BACK, "btn_back_game.png", 160, 450, 1.0f, false, 255},
                      SpriteCase{P::TAG_TREASURE_PANEL, "bg_treasure_get.png", 160, 240, 1.25f, false, 0},
                      SpriteCase{P::TAG_TREASURE_TITLE, "treasure_title.png", 160, 159, 1.0f, false, 0},
                      SpriteCase{P::TAG_TREASURE_OK, "btn_ok.png", 160, 310, 1.0f, false, 0},
                      SpriteCase{P::TAG_CAPTION, "play_letter.png", 160, 420, 1.0f, false, 0},
                      SpriteCase{P::TAG_GAUGE_FRAME, "bg_point_meter.png", 135, 75, 1.0f, true, 255},
                      SpriteCase{P::TAG_GAUGE_BAR, "point_meter.png", 20, 75, 1.0f, true, 255},
                      SpriteCase{P::TAG_BLINK, "doll_blink_5_0.png", 160, 240, 1.25f, true, 255}));

// At 60 frames a second, 14 frames make about 0.23 s, inside the 0.2 to 0.3 s in which picture 2
// shows, with room for a frame of rounding on either side.
TEST_F(LayoutTest, TheFoodButtonsFlameRunsTheFlipBookFromTheStart) {
  open();
  auto* flame = dynamic_cast<engine::Sprite*>(child(P::TAG_FOOD_FIRE));
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->getPosition(), worldFromTop(160, 414));
  EXPECT_EQ(flame->getLocalZOrder(), P::TAG_FOOD_FIRE);
  EXPECT_EQ(flame->getNumberOfRunningActions(), 1u);
  // Four frames of 0.1 s, over and over: frame 2 shows from 0.2 s on.
  stepFrames(14);
  EXPECT_EQ(flame->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("btn_food_fire_2.png"));
  // Another 24 frames are 0.4 s, one full round of four pictures, so picture 2 is due again. This
  // second look is what checks the repeat.
  stepFrames(24);
  EXPECT_EQ(flame->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("btn_food_fire_2.png"));
}

// The background and the doll sit one level deeper than the other sprites, each in its own grid
// node. With the grid at (0, 0), a sprite's position inside it reads the same as in the grid's
// parent, so worldFromTop applies unchanged.
TEST_F(LayoutTest, TheGridNodesHoldTheBackgroundAndTheDoll) {
  open();
  struct GridCase {
    int gridTag, spriteTag;
    const char* frame;
    float scale;
  };
  for (const GridCase& c : {GridCase{P::TAG_BG_GRID, P::TAG_BG, "bg_game.png", 1.0f},
                            GridCase{P::TAG_DOLL_GRID, P::TAG_DOLL, "game_doll_5.png", 1.25f}}) {
    engine::Node* grid = child(c.gridTag);
    // The tag is streamed because both passes of the loop fail on the same source line.
    ASSERT_NE(grid, nullptr) << c.gridTag;
    EXPECT_EQ(grid->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(grid->getLocalZOrder(), c.gridTag);
    auto* sprite = dynamic_cast<engine::Sprite*>(grid->getChildByTag(c.spriteTag));
    ASSERT_NE(sprite, nullptr) << c.spriteTag;
    EXPECT_EQ(sprite->getLocalZOrder(), c.spriteTag);
    EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame));
    EXPECT_EQ(sprite->getPosition(), worldFromTop(160, 240));
    EXPECT_FLOAT_EQ(sprite->getScale(), c.scale);
    EXPECT_TRUE(sprite->isVisible());
  }
  // The accessors must return these same nodes, since other tests read the doll through
  // getBodySprite().
  EXPECT_EQ(play()->getBgSprite(), child(P::TAG_BG_GRID)->getChildByTag(P::TAG_BG));
  EXPECT_EQ(play()->getBodySprite(), child(P::TAG_DOLL_GRID)->getChildByTag(P::TAG_DOLL));
}

TEST_F(LayoutTest, TheLabelsUseTheBoldSystemFont) {
  open();
  struct LabelCase {
    int tag;
    const char* text;
    float size;
    engine::Color3B color;
    float x, yFromTop;
    bool visible;
  };
  // The "12" is the food stock set in open(), so the two have to change together.
  for (const LabelCase& c : {LabelCase{P::TAG_MONOLOGUE, "", 20, engine::Color3B(255, 255, 255), 160, 400, false},
                             LabelCase{P::TAG_STOCK, "12", 18, engine::Color3B(0, 0, 0), 160, 462, true}}) {
    auto* label = dynamic_cast<engine::Label*>(child(c.tag));
    ASSERT_NE(label, nullptr) << c.tag;
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getSystemFontName(), "Arial-BoldMT");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), c.size);
    EXPECT_EQ(label->getColor(), c.color);
    EXPECT_EQ(label->getPosition(), worldFromTop(c.x, c.yFromTop));
    EXPECT_EQ(label->isVisible(), c.visible);
    EXPECT_EQ(label->getLocalZOrder(), c.tag);
  }
}

// The pool takes a run of consecutive tags from TAG_FOOD_POOL, one for each candle, which also
// gives each its own z-order.
TEST_F(LayoutTest, TheCandlePoolWaitsHiddenOffTheLeftEdge) {
  open();
  for (unsigned int i = 0; i < P::kFoodPoolSize; ++i) {
    const int tag = P::TAG_FOOD_POOL + static_cast<int>(i);
    auto* candle = dynamic_cast<engine::Sprite*>(child(tag));
    ASSERT_NE(candle, nullptr) << tag;
    EXPECT_EQ(candle->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("food_0.png"));
    EXPECT_EQ(candle->getPosition(), worldFromTop(-320, 0)) << tag;
    EXPECT_FLOAT_EQ(candle->getScale(), 1.0f);
    EXPECT_FALSE(candle->isVisible());
    EXPECT_EQ(candle->getLocalZOrder(), tag);
  }
  // The first tag after the run must be free, which fixes the pool at exactly kFoodPoolSize
  // candles.
  EXPECT_EQ(child(P::TAG_FOOD_POOL + static_cast<int>(P::kFoodPoolSize)), nullptr);
}

// Both conditions count: a layer that was merely hidden would appear at full strength as soon as
// it was shown.
TEST_F(LayoutTest, TheWindowLayersAreClearAndHidden) {
  open();
  for (auto [tag, color] : {std::pair<int, engine::Color3B>{P::TAG_FLASH, engine::Color3B(255, 255, 255)},
                            std::pair<int, engine::Color3B>{P::TAG_DARK, engine::Color3B(0, 0, 0)}}) {
    engine::Node* layer = child(tag);
    ASSERT_NE(layer, nullptr) << tag;
    EXPECT_EQ(layer->getColor(), color) << tag;
    EXPECT_EQ(layer->getOpacity(), 0) << tag;
    EXPECT_FALSE(layer->isVisible()) << tag;
  }
}

TEST_F(LayoutTest, TheOpeningLoadsTheScreensSounds) {
  open();
  stepFrames(2);
  std::vector<std::string> preloaded;
  for (const std::string& call : audioCalls()) {
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test
    // that drops calls such as playBackgroundMusic.
    if (call.rfind("preload", 0) == 0) preloaded.push_back(call);
  }
  // Comparing whole vectors fixes the order and the number of calls too, so an extra or repeated
  // preload fails.
  EXPECT_EQ(preloaded, (std::vector<std::string>{"preloadBackgroundMusic Sound/bgm.mp3", "preloadEffect Sound/correction.mp3",
                                                 "preloadEffect Sound/food.mp3", "preloadEffect Sound/select_destiny_no.mp3",
                                                 "preloadEffect Sound/select_destiny_yes.mp3"}));
}

// The doll area: 180 x 230 points with its lower-left corner at (70, 250) of the play layer,
// which sits 80 points below the window's origin.
struct AreaCase {
  // The name becomes part of the test's name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  float x, y;  // in the play layer's coordinates
  bool inside;
};
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class DollAreaTest : public LayoutTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(DollAreaTest, ATouchDuringADollChangeStartsTheEventOnlyInsideTheArea) {
  const AreaCase& c = GetParam();
  // The draws are queued before open(), so one taken while the scene is being built is scripted
  // too.
  scriptRandom({drawFor(0.0), drawFor(0.5), drawFor(0.35), drawFor(0.25)});  // a one-second instant face
  record().neglect = -100000;
  open();
  // The touch has to arrive while the doll is changing, so the test steps until that flag is up
  // and gives up after 200 frames.
  ASSERT_GT(stepUntil([this] { return PlayLayerProbe::dollChanging(play()); }, 200), 0);
  // The cases use layer coordinates but touches are queued in window coordinates. With the layer
  // 80 points down, the centre (160, 365) is sent as (160, 285).
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, 1,
                                              play()->convertToWorldSpace(engine::Vec2(c.x, c.y)));
  // One frame delivers the queued touch; further frames could carry the state past the one
  // compared below.
  stepFrames(1);
  // The doll event's first two states run in the touch's frame.
  EXPECT_EQ(play()->getState(), c.inside ? P::STATE_DOLL_EVENT_SETUP : P::STATE_IDLE);
}

// The rows bracket each edge by one point: x of 69 and 71 around 70, 249 and 251 around 250, and y
// of 249 and 251 around 250, 479 and 481 around 480. The other coordinate stays well inside, so
// one edge decides each result. Points exactly on an edge are not covered.
INSTANTIATE_TEST_SUITE_P(Edges, DollAreaTest,
                         ::testing::Values(AreaCase{"Centre", 160, 365, true},
                                           AreaCase{"InsideLeft", 71, 300, true},
                                           AreaCase{"OutsideLeft", 69, 300, false},
                                           AreaCase{"InsideRight", 249, 300, true},
                                           AreaCase{"OutsideRight", 251, 300, false},
                                           AreaCase{"InsideBottom", 100, 251, true},
                                           AreaCase{"OutsideBottom", 100, 249, false},
                                           AreaCase{"InsideTop", 100, 479, true},
                                           AreaCase{"OutsideTop", 100, 481, false}),
                         [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kztest
