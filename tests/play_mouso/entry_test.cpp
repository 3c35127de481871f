// Opening the delusion play screen: the layout, the wait for the entry fade, the start states
// and what the records decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/NodeGrid.h"
#include "helpers/AudioHelper.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;

// Opens the play scene and checks the nodes it builds, then steps frames to see which state the
// records lead to. The records must be set before the scene is created, since the layer reads them
// while it is being built: the stock text, the doll, the gauge and the raised neglect are there
// before the first frame. The scene can be run directly or entered through a fade, which the layer
// waits out before it starts. Unless a test changes it, the level is 5, which belongs to stage 1.
class EntryTest : public PlayMousoScreenTest {
 protected:
  // The stock is set first because the stock label takes its text, \"12\", when the layer is
  // built. The function returns void because ASSERT_NE can only be used in such a function.
  void build() {
    player().foodStock = 12;
    engine::Director::getInstance()->runWithScene(GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL));
    ASSERT_NE(play(), nullptr);
  }
};

struct SpriteCase {
  int tag;
  const char* frame;
  // Measured down from the top of a screen 320 wide and 480 high, so the header at -40 and the
  // footer at 529 have their centres outside it.
  float x, yFromTop;
  float scale;
  bool visible;
  int opacity;
};
// googletest finds this through the type's namespace and prints the tag and frame of a failing
// case instead of its raw bytes.
void PrintTo(const SpriteCase& c, std::ostream* os) { *os << "tag " << c.tag << " " << c.frame; }

// The fixture already derives from a googletest test class, so only the parameter interface is
// added, not TestWithParam.
class SpriteLayoutTest : public EntryTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteLayoutTest, EachSpriteStartsWhereAndAsTheScreenNeedsIt) {
  const SpriteCase& c = GetParam();
  build();
  engine::Sprite* s = sprite(c.tag);
  // Stops here on a missing node; the lines below use the pointer.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getSpriteFrame(), frame(c.frame));
  EXPECT_EQ(s->getPosition(), worldFromTop(c.x, c.yFromTop));
  EXPECT_FLOAT_EQ(s->getScaleX(), c.scale);
  EXPECT_FLOAT_EQ(s->getScaleY(), c.scale);
  EXPECT_EQ(s->isVisible(), c.visible);
  EXPECT_EQ(s->getOpacity(), c.opacity);
  // A child's tag doubles as its drawing order: a higher tag is drawn over a lower one, so giving
  // a node a new tag also moves it in depth.
  EXPECT_EQ(s->getLocalZOrder(), c.tag);
  // The bar is anchored at its left end, so a change of its width moves only the right end and the
  // left stays at x 20. The other sprites are placed by their centre.
  const engine::Vec2 anchor = c.tag == P::TAG_GAUGE_BAR ? engine::Vec2(0.0f, 0.5f) : engine::Vec2(0.5f, 0.5f);
  EXPECT_EQ(s->getAnchorPoint(), anchor);
}

