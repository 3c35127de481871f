// Feeding: candles from the stock fly to the doll and fill the experience gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/audio/SimpleAudioEngine.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

class FeedingTest : public PlayScreenTest {
 protected:
  void openIdle(int exp, int stock) {
    skipTutorial();
    record().exp = exp;
    record().foodStock = stock;
    openPlayScreen();
    ASSERT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
  }
  engine::Sprite* bar() { return static_cast<engine::Sprite*>(child(PlayLayer::TAG_GAUGE_BAR)); }
};

TEST_F(FeedingTest, FeedingStopsAtTheLevelNeed) {
  openIdle(695, 10);
  ASSERT_EQ(PlayLayerProbe::needExp(play()), 700);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(1);  // the touch and the first candle come in the same frame
  EXPECT_EQ(record().foodStock, 9);
  EXPECT_EQ(PlayLayerProbe::expInFlight(play()), 10);
  EXPECT_EQ(candlesFlying(), 1);
  EXPECT_NE(PlayLayerProbe::foodEffectId(play()), -1);

  // The candle arrives 0.30 s (18 frames) after it left; no second one leaves meanwhile.
  EXPECT_EQ(stepUntil([this] { return record().exp != 695; }, 60), 18);
  EXPECT_EQ(record().exp, 700);  // 705, cut back to the need
  EXPECT_EQ(record().foodStock, 9);
  EXPECT_EQ(PlayLayerProbe::expInFlight(play()), 0);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_LEVEL_UP);
  EXPECT_EQ(PlayLayerProbe::foodEffectId(play()), -1);
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->liveEffects().empty());

  stepFrames(30);  // still holding the button
  EXPECT_EQ(record().foodStock, 9);
  EXPECT_EQ(record().exp, 700);
  EXPECT_FALSE(saveFileExists());  // feeding alone never writes the record
}

TEST_F(FeedingTest, CandlesLeaveEvery0_08Seconds) {
  openIdle(0, 100);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  std::vector<int> leaveFrames;
  int maxFlying = 0;
  int stock = record().foodStock;
  for (int i = 0; i < 40; ++i) {
    stepFrames(1);
    if (record().foodStock != stock) leaveFrames.push_back(i);
    stock = record().foodStock;
    maxFlying = std::max(maxFlying, PlayLayerProbe::expInFlight(play()) / 10);
  }
  // The first at once, then whenever the summed frame time passes 0.08 s: five frames of
  // 1/60 s (four make only 0.0667 s).
  EXPECT_EQ(leaveFrames, (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35}));
  EXPECT_EQ(maxFlying, 4);          // 0.30 s flights at this pace
  EXPECT_EQ(record().exp, 10 * 5);  // those that left at frames 0 to 20 have arrived
}

TEST_F(FeedingTest, AnEmptyStockSendsNothing) {
  openIdle(0, 0);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(30);
  EXPECT_TRUE(PlayLayerProbe::feeding(play()));
  EXPECT_EQ(candlesFlying(), 0);
  EXPECT_EQ(record().exp, 0);
  EXPECT_FALSE(child(PlayLayer::TAG_DARK)->isVisible());
  EXPECT_EQ(record().foodStock, 0);
}

struct AmountCase {
  int growthRate;
  int amount;
};
void PrintTo(const AmountCase& c, std::ostream* os) { *os << "growthRate " << c.growthRate; }

