// Collecting candles: a touch or a swipe sends a lit candle to the counter, its landing adds it
// to the stock and saves, and the collect sound is rate-limited.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Director.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

class FarmCollectTest : public FarmScreenTest {
 protected:
  // The world point where the candles of slot and slot + 1 overlap (30-point candles, 25 apart).
  static engine::Vec2 between(int slot) {
    const engine::Vec2 p = slotPoint(slot);
    return engine::Vec2(p.x + 12.5f, p.y);
  }
  static void queue(engine::TouchPhase phase, const engine::Vec2& at, int id = 0) {
    engine::Director::getInstance()->queueTouch(phase, id, at);
  }
};

TEST_F(FarmCollectTest, ATouchFliesTheCandleAndItsLandingAddsItToTheStockAndSaves) {
  record().foodStock = 5;
  enterFarm();
  stepFrames(1);
  audioCalls();
  const int writes = normalWrites();

  pressSlot(20);
  stepFrames(1);
  EXPECT_EQ(slotState(20), kCollecting);
  EXPECT_EQ(candle(20)->getLocalZOrder(), 92);
  EXPECT_EQ(audioCount("playEffect Sound/get.mp3"), 1);
  stepFrames(15);  // 0.25 s: at the counter, shrunk to nothing, still opaque
  EXPECT_EQ(layoutPoint(candle(20)), engine::Vec2(30, 86));
  EXPECT_EQ(candle(20)->getScale(), 0.0f);
  EXPECT_EQ(candle(20)->getOpacity(), 255);
  stepFrames(5);  // the flight and its fade-out take 0.35 s: the landing is 21 frames after the touch
  EXPECT_EQ(slotState(20), kCollecting);
  EXPECT_LT(candle(20)->getOpacity(), 255);
  EXPECT_EQ(record().foodStock, 5);
  stepFrames(1);
  EXPECT_EQ(slotState(20), kCollected);
  EXPECT_EQ(record().foodStock, 6);
  EXPECT_EQ(counterText(), "6");
  EXPECT_EQ(candle(20)->getLocalZOrder(), BugLayer::TAG_CANDLE + 20);  // its tag, not the 7 it had
  EXPECT_EQ(normalWrites(), writes + 1);
  // Home again, shown but fully transparent, at its size.
  EXPECT_EQ(candle(20)->getPosition(), PlayLayout::fromTop(CandleFarm::homeX(20), CandleFarm::homeY(20)));
  EXPECT_TRUE(candle(20)->isVisible());
  EXPECT_EQ(candle(20)->getOpacity(), 0);
  EXPECT_EQ(candle(20)->getScale(), 1.0f);
}

TEST_F(FarmCollectTest, ATouchOnAClearCollectedCandleFirstInSlotOrderCollectsNothingButASwipeTakesItsNeighbour) {
  enterFarm();
  stepFrames(1);
  pressSlot(0);
  stepFrames(22);
  ASSERT_EQ(slotState(0), kCollected);
  queue(engine::TouchPhase::Ended, slotPoint(0));
  stepFrames(5);

  queue(engine::TouchPhase::Began, between(0), 1);
  stepFrames(1);
  EXPECT_EQ(slotState(0), kCollected);
  EXPECT_EQ(slotState(1), kLit);  // the event ended at slot 0's transparent candle
  queue(engine::TouchPhase::Moved, between(0), 1);
  stepFrames(1);
  EXPECT_EQ(slotState(1), kCollecting);
}