// Visibility and opacity are separate columns because the screen uses both ways to hide a sprite:
// the heart is visible at opacity 0, while the pray button is opaque but not visible.
INSTANTIATE_TEST_SUITE_P(
    Children, SpriteLayoutTest,
    ::testing::Values(SpriteCase{P::TAG_BTN_ALBUM, "btn_game_memory.png", 45, 435, 1.0f, true, 255},
                      SpriteCase{P::TAG_BTN_FARM, "btn_supply.png", 275, 435, 1.0f, true, 255},
                      SpriteCase{P::TAG_BTN_PLAY, "btn_play.png", 280, 125, 1.0f, true, 255},
                      SpriteCase{P::TAG_HEADER, "bg_game_header.png", 160, -40, 1.0f, true, 255},
                      SpriteCase{P::TAG_FOOTER, "bg_game_footer.png", 160, 529, 1.0f, true, 255},
                      SpriteCase{P::TAG_BTN_FOOD, "btn_food.png", 160, 414, 1.0f, true, 255},
                      SpriteCase{P::TAG_FOOD_FIRE, "btn_food_fire_0.png", 160, 414, 1.0f, true, 255},
                      SpriteCase{P::TAG_HEART, "game_heart_0.png", 160, 240, 1.5f, true, 0},
                      SpriteCase{P::TAG_GAUGE_FRAME, "bg_point_meter.png", 135, 75, 1.0f, true, 255},
                      SpriteCase{P::TAG_GAUGE_BAR, "point_meter.png", 20, 75, 1.0f, true, 255},
                      SpriteCase{P::TAG_GAUGE_ICON, "doll_heart_0.png", 20, 74, 1.0f, true, 255},
                      SpriteCase{P::TAG_BTN_MENU, "btn_menu_game.png", 295, 75, 1.0f, true, 255},
                      SpriteCase{P::TAG_BTN_PRAY, "btn_pray.png", 160, 430, 1.0f, false, 255},
                      SpriteCase{P::TAG_TREASURE_PANEL, "bg_treasure_get.png", 160, 240, 1.25f, false, 0},
                      SpriteCase{P::TAG_TREASURE_TITLE, "treasure_title.png", 160, 159, 1.0f, false, 0},
                      SpriteCase{P::TAG_TREASURE_OK, "btn_ok.png", 160, 310, 1.0f, false, 0},
                      SpriteCase{P::TAG_CAPTION, "play_letter.png", 160, 420, 1.0f, false, 0},
                      SpriteCase{P::TAG_LETTER, "bg_letter.png", 160, 240, 1.25f, false, 255},
                      SpriteCase{P::TAG_BACK, "btn_back_game.png", 160, 450, 1.0f, false, 255}));

// The grid is a direct child of the layer and the sprite is a child of the grid, so a sprite here
// has to be looked up in two steps.
struct GridCase {
  int gridTag, spriteTag;
  const char* frame;
  float scale;
  bool visible;
  int opacity;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << "tag " << c.gridTag << " " << c.frame; }

class GridLayoutTest : public EntryTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, TheGridNodesHoldTheBackgroundTheDollAndTheCurseWords) {
  const GridCase& c = GetParam();
  build();
  auto* grid = dynamic_cast<engine::NodeGrid*>(child(c.gridTag));
  ASSERT_NE(grid, nullptr);
  // With the grid at the origin, a position inside it is the same as one in the layer, and the
  // sprite check below can use screen coordinates.
  EXPECT_EQ(grid->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(grid->getLocalZOrder(), c.gridTag);
  EXPECT_TRUE(grid->isVisible());
  auto* s = dynamic_cast<engine::Sprite*>(grid->getChildByTag(c.spriteTag));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getSpriteFrame(), frame(c.frame));
  EXPECT_EQ(s->getPosition(), worldFromTop(160, 240));
  EXPECT_FLOAT_EQ(s->getScale(), c.scale);
  EXPECT_EQ(s->isVisible(), c.visible);
  EXPECT_EQ(s->getOpacity(), c.opacity);
  EXPECT_EQ(s->getLocalZOrder(), c.spriteTag);
}

// The picture names follow the level: level 5 shows doll 5 and the words 5_0 to 5_2. Word i sits
// in grid 97 + i under tag 101 + i, transparent and hidden at the start.
INSTANTIATE_TEST_SUITE_P(Grids, GridLayoutTest,
                         ::testing::Values(GridCase{P::TAG_BG_GRID, P::TAG_BG, "bg_game.png", 1.0f, true, 255},
                                           GridCase{P::TAG_DOLL_GRID, P::TAG_DOLL, "doll_delusion_5.png", 1.25f, true,
                                                    255},
                                           GridCase{97, 101, "doll_word_curse_5_0.png", 1.25f, false, 0},
                                           GridCase{98, 102, "doll_word_curse_5_1.png", 1.25f, false, 0},
                                           GridCase{99, 103, "doll_word_curse_5_2.png", 1.25f, false, 0}));

