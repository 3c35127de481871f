// Feeding: candles from the shared stock fly to the doll and fill the growth gauge up to the
// next question or the end of the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;

// Shared start for the feeding tests: an idle level 1 screen with a chosen growth and candle
// stock. Candles are paid for when they leave and credited when they land, so the tests read
// stock, growth in flight and growth separately.
class FeedingTest : public PlayMousoScreenTest {
 protected:
  // Level 1 (need 2000; questions at 499, 832, 1165, 1498 and 1831).
  void openIdle(int growth, int stock) {
    // These go in before the screen opens, so that it starts from them. A test that changes growth
    // afterwards has to refresh the gauge itself, as GaugeTest does.
    mouso().level = 1;
    mouso().growth = growth;
    player().foodStock = stock;
    openPlayScreen();
    ASSERT_EQ(play()->getState(), P::STATE_IDLE);
  }
  engine::Sprite* bar() { return sprite(P::TAG_GAUGE_BAR); }
  // Presses with touch id 1 and does not release, so the feeding runs on through later frames
  // until that same id is lifted or a threshold ends it.
  void holdFood() { pressNode(P::TAG_BTN_FOOD, 1); }
};

// A candle is worth 10 here, so each case starts 5 below its threshold and one landing overshoots
// it: 495 + 10 = 505 is cut back to 499, and 1995 + 10 = 2005 to 2000.
struct ThresholdCase {
  const char* name;
  int growth, nextQuestion;  // next question -1: as the level computes it
  int landed;                // growth after the candle
  int state;
};
// GoogleTest finds this by argument-dependent lookup, so a failure prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

class ThresholdTest : public FeedingTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, ACandleThatReachesAThresholdEndsTheFeeding) {
  const ThresholdCase& c = GetParam();
  openIdle(c.growth, 10);
  // Level 1 has no question at 2000, so the case where question and level end coincide has to set
  // the threshold by hand.
  if (c.nextQuestion >= 0) PlayLayerMousoProbe::setNextQuestionGrowth(play(), c.nextQuestion);
  holdFood();
  stepFrames(1);  // the touch and the first candle come in the same frame
  EXPECT_EQ(player().foodStock, 9);
  // The stock has already dropped, but the growth is still the old one: the candle's 10 waits here
  // until it lands.
  EXPECT_EQ(PlayLayerMousoProbe::growthInFlight(play()), 10);
  EXPECT_NE(PlayLayerMousoProbe::foodSoundId(play()), -1);

  // The candle lands 0.30 s (18 frames) after it left; no second one leaves meanwhile.
  EXPECT_EQ(stepUntil([&] { return mouso().growth != c.growth; }, 60), 18);
  EXPECT_EQ(mouso().growth, c.landed);
  // Growth in flight counts towards the threshold: 495 + 10 already passes 499, so the feeding
  // holds back although the button is down and the flight spans several five-frame intervals.
  EXPECT_EQ(player().foodStock, 9);
  EXPECT_EQ(PlayLayerMousoProbe::growthInFlight(play()), 0);
  EXPECT_EQ(play()->getState(), c.state);
  // Reaching the threshold ends the feeding without a release: the held touch is forgotten and the
  // looping sound stopped, with -1 standing for none in both ids.
  EXPECT_FALSE(PlayLayerMousoProbe::feeding(play()));
  EXPECT_EQ(PlayLayerMousoProbe::foodTouchId(play()), -1);
  EXPECT_EQ(PlayLayerMousoProbe::foodSoundId(play()), -1);
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->liveEffects().empty());

  stepFrames(30);  // still holding the button
  EXPECT_EQ(player().foodStock, 9);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());  // feeding alone never writes
}

// The last case meets both thresholds with one candle and shows that the level end wins over the
// question.
INSTANTIATE_TEST_SUITE_P(Thresholds, ThresholdTest,
                         ::testing::Values(ThresholdCase{"LevelNeed", 1995, -1, 2000, P::STATE_STAGE_END},
                                           ThresholdCase{"NextQuestion", 495, 499, 499, P::STATE_QUESTION},
                                           ThresholdCase{"BothAtOnce", 1995, 2000, 2000, P::STATE_STAGE_END}),
                         [](const ::testing::TestParamInfo<ThresholdCase>& info) {
                           // The name becomes part of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores, and it must be unique within
                           // the suite.
                           return std::string(info.param.name);
                         });

