// Delusion poltergeist events: the kind draw, the flash, each kind's haunting of the doll and
// of the curse words, the prayer, the restore and the treasure card; the doll-touch event.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "data/ArchiveDataMouso.h"
#include "engine/Label.h"
#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;
using Probe = PlayLayerMousoProbe;
using Music = engine::SimpleAudioEngine::State;
using Names = std::vector<std::string>;

const std::vector<int> kEventButtons = {P::TAG_BTN_ALBUM, P::TAG_BTN_FARM,  P::TAG_BTN_FOOD,    P::TAG_FOOD_FIRE,
                                        P::TAG_BTN_PLAY,  P::TAG_STOCK,     P::TAG_BTN_MENU,    P::TAG_GAUGE_BAR,
                                        P::TAG_GAUGE_FRAME, P::TAG_GAUGE_ICON};

// The grid nodes: background, doll and the three curse words.
const std::vector<int> kGrids = {P::TAG_BG_GRID, P::TAG_DOLL_GRID, P::TAG_CURSE_GRID, P::TAG_CURSE_GRID + 1,
                                 P::TAG_CURSE_GRID + 2};

// The draws that give each kind at once, then the haunting's own: kind 0 without its growth,
// kind 3 growing 7.5 s after the flash, long after a prayer of 4 s.
const std::vector<double> kKindDraws[] = {{0.5, 0.0, 0.0, 0.0, 0.9}, {0.5, 0.3}, {0.5, 0.6}, {0.8, 0.5, 0.5}};