TEST_F(EntryTest, TheGettersFindTheSpritesInTheirGrids) {
  build();
  EXPECT_EQ(play()->getBgSprite(), child(P::TAG_BG_GRID)->getChildByTag(P::TAG_BG));
  EXPECT_EQ(play()->getBodySprite(), child(P::TAG_DOLL_GRID)->getChildByTag(P::TAG_DOLL));
  for (int i = 0; i < P::kCurseWordCount; ++i) {
    // The same index is added to both base tags, so the grids and the words must each keep
    // consecutive tags.
    EXPECT_EQ(play()->getCurseWordSprite(i), child(P::TAG_CURSE_GRID + i)->getChildByTag(P::TAG_CURSE_WORD + i));
  }
}

TEST_F(EntryTest, TheLabelsUseTheBoldSystemFont) {
  build();
  struct LabelCase {
    int tag;
    const char* text;
    float size;
    engine::Color3B color;
    float x, yFromTop;
    bool visible;
  };
  // The stock text comes from the record set in build; the monologue label exists from the start,
  // empty and hidden.
  for (const LabelCase& c : {LabelCase{P::TAG_STOCK, "12", 18, engine::Color3B(0, 0, 0), 160, 462, true},
                             LabelCase{P::TAG_MONOLOGUE, "", 20, engine::Color3B(255, 255, 255), 160, 400, false}}) {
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

TEST_F(EntryTest, TheWindowLayersCoverTheWindowClearAndHidden) {
  build();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The four layers differ only in tag and colour. They are built both hidden and clear, so
  // showing one takes a visible flag and an opacity.
  for (auto [tag, color] : {std::pair<int, engine::Color3B>{P::TAG_DARK, engine::Color3B(0, 0, 0)},
                            std::pair<int, engine::Color3B>{P::TAG_FLASH, engine::Color3B(255, 255, 255)},
                            std::pair<int, engine::Color3B>{P::TAG_WHITE, engine::Color3B(255, 255, 255)},
                            std::pair<int, engine::Color3B>{P::TAG_CHOICE_BG, engine::Color3B(0, 0, 0)}}) {
    auto* layer = dynamic_cast<engine::LayerColor*>(child(tag));
    ASSERT_NE(layer, nullptr) << tag;
    EXPECT_EQ(layer->getColor(), color) << tag;
    EXPECT_EQ(layer->getOpacity(), 0) << tag;
    EXPECT_FALSE(layer->isVisible()) << tag;
    EXPECT_EQ(layer->getLocalZOrder(), tag);
    EXPECT_EQ(layer->getContentSize(), window) << tag;
    // The play layer itself sits 80 points low, so a layer placed at its origin would leave a
    // strip of the window uncovered. The corner is therefore compared in world coordinates.
    EXPECT_EQ(layer->convertToWorldSpace(engine::Vec2(0, 0)), engine::Vec2(0, 0)) << tag;
  }
}

TEST_F(EntryTest, TheCandlePoolWaitsHiddenOffTheLeftEdge) {
  build();
  for (unsigned int i = 0; i < P::kFoodPoolSize; ++i) {
    // Pool tags run on from the base without a gap, and the check after the loop makes sure that
    // the tag past the last one is free.
    const int tag = P::TAG_FOOD_POOL + static_cast<int>(i);
    engine::Sprite* candle = sprite(tag);
    ASSERT_NE(candle, nullptr) << tag;
    EXPECT_EQ(candle->getSpriteFrame(), frame("food_0.png"));
    // The pool waits a full screen width to the left, so a candle has to be placed as well as
    // shown before it can be seen.
    EXPECT_EQ(candle->getPosition(), worldFromTop(-320, 0)) << tag;
    EXPECT_FALSE(candle->isVisible());
    EXPECT_EQ(candle->getLocalZOrder(), tag);
  }
  EXPECT_EQ(child(P::TAG_FOOD_POOL + static_cast<int>(P::kFoodPoolSize)), nullptr);
}

TEST_F(EntryTest, NoOtherChildIsBuilt) {
  build();
  std::vector<int> tags;
  for (engine::Node* node : play()->getChildren()) tags.push_back(node->getTag());
  // Sorting takes the order of creation out of the comparison. A repeated tag still fails, because
  // the lists are compared entry by entry.
  std::sort(tags.begin(), tags.end());
  // The parts below are appended in ascending order and need no sort: 12 tags here, 50 from 14 to
  // 63 and 18 more, 80 children in all.
  std::vector<int> expected{0, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13};
  for (int tag = 14; tag <= 63; ++tag) expected.push_back(tag);
  for (int tag : {66, 67, 68, 70, 95, 97, 98, 99, 106, 109, 113, 114, 118, 119, 120, 134, 138, 180}) {
    expected.push_back(tag);
  }
  EXPECT_EQ(tags, expected);
}

TEST_F(EntryTest, TheLayerSitsEightyPointsLowAndLoadsItsAtlasesAndSounds) {
  build();
  EXPECT_EQ(play()->getPosition(), engine::Vec2(0, -80));
  std::vector<std::string> preloaded;
  for (const std::string& call : audioCalls()) {
    // Keeps the preloads alone; their order is part of the comparison below.
    if (call.rfind("preload", 0) == 0) preloaded.push_back(call);
  }
  EXPECT_EQ(preloaded,
            (std::vector<std::string>{"preloadBackgroundMusic Sound/bgm.mp3", "preloadEffect Sound/correction.mp3",
                                      "preloadEffect Sound/food.mp3", "preloadEffect Sound/select_destiny_no.mp3",
                                      "preloadEffect Sound/select_destiny_yes.mp3"}));
  EXPECT_NE(frame("doll_delusion_5.png"), nullptr);  // the atlas of stage 1
  // Doll 0 belongs to the atlas of stage 0, which level 5 does not load.
  EXPECT_EQ(frame("doll_delusion_0.png"), nullptr);
}

TEST_F(EntryTest, EachStageHasOneDollAtlasAndNothingComesAboveTheSpecialForm) {
  build();  // level 5: the atlas of stage 1
  // The argument is a level, not a stage. Level 2 falls in stage 0 (2 / 4), whose atlas holds the
  // pictures of levels 0 to 3.
  play()->loadBouzu(2);
  EXPECT_NE(frame("doll_delusion_0.png"), nullptr);
  EXPECT_NE(frame("doll_word_curse_3_2.png"), nullptr);
  // Level 3 shares that atlas, so this releases what the load for level 2 brought in and leaves
  // the atlas of stage 1 alone.
  play()->releaseBouzu(3);
  EXPECT_EQ(frame("doll_delusion_0.png"), nullptr);
  EXPECT_NE(frame("doll_delusion_5.png"), nullptr);

  // Counts the log lines that name an atlas. A count taken before and after shows that a call did
  // nothing, which a plain search could not, as the name is already in the log.
  auto mentions = [this](const std::string& atlas) {
    return std::count_if(logLines().begin(), logLines().end(),
                         [&](const std::string& line) { return line.find(atlas) != std::string::npos; });
  };
  play()->loadBouzu(36);  // the special form's stage 9
  EXPECT_TRUE(logContains("Load:Image/doll_delusion/doll_delusion9@2x"));
  const auto stage9 = mentions("doll_delusion9@2x");
  // Dividing by four would still give stage 9 for levels 37 and 39 and stage 10 for level 40. The
  // limit is on the level, so none of the three calls may name an atlas in the log.
  play()->loadBouzu(37);
  play()->releaseBouzu(39);
  play()->releaseBouzu(40);
  EXPECT_EQ(mentions("doll_delusion9@2x"), stage9);
  EXPECT_EQ(mentions("doll_delusion10@2x"), 0);
  EXPECT_NE(frame("doll_delusion_5.png"), nullptr);
}

TEST_F(EntryTest, LevelFiveWaitsForTheEntryFadeThenOpensTheIdleScreen) {
  mouso().neglect = 100;
  enterWithFade(0.5f);
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(mouso().neglect, 600);  // raised at once, before the first frame
  EXPECT_EQ(mouso().stage, 1);
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, 5);
  EXPECT_EQ(PlayLayerMousoProbe::needGrowth(play()), 2100);
  // 2100 is six steps of 350, and 525 is one and a half of them.
  EXPECT_EQ(PlayLayerMousoProbe::nextQuestionGrowth(play()), 525);  // step 350 for five questions
  EXPECT_NE(PlayLayerMousoProbe::growAnimation(play()), nullptr);
  EXPECT_EQ(play()->getState(), P::STATE_WAIT_ENTRY);

  // The fade starts in the next frame and takes 30 frames; the layer sees it finished on the
  // frame after that, then starts, then enters the idle screen.
  stepFrames(31);
  EXPECT_EQ(play()->getState(), P::STATE_WAIT_ENTRY);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), P::STATE_START);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), P::STATE_IDLE_ENTRY);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), P::STATE_IDLE);
  // Starting does not raise the value a second time, and the way to the idle screen saves nothing.
  EXPECT_EQ(mouso().neglect, 600);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
}