TEST_F(FeedingTest, TheNextQuestionComesAtTheLevelsThreshold) {
  openIdle(0, 100);
  ASSERT_EQ(PlayLayerMousoProbe::nextQuestionGrowth(play()), 499);
  holdFood();
  // The 50th candle leaves about 245 frames after the first and lands 18 later, near frame 263, so
  // the limit of 600 is only a stop for a run that never gets there.
  ASSERT_GT(stepUntil([this] { return play()->getState() != P::STATE_IDLE; }, 600), 0);
  EXPECT_EQ(play()->getState(), P::STATE_QUESTION);
  EXPECT_EQ(mouso().growth, 499);  // 500, cut back to the threshold
  // Exactly 50 candles are spent: 49 bring 490, still short of 499, and the 50th covers the rest.
  // None leaves while the last ones are in the air.
  EXPECT_EQ(player().foodStock, 50);
}

TEST_F(FeedingTest, CandlesLeaveEveryFiveFramesAndLandEighteenFramesLater) {
  openIdle(0, 100);
  holdFood();
  std::vector<int> leaveFrames, landFrames;
  // Kept from the frame before, so that a change marks the frame in which a candle left or landed.
  // Frame 0 is the one that handles the press.
  int stock = player().foodStock;
  int growth = mouso().growth;
  int maxFlying = 0;
  for (int i = 0; i < 60; ++i) {
    stepFrames(1);
    if (player().foodStock != stock) leaveFrames.push_back(i);
    if (mouso().growth != growth) landFrames.push_back(i);
    stock = player().foodStock;
    growth = mouso().growth;
    maxFlying = std::max(maxFlying, candlesFlying());
  }
  // The first at once, then whenever the summed frame time passes 0.08 s: five frames of
  // 1/60 s (four make only 0.0667 s).
  const std::vector<int> expectedLeaves{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
  EXPECT_EQ(leaveFrames, expectedLeaves);
  std::vector<int> expectedLands;
  for (int f : expectedLeaves) {
    // Landings past the 60 observed frames are dropped: the candle of frame 40 lands at 58, the
    // one of frame 45 would land at 63.
    if (f + 18 < 60) expectedLands.push_back(f + 18);
  }
  EXPECT_EQ(landFrames, expectedLands);
  // At frame 15 the candles of frames 0, 5, 10 and 15 are all in the air; the first lands at 18,
  // before the fifth leaves at 20.
  EXPECT_EQ(maxFlying, 4);
}

// The feeding flag follows the finger, not the stock. With no candle to send, the flag is set but
// the darkening and the sound stay off.
TEST_F(FeedingTest, AnEmptyStockSendsNothing) {
  openIdle(0, 0);
  holdFood();
  stepFrames(30);
  EXPECT_TRUE(PlayLayerMousoProbe::feeding(play()));
  EXPECT_EQ(candlesFlying(), 0);
  EXPECT_EQ(mouso().growth, 0);
  EXPECT_FALSE(child(P::TAG_DARK)->isVisible());
  EXPECT_EQ(PlayLayerMousoProbe::foodSoundId(play()), -1);
}

TEST_F(FeedingTest, LiftingTheFingerStopsTheFeeding) {
  openIdle(0, 100);
  holdFood();
  stepFrames(6);                    // two candles
  // The feeding belongs to the touch id that began it, so lifting id 2 must not end what id 1
  // holds.
  releaseNode(P::TAG_BTN_FOOD, 2);  // another finger: nothing changes
  stepFrames(1);
  EXPECT_TRUE(PlayLayerMousoProbe::feeding(play()));
  releaseNode(P::TAG_BTN_FOOD, 1);
  stepFrames(1);
  EXPECT_FALSE(PlayLayerMousoProbe::feeding(play()));
  // The release takes effect in frame 7, before a third candle is due at frame 10. The two already
  // flying still land and bring their 20.
  stepFrames(30);
  EXPECT_EQ(player().foodStock, 98);
  EXPECT_EQ(mouso().growth, 20);
}

// The amount is 10 scaled by the rate as a percentage with the fraction dropped: 155 gives 15, 37
// gives 3.
struct RateCase {
  int growthRate;
  int amount;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << "growthRate " << c.growthRate; }

class CandleAmountTest : public FeedingTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(CandleAmountTest, EachCandleBringsOneWholeAmountAndTheBurstEndsAtZero) {
  player().growthRate = GetParam().growthRate;
  openIdle(0, 2);
  holdFood();
  stepFrames(6);  // two candles leave
  EXPECT_EQ(player().foodStock, 0);
  // The fraction is lost per candle, not on the sum: two candles at 155 bring 30, not 31, and at
  // 37 they bring 6, not 7.
  EXPECT_EQ(PlayLayerMousoProbe::growthInFlight(play()), 2 * GetParam().amount);
  stepFrames(30);
  EXPECT_EQ(mouso().growth, 2 * GetParam().amount);
  EXPECT_EQ(PlayLayerMousoProbe::growthInFlight(play()), 0);
  stepFrames(7);  // the darkening fades out over 0.1 s after the last candle
  EXPECT_FALSE(child(P::TAG_DARK)->isVisible());
  EXPECT_EQ(PlayLayerMousoProbe::foodSoundId(play()), -1);

  // With nothing in flight the buttons answer again.
  releaseNode(P::TAG_BTN_FOOD, 1);
  tapTag(P::TAG_BTN_ALBUM);
  EXPECT_EQ(play()->getState(), P::STATE_ALBUM_REQUESTED);
}

INSTANTIATE_TEST_SUITE_P(Rates, CandleAmountTest,
                         ::testing::Values(RateCase{100, 10}, RateCase{155, 15}, RateCase{37, 3}));

TEST_F(FeedingTest, ABurstDimsTheButtonsUntilItsLastCandleLands) {
  openIdle(0, 2);
  holdFood();
  stepFrames(7);  // two candles, 0.1 s of dimming
  EXPECT_TRUE(child(P::TAG_DARK)->isVisible());
  EXPECT_EQ(child(P::TAG_DARK)->getOpacity(), 230);
  EXPECT_EQ(child(P::TAG_HEART)->getOpacity(), 230);
  for (int tag : {P::TAG_BTN_ALBUM, P::TAG_BTN_FARM, P::TAG_BTN_MENU, P::TAG_BTN_PLAY}) {
    EXPECT_EQ(child(tag)->getColor(), engine::Color3B(50, 50, 50)) << tag;
  }
  // While candles fly the buttons and the doll do nothing.
  tapTag(P::TAG_BTN_ALBUM, 5);
  EXPECT_EQ(play()->getState(), P::STATE_IDLE);
  stepFrames(16);  // the second lands 23 frames after the press
  EXPECT_EQ(mouso().growth, 20);
  stepFrames(8);
  EXPECT_FALSE(child(P::TAG_DARK)->isVisible());
  EXPECT_EQ(child(P::TAG_HEART)->getOpacity(), 0);
  for (int tag : {P::TAG_BTN_ALBUM, P::TAG_BTN_FARM, P::TAG_BTN_MENU, P::TAG_BTN_PLAY}) {
    EXPECT_EQ(child(tag)->getColor(), engine::Color3B(255, 255, 255)) << tag;
  }
}

TEST_F(FeedingTest, ACandleFliesFromTheButtonToTheDollBelowTheTitleButton) {
  openIdle(0, 5);
  // Called directly, without a held button, so exactly one candle leaves and no other follows it.
  play()->feed();
  engine::Sprite* candle = sprite(P::TAG_FOOD_POOL);  // the lowest free index
  EXPECT_TRUE(PlayLayerMousoProbe::foodTags(play()).IsGet(0));
  EXPECT_TRUE(candle->isVisible());
  EXPECT_EQ(candle->getPosition(), worldFromTop(158, 388));
  EXPECT_FLOAT_EQ(candle->getScale(), 1.2f);
  EXPECT_EQ(candle->getLocalZOrder(), 65);

  stepFrames(17);
  EXPECT_EQ(candle->getPosition(), worldFromTop(160, 240));
  EXPECT_FLOAT_EQ(candle->getScale(), 0.3f);
  ASSERT_GT(stepUntil([this] { return mouso().growth != 0; }, 10), 0);
  EXPECT_EQ(mouso().growth, 10);
  // The sprite is hidden and made ready for its next flight rather than removed, and its slot is
  // given back so that a later candle can take it.
  EXPECT_FALSE(candle->isVisible());
  EXPECT_EQ(candle->getOpacity(), 255);
  EXPECT_EQ(candle->getPosition(), worldFromTop(158, 338));
  EXPECT_FALSE(PlayLayerMousoProbe::foodTags(play()).IsGet(0));
}

TEST_F(FeedingTest, AFullCandlePoolTakesNothing) {
  openIdle(0, 5);
  NodeTagAdmin& pool = PlayLayerMousoProbe::foodTags(play());
  // Takes every index without launching anything, so the pool is used up while no candle is on the
  // screen.
  for (unsigned int i = 0; i < P::kFoodPoolSize; ++i) pool.Get();
  play()->feed();
  // Without a free slot nothing may be half done: a candle paid for but never launched would be
  // lost, and growth in flight with no landing would never return to zero.
  EXPECT_EQ(player().foodStock, 5);
  EXPECT_EQ(PlayLayerMousoProbe::growthInFlight(play()), 0);
  EXPECT_EQ(candlesFlying(), 0);
  EXPECT_FALSE(child(P::TAG_DARK)->isVisible());
  EXPECT_EQ(child(P::TAG_HEART)->getNumberOfRunningActions(), 0u);
}

TEST_F(FeedingTest, AnArrivalWithoutAValidSlotIsIgnored) {
  openIdle(100, 5);
  play()->CB_food(nullptr);
  // Valid slots run from 0 to the pool size minus 1, so this is the first one past the end.
  int outside = static_cast<int>(P::kFoodPoolSize);
  play()->CB_food(&outside);
  EXPECT_EQ(mouso().growth, 100);
  EXPECT_EQ(PlayLayerMousoProbe::growthInFlight(play()), 0);
}

// Takes a candle and refreshes the stock label at once. On an empty stock it leaves the count at 0
// instead of going negative.
TEST_F(FeedingTest, BugAppearTakesOneCandleWhenThereIsOne) {
  openIdle(0, 1);
  play()->bugAppear();
  EXPECT_EQ(player().foodStock, 0);
  EXPECT_EQ(static_cast<engine::Label*>(child(P::TAG_STOCK))->getString(), "0");
  play()->bugAppear();
  EXPECT_EQ(player().foodStock, 0);
}

// The width is 180 times growth over the level's need of 2000, so 1000 gives 90. Results outside 0
// to 180 are clamped: -50 gives 0 and 5000 gives 180.
struct GaugeCase {
  int growth;
  float width;  // of the 180-point bar
};
void PrintTo(const GaugeCase& c, std::ostream* os) { *os << "growth " << c.growth; }

class GaugeTest : public FeedingTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeTest, TheGrowthBarShowsTheShareOfTheNeedClampedToItsLength) {
  openIdle(0, 0);
  mouso().growth = GetParam().growth;
  play()->updateGauge();
  EXPECT_FLOAT_EQ(bar()->getTextureRect().size.width, GetParam().width);
  // Both sizes must agree, because the bar is shortened by cropping its texture rather than by
  // scaling; the left anchor keeps its start in place.
  EXPECT_FLOAT_EQ(bar()->getContentSize().width, GetParam().width);
  EXPECT_FLOAT_EQ(bar()->getTextureRect().size.height, 12.0f);
  EXPECT_EQ(bar()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
}

INSTANTIATE_TEST_SUITE_P(Shares, GaugeTest,
                         ::testing::Values(GaugeCase{0, 0.0f}, GaugeCase{1000, 90.0f}, GaugeCase{2000, 180.0f},
                                           GaugeCase{-50, 0.0f}, GaugeCase{5000, 180.0f}));

TEST_F(FeedingTest, TheLoveGaugeShowsTheShareOfAFullGaugeClampedBothWays) {
  openIdle(0, 0);
  // Must return quietly while no node carries the love gauge's tag.
  play()->updatePlayGauge();  // no love gauge until the play mode builds it
  // The play mode's love gauge, as it builds it.
  engine::Sprite* love = engine::Sprite::createWithSpriteFrameName("point_meter.png");
  love->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  play()->addChild(love, P::TAG_LOVE_GAUGE, P::TAG_LOVE_GAUGE);
  struct LoveCase {
    int love;
    float width;
  };
  for (const LoveCase& c : {LoveCase{0, 0.0f}, LoveCase{1250, 90.0f}, LoveCase{2500, 180.0f}, LoveCase{-10, 0.0f},
                            LoveCase{9000, 180.0f}}) {
    // Each round starts from the same full rectangle, so no result depends on the width left by
    // the round before. A full gauge is 2500, so 1250 gives 90.
    PlayLayerMousoProbe::setLoveGaugeRect(play(), engine::Rect(2948, 0, 180, 12));
    mouso().love = c.love;
    play()->updatePlayGauge();
    EXPECT_FLOAT_EQ(love->getContentSize().width, c.width) << c.love;
  }
}

}  // namespace
}  // namespace kztest