class CandleAmountTest : public FeedingTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(CandleAmountTest, EachCandleBringsTheSameAmountItTookInFlight) {
  record().growthRate = GetParam().growthRate;
  openIdle(0, 3);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(11);  // three candles leave
  EXPECT_EQ(record().foodStock, 0);
  EXPECT_EQ(PlayLayerProbe::expInFlight(play()), 3 * GetParam().amount);
  stepFrames(30);
  EXPECT_EQ(record().exp, 3 * GetParam().amount);
  EXPECT_EQ(PlayLayerProbe::expInFlight(play()), 0);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
  stepFrames(7);  // the darkening fades out over 0.1 s after the last candle
  EXPECT_FALSE(child(PlayLayer::TAG_DARK)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rates, CandleAmountTest,
                         ::testing::Values(AmountCase{100, 10}, AmountCase{150, 15}, AmountCase{155, 15},
                                           AmountCase{200, 20}, AmountCase{37, 3}));

TEST_F(FeedingTest, ABurstDimsTheButtonsUntilItsLastCandleLands) {
  openIdle(0, 2);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(7);  // two candles, 0.1 s of dimming
  EXPECT_TRUE(child(PlayLayer::TAG_DARK)->isVisible());
  EXPECT_EQ(child(PlayLayer::TAG_DARK)->getOpacity(), 230);
  EXPECT_EQ(child(PlayLayer::TAG_HEART)->getOpacity(), 230);
  for (int tag :
       {PlayLayer::TAG_BTN_ALBUM, PlayLayer::TAG_BTN_FARM, PlayLayer::TAG_BTN_MENU, PlayLayer::TAG_BTN_PLAY}) {
    EXPECT_EQ(child(tag)->getColor(), engine::Color3B(50, 50, 50)) << tag;
  }
  releaseNode(PlayLayer::TAG_BTN_FOOD, 1);
  // The first lands at frame 18, the second at frame 23: only then does the burst end.
  stepFrames(12);
  EXPECT_EQ(record().exp, 10);
  EXPECT_TRUE(child(PlayLayer::TAG_DARK)->isVisible());
  stepFrames(13);  // lands at frame 23, the darkening fades out from the frame after it
  EXPECT_EQ(record().exp, 20);
  EXPECT_FALSE(child(PlayLayer::TAG_DARK)->isVisible());
  EXPECT_EQ(child(PlayLayer::TAG_HEART)->getOpacity(), 0);
  for (int tag :
       {PlayLayer::TAG_BTN_ALBUM, PlayLayer::TAG_BTN_FARM, PlayLayer::TAG_BTN_MENU, PlayLayer::TAG_BTN_PLAY}) {
    EXPECT_EQ(child(tag)->getColor(), engine::Color3B(255, 255, 255)) << tag;
  }
  EXPECT_EQ(PlayLayerProbe::foodEffectId(play()), -1);
}

TEST_F(FeedingTest, ACandleFliesFromTheButtonToTheDollAndWaitsBelowTheButton) {
  openIdle(0, 5);
  play()->feed();
  auto* candle = static_cast<engine::Sprite*>(child(PlayLayer::TAG_FOOD_POOL));  // the lowest free index
  EXPECT_TRUE(PlayLayerProbe::foodPool(play()).IsGet(0));
  EXPECT_TRUE(candle->isVisible());
  EXPECT_EQ(candle->getPosition(), worldFromTop(158, 388));
  EXPECT_FLOAT_EQ(candle->getScale(), 1.2f);
  EXPECT_EQ(candle->getLocalZOrder(), 66);

  stepFrames(17);  // past the 0.25 s flight (its first frame counts no time), inside the 0.03 s fade
  EXPECT_EQ(candle->getPosition(), worldFromTop(160, 240));
  EXPECT_FLOAT_EQ(candle->getScale(), 0.3f);
  EXPECT_LT(candle->getOpacity(), 255);
  EXPECT_EQ(record().exp, 0);

  // It lands 0.30 s after it left, hidden, opaque again and parked below the button.
  ASSERT_GT(stepUntil([this] { return record().exp != 0; }, 10), 0);
  EXPECT_EQ(record().exp, 10);
  EXPECT_FALSE(candle->isVisible());
  EXPECT_EQ(candle->getOpacity(), 255);
  EXPECT_EQ(candle->getPosition(), worldFromTop(158, 338));
  EXPECT_FALSE(PlayLayerProbe::foodPool(play()).IsGet(0));
}

struct TutorialPageCase {
  int tutorialPending;
  bool pageRemoved;
};
void PrintTo(const TutorialPageCase& c, std::ostream* os) { *os << "tutorialPending " << c.tutorialPending; }

class LevelUpPageTest : public FeedingTest, public ::testing::WithParamInterface<TutorialPageCase> {};

TEST_P(LevelUpPageTest, ReachingTheNeedRemovesTheTutorialPageOnlyDuringTheTutorial) {
  openIdle(695, 3);
  record().tutorialPending = GetParam().tutorialPending;
  // A page as the tutorial builds it (tags 144 to 149), and a node beside it that must stay.
  for (int tag = 144; tag <= 150; ++tag) {
    play()->addChild(engine::Sprite::createWithSpriteFrameName("btn_ok.png"), tag, tag);
  }
  play()->feed();
  ASSERT_GT(stepUntil([this] { return play()->getState() == PlayLayer::STATE_LEVEL_UP; }, 30), 0);
  for (int tag = 144; tag <= 149; ++tag) EXPECT_EQ(child(tag) == nullptr, GetParam().pageRemoved) << tag;
  EXPECT_NE(child(150), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByTutorial, LevelUpPageTest,
                         ::testing::Values(TutorialPageCase{0, false}, TutorialPageCase{1, true}));

TEST_F(FeedingTest, TheHeartPulsesWhileABurstFlies) {
  openIdle(0, 1);
  engine::Node* heart = child(PlayLayer::TAG_HEART);
  play()->feed();
  std::set<std::pair<float, float>> scales;
  for (int i = 0; i < 14; ++i) {
    stepFrames(1);
    scales.emplace(heart->getScaleX(), heart->getScaleY());
  }
  // Every 0.03 s the next of three shapes, over and over.
  EXPECT_EQ(scales, (std::set<std::pair<float, float>>{{1.65f, 1.62f}, {1.44f, 1.5f}, {1.5f, 1.5f}}));
  ASSERT_GT(stepUntil([this] { return PlayLayerProbe::expInFlight(play()) == 0; }, 20), 0);
  stepFrames(8);  // the heart's 0.07 s fade-out
  EXPECT_EQ(heart->getNumberOfRunningActions(), 0u);  // the pulse stopped with the burst
  EXPECT_EQ(heart->getOpacity(), 0);
}

TEST_F(FeedingTest, AFullCandlePoolTakesNothing) {
  openIdle(0, 5);
  NodeTagAdmin& pool = PlayLayerProbe::foodPool(play());
  for (unsigned int i = 0; i < PlayLayer::kFoodPoolSize; ++i) pool.Get();
  play()->feed();
  EXPECT_EQ(record().foodStock, 5);
  EXPECT_EQ(PlayLayerProbe::expInFlight(play()), 0);
  EXPECT_EQ(candlesFlying(), 0);
  EXPECT_FALSE(child(PlayLayer::TAG_DARK)->isVisible());
}

TEST_F(FeedingTest, AnArrivalWithoutAValidSlotIsIgnored) {
  openIdle(100, 5);
  play()->CB_food(nullptr);
  int outside = static_cast<int>(PlayLayer::kFoodPoolSize);
  play()->CB_food(&outside);
  EXPECT_EQ(record().exp, 100);
  EXPECT_EQ(PlayLayerProbe::expInFlight(play()), 0);
}

struct GaugeCase {
  int openExp;  // the experience the screen opens with, which sets the level
  int destiny;
  int exp;
  float width;  // of the 180-point bar
};
void PrintTo(const GaugeCase& c, std::ostream* os) {
  *os << "opened at " << c.openExp << " on route " << c.destiny << ", exp " << c.exp;
}

class GaugeTest : public FeedingTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeTest, TheBarShowsTheShareOfTheLevelClampedToItsLength) {
  record().destiny = GetParam().destiny;
  openIdle(GetParam().openExp, 0);
  record().exp = GetParam().exp;
  play()->updateGauge();
  EXPECT_FLOAT_EQ(bar()->getTextureRect().size.width, GetParam().width);
  EXPECT_FLOAT_EQ(bar()->getContentSize().width, GetParam().width);
  EXPECT_FLOAT_EQ(bar()->getTextureRect().size.height, 12.0f);
  EXPECT_EQ(bar()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
}

// The gauge runs from the total at which the current level began to the next level's.
INSTANTIATE_TEST_SUITE_P(Shares, GaugeTest,
                         ::testing::Values(
                             // level 0: 0 to 700
                             GaugeCase{0, -1, 0, 0.0f}, GaugeCase{0, -1, 350, 90.0f}, GaugeCase{0, -1, 700, 180.0f},
                             GaugeCase{0, -1, -50, 0.0f}, GaugeCase{0, -1, 1000, 180.0f},
                             // level 5: 3500 to 4200
                             GaugeCase{3500, -1, 3640, 36.0f}, GaugeCase{3500, -1, 3400, 0.0f},
                             // level 24: 16900 to 17700
                             GaugeCase{17000, -1, 17500, 135.0f},
                             // level 44, the first of route 1: 29700 to 31700
                             GaugeCase{29700, 1, 30700, 90.0f},
                             // level 49, the last of route 1, runs for its own need once more: 46200 to 51200
                             GaugeCase{46200, 1, 47200, 36.0f}));

}  // namespace
}  // namespace kztest