TEST_F(EntryTest, TheMusicStartsOnlyWhenNoneIsPlaying) {
  openPlayScreen();
  const std::vector<std::string> calls = audioCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "playBackgroundMusic Sound/bgm.mp3 loop"), calls.end())
      << ::testing::PrintToString(calls);
  EXPECT_TRUE(AudioHelper::getInstance()->IsPlayBGM());
}

TEST_F(EntryTest, MusicAlreadyPlayingKeepsPlaying) {
  AudioHelper::getInstance()->PreloadBGM("Sound/bgm.mp3");
  AudioHelper::getInstance()->PlayBGM("Sound/bgm.mp3", true);
  // Drops the calls made by the two lines above, so the loop sees only what opening the screen
  // does.
  audioCalls();
  openPlayScreen();
  // The text matches preloading, playing and stopping alike, so the screen must not even preload
  // the music again.
  for (const std::string& call : audioCalls()) EXPECT_EQ(call.find("BackgroundMusic"), std::string::npos) << call;
}

TEST_F(EntryTest, ANewRunWithoutADollLeadsToTheFirstDestinyChoice) {
  mouso().level = -1;
  // Growth left in the record must not show: without a doll the gauge bar is empty, as checked
  // below.
  mouso().growth = 700;
  engine::Director::getInstance()->runWithScene(GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL));
  ASSERT_NE(play(), nullptr);
  // No doll still means stage 0, the stage whose destiny is chosen first.
  EXPECT_EQ(mouso().stage, 0);
  for (int tag : {5, 97, 98, 99}) EXPECT_EQ(child(tag), nullptr) << tag;
  // Both getters return null when there is no doll, so their callers have to allow for it.
  EXPECT_EQ(play()->getBodySprite(), nullptr);
  EXPECT_EQ(play()->getCurseWordSprite(0), nullptr);
  EXPECT_FLOAT_EQ(sprite(P::TAG_GAUGE_BAR)->getContentSize().width, 0.0f);
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, -1);
  EXPECT_EQ(PlayLayerMousoProbe::growAnimation(play()), nullptr);
  // No fade is running here, so the wait and the start take one frame each.
  stepFrames(2);
  EXPECT_EQ(play()->getState(), P::STATE_STAGE_END);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), P::STATE_DESTINY);
}