struct EdgeCase {
  const char* name;
  bool candle;     // slot 30's candle, else the back button
  bool topEdge;    // 5 points above the node's top edge, else 5 points above its bottom edge
  bool acts;       // the candle flies or the farm leaves
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class FarmTouchEdgeTest : public FarmCollectTest, public ::testing::WithParamInterface<EdgeCase> {};

// Candles are hit 10 points above the finger, buttons right under it.
TEST_P(FarmTouchEdgeTest, OnlyCandlesAreHitAboveTheFinger) {
  const EdgeCase& c = GetParam();
  enterFarm();
  stepFrames(1);
  engine::Node* node = c.candle ? candle(30) : farmChild(BugLayer::TAG_BACK);
  const engine::Rect box = node->getBoundingBox();
  const float y = (c.topEdge ? box.getMaxY() : box.getMinY()) + 5.0f;
  queue(engine::TouchPhase::Began, farm()->convertToWorldSpace(engine::Vec2(box.getMinX() + box.size.width / 2, y)));
  stepFrames(1);
  if (c.candle) {
    EXPECT_EQ(slotState(30), c.acts ? kCollecting : kLit);
    EXPECT_EQ(countSlots(kCollecting), c.acts ? 1 : 0);
  } else {
    EXPECT_EQ(farmState() != BugLayer::STATE_MAIN, c.acts);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, FarmTouchEdgeTest,
                         ::testing::Values(EdgeCase{"JustAboveACandle", true, true, true},
                                           EdgeCase{"InsideACandlesBottomEdge", true, false, false},
                                           EdgeCase{"JustAboveTheBackButton", false, true, false},
                                           EdgeCase{"InsideTheBackButtonsBottomEdge", false, false, true}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(FarmCollectTest, OneMoveOverOverlappingCandlesCollectsThemAllWithOneSound) {
  enterFarm();
  stepFrames(1);
  queue(engine::TouchPhase::Began, slotPoint(50) + engine::Vec2(0, -25), 2);  // between two rows: no candle
  stepFrames(1);
  audioCalls();
  const int writes = normalWrites();

  queue(engine::TouchPhase::Moved, between(40), 2);
  stepFrames(1);
  EXPECT_EQ(slotState(40), kCollecting);
  EXPECT_EQ(slotState(41), kCollecting);
  EXPECT_EQ(audioCount("playEffect Sound/get.mp3"), 1);

  // The gate tests its timer before adding the frame time, so it passes 0.04 s at the end of
  // the third frame after the sound: the touches of those three frames are silent, the
  // fourth frame's sounds again.
  for (int slot : {42, 43, 44, 45}) {
    queue(engine::TouchPhase::Moved, slotPoint(slot), 2);
    stepFrames(1);
    EXPECT_EQ(slotState(slot), kCollecting) << slot;
    EXPECT_EQ(audioCount("playEffect Sound/get.mp3"), slot == 45 ? 1 : 0) << slot;
  }
  stepFrames(21);
  EXPECT_EQ(normalWrites(), writes + 6);  // one for each candle
  EXPECT_EQ(countSlots(kCollected), 6);
}

TEST_F(FarmCollectTest, SeveralFingersInOneMoveEventCollectUnderEachOfThem) {
  enterFarm();
  stepFrames(1);
  pressAll({{100, 0}, {200, 0}});  // above the farm: no candle
  stepFrames(1);
  // One event moves both fingers (ids 0 and 1) over candles of different rows.
  engine::Director::getInstance()->queueTouches(engine::TouchPhase::Moved, {{0, slotPoint(13)}, {1, slotPoint(70)}});
  stepFrames(1);
  EXPECT_EQ(slotState(13), kCollecting);
  EXPECT_EQ(slotState(70), kCollecting);
  EXPECT_EQ(countSlots(kCollecting), 2);
}

TEST_F(FarmCollectTest, ACandleInFlightIgnoresFurtherTouches) {
  record().foodStock = 0;
  enterFarm();
  stepFrames(1);
  pressSlot(33);
  stepFrames(1);
  queue(engine::TouchPhase::Moved, slotPoint(33));
  stepFrames(1);
  pressSlot(33, 3);
  stepFrames(30);
  EXPECT_EQ(record().foodStock, 1);
}

}  // namespace
}  // namespace kztest
