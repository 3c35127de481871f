// Poltergeist events: the kind draw, the flicker and each kind's look, the prayer, the restore
// and the treasure; the event that touching the doll during a doll change starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "data/ArchiveData.h"
#include "data/BouzuData.h"
#include "engine/Label.h"
#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

using P = PlayLayer;
using Music = engine::SimpleAudioEngine::State;

// The buttons an event hides.
const std::vector<int> kEventButtons = {P::TAG_BTN_ALBUM, P::TAG_BTN_FARM,  P::TAG_BTN_FOOD,    P::TAG_FOOD_FIRE,
                                        P::TAG_BTN_PLAY,  P::TAG_STOCK,     P::TAG_BTN_MENU,    P::TAG_GAUGE_BAR,
                                        P::TAG_GAUGE_FRAME, P::TAG_GAUGE_ICON};

// The draws that give each kind at once.
const std::vector<double> kKindDraws[] = {{0.5, 0.0}, {0.5, 0.3}, {0.5, 0.6}, {0.8}};

class PoltergeistTest : public PlayScreenTest {
 protected:
  // The idle screen at the level's first experience, with neglect above 3000 so that an event
  // starts after a second; the draws after the idle entry's (whose doll change waits 10.1 s)
  // are scripted.
  void openNeglected(const std::vector<double>& draws, int exp = 3500, int destiny = -1) {
    std::vector<uint32_t> outputs{drawFor(0.9)};
    for (double d : draws) outputs.push_back(drawFor(d));
    scriptRandom(outputs);
    skipTutorial();
    record().exp = exp;
    record().destiny = destiny;
    record().neglect = 2600;  // 3100 once the screen is open
    openPlayScreen();
    ASSERT_GT(stepUntilState(P::STATE_POLTERGEIST, 100), 0);
    ASSERT_EQ(record().neglect, 0);
  }
  // An event of the kind at the level, run to its prayer.
  void openPrayer(int kind, int exp = 3500) {
    std::vector<double> draws = kKindDraws[kind];
    if (kind == 3) draws.push_back(0.0);  // the drop after 1 s
    openNeglected(draws, exp);
    ASSERT_GT(stepUntilState(P::STATE_PRAYER_HOLD, 200), 0);
  }
  // The kind-4 event: a one-second instant face at level 5, the doll touched during it, and
  // the lunge's wait of 1 + 5 x lunge seconds.
  void openDollEvent(double lunge) {
    scriptRandom({drawFor(0.0), drawFor(0.5), drawFor(0.35), drawFor(0.25), drawFor(lunge)});
    skipTutorial();
    record().exp = 3500;
    record().neglect = -100000;
    openPlayScreen();
    ASSERT_GT(stepUntil([this] { return PlayLayerProbe::dollChanging(play()); }, 200), 0);
    press(160, 300, 2);
    stepFrames(1);
  }
  // Holds the pray button until the event ends; the frames it took.
  int pray(int id = 5) {
    pressNode(P::TAG_BTN_PRAY, id);
    return stepUntilState(P::STATE_EVENT_END, 400);
  }
  int state() const { return play()->getState(); }
  Music music() const { return engine::SimpleAudioEngine::getInstance()->backgroundMusicState(); }
  const std::string& musicPath() const { return engine::SimpleAudioEngine::getInstance()->backgroundMusicPath(); }
  engine::NodeGrid* grid(int tag) const { return dynamic_cast<engine::NodeGrid*>(child(tag)); }
  float shake(int tag) const { return grid(tag)->isGridActive() ? grid(tag)->getGrid()->maxDisplacement() : 0.0f; }
  static engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  }
  void winAll(int level, std::initializer_list<int> kinds) {
    for (int kind : kinds) record().archiveFlags[static_cast<size_t>(level * 5 + kind)] = 1;
  }
};