class MousoPoltergeistTest : public PlayMousoScreenTest {
 protected:
  // The idle screen with neglect above 3000 and the event forced, so that the idle step of the
  // last frame stepped has set 46; the draws after the idle entry's (whose first doll change
  // waits 10.9 s) are scripted.
  void openNeglected(const std::vector<double>& draws) {
    std::vector<uint32_t> outputs{drawFor(0.99)};
    for (double d : draws) outputs.push_back(drawFor(d));
    scriptRandom(outputs);
    mouso().neglect = 3000;  // 3500 once the screen is open
    openPlayScreen();
    Probe::setForcedPoltergeist(play());
    stepFrames(1);
    ASSERT_EQ(state(), P::STATE_POLTERGEIST);
    ASSERT_EQ(mouso().neglect, 0);
  }
  // An event of the kind, run until the prayer waits for its touch.
  void openPrayer(int kind) {
    if (kind == 4) {
      openDollEvent(0.0);
    } else {
      openNeglected(kKindDraws[kind]);
    }
    ASSERT_GT(stepUntilState(P::STATE_PRAYER_HOLD, 200), 0);
  }
  // The kind-4 event, entered as the doll touched during a change leaves it; the lunge waits
  // 1 + 5 x lunge seconds.
  void openDollEvent(double lunge) {
    scriptRandom({drawFor(0.99), drawFor(lunge)});
    mouso().neglect = 0;
    openPlayScreen();
    Probe::setState(play(), P::STATE_DOLL_POLTERGEIST);
  }
  // Holds the pray button from the next frame until the event ends; the frames it took.
  int pray(int id = 5) {
    pressNode(P::TAG_BTN_PRAY, id);
    return stepUntilState(P::STATE_EVENT_END, 400);
  }
  static Music music() { return engine::SimpleAudioEngine::getInstance()->backgroundMusicState(); }
  static std::string musicPath() { return engine::SimpleAudioEngine::getInstance()->backgroundMusicPath(); }
  engine::NodeGrid* grid(int tag) const { return dynamic_cast<engine::NodeGrid*>(child(tag)); }
  engine::Sprite* word(int i) const { return play()->getCurseWordSprite(i); }
  int wordsShown() const {
    int shown = 0;
    for (int i = 0; i < 3; ++i) shown += word(i)->isVisible() ? 1 : 0;
    return shown;
  }
  void win(int level, std::initializer_list<int> kinds) {
    for (int kind : kinds) mouso().archiveFlags[static_cast<size_t>(kind + level * 5)] = 1;
  }
  int audioCount(const std::string& text) {
    int count = 0;
    for (const std::string& call : audioCalls()) count += call.find(text) != std::string::npos ? 1 : 0;
    return count;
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

class MousoKindDrawTest : public MousoPoltergeistTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MousoKindDrawTest, TheKindIsSteeredTowardAnUnwonTreasure) {
  const KindCase& c = GetParam();
  for (int kind : c.won) win(5, {kind});
  openNeglected(c.draws);
  const uint64_t before = engine::RandomEngine::shared().drawCount();
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_POLTERGEIST_FLASH);
  EXPECT_EQ(Probe::poltergeistKind(play()), c.kind);
  EXPECT_EQ(engine::RandomEngine::shared().drawCount() - before, c.drawsUsed);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, MousoKindDrawTest,
    ::testing::Values(KindCase{"ThreeInOneDraw", {}, {0.75}, 3, 1}, KindCase{"ZeroInTwo", {}, {0.74, 0.0}, 0, 2},
                      KindCase{"OneInTwo", {}, {0.5, 0.3}, 1, 2}, KindCase{"TwoInTwo", {}, {0.5, 0.6}, 2, 2},
                      KindCase{"ThreeInTwo", {}, {0.5, 0.8}, 3, 2},
                      // The largest output: the second side never gives 4.
                      KindCase{"ThreeAtTheTop", {}, {0.5, 0.9999999999}, 3, 2},
                      KindCase{"AWonKindDrawsAgain", {1}, {0.5, 0.3, 0.5, 0.0}, 0, 4},
                      KindCase{"AllWonTheTenthStands",
                               {0, 1, 2, 3, 4},
                               {0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.5, 0.3, 0.8},
                               1,
                               11}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(MousoPoltergeistTest, TheNeglectEventFlashesThenHauntsAndWaitsForThePrayer) {
  openNeglected(kKindDraws[1]);
  EXPECT_EQ(music(), Music::Playing);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_POLTERGEIST_FLASH);
  EXPECT_EQ(music(), Music::Stopped);
  engine::Node* flash = child(P::TAG_FLICKER);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->getLocalZOrder(), 110);
  EXPECT_EQ(flash->getPosition(), engine::Vec2(0.0f, 80.0f));
  EXPECT_EQ(flash->getColor(), engine::Color3B(0, 0, 0));
  // The closure 1.4 s (84 frames) after the flash began sets 50, whose step is the next frame's.
  EXPECT_EQ(stepUntilState(P::STATE_HAUNTING, 100), 84);
  EXPECT_EQ(flash->getOpacity(), 255);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_HAUNTING_WAIT);
  for (int tag : kEventButtons) EXPECT_FALSE(child(tag)->isVisible()) << tag;
  engine::Node* pray = child(P::TAG_BTN_PRAY);
  EXPECT_TRUE(pray->isVisible());
  EXPECT_EQ(pray->getOpacity(), 255);
  // More than 0.2 s (13 frames), then 52 in a frame of its own.
  EXPECT_EQ(stepUntilState(P::STATE_PRAYER_SETUP, 20), 13);
  EXPECT_EQ(child(P::TAG_FLICKER), nullptr);  // faded out and removed
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PRAYER_HOLD);
  EXPECT_EQ(music(), Music::Playing);
  EXPECT_EQ(musicPath(), "Sound/poltergeist.mp3");
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops());
  engine::Node* white = child(P::TAG_PRAY_WHITE);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->getLocalZOrder(), 111);
  EXPECT_EQ(white->getOpacity(), 0);
  EXPECT_EQ(white->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(mouso().neglect, 0);
}