TEST_F(EntryTest, TheTutorialStepOneLeadsToTheTutorialsFirstPage) {
  mouso().tutorialStep = 1;
  build();
  stepFrames(2);
  EXPECT_EQ(play()->getState(), P::STATE_TUTORIAL);
  // Thirty frames show that the page does not go on by itself.
  stepFrames(30);
  EXPECT_EQ(play()->getState(), P::STATE_TUTORIAL + 1);  // the page waits for its OK
}

TEST_F(EntryTest, AFullLoveGaugeHidesThePlayButton) {
  // 2500 fills the gauge. The play button is then hidden but not removed, so its tag still finds
  // it.
  mouso().love = 2500;
  build();
  EXPECT_FALSE(child(P::TAG_BTN_PLAY)->isVisible());
}

TEST_F(EntryTest, TheDestructorClearsThePlayLevel) {
  build();
  // Makes sure the level was set, so that the -1 below can only come from taking the scene down.
  ASSERT_EQ(CommonGlobal::getInstance()->m_play_level, 5);
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  // The old scene is replaced when the next frame runs, not inside the call, so a frame must pass
  // before the checks.
  stepFrames(1);
  EXPECT_EQ(GameSceneMouso::m_g_GameSceneMousoInstance, nullptr);
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, -1);
}

}  // namespace
}  // namespace kztest