struct KindCase {
  const char* name;
  std::vector<int> won;  // the kinds already won at level 5
  std::vector<double> draws;
  int kind;
  unsigned drawsUsed;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class KindDrawTest : public PoltergeistTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindDrawTest, TheKindIsSteeredTowardAMissingTreasure) {
  const KindCase& c = GetParam();
  for (int kind : c.won) record().archiveFlags[static_cast<size_t>(25 + kind)] = 1;
  openNeglected(c.draws);
  const uint64_t before = engine::RandomEngine::shared().drawCount();
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_POLTERGEIST_FLASH);
  EXPECT_EQ(PlayLayerProbe::poltergeistKind(play()), c.kind);
  EXPECT_EQ(engine::RandomEngine::shared().drawCount() - before, c.drawsUsed);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, KindDrawTest,
    ::testing::Values(KindCase{"TwoDraws", {}, {0.5, 0.3}, 1, 2}, KindCase{"Kind3InOneDraw", {}, {0.8}, 3, 1},
                      KindCase{"AWonKindDrawsAgain", {1}, {0.5, 0.3, 0.5, 0.0}, 0, 4},
                      KindCase{"OnlyKind3Missing", {0, 1, 2, 4}, {0.5, 0.3, 0.5, 0.0, 0.5, 0.6, 0.8, 0.5, 0.3}, 3, 7},
                      KindCase{"AllWonTheTenthStands",
                               {0, 1, 2, 3, 4},
                               {0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.5, 0.3, 0.8},
                               1,
                               11}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(PoltergeistTest, TheNeglectEventFlickersThenShowsThePrayButton) {
  openNeglected(kKindDraws[1]);
  EXPECT_EQ(music(), Music::Playing);  // until the event's first step
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_POLTERGEIST_FLASH);
  EXPECT_EQ(music(), Music::Stopped);
  engine::Node* flicker = child(P::TAG_FLICKER);
  ASSERT_NE(flicker, nullptr);
  EXPECT_EQ(flicker->getLocalZOrder(), 99);
  EXPECT_EQ(flicker->getPosition(), engine::Vec2(0.0f, 80.0f));
  EXPECT_EQ(flicker->getColor(), engine::Color3B(0, 0, 0));
  // Two short flashes, then black: in over 0.1 s, out, in, out, 0.2 s dark, in over 0.2 s.
  std::vector<uint8_t> opacity;
  for (int f = 0; f < 6; ++f) {
    opacity.push_back(flicker->getOpacity());
    stepFrames(6);
  }
  EXPECT_EQ(opacity, (std::vector<uint8_t>{0, 255, 0, 255, 0, 0}));
  // The closure 1.4 s (84 frames) after the flicker began sets 46, whose step follows.
  EXPECT_EQ(stepUntilState(P::STATE_POLTERGEIST_PLACE, 100), 84 - 36);
  EXPECT_EQ(flicker->getOpacity(), 255);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_POLTERGEIST_PLACE_WAIT);
  for (int tag : kEventButtons) EXPECT_FALSE(child(tag)->isVisible()) << tag;
  engine::Node* pray = child(P::TAG_BTN_PRAY);
  EXPECT_TRUE(pray->isVisible());
  EXPECT_EQ(pray->getOpacity(), 255);
  EXPECT_EQ(pray->getColor(), engine::Color3B(255, 255, 255));
  // More than 0.2 s later (13 frames) the prayer is set up in the next frame.
  EXPECT_EQ(stepUntilState(P::STATE_PRAYER_SETUP, 20), 13);
  EXPECT_EQ(child(P::TAG_FLICKER), nullptr);  // faded out and removed
  EXPECT_EQ(music(), Music::Stopped);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PRAYER_HOLD);
  EXPECT_EQ(music(), Music::Playing);
  EXPECT_EQ(musicPath(), "Sound/poltergeist.mp3");
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops());
  engine::Node* white = child(P::TAG_PRAY_WHITE);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->getOpacity(), 0);
  EXPECT_EQ(white->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(white->getLocalZOrder(), 100);
  EXPECT_EQ(white->getPosition(), engine::Vec2(0.0f, 80.0f));  // over the whole window
  EXPECT_FALSE(PlayLayerProbe::prayHeld(play()));
}

