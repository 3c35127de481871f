// Entering the farm: what a stored record's slots look like on the next visit, the entry save
// and the love meter's fever.
#include <gtest/gtest.h>

#include "app/CommonGlobal.h"
#include "engine/ActionInterval.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

// Adds nothing to FarmScreenTest. The tests write the record first and then call enterFarm,
// because the entry is what turns stored slots into candles.
class FarmEntryTest : public FarmScreenTest {};

TEST_F(FarmEntryTest, InterruptedFadeInsAndFlightsComeBackLitAndAddNothing) {
  record().farmSlots[4] = kAppearing;
  record().farmSlots[5] = kCollecting;
  record().farmSlots[6] = kEmpty;
  record().foodStock = 12;
  enterFarm();
  EXPECT_EQ(slotState(4), kLit);
  EXPECT_EQ(slotState(5), kLit);
  for (int slot : {4, 5}) {
    EXPECT_TRUE(candle(slot)->isVisible()) << slot;
    EXPECT_EQ(candle(slot)->getOpacity(), 255) << slot;
  }
  EXPECT_FALSE(candle(6)->isVisible());
  EXPECT_EQ(candle(6)->getOpacity(), 0);
  // A flight takes 0.35 s, or 21 frames, so 60 frames would be enough for a resumed one to land
  // and raise the stock to 13.
  stepFrames(60);
  EXPECT_EQ(record().foodStock, 12);
  EXPECT_EQ(counterText(), "12");
}

TEST_F(FarmEntryTest, AStoredSpawnedSlotFadesInOverOneSecondFromTheFirstMainFrame) {
  record().farmSlots[30] = kSpawned;
  enterFarm();
  EXPECT_FALSE(candle(30)->isVisible());
  stepFrames(1);
  EXPECT_EQ(slotState(30), kAppearing);
  EXPECT_TRUE(candle(30)->isVisible());
  // One frame of a 60-frame fade gives an opacity of about 255 / 60, roughly 4, so the bound
  // leaves some room.
  EXPECT_LT(candle(30)->getOpacity(), 10);
  stepFrames(59);  // the 1 s fade started in that frame ends 60 frames later
  EXPECT_EQ(slotState(30), kAppearing);
  stepFrames(1);
  EXPECT_EQ(slotState(30), kLit);
  EXPECT_EQ(candle(30)->getOpacity(), 255);
}

TEST_F(FarmEntryTest, ASlotValueOutsideTheStatesIsKeptNeverShownAndHarmsNothing) {
  setAllSlots(kEmpty);
  record().farmSlots[0] = 9;
  record().farmSlots[1] = -4;
  // Appends 77 from index 84 on, past the last slot, 83; the loop below checks that these entries
  // are left alone.
  record().farmSlots.resize(90, 77);  // extra stored entries are no slots
  // Puts the last spawn far enough back to fill every free slot: 84 less the two odd ones gives
  // the 82 lit candles expected below.
  record().lastSpawnTime = clock() - 4 * 84;
  enterFarm();
  // One frame to start the fades and 60 for them to finish.
  stepFrames(61);
  EXPECT_EQ(slotState(0), 9);
  EXPECT_EQ(slotState(1), -4);
  EXPECT_FALSE(candle(0)->isVisible());
  EXPECT_FALSE(candle(1)->isVisible());
  EXPECT_EQ(countSlots(kLit), 82);
  for (size_t i = 84; i < 90; ++i) EXPECT_EQ(record().farmSlots[i], 77);
  pressSlot(0);
  stepFrames(30);
  EXPECT_EQ(slotState(0), 9);
}

TEST_F(FarmEntryTest, TheEntrySavesOnceAndCountsTheVisitTowardTheOffer) {
  // One point below the 2500 that starts the fever.
  record().love = 2499;
  // The counter belongs to a shared instance, so the test compares it with its value before the
  // entry, not with a fixed number.
  const int offers = CommonGlobal::getInstance()->m_reward_offer_count;
  enterFarm();
  EXPECT_EQ(normalWrites(), 1);
  EXPECT_EQ(CommonGlobal::getInstance()->m_reward_offer_count, offers + 1);
  EXPECT_EQ(record().love, 2499);
  EXPECT_FALSE(BugLayerProbe::fever(farm()));
  EXPECT_TRUE(farmChild(BugLayer::TAG_BACK)->isVisible());
}

TEST_F(FarmEntryTest, AFullLoveMeterStartsTheFeverAndIsSpent) {
  record().love = 2500;
  const int offers = CommonGlobal::getInstance()->m_reward_offer_count;
  enterFarm();
  EXPECT_TRUE(BugLayerProbe::fever(farm()));
  EXPECT_EQ(record().love, 0);
  // An entry that starts the fever does not count as a visit toward the offer.
  EXPECT_EQ(CommonGlobal::getInstance()->m_reward_offer_count, offers);
  EXPECT_FALSE(farmChild(BugLayer::TAG_BACK)->isVisible());
  EXPECT_NE(farmChild(BugLayer::TAG_FEVER_DOLL), nullptr);
}

TEST_F(FarmEntryTest, EveryCandleRunsItsOwnEndlessFlame) {
  enterFarm();
  for (int slot = 0; slot < 84; ++slot) {
    engine::Action* flame = BugLayerProbe::flame(farm(), slot);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->getTarget(), candle(slot)) << slot;
    // Before any flight all candles share one z order; a landing later gives a candle its own tag,
    // TAG_CANDLE plus its slot.
    EXPECT_EQ(candle(slot)->getLocalZOrder(), BugLayer::TAG_CANDLE);
  }
  EXPECT_NE(BugLayerProbe::flame(farm(), 0), BugLayerProbe::flame(farm(), 1));
}

}  // namespace
}  // namespace kztest
