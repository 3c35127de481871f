// What the delusion play screen writes, and when: both records together at the title and album
// exits, nothing while feeding or idling, and the rare-destiny roll once a level.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;
using Names = std::vector<std::string>;

class SavesTest : public PlayMousoScreenTest {};

struct ExitCase {
  const char* name;
  int button;
  int endState;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitSaveTest : public SavesTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitSaveTest, LeavingWritesTheNormalRecordThenTheDelusionRecordOnce) {
  const ExitCase& c = GetParam();
  mouso().growth = 333;
  openPlayScreen();
  takeWrites();
  tapTag(c.button);
  EXPECT_EQ(play()->getState(), c.endState);
  EXPECT_EQ(takeWrites(), (Names{"PlayLayer_0", "PlayLayerMouso_0"}));
  stepFrames(20);
  EXPECT_TRUE(takeWrites().empty());

  // What went to disk is the live record, the entry's neglect included.
  DataPlayerMouso stored;
  ASSERT_TRUE(MessagepackUtil<DataPlayerMouso>().Load(pathInWritable("PlayLayerMouso_0").c_str(), stored));
  EXPECT_EQ(stored.growth, 333);
  EXPECT_EQ(stored.neglect, 500);
}

INSTANTIATE_TEST_SUITE_P(Exits, ExitSaveTest,
                         ::testing::Values(ExitCase{"Title", P::TAG_BTN_MENU, P::STATE_TITLE_REQUESTED},
                                           ExitCase{"Album", P::TAG_BTN_ALBUM, P::STATE_ALBUM_REQUESTED}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST_F(SavesTest, FeedingAndIdlingWriteNothing) {
  player().foodStock = 30;
  mouso().neglect = -100000;
  openPlayScreen();
  pressNode(P::TAG_BTN_FOOD, 1);
  stepFrames(600);  // candles, ticks and doll changes
  releaseNode(P::TAG_BTN_FOOD, 1);
  stepFrames(60);
  EXPECT_GT(mouso().growth, 0);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
}

TEST_F(SavesTest, TheRollIsMadeOnceAtTheStartWithOneDrawAndOneSave) {
  mouso().rareDestinyRoll = -1;
  mouso().neglect = -100000;
  engine::Director::getInstance()->runWithScene(GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL));
  const uint64_t draws = engine::RandomEngine::shared().drawCount();
  stepFrames(1);  // state 1 rolls
  EXPECT_EQ(engine::RandomEngine::shared().drawCount(), draws + 1);
  EXPECT_EQ(takeWrites(), (Names{"PlayLayer_0", "PlayLayerMouso_0"}));
  EXPECT_GE(mouso().rareDestinyRoll, 0);

  // Later idle entries (here after a farm visit, whose entry saves on its own) roll no more.
  stepFrames(10);
  player().lastSpawnTime = clock();
  tapTag(P::TAG_BTN_FARM);
  EXPECT_EQ(takeWrites(), (Names{"PlayLayer_0", "PlayLayerMouso_0"}));
  play()->ResumeGameFromFarm();
  stepFrames(2);
  EXPECT_EQ(play()->getState(), P::STATE_IDLE);
  EXPECT_TRUE(takeWrites().empty());
}

TEST_F(SavesTest, ARollSetBackToMinusOneIsMadeAtTheNextIdleEntry) {
  mouso().neglect = -100000;
  openPlayScreen();
  mouso().rareDestinyRoll = -1;
  scriptRandom({drawFor(0.0)});
  PlayLayerMousoProbe::setState(play(), P::STATE_IDLE_ENTRY);
  stepFrames(1);
  EXPECT_EQ(mouso().rareDestinyRoll, 1);
  EXPECT_EQ(takeWrites(), (Names{"PlayLayer_0", "PlayLayerMouso_0"}));
}

struct RollCase {
  const char* name;
  int treasures;  // normal treasures found
  int rareRate;
  double draw;
  int roll;
};
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class RollTest : public SavesTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, TheRollSucceedsWithinRareRatePlusBonusInOneHundredThousand) {
  const RollCase& c = GetParam();
  for (int i = 0; i < c.treasures; ++i) player().archiveFlags[static_cast<size_t>(i)] = 1 + i % 2;
  mouso().rareRate = c.rareRate;
  mouso().rareDestinyRoll = -1;
  scriptRandom({drawFor(c.draw)});
  openPlayScreen();
  EXPECT_EQ(mouso().rareDestinyRoll, c.roll);
}

// The bonus is treasures x 1000 / 310, truncated: 3 for one, 500 for 155, 1000 for all 310. A
// draw just inside and just outside (rareRate + bonus) / 100,000 pins it.
INSTANTIATE_TEST_SUITE_P(
    Chances, RollTest,
    ::testing::Values(RollCase{"NoTreasureInside", 0, 100, 0.0009, 1}, RollCase{"NoTreasureOutside", 0, 100, 0.0011, 0},
                      RollCase{"OneTreasureInside", 1, 100, 0.001025, 1},
                      RollCase{"OneTreasureOutside", 1, 100, 0.001035, 0},
                      RollCase{"HalfInside", 155, 100, 0.005995, 1}, RollCase{"HalfOutside", 155, 100, 0.006005, 0},
                      RollCase{"AllInside", 310, 100, 0.010995, 1}, RollCase{"AllOutside", 310, 100, 0.011005, 0},
                      RollCase{"DamagedRateIsCertain", 310, INT_MAX, 0.999999, 1},
                      RollCase{"NegativeRateNever", 0, -100000, 0.0, 0}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kztest