TEST_F(MousoPoltergeistTest, TouchingTheDollDuringAChangeLungesWithoutFlashOrWordsAndKeepsTheNeglect) {
  // A change after 2 s with a one-second instant face (p and q low), then the lunge after 2 s.
  scriptRandom({drawFor(0.0), drawFor(0.5), drawFor(0.1), drawFor(0.1), drawFor(0.2)});
  mouso().neglect = -100000;
  mouso().curseScore = 50;
  openPlayScreen();
  ASSERT_GT(stepUntil([this] { return Probe::dollChanging(play()); }, 200), 0);
  const int neglect = mouso().neglect;
  press(160, 300, 2);
  // 21, then 22, then 48 and 49 in one frame.
  EXPECT_EQ(stepUntilState(P::STATE_PRAYER_SETUP, 10), 3);
  EXPECT_EQ(Probe::poltergeistKind(play()), 4);
  EXPECT_EQ(child(P::TAG_FLICKER), nullptr);
  for (int tag : kEventButtons) EXPECT_FALSE(child(tag)->isVisible()) << tag;
  EXPECT_TRUE(child(P::TAG_BTN_PRAY)->isVisible());
  engine::Sprite* doll = play()->getBodySprite();
  EXPECT_EQ(doll->getSpriteFrame(), frame("doll_delusion_instant_1.png"));
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PRAYER_HOLD);
  // 1 + 5 x 0.2 s, then 1 s eased in to (160, 290) and scale 5.
  stepFrames(118);
  EXPECT_FLOAT_EQ(doll->getScale(), 1.25f);
  stepFrames(61);
  EXPECT_EQ(doll->getPosition(), worldFromTop(160, 290));
  EXPECT_FLOAT_EQ(doll->getScale(), 5.0f);
  EXPECT_EQ(wordsShown(), 0);
  EXPECT_EQ(mouso().neglect, neglect);
}

struct WordCase {
  int survivalRate;
  int curseScore;
  int words;
};
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.curseScore << " of " << c.survivalRate; }