TEST_F(PoltergeistTest, KindZeroSwaysAndHidesTheBlink) {
  openNeglected(kKindDraws[0]);
  ASSERT_GT(stepUntilState(P::STATE_POLTERGEIST_PLACE_WAIT, 200), 0);
  EXPECT_EQ(PlayLayerProbe::swayAction(play())->getTarget(), play()->getBodySprite());
  EXPECT_FALSE(child(P::TAG_BLINK)->isVisible());
  stepFrames(10);
  EXPECT_EQ(shake(P::TAG_DOLL_GRID), 0.0f);
}

TEST_F(PoltergeistTest, KindOneTremblesAndLoomsOverFiveSeconds) {
  openNeglected(kKindDraws[1]);
  ASSERT_GT(stepUntilState(P::STATE_POLTERGEIST_PLACE_WAIT, 200), 0);
  stepFrames(150);
  engine::Node* doll = play()->getBodySprite();
  EXPECT_GT(shake(P::TAG_DOLL_GRID), 1.0f);
  EXPECT_LE(shake(P::TAG_DOLL_GRID), 2.0f * std::sqrt(2.0f));  // range 2
  // Half way at level 5 (scale 5.0 at 290 from the top).
  EXPECT_NEAR(doll->getScale(), 3.125f, 0.05f);
  EXPECT_NEAR(doll->getPositionY(), layoutAt(160, 265).y, 0.5f);
  stepFrames(150);
  EXPECT_FLOAT_EQ(doll->getScale(), 5.0f);
  EXPECT_EQ(doll->getPosition(), layoutAt(160, 290));
  engine::Node* blink = child(P::TAG_BLINK);
  EXPECT_FLOAT_EQ(blink->getScale(), 5.0f);
  EXPECT_EQ(blink->getPosition(), layoutAt(160, 290));
  EXPECT_EQ(blink->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_TRUE(blink->isVisible());
}

TEST_F(PoltergeistTest, KindTwoIsThereAtOnceAndShakesHard) {
  openNeglected(kKindDraws[2]);
  ASSERT_GT(stepUntilState(P::STATE_POLTERGEIST_PLACE_WAIT, 200), 0);
  engine::Node* doll = play()->getBodySprite();
  EXPECT_FLOAT_EQ(doll->getScale(), 5.0f);
  EXPECT_EQ(doll->getPosition(), layoutAt(160, 290));
  EXPECT_EQ(child(P::TAG_BLINK)->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(child(P::TAG_BLINK)->getPosition(), layoutAt(160, 290));
  stepFrames(10);
  EXPECT_GT(shake(P::TAG_DOLL_GRID), 2.0f * std::sqrt(2.0f));
  EXPECT_LE(shake(P::TAG_DOLL_GRID), 10.0f * std::sqrt(2.0f));  // range 10
}

TEST_F(PoltergeistTest, KindThreeDropsTheDollOnARedBackground) {
  std::vector<double> draws = kKindDraws[3];
  draws.push_back(0.5);  // r: the drop waits 1 + 7r = 4.5 s
  openNeglected(draws);
  ASSERT_GT(stepUntilState(P::STATE_POLTERGEIST_PLACE_WAIT, 200), 0);
  EXPECT_EQ(play()->getBgSprite()->getColor(), engine::Color3B(200, 50, 50));
  engine::Node* doll = play()->getBodySprite();
  engine::Node* blink = child(P::TAG_BLINK);
  for (engine::Node* node : {doll, blink}) {
    EXPECT_FLOAT_EQ(node->getScale(), 4.0f);
    EXPECT_EQ(node->getPosition(), layoutAt(160, -760));
  }
  stepFrames(269);
  EXPECT_EQ(doll->getPosition(), layoutAt(160, -760));
  stepFrames(10);
  EXPECT_GT(doll->getPositionY(), layoutAt(160, 240).y);  // easing in: still high
  stepFrames(9);  // 4.5 + 0.3 s
  for (engine::Node* node : {doll, blink}) EXPECT_EQ(node->getPosition(), layoutAt(160, 240));
  EXPECT_EQ(shake(P::TAG_DOLL_GRID), 0.0f);
}

// The placement table's first and last level of every row, by kind.
struct PlacementCase {
  int level;
  int kind;
  float scale;
  float y;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << "level " << c.level << " kind " << c.kind; }

std::vector<PlacementCase> placementCases() {
  struct Row {
    int first, last;
    float pose[3][2];
  };
  const Row rows[] = {
      {0, 0, {{5.0f, 290}, {5.0f, 60}, {4.0f, 140}}},    {1, 1, {{5.0f, 290}, {5.0f, 120}, {4.0f, 170}}},
      {2, 2, {{5.0f, 290}, {5.0f, 170}, {4.0f, 200}}},   {3, 34, {{5.0f, 290}, {5.0f, 290}, {4.0f, 240}}},
      {35, 36, {{5.0f, 430}, {5.0f, 430}, {4.0f, 380}}}, {37, 37, {{3.0f, 370}, {3.0f, 370}, {4.0f, 380}}},
      {38, 38, {{5.0f, 290}, {5.0f, 60}, {4.0f, 140}}},  {39, 39, {{5.0f, 290}, {5.0f, 290}, {4.0f, 240}}},
      {40, 43, {{2.5f, 290}, {2.5f, 290}, {2.0f, 300}}}, {44, 44, {{5.0f, 290}, {5.0f, 10}, {4.0f, 240}}},
      {45, 51, {{5.0f, 290}, {5.0f, 290}, {4.0f, 240}}}, {52, 52, {{5.0f, 170}, {5.0f, 170}, {4.0f, 120}}},
      {53, 53, {{5.0f, 90}, {5.0f, 90}, {4.0f, 40}}},    {54, 54, {{5.0f, 90}, {5.0f, 90}, {4.0f, 120}}},
      {55, 55, {{5.0f, 90}, {5.0f, 90}, {4.0f, 150}}},   {56, 61, {{5.0f, 290}, {5.0f, 290}, {4.0f, 240}}},
  };
  std::vector<PlacementCase> cases;
  for (const Row& row : rows) {
    std::vector<int> levels{row.first};
    if (row.last != row.first) levels.push_back(row.last);
    for (int level : levels) {
      for (int kind = 1; kind <= 3; ++kind) {
        cases.push_back({level, kind, row.pose[kind - 1][0], row.pose[kind - 1][1]});
      }
    }
  }
  return cases;
}

class PlacementTest : public PoltergeistTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, EachKindPutsTheDollWhereTheLevelWantsIt) {
  const PlacementCase& c = GetParam();
  const int destiny = c.level > BouzuData::kLastCommonLevel ? (c.level - 38) / 6 : -1;
  std::vector<double> draws = kKindDraws[c.kind];
  if (c.kind == 3) draws.push_back(0.0);  // the drop after 1 s
  openNeglected(draws, BouzuData::getInstance()->GetNeedExp(GAME_SCENE_MODE_NORMAL, c.level, destiny), destiny);
  ASSERT_EQ(PlayLayerProbe::level(play()), c.level);
  ASSERT_GT(stepUntilState(P::STATE_POLTERGEIST_PLACE_WAIT, 200), 0);
  stepFrames(c.kind == 1 ? 300 : (c.kind == 3 ? 78 : 0));  // 5 s, 1 + 0.3 s, at once
  engine::Node* doll = play()->getBodySprite();
  EXPECT_FLOAT_EQ(doll->getScale(), c.scale);
  EXPECT_EQ(doll->getPosition(), layoutAt(160, c.y));
  if (engine::Node* blink = child(P::TAG_BLINK)) {
    EXPECT_FLOAT_EQ(blink->getScale(), c.scale);
    EXPECT_EQ(blink->getPosition(), layoutAt(160, c.y));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PlacementTest, ::testing::ValuesIn(placementCases()),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                           return "Level" + std::to_string(info.param.level) + "Kind" +
                                  std::to_string(info.param.kind);
                         });

TEST_F(PoltergeistTest, FourSecondsOfUnbrokenPrayerEndTheEvent) {
  openPrayer(1);
  pressNode(P::TAG_BTN_PRAY, 5);
  stepFrames(1);
  EXPECT_TRUE(PlayLayerProbe::prayHeld(play()));
  EXPECT_EQ(PlayLayerProbe::prayTouchId(play()), 5);
  stepFrames(30);
  EXPECT_NE(child(P::TAG_BTN_PRAY)->getColor(), engine::Color3B(255, 255, 255));  // tinting to dark blue
  EXPECT_GT(shake(P::TAG_BG_GRID), 2.0f * std::sqrt(2.0f));                       // range 10
  EXPECT_NEAR(child(P::TAG_PRAY_WHITE)->getOpacity(), 255 * 30 / 240, 1);          // over 4 s
  // Summed in single precision, 4.0 s take 241 frames, the press's frame the first.
  EXPECT_EQ(stepUntilState(P::STATE_EVENT_END, 400), 241 - 31);
  EXPECT_EQ(child(P::TAG_PRAY_WHITE)->getOpacity(), 255);
  // The white clears over 1 s and goes.
  stepFrames(30);
  EXPECT_NEAR(child(P::TAG_PRAY_WHITE)->getOpacity(), 127, 2);
  stepFrames(30);
  EXPECT_EQ(child(P::TAG_PRAY_WHITE), nullptr);
  EXPECT_EQ(child(P::TAG_BTN_PRAY)->getOpacity(), 0);
}

// What breaks the hold, and that the next press needs its own unbroken 4 s.
struct BreakCase {
  const char* name;
  bool slideOff;  // else lifted
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class PrayerBreakTest : public PoltergeistTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PrayerBreakTest, ABrokenHoldStartsOver) {
  openPrayer(0);
  pressNode(P::TAG_BTN_PRAY, 5);
  stepFrames(234);  // 3.9 s
  ASSERT_EQ(state(), P::STATE_PRAYER_HOLD);
  if (GetParam().slideOff) {
    move(160, 300, 5);  // off the button, on the doll
  } else {
    releaseNode(P::TAG_BTN_PRAY, 5);
  }
  stepFrames(1);
  EXPECT_FALSE(PlayLayerProbe::prayHeld(play()));
  EXPECT_EQ(PlayLayerProbe::prayTouchId(play()), -1);
  EXPECT_EQ(PlayLayerProbe::prayTimer(play()), 0.0f);
  EXPECT_EQ(child(P::TAG_PRAY_WHITE)->getOpacity(), 0);
  EXPECT_EQ(child(P::TAG_PRAY_WHITE)->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(grid(P::TAG_BG_GRID)->isGridActive());
  EXPECT_EQ(child(P::TAG_BTN_PRAY)->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(child(P::TAG_BTN_PRAY)->getNumberOfRunningActions(), 0u);
  stepFrames(60);
  EXPECT_EQ(state(), P::STATE_PRAYER_HOLD);
  if (GetParam().slideOff) releaseNode(P::TAG_BTN_PRAY, 5);
  EXPECT_EQ(pray(6), 241);
}

INSTANTIATE_TEST_SUITE_P(Breaks, PrayerBreakTest, ::testing::Values(BreakCase{"Lifted", false}, BreakCase{"SlidOff", true}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST_F(PoltergeistTest, ASecondFingerChangesNothing) {
  openPrayer(0);
  pressNode(P::TAG_BTN_PRAY, 5);
  stepFrames(60);
  pressNode(P::TAG_BTN_PRAY, 6);
  stepFrames(60);
  releaseNode(P::TAG_BTN_PRAY, 6);
  stepFrames(1);
  EXPECT_TRUE(PlayLayerProbe::prayHeld(play()));
  EXPECT_EQ(PlayLayerProbe::prayTouchId(play()), 5);
  EXPECT_EQ(stepUntilState(P::STATE_EVENT_END, 400), 241 - 121);
}

TEST_F(PoltergeistTest, AFingerAlreadyDownWhenThePrayerBeginsDoesNotCount) {
  openNeglected(kKindDraws[0]);
  ASSERT_GT(stepUntilState(P::STATE_POLTERGEIST_PLACE_WAIT, 200), 0);
  pressNode(P::TAG_BTN_PRAY, 5);  // during the placement wait
  stepFrames(300);
  EXPECT_EQ(state(), P::STATE_PRAYER_HOLD);
  EXPECT_FALSE(PlayLayerProbe::prayHeld(play()));
  releaseNode(P::TAG_BTN_PRAY, 5);
  stepFrames(1);
  EXPECT_EQ(pray(6), 241);
}

// Each kind's restore at the end of the prayer, at level 5 (with the blink overlay).
class RestoreTest : public PoltergeistTest, public ::testing::WithParamInterface<int> {};

TEST_P(RestoreTest, ThePrayerPutsTheScreenBack) {
  const int kind = GetParam();
  if (kind == 4) {
    openDollEvent(0.0);
    ASSERT_GT(stepUntilState(P::STATE_PRAYER_HOLD, 10), 0);
  } else {
    openPrayer(kind);
  }
  stepFrames(120);  // kind 3 has dropped in, kind 4 has lunged, kind 1 is half way
  ASSERT_GT(pray(), 0);
  engine::Sprite* doll = play()->getBodySprite();
  engine::Node* blink = child(P::TAG_BLINK);
  EXPECT_FLOAT_EQ(doll->getScale(), 1.25f);
  EXPECT_EQ(doll->getPosition(), layoutAt(160, 240));
  EXPECT_EQ(doll->getSpriteFrame(), frameNamed("game_doll_5.png"));
  EXPECT_EQ(doll->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(blink->getScale(), 1.25f);
  EXPECT_EQ(blink->getPosition(), layoutAt(160, 240));
  EXPECT_EQ(blink->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_TRUE(blink->isVisible());
  EXPECT_EQ(play()->getBgSprite()->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_FALSE(grid(P::TAG_DOLL_GRID)->isGridActive());
  EXPECT_FALSE(grid(P::TAG_BG_GRID)->isGridActive());
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getNumberOfRunningActions(), 0u);
  for (int tag : kEventButtons) EXPECT_TRUE(child(tag)->isVisible()) << tag;
  stepFrames(12);  // the pray button fades out over 0.2 s
  EXPECT_EQ(child(P::TAG_BTN_PRAY)->getOpacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RestoreTest, ::testing::Values(0, 1, 2, 3, 4));

// The first end of a kind at a level wins its treasure; levels 0 and 5 use the two atlases.
struct TreasureCase {
  int exp;
  int level;
  int kind;
};
void PrintTo(const TreasureCase& c, std::ostream* os) { *os << "level " << c.level << " kind " << c.kind; }

class TreasureTest : public PoltergeistTest, public ::testing::WithParamInterface<TreasureCase> {};

TEST_P(TreasureTest, TheFirstEndOfAKindWinsItsTreasure) {
  const TreasureCase& c = GetParam();
  const int index = c.level * 5 + c.kind;
  const std::string picture = "treasure_doll_" + std::to_string(c.level) + ".png";
  openPrayer(c.kind, c.exp);
  ASSERT_EQ(record().archiveFlags[static_cast<size_t>(index)], 0);
  takeRecordWrites();
  ASSERT_GT(pray(), 0);
  audioCalls();
  // 0.05 s after the end (3 frames) the music stops and the treasure is checked.
  EXPECT_EQ(stepUntilState(P::STATE_TREASURE_SHOWN, 10), 3);
  EXPECT_EQ(music(), Music::Stopped);
  EXPECT_EQ(record().archiveFlags[static_cast<size_t>(index)], 1);
  const std::vector<std::string> calls = audioCalls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& call) { return call.rfind("playEffect Sound/correction.mp3 once", 0) == 0; }),
            1)
      << ::testing::PrintToString(calls);
  EXPECT_EQ(sprite(P::TAG_TREASURE_DOLL)->getSpriteFrame(), frameNamed(picture));
  EXPECT_NE(frameNamed(picture), nullptr);
  EXPECT_EQ(sprite(P::TAG_TREASURE_MEDAL)->getSpriteFrame(),
            frameNamed("treasure_medal_" + std::to_string(c.kind) + ".png"));
  auto* name = dynamic_cast<engine::Label*>(child(P::TAG_TREASURE_NAME));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getString(), *ArchiveData::getInstance()->GetInfo(index));
  EXPECT_EQ(name->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(layoutPoint(name), engine::Vec2(160, 275));
  EXPECT_EQ(name->getSystemFontName(), "Arial-BoldMT");
  EXPECT_FLOAT_EQ(name->getSystemFontSize(), 20.0f);
  // The picture over the medal, both at the doll's rest scale; the dim layer over the window
  // and under the panel.
  for (int tag : {P::TAG_TREASURE_DOLL, P::TAG_TREASURE_MEDAL}) {
    EXPECT_EQ(layoutPoint(child(tag)), engine::Vec2(160, 220)) << tag;
    EXPECT_FLOAT_EQ(child(tag)->getScale(), 1.25f) << tag;
  }
  for (int tag : {P::TAG_TREASURE_DIM, P::TAG_TREASURE_MEDAL, P::TAG_TREASURE_DOLL, P::TAG_TREASURE_NAME}) {
    EXPECT_EQ(child(tag)->getLocalZOrder(), tag) << tag;
  }
  EXPECT_EQ(child(P::TAG_TREASURE_DIM)->getPosition(), engine::Vec2(0.0f, 80.0f));
  const std::vector<int> panel = {P::TAG_TREASURE_PANEL, P::TAG_TREASURE_TITLE, P::TAG_TREASURE_OK,
                                  P::TAG_TREASURE_DOLL,  P::TAG_TREASURE_MEDAL, P::TAG_TREASURE_NAME};
  for (int tag : panel) {
    EXPECT_TRUE(child(tag)->isVisible()) << tag;
    EXPECT_EQ(child(tag)->getOpacity(), 0) << tag;
  }
  stepFrames(30);
  for (int tag : panel) EXPECT_EQ(child(tag)->getOpacity(), 255) << tag;
  EXPECT_EQ(child(P::TAG_TREASURE_DIM)->getOpacity(), 180);

  // OK is not taken before the panel has stood 0.8 s.
  tapTag(P::TAG_TREASURE_OK, 7);
  EXPECT_EQ(state(), P::STATE_TREASURE_WAIT);
  EXPECT_EQ(stepUntilState(P::STATE_TREASURE_PANEL, 30), 18);
  EXPECT_TRUE(takeRecordWrites().empty());
  pressNode(P::TAG_TREASURE_OK, 7);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_IDLE_ENTRY);
  EXPECT_EQ(takeRecordWrites(), std::vector<uint64_t>{frame()});
  const DataPlayer saved = savedRecord();
  EXPECT_EQ(saved.archiveFlags[static_cast<size_t>(index)], 1);
  EXPECT_EQ(saved.neglect, 0);
  for (int tag : {P::TAG_TREASURE_DIM, P::TAG_TREASURE_MEDAL, P::TAG_TREASURE_DOLL, P::TAG_TREASURE_NAME}) {
    EXPECT_EQ(child(tag), nullptr) << tag;
  }
  for (int tag : {P::TAG_TREASURE_PANEL, P::TAG_TREASURE_TITLE, P::TAG_TREASURE_OK}) {
    EXPECT_FALSE(child(tag)->isVisible()) << tag;
  }
  EXPECT_EQ(frameNamed(picture), nullptr);  // the atlas went back
  EXPECT_EQ(music(), Music::Playing);
  EXPECT_EQ(musicPath(), "Sound/bgm.mp3");
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops());
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_IDLE);
}

INSTANTIATE_TEST_SUITE_P(Levels, TreasureTest, ::testing::Values(TreasureCase{0, 0, 2}, TreasureCase{3500, 5, 1}));

TEST_F(PoltergeistTest, AKindAlreadyWonSavesWithoutAPanel) {
  // Every kind at level 5 won: ten draws, the last stands.
  winAll(5, {0, 1, 2, 3, 4});
  openNeglected({0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8});
  ASSERT_GT(stepUntilState(P::STATE_PRAYER_HOLD, 200), 0);
  EXPECT_EQ(PlayLayerProbe::poltergeistKind(play()), 3);
  takeRecordWrites();
  ASSERT_GT(pray(), 0);
  audioCalls();
  EXPECT_EQ(stepUntilState(P::STATE_TREASURE_CLOSED, 10), 3);
  EXPECT_EQ(music(), Music::Stopped);
  EXPECT_TRUE(takeRecordWrites().empty());
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_IDLE_ENTRY);
  EXPECT_EQ(takeRecordWrites(), std::vector<uint64_t>{frame()});
  EXPECT_FALSE(child(P::TAG_TREASURE_PANEL)->isVisible());
  EXPECT_EQ(child(P::TAG_TREASURE_DOLL), nullptr);
  for (const std::string& call : audioCalls()) EXPECT_EQ(call.find("correction"), std::string::npos) << call;
  EXPECT_EQ(musicPath(), "Sound/bgm.mp3");
  EXPECT_EQ(music(), Music::Playing);
}

TEST_F(PoltergeistTest, TouchingTheDollDuringAChangeStartsAnEventWithoutFlicker) {
  openDollEvent(0.2);  // the lunge waits 2 s
  // States 19 and 20 ran in the touch's frame: the instant face, the blink hidden, a shake.
  EXPECT_EQ(state(), P::STATE_DOLL_EVENT_SETUP);
  engine::Sprite* doll = play()->getBodySprite();
  EXPECT_EQ(doll->getSpriteFrame(), frameNamed("doll_instant_5.png"));
  EXPECT_FALSE(child(P::TAG_BLINK)->isVisible());
  EXPECT_TRUE(grid(P::TAG_DOLL_GRID)->isGridActive());
  EXPECT_EQ(music(), Music::Playing);
  // 44 and 45 in the next frame, the prayer's set-up in the one after.
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PRAYER_SETUP);
  EXPECT_EQ(PlayLayerProbe::poltergeistKind(play()), 4);
  for (int tag : kEventButtons) EXPECT_FALSE(child(tag)->isVisible()) << tag;
  EXPECT_TRUE(child(P::TAG_BTN_PRAY)->isVisible());
  EXPECT_EQ(musicPath(), "Sound/bgm.mp3");  // no stop: the idle music plays until the event's own
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PRAYER_HOLD);
  EXPECT_EQ(musicPath(), "Sound/poltergeist.mp3");
  EXPECT_EQ(child(P::TAG_FLICKER), nullptr);
  EXPECT_LE(shake(P::TAG_DOLL_GRID), 3.0f * std::sqrt(2.0f));  // range 3
  // The lunge: at rest for 2 s, then large at (160, 290) in 1 s, eased in.
  stepFrames(118);
  EXPECT_FLOAT_EQ(doll->getScale(), 1.25f);
  EXPECT_EQ(doll->getPosition(), layoutAt(160, 240));
  stepFrames(40);
  EXPECT_LT(doll->getScale(), 2.0f);  // rate 20: most of the way comes at the end
  stepFrames(21);
  EXPECT_FLOAT_EQ(doll->getScale(), 5.0f);
  EXPECT_EQ(doll->getPosition(), layoutAt(160, 290));
  // Its first end wins treasure 5 x 5 + 4.
  ASSERT_GT(pray(), 0);
  ASSERT_GT(stepUntilState(P::STATE_TREASURE_SHOWN, 10), 0);
  EXPECT_EQ(record().archiveFlags[29], 1);
  EXPECT_EQ(sprite(P::TAG_TREASURE_MEDAL)->getSpriteFrame(), frameNamed("treasure_medal_4.png"));
}

}  // namespace
}  // namespace kztest
