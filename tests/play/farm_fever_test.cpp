// The fever: its music, sign and red pulse, the big doll, five candles and one save a frame, and
// its end once more than 200 candles have spawned.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/CommonGlobal.h"
#include "data/DataPlayerManager.h"
#include "engine/Sprite.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

class FarmFeverTest : public FarmScreenTest {
 protected:
  void SetUp() override {
    FarmScreenTest::SetUp();
    record().love = 2500;
  }
  bool hasRunningActions(int tag) const { return farmChild(tag)->getNumberOfRunningActions() > 0; }
};

TEST_F(FarmFeverTest, AFullLoveMeterEntersWithTheFeverMusicSignAndPulse) {
  record().exp = 3500;  // level 5, with the blink overlay
  audioCalls();
  enterFarm();
  bool feverMusic = false;
  for (const std::string& call : audioCalls()) feverMusic |= call == "playBackgroundMusic Sound/bgm_fever.mp3 loop";
  EXPECT_TRUE(feverMusic);
  EXPECT_TRUE(farmChild(BugLayer::TAG_FEVER_SIGN)->isVisible());
  EXPECT_FALSE(farmChild(BugLayer::TAG_BACK)->isVisible());
  EXPECT_FALSE(farmChild(BugLayer::TAG_PROMO_FRAME)->isVisible());
  auto* doll = dynamic_cast<engine::Sprite*>(farmChild(BugLayer::TAG_FEVER_DOLL));
  ASSERT_NE(doll, nullptr);
  EXPECT_NE(doll->getSpriteFrame(), nullptr);  // "game_doll_5.png" of the play screen's doll atlas
  EXPECT_EQ(doll->getScale(), 2.5f);
  EXPECT_EQ(doll->getPosition(), PlayLayout::fromTop(160, 240));
  ASSERT_NE(farmChild(BugLayer::TAG_FEVER_BLINK), nullptr);
  EXPECT_EQ(farmChild(BugLayer::TAG_FEVER_BLINK)->getPosition(), doll->getPosition());

  // Red in 1 s, white again in the next: the pulse took its first step in the entry's frame.
  stepFrames(60);
  for (int tag : {BugLayer::TAG_BG, BugLayer::TAG_HEADER, BugLayer::TAG_FOOTER}) {
    EXPECT_EQ(farmChild(tag)->getColor(), engine::Color3B(255, 0, 0)) << tag;
  }
  stepFrames(60);
  EXPECT_EQ(farmChild(BugLayer::TAG_BG)->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_TRUE(hasRunningActions(BugLayer::TAG_BG));
}

struct DollCase {
  int level;
  bool hasBlink;
  float y;
};
void PrintTo(const DollCase& c, std::ostream* os) { *os << "level " << c.level << (c.hasBlink ? " blink" : ""); }

class FeverDollTest : public FarmFeverTest, public ::testing::WithParamInterface<DollCase> {};

TEST_P(FeverDollTest, TheDollStandsAtTheHeightOfItsLevel) {
  const DollCase& c = GetParam();
  BugLayer* alone = BugLayer::create();  // a farm on its own: the entry gives the level
  ASSERT_NE(alone, nullptr);
  alone->BugLayerEnter(c.level, c.hasBlink, false);
  engine::Node* doll = alone->getChildByTag(BugLayer::TAG_FEVER_DOLL);
  ASSERT_NE(doll, nullptr);
  EXPECT_EQ(doll->getPosition(), PlayLayout::fromTop(160, c.y));
  EXPECT_EQ(doll->getLocalZOrder(), BugLayer::TAG_FEVER_DOLL);
  engine::Node* blink = alone->getChildByTag(BugLayer::TAG_FEVER_BLINK);
  EXPECT_EQ(blink != nullptr, c.hasBlink);
  if (blink) {
    EXPECT_EQ(blink->getPosition(), doll->getPosition());
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, FeverDollTest,
                         ::testing::Values(DollCase{0, false, 110}, DollCase{1, true, 150}, DollCase{2, false, 180},
                                           DollCase{3, true, 240}, DollCase{61, false, 240}, DollCase{-1, false, 240}));

TEST_F(FarmFeverTest, FiveCandlesAndOneWriteEveryFrame) {
  setAllSlots(kEmpty);
  record().lastSpawnTime = clock() + 100000;  // the fever does not wait for the clock
  enterFarm();
  for (int frame = 1; frame <= 3; ++frame) {
    stepFrames(1);
    EXPECT_EQ(countSlots(kAppearing), 5 * frame);
    EXPECT_EQ(BugLayerProbe::feverCount(farm()), 5 * frame);
    EXPECT_EQ(normalWrites(), 1 + frame);  // the entry, then every pass
    EXPECT_EQ(record().lastSpawnTime, clock());
    EXPECT_EQ(BugLayerProbe::timer(farm()), 0.0f);  // held while the fever runs
  }
}

TEST_F(FarmFeverTest, TheFeverEndsInTheFrameItsCountPasses200) {
  setAllSlots(kEmpty);
  record().exp = 3500;
  enterFarm();
  stepFrames(1);
  BugLayerProbe::setFeverCount(farm(), 195);
  stepFrames(1);
  EXPECT_EQ(BugLayerProbe::feverCount(farm()), 200);
  EXPECT_TRUE(BugLayerProbe::fever(farm()));
  audioCalls();
  stepFrames(1);
  EXPECT_EQ(BugLayerProbe::feverCount(farm()), 205);
  EXPECT_FALSE(BugLayerProbe::fever(farm()));
  const std::vector<std::string> music = audioCalls();
  EXPECT_NE(std::find(music.begin(), music.end(), "stopBackgroundMusic"), music.end());
  EXPECT_NE(std::find(music.begin(), music.end(), "playBackgroundMusic Sound/bgm.mp3 loop"), music.end());
  EXPECT_EQ(farmChild(BugLayer::TAG_FEVER_DOLL), nullptr);
  EXPECT_EQ(farmChild(BugLayer::TAG_FEVER_BLINK), nullptr);
  EXPECT_FALSE(farmChild(BugLayer::TAG_FEVER_SIGN)->isVisible());
  EXPECT_TRUE(farmChild(BugLayer::TAG_BACK)->isVisible());
  EXPECT_TRUE(farmChild(BugLayer::TAG_PROMO_FRAME)->isVisible());
  for (int tag : {BugLayer::TAG_BG, BugLayer::TAG_HEADER, BugLayer::TAG_FOOTER}) {
    EXPECT_EQ(farmChild(tag)->getColor(), engine::Color3B(255, 255, 255)) << tag;
    EXPECT_FALSE(hasRunningActions(tag)) << tag;
  }
  // Back to the clock: nothing more spawns and nothing is saved without a period due.
  const int writes = normalWrites();
  stepFrames(5);
  EXPECT_EQ(normalWrites(), writes);
}

TEST_F(FarmFeverTest, AfterTheEntryFeverTheOfferStillComesAndAPaidVideoRunsAWholeFeverAgain) {
  CommonGlobal::getInstance()->m_reward_offer_count = 3;  // the entry's fever adds no visit
  platform().movieLoaded = true;
  platform().movieReward = true;
  setAllSlots(kEmpty);
  enterFarm();
  stepFrames(1);
  BugLayerProbe::setFeverCount(farm(), 196);
  stepFrames(1);
  ASSERT_FALSE(BugLayerProbe::fever(farm()));
  engine::Node* offer = farmChild(BugLayer::TAG_OFFER);
  // The offer's 1.5 s count from the fever's last frame: 91 additions of 1/60 s pass it.
  stepFrames(90);
  EXPECT_FALSE(offer->isVisible());
  stepFrames(1);
  EXPECT_TRUE(offer->isVisible());

  stepFrames(30);
  pressFarmNode(BugLayer::TAG_OFFER, 5);
  stepFrames(3);
  ASSERT_EQ(farm()->getState(), BugLayer::STATE_LETTER);
  pressFarmNode(BugLayer::TAG_LETTER_YES, 6);
  ASSERT_GE(stepUntil([&] { return BugLayerProbe::fever(farm()); }, 20), 0);
  EXPECT_EQ(BugLayerProbe::feverCount(farm()), 0);
  stepFrames(1);
  EXPECT_EQ(BugLayerProbe::feverCount(farm()), 5);
  EXPECT_TRUE(BugLayerProbe::fever(farm()));
  EXPECT_EQ(CommonGlobal::getInstance()->m_reward_offer_count, 1);
}

TEST_F(FarmFeverTest, WithNoFreeSlotTheFeverWaitsForCollecting) {
  enterFarm();  // every slot lit
  stepFrames(30);
  EXPECT_EQ(BugLayerProbe::feverCount(farm()), 0);
  EXPECT_TRUE(BugLayerProbe::fever(farm()));
  pressSlot(12);
  stepFrames(22);
  ASSERT_EQ(slotState(12), kCollected);
  stepFrames(1);
  EXPECT_EQ(slotState(12), kAppearing);
  EXPECT_EQ(BugLayerProbe::feverCount(farm()), 1);
}

}  // namespace
}  // namespace kztest