class CurseWordTest : public MousoPoltergeistTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(CurseWordTest, TheCurseScoreShowsUpToThreeWordsFadingIn1Point4SecondsApart) {
  const WordCase& c = GetParam();
  mouso().survivalRate = c.survivalRate;
  mouso().curseScore = c.curseScore;
  openNeglected(kKindDraws[1]);
  ASSERT_GT(stepUntilState(P::STATE_HAUNTING_WAIT, 100), 0);
  EXPECT_EQ(wordsShown(), c.words);
  // Each shown word fades in over 0.5 s (30 frames) from 1.4 i s (84 i frames) after the haunting began.
  std::vector<int> fullAt(3, -1);
  for (int f = 1; f <= 200; ++f) {
    stepFrames(1);
    for (int i = 0; i < 3; ++i) {
      if (fullAt[static_cast<size_t>(i)] < 0 && word(i)->getOpacity() == 255) fullAt[static_cast<size_t>(i)] = f;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (i < c.words) {
      EXPECT_EQ(fullAt[static_cast<size_t>(i)], 84 * i + 30) << i;
    } else {
      EXPECT_EQ(fullAt[static_cast<size_t>(i)], -1) << i;
      EXPECT_EQ(word(i)->getOpacity(), 0) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scores, CurseWordTest,
                         ::testing::Values(WordCase{100, 0, 0}, WordCase{100, 1, 0}, WordCase{100, 2, 1},
                                           WordCase{100, 4, 1}, WordCase{100, 5, 2}, WordCase{100, 7, 2},
                                           WordCase{100, 8, 3}, WordCase{100, 50, 3},
                                           // Damaged rates: no product overflows.
                                           WordCase{INT_MAX, 150000000, 2}, WordCase{INT_MAX, 1, 0},
                                           WordCase{-100, 0, 3}));

// Where kind 1 puts the doll and the words: scale 5 at (160, y), y by stage.
struct LoomCase {
  int level;
  float y;
};
void PrintTo(const LoomCase& c, std::ostream* os) { *os << "level " << c.level; }

class LoomTest : public MousoPoltergeistTest, public ::testing::WithParamInterface<LoomCase> {};

TEST_P(LoomTest, KindOneLoomsAtTheStagesHeightAndShakesItsGrids) {
  mouso().level = GetParam().level;
  mouso().curseScore = 50;
  openNeglected(kKindDraws[1]);
  ASSERT_GT(stepUntilState(P::STATE_HAUNTING_WAIT, 100), 0);
  stepFrames(30);
  for (engine::Sprite* node : {play()->getBodySprite(), word(0), word(1), word(2)}) {
    EXPECT_FLOAT_EQ(node->getScale(), 5.0f);
    EXPECT_EQ(node->getPosition(), worldFromTop(160, GetParam().y));
  }
  for (int tag : std::vector<int>(kGrids.begin() + 1, kGrids.end())) {
    EXPECT_TRUE(grid(tag)->isGridActive()) << tag;
    EXPECT_GT(grid(tag)->getGrid()->maxDisplacement(), 0.0f) << tag;
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, LoomTest, ::testing::Values(LoomCase{1, 10}, LoomCase{5, 140}, LoomCase{8, 240}));

struct LookCase {
  int kind;
  float rotation, scale;
  bool twirled;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class LookTest : public MousoPoltergeistTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookTest, KindsZeroTwoAndThreeHauntTheirOwnWays) {
  const LookCase& look = GetParam();
  mouso().curseScore = 50;
  openNeglected(kKindDraws[look.kind]);
  ASSERT_GT(stepUntilState(P::STATE_HAUNTING_WAIT, 100), 0);
  stepFrames(20);
  engine::Sprite* doll = play()->getBodySprite();
  EXPECT_FLOAT_EQ(doll->getRotation(), look.rotation);
  EXPECT_FLOAT_EQ(doll->getScale(), look.scale);
  EXPECT_EQ(grid(P::TAG_DOLL_GRID)->isGridActive(), look.twirled);
  EXPECT_EQ(grid(P::TAG_CURSE_GRID)->isGridActive(), look.twirled);
  EXPECT_FLOAT_EQ(word(0)->getRotation(), look.rotation);  // the words tilt with the doll
  if (look.kind != 0) {
    EXPECT_LT(doll->getColor().r, 255);  // darkened
    return;
  }
  // Kind 0 shivers a point to each side.
  float least = 1000, most = -1000;
  for (int f = 0; f < 12; ++f) {
    stepFrames(1);
    least = std::min(least, doll->getPositionX());
    most = std::max(most, doll->getPositionX());
  }
  EXPECT_FLOAT_EQ(least, 159.0f);
  EXPECT_FLOAT_EQ(most, 161.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LookTest,
                         ::testing::Values(LookCase{0, 10.0f, 1.25f, false}, LookCase{2, 0.0f, 1.0f, true},
                                           LookCase{3, 10.0f, 1.25f, false}));

// Kinds 0 and 3 grow the doll and every shown word to scale 5 after 3 + 9a s, over 5b s and
// 0.03 + 0.1b s; kind 0 only when 1000c is below 500.
struct GrowthCase {
  const char* name;
  std::vector<double> draws;  // the kind's, then a, b (and c for kind 0)
  int fullAt;                 // frames after the haunting's, 0 for no growth
};
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class GrowthTest : public MousoPoltergeistTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(GrowthTest, TheDollAndItsWordsGrowAfterTheirWait) {
  const GrowthCase& c = GetParam();
  mouso().curseScore = 50;
  openNeglected(c.draws);
  ASSERT_GT(stepUntilState(P::STATE_HAUNTING_WAIT, 100), 0);
  std::vector<engine::Sprite*> grown = {play()->getBodySprite(), word(0), word(1), word(2)};
  // 3 s (a = 0) from the haunting's frame: 180 single-precision sums of 1/60 come out just
  // above 3.0, so the growth starts in the 180th frame.
  stepFrames(179);
  for (engine::Sprite* node : grown) EXPECT_FLOAT_EQ(node->getScale(), 1.25f);
  if (c.fullAt == 0) {
    stepFrames(300);
    for (engine::Sprite* node : grown) EXPECT_FLOAT_EQ(node->getScale(), 1.25f);
    return;
  }
  stepFrames(1);
  for (engine::Sprite* node : grown) EXPECT_GT(node->getScale(), 1.25f);
  stepFrames(c.fullAt - 181);
  for (engine::Sprite* node : grown) EXPECT_LT(node->getScale(), 5.0f);
  stepFrames(1);
  for (engine::Sprite* node : grown) EXPECT_FLOAT_EQ(node->getScale(), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GrowthTest,
    ::testing::Values(GrowthCase{"KindZeroOverOneSecond", {0.5, 0.0, 0.0, 0.2, 0.499}, 240},
                      GrowthCase{"KindZeroWithoutGrowth", {0.5, 0.0, 0.0, 0.2, 0.5}, 0},
                      GrowthCase{"KindThreeOverEightHundredths", {0.8, 0.0, 0.5}, 185}),
    [](const ::testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.name); });

// Each kind's restore at the end of the prayer, with all three words showing.
class MousoRestoreTest : public MousoPoltergeistTest, public ::testing::WithParamInterface<int> {};

TEST_P(MousoRestoreTest, AfterThePrayerEveryNodeIsBackAtRest) {
  const int kind = GetParam();
  mouso().curseScore = 50;
  mouso().love = 2500;  // the play button comes back all the same
  openPrayer(kind);
  stepFrames(100);
  EXPECT_EQ(pray(), 241);
  stepFrames(70);  // the tail's fades
  engine::Sprite* doll = play()->getBodySprite();
  EXPECT_FLOAT_EQ(doll->getScale(), 1.25f);
  EXPECT_EQ(doll->getPosition(), worldFromTop(160, 240));
  EXPECT_FLOAT_EQ(doll->getRotation(), 0.0f);
  EXPECT_EQ(doll->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(doll->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(doll->getSpriteFrame(), frame("doll_delusion_5.png"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(word(i)->isVisible()) << i;
    EXPECT_EQ(word(i)->getOpacity(), 0) << i;
    EXPECT_FLOAT_EQ(word(i)->getScale(), 1.25f) << i;
    EXPECT_EQ(word(i)->getPosition(), worldFromTop(160, 240)) << i;
    EXPECT_FLOAT_EQ(word(i)->getRotation(), 0.0f) << i;
    EXPECT_EQ(word(i)->getColor(), engine::Color3B(255, 255, 255)) << i;
    EXPECT_EQ(word(i)->getNumberOfRunningActions(), 0u) << i;
  }
  for (int tag : kGrids) {
    EXPECT_FALSE(grid(tag)->isGridActive()) << tag;
    EXPECT_EQ(grid(tag)->getNumberOfRunningActions(), 0u) << tag;
  }
  EXPECT_EQ(play()->getBgSprite()->getNumberOfRunningActions(), 0u);
  for (int tag : kEventButtons) EXPECT_TRUE(child(tag)->isVisible()) << tag;
  EXPECT_EQ(child(P::TAG_PRAY_WHITE), nullptr);
  EXPECT_EQ(child(P::TAG_BTN_PRAY)->getOpacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MousoRestoreTest, ::testing::Values(0, 1, 2, 3, 4));

// How a prayer goes: one unbroken hold, a hold broken by lifting or sliding off and pressed
// again, a second finger, and a finger resting on the button before the prayer began.
enum class Hold { Unbroken, Lifted, SlidOff, SecondFinger, RestingBefore };
struct PrayerCase {
  const char* name;
  Hold hold;
};
void PrintTo(const PrayerCase& c, std::ostream* os) { *os << c.name; }

class PrayerTest : public MousoPoltergeistTest, public ::testing::WithParamInterface<PrayerCase> {};

TEST_P(PrayerTest, OnlyFourSecondsOfOneUnbrokenHoldEndTheEvent) {
  const Hold hold = GetParam().hold;
  if (hold == Hold::RestingBefore) {
    openNeglected(kKindDraws[0]);
    ASSERT_GT(stepUntilState(P::STATE_HAUNTING_WAIT, 100), 0);
    pressNode(P::TAG_BTN_PRAY, 5);
    stepFrames(300);
    EXPECT_EQ(state(), P::STATE_PRAYER_HOLD);
    EXPECT_FALSE(Probe::praying(play()));
    releaseNode(P::TAG_BTN_PRAY, 5);
    stepFrames(1);
    EXPECT_EQ(pray(6), 241);
    return;
  }
  openPrayer(0);
  if (hold == Hold::Unbroken) {
    pressNode(P::TAG_BTN_PRAY, 5);
    stepFrames(30);
    EXPECT_TRUE(Probe::praying(play()));
    EXPECT_NE(child(P::TAG_BTN_PRAY)->getColor(), engine::Color3B(255, 255, 255));  // tinting toward blue
    EXPECT_TRUE(grid(P::TAG_BG_GRID)->isGridActive());
    EXPECT_NEAR(child(P::TAG_PRAY_WHITE)->getOpacity(), 255 * 30 / 240, 1);  // over 4 s
    // 240 sums of 1/60 fall short of 4.0: the 241st frame, the press's the first.
    EXPECT_EQ(stepUntilState(P::STATE_EVENT_END, 400), 241 - 30);
    return;
  }
  if (hold == Hold::SecondFinger) {
    pressNode(P::TAG_BTN_PRAY, 5);
    stepFrames(60);
    pressNode(P::TAG_BTN_PRAY, 6);
    stepFrames(60);
    releaseNode(P::TAG_BTN_PRAY, 6);
    stepFrames(1);
    EXPECT_EQ(Probe::prayTouchId(play()), 5);
    EXPECT_EQ(stepUntilState(P::STATE_EVENT_END, 400), 241 - 121);
    return;
  }
  pressNode(P::TAG_BTN_PRAY, 5);
  stepFrames(234);  // 3.9 s
  if (hold == Hold::SlidOff) {
    move(160, 300, 5);  // off the button, on the doll
  } else {
    releaseNode(P::TAG_BTN_PRAY, 5);
  }
  stepFrames(1);
  EXPECT_FALSE(Probe::praying(play()));
  EXPECT_EQ(Probe::prayTouchId(play()), -1);
  EXPECT_EQ(Probe::prayTimer(play()), 0.0f);
  EXPECT_EQ(child(P::TAG_PRAY_WHITE)->getOpacity(), 0);
  EXPECT_FALSE(grid(P::TAG_BG_GRID)->isGridActive());
  EXPECT_EQ(child(P::TAG_BTN_PRAY)->getColor(), engine::Color3B(255, 255, 255));
  stepFrames(60);
  EXPECT_EQ(state(), P::STATE_PRAYER_HOLD);
  if (hold == Hold::SlidOff) releaseNode(P::TAG_BTN_PRAY, 5);
  EXPECT_EQ(pray(6), 241);
}

INSTANTIATE_TEST_SUITE_P(Holds, PrayerTest,
                         ::testing::Values(PrayerCase{"Unbroken", Hold::Unbroken}, PrayerCase{"Lifted", Hold::Lifted},
                                           PrayerCase{"SlidOff", Hold::SlidOff},
                                           PrayerCase{"SecondFinger", Hold::SecondFinger},
                                           PrayerCase{"RestingBefore", Hold::RestingBefore}),
                         [](const ::testing::TestParamInfo<PrayerCase>& info) { return std::string(info.param.name); });

struct TreasureCase {
  const char* name;
  int level;
  int kind;
  int branch;  // destinyBranches of the stage
  int picture;
  int atlas;
};
void PrintTo(const TreasureCase& c, std::ostream* os) { *os << c.name; }

class MousoTreasureTest : public MousoPoltergeistTest, public ::testing::WithParamInterface<TreasureCase> {};

TEST_P(MousoTreasureTest, TheFirstEndOfAKindWinsItsTreasureCard) {
  const TreasureCase& c = GetParam();
  mouso().level = c.level;
  mouso().destinyBranches[static_cast<size_t>(c.level / 4)] = c.branch;
  openPrayer(c.kind);
  const int index = c.kind + 5 * c.level;
  audioCalls();
  takeWrites();
  ASSERT_EQ(pray(), 241);
  // 54 clears the clock, 55 passes 0.05 s in its fourth frame (three sums of 1/60 fall short).
  EXPECT_EQ(stepUntilState(P::STATE_TREASURE_SHOWN, 20), 4);
  EXPECT_EQ(mouso().archiveFlags[static_cast<size_t>(index)], 1);
  const std::vector<std::string> calls = audioCalls();
  int effects = 0;
  for (const std::string& call : calls) effects += call.rfind("playEffect Sound/correction.mp3 once", 0) == 0 ? 1 : 0;
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(music(), Music::Stopped);
  const std::string atlas = "treasure_delusion" + std::to_string(c.atlas);
  EXPECT_TRUE(Probe::textures(play()).IsHeld("Image/treasure_delusion/" + atlas + "@2x"));
  EXPECT_EQ(sprite(P::TAG_TREASURE_PICTURE)->getSpriteFrame(),
            frame("treasure_doll_delusion_" + std::to_string(c.picture) + ".png"));
  EXPECT_EQ(sprite(P::TAG_TREASURE_MEDAL)->getSpriteFrame(),
            frame("treasure_medal_" + std::to_string(c.kind) + ".png"));
  for (int tag : {P::TAG_TREASURE_MEDAL, P::TAG_TREASURE_PICTURE}) {
    EXPECT_EQ(child(tag)->getPosition(), worldFromTop(160, 220)) << tag;
    EXPECT_FLOAT_EQ(child(tag)->getScale(), 1.25f) << tag;
  }
  auto* name = dynamic_cast<engine::Label*>(child(P::TAG_TREASURE_NAME));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getString(), *ArchiveDataMouso::getInstance()->GetInfo(index));
  EXPECT_EQ(name->getPosition(), worldFromTop(160, 275));
  EXPECT_EQ(name->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_FLOAT_EQ(name->getSystemFontSize(), 20.0f);
  stepFrames(30);
  for (int tag : {P::TAG_TREASURE_PANEL, P::TAG_TREASURE_TITLE, P::TAG_TREASURE_OK, P::TAG_TREASURE_PICTURE,
                  P::TAG_TREASURE_MEDAL, P::TAG_TREASURE_NAME}) {
    EXPECT_TRUE(child(tag)->isVisible()) << tag;
    EXPECT_EQ(child(tag)->getOpacity(), 255) << tag;
  }
  EXPECT_EQ(child(P::TAG_TREASURE_DIM)->getOpacity(), 180);

  // OK counts only once the card waits for it; the file gets the flag at the close.
  tapTag(P::TAG_TREASURE_OK, 7);
  EXPECT_EQ(state(), P::STATE_TREASURE_WAIT);
  ASSERT_GT(stepUntilState(P::STATE_TREASURE_PANEL, 60), 0);
  DataPlayerMouso stored;
  EXPECT_TRUE(takeWrites().empty());
  pressNode(P::TAG_TREASURE_OK, 7);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_IDLE_ENTRY);  // the close ran in the touch's frame
  EXPECT_EQ(takeWrites(), (Names{"PlayLayer_0", "PlayLayerMouso_0"}));
  ASSERT_TRUE(MessagepackUtil<DataPlayerMouso>().Load(pathInWritable("PlayLayerMouso_0").c_str(), stored));
  EXPECT_EQ(stored.archiveFlags[static_cast<size_t>(index)], 1);
  for (int tag : {P::TAG_TREASURE_DIM, P::TAG_TREASURE_MEDAL, P::TAG_TREASURE_PICTURE, P::TAG_TREASURE_NAME}) {
    EXPECT_EQ(child(tag), nullptr) << tag;
  }
  for (int tag : {P::TAG_TREASURE_PANEL, P::TAG_TREASURE_TITLE, P::TAG_TREASURE_OK}) {
    EXPECT_FALSE(child(tag)->isVisible()) << tag;
  }
  EXPECT_FALSE(Probe::textures(play()).IsHeld("Image/treasure_delusion/" + atlas + "@2x"));
  EXPECT_EQ(music(), Music::Playing);
  EXPECT_EQ(musicPath(), "Sound/bgm.mp3");
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_IDLE);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, MousoTreasureTest,
    ::testing::Values(TreasureCase{"StageOneKindZero", 5, 0, 2, 7, 1}, TreasureCase{"StageOneKindThree", 7, 3, 0, 5, 1},
                      TreasureCase{"StageFiveKindTwo", 20, 2, 3, 28, 2},
                      TreasureCase{"StageOneDollTouch", 5, 4, 2, 9, 1},
                      TreasureCase{"SpecialFormDollTouch", 36, 4, 1, 46, 2}),
    [](const ::testing::TestParamInfo<TreasureCase>& info) { return std::string(info.param.name); });

TEST_F(MousoPoltergeistTest, AKindAlreadyWonClosesWithoutACardAndStillSaves) {
  // Every kind won: the tenth draw (kind 3) stands.
  win(5, {0, 1, 2, 3, 4});
  std::vector<double> draws(10, 0.8);
  draws.insert(draws.end(), {0.5, 0.5});
  openNeglected(draws);
  ASSERT_GT(stepUntilState(P::STATE_PRAYER_HOLD, 200), 0);
  EXPECT_EQ(Probe::poltergeistKind(play()), 3);
  takeWrites();
  ASSERT_EQ(pray(), 241);
  audioCalls();
  // 54, then more than 0.05 s in 55, then the close in 60 and the idle entry.
  EXPECT_EQ(stepUntilState(P::STATE_TREASURE_CLOSED, 20), 4);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_IDLE_ENTRY);
  EXPECT_EQ(audioCount("correction"), 0);
  EXPECT_EQ(child(P::TAG_TREASURE_PICTURE), nullptr);
  EXPECT_EQ(child(P::TAG_TREASURE_DIM), nullptr);
  EXPECT_FALSE(child(P::TAG_TREASURE_PANEL)->isVisible());
  EXPECT_FALSE(Probe::textures(play()).IsHeld("Image/treasure_delusion/treasure_delusion1@2x"));
  EXPECT_EQ(takeWrites(), (Names{"PlayLayer_0", "PlayLayerMouso_0"}));
  EXPECT_EQ(music(), Music::Playing);
  EXPECT_EQ(musicPath(), "Sound/bgm.mp3");
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_IDLE);
}

// A damaged level above 36 points past the treasure and branch lists: every draw counts as won,
// and the event ends without a card; the sanitizer build sees no access outside a list.
class DamagedLevelTest : public MousoPoltergeistTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedLevelTest, ADamagedLevelRunsTheEventWithoutACard) {
  const int kind = GetParam();
  mouso().level = 40;
  mouso().curseScore = 50;
  if (kind == 4) {
    openDollEvent(0.0);
  } else {
    std::vector<double> draws;
    for (int i = 0; i < 10; ++i) draws.insert(draws.end(), {0.5, 0.3});
    openNeglected(draws);
  }
  ASSERT_GT(stepUntilState(P::STATE_PRAYER_HOLD, 200), 0);
  EXPECT_EQ(Probe::poltergeistKind(play()), kind);
  takeWrites();
  ASSERT_EQ(pray(), 241);
  ASSERT_GT(stepUntilState(P::STATE_IDLE, 30), 0);
  EXPECT_EQ(child(P::TAG_TREASURE_PICTURE), nullptr);
  EXPECT_EQ(takeWrites(), (Names{"PlayLayer_0", "PlayLayerMouso_0"}));
  EXPECT_EQ(mouso().archiveFlags.size(), 185u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedLevelTest, ::testing::Values(1, 4));

}  // namespace
}  // namespace kztest
