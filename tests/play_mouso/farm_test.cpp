// The delusion candle farm: what it does with the shared farm rules and its own tags, picks,
// gate, saves, fever and exit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "helpers/AudioHelper.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using F = BugLayerMouso;
using Names = std::vector<std::string>;
// Opens the candle farm over the idle play screen, then changes slots, clock, random draws or the
// platform's answers and checks what a known number of frames does with them. A test may write
// slots straight into the record, but a candle lit that way after the farm is built has to be
// shown by hand before it can be touched. Entering, a spawn pass and a landed candle each save
// this pair of files, the normal record first, so the tests empty the list of writes before the
// step they look at.
const Names kBothRecords{"PlayLayer_0", "PlayLayerMouso_0"};

class FarmTest : public PlayMousoScreenTest {
 protected:
  // The idle screen with every slot empty and no spawn period due.
  void openIdle() {
    // Slots and spawn time are set before the screen opens, so that nothing is lit or due unless a
    // test arranges it.
    setAllSlots(FarmSlotState::Empty);
    player().lastSpawnTime = clock();
    mouso().neglect = -100000;
    openPlayScreen();
  }
  void enterFarm() {
    openIdle();
    openFarm();
    // Drops the writes made on entry, so a test sees only its own.
    takeWrites();
  }
  // Counts the collect sounds since the recorded calls were last taken. Reading them also empties
  // the list, so two counts in a row do not add up.
  int collectSounds() {
    int sounds = 0;
    for (const std::string& call : audioCalls()) sounds += call.rfind("playEffect Sound/get.mp3", 0) == 0 ? 1 : 0;
    return sounds;
  }
  // Only queues the touch: it is delivered in the next stepped frame. The id tells fingers apart
  // when several are down.
  void pressAt(int id, const engine::Vec2& at) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, at);
  }
  // A point of the farm that no candle and no button covers.
  static engine::Vec2 bare(int i) { return worldFromTop(40.0f + 30.0f * static_cast<float>(i), 560); }
};

struct ChildCase {
  int tag;
  const char* frame;
  float x, yFromTop;  // in the farm layer
  float scale;
  bool visible;
};
void PrintTo(const ChildCase& c, std::ostream* os) { *os << "tag " << c.tag << " " << c.frame; }

class FarmLayoutTest : public FarmTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(FarmLayoutTest, EachChildHasItsTagPlaceAndLook) {
  const ChildCase& c = GetParam();
  player().farmSlots[0] = static_cast<int32_t>(FarmSlotState::Lit);
  openIdle();
  // openIdle empties all the slots, so slot 0 is lit after it and before the farm builds its
  // candles.
  player().farmSlots[0] = static_cast<int32_t>(FarmSlotState::Lit);
  openFarm();
  auto* s = dynamic_cast<engine::Sprite*>(farmChild(c.tag));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getSpriteFrame(), frame(c.frame));
  EXPECT_EQ(s->getPosition(), worldFromTop(c.x, c.yFromTop));
  EXPECT_FLOAT_EQ(s->getScale(), c.scale);
  EXPECT_EQ(s->isVisible(), c.visible);
  // The 84 candles share one drawing order although each has its own tag; the other children use
  // their tag.
  const int z = c.tag >= F::TAG_CANDLE && c.tag < F::TAG_CANDLE + 84 ? F::TAG_CANDLE : c.tag;
  EXPECT_EQ(s->getLocalZOrder(), z);
}

// The three candles fit twelve columns 25 points apart and seven rows 50 apart, from (25, 140).
// Slot 13 is row 1, column 1; slot 83 is row 6, column 11, at 25 + 275 = 300 and 140 + 300 = 440.
// The offer waits hidden far above the top edge.
INSTANTIATE_TEST_SUITE_P(
    Children, FarmLayoutTest,
    ::testing::Values(ChildCase{F::TAG_BG, "bg_farm.png", 160, 240, 1.25f, true},
                      ChildCase{F::TAG_HEADER, "bg_farm_header.png", 160, -39.5f, 1.25f, true},
                      ChildCase{F::TAG_FOOTER, "bg_farm_footer.png", 160, 528.5f, 1.25f, true},
                      ChildCase{F::TAG_PROMO_FRAME, "bg_housead_s.png", 160, 480, 1.0f, true},
                      ChildCase{F::TAG_STOCK_PANEL, "food_count_info.png", 90, 80, 1.0f, true},
                      ChildCase{F::TAG_CANDLE, "farm_flame_0.png", 25, 140, 1.0f, true},         // slot 0, lit
                      ChildCase{F::TAG_CANDLE + 13, "farm_flame_0.png", 50, 190, 1.0f, false},   // slot 13
                      ChildCase{F::TAG_CANDLE + 83, "farm_flame_0.png", 300, 440, 1.0f, false},  // slot 83
                      ChildCase{F::TAG_FEVER_SIGN, "repay_time.png", 248, 78, 1.0f, false},
                      ChildCase{F::TAG_BACK, "btn_back_game.png", 295, 78, 1.0f, true},
                      ChildCase{F::TAG_OFFER, "btn_reward_1.png", 225, -322, 1.0f, false}));

TEST_F(FarmTest, TheFarmSitsEightyPointsLowOverTheHiddenPlayLayer) {
  player().foodStock = 17;
  openIdle();
  openFarm();
  EXPECT_EQ(farm()->getPosition(), engine::Vec2(0, -80));
  EXPECT_EQ(farm()->getLocalZOrder(), 1);
  EXPECT_EQ(farm()->getLevel(), 5);
  auto* counter = dynamic_cast<engine::Label*>(farmChild(F::TAG_COUNTER));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getString(), "17");
  EXPECT_EQ(counter->getBMFontFilePath(), "Image/font/score.fnt");
  EXPECT_EQ(counter->getPosition(), worldFromTop(104, 78));
  EXPECT_FLOAT_EQ(counter->getScale(), 0.4f);
  EXPECT_EQ(counter->getColor(), engine::Color3B(0, 0, 0));
  // The slots end at 83, so the tag after the last candle must stay free.
  EXPECT_EQ(farmChild(F::TAG_CANDLE + 84), nullptr);
  stepFrames(1);
  EXPECT_EQ(farm()->getState(), F::STATE_MAIN);
  // The first frame asks for one reward video and goes on to the main state.
  EXPECT_EQ(PlatformRecorder::get().count("MovieReward.Load"), 1);
}

TEST_F(FarmTest, EachPickTakesOneDrawAndTheLastCandidateOnlyWhenAlone) {
  enterFarm();
  // One candle is due for every 4 s, so 8 s make two.
  player().lastSpawnTime = clock() - 8;  // two candles due
  // 0.5 of 83 gives candidate 41; then 0.999 of 82 gives candidate 81, which is slot 82:
  // slot 83, the last, cannot be drawn while another is free.
  scriptRandom({drawFor(0.5), drawFor(0.999)});
  // The range is one less than the number of free slots: 84 free give 83, and 83 free give 82.
  // Slot 41 has left the list by the second draw, so candidates from 41 on stand for the slot one
  // higher, and 81 means slot 82.
  const uint64_t draws = engine::RandomEngine::shared().drawCount();
  stepFrames(1);
  EXPECT_EQ(engine::RandomEngine::shared().drawCount(), draws + 2);
  for (int i = 0; i < 84; ++i) {
    const bool spawned = i == 41 || i == 82;
    EXPECT_EQ(slot(i), spawned ? FarmSlotState::Appearing : FarmSlotState::Empty) << i;
  }
  // The pass moves the spawn time up to now, so the same period is not paid twice.
  EXPECT_EQ(player().lastSpawnTime, clock());
  // Both candles go out with a single save.
  EXPECT_EQ(takeWrites(), kBothRecords);
}

TEST_F(FarmTest, APickedCollectedSlotTurnsEmptyAndCostsADrawButNoCandle) {
  enterFarm();
  setAllSlots(FarmSlotState::Lit);
  player().farmSlots[10] = static_cast<int32_t>(FarmSlotState::Collected);
  player().farmSlots[20] = static_cast<int32_t>(FarmSlotState::Empty);
  // One period is due, so one candle appears although two draws are used.
  player().lastSpawnTime = clock() - 4;
  // Candidates 10 and 20: the first draw takes 10 (Collected, now Empty, still a candidate),
  // the second takes it again and lights it; 20 stays empty.
  scriptRandom({drawFor(0.9), drawFor(0.9)});
  const uint64_t draws = engine::RandomEngine::shared().drawCount();
  stepFrames(1);
  // With two candidates the range is 1, and 0.9 of it rounds down to 0 both times, which is slot
  // 10.
  EXPECT_EQ(engine::RandomEngine::shared().drawCount(), draws + 2);
  EXPECT_EQ(slot(10), FarmSlotState::Appearing);
  EXPECT_EQ(slot(20), FarmSlotState::Empty);
}

TEST_F(FarmTest, EntrySpawnsAndCollectedCandlesWriteTheNormalThenTheDelusionRecord) {
  openIdle();
  // Lit before the farm is built, so its candle is there to be pressed without further setup.
  player().farmSlots[0] = static_cast<int32_t>(FarmSlotState::Lit);
  takeWrites();
  openFarm();
  EXPECT_EQ(takeWrites(), kBothRecords);  // the entry
  stepFrames(3);
  EXPECT_TRUE(takeWrites().empty());  // no period due

  advanceClock(4);
  stepFrames(1);
  EXPECT_EQ(takeWrites(), kBothRecords);  // the spawn pass

  const int stock = player().foodStock;
  pressAt(1, slotPoint(0));
  stepFrames(1);
  EXPECT_EQ(slot(0), FarmSlotState::Collecting);
  // The touch only starts the flight. The stock and the files change when the candle lands, and
  // until then the slot is Collecting.
  EXPECT_TRUE(takeWrites().empty());
  // The flight lands 0.35 s later: 0.25 s of flight and 0.1 s of fade (21 frames).
  EXPECT_EQ(stepUntil([this] { return slot(0) == FarmSlotState::Collected; }, 40), 21);
  EXPECT_EQ(player().foodStock, stock + 1);
  // The raised drawing order of the flight must be taken back, because the same sprite serves the
  // slot's next candle.
  EXPECT_EQ(candle(0)->getLocalZOrder(), F::TAG_CANDLE);
  EXPECT_EQ(static_cast<engine::Label*>(farmChild(F::TAG_COUNTER))->getString(), std::to_string(stock + 1));
  EXPECT_EQ(takeWrites(), kBothRecords);
}

TEST_F(FarmTest, ACollectedCandleFliesBelowTheSignAndTheCounter) {
  enterFarm();
  player().farmSlots[30] = static_cast<int32_t>(FarmSlotState::Lit);
  candle(30)->setVisible(true);
  // Collects the slot directly, without a touch, so no finger position matters here.
  farm()->getRose(30);
  EXPECT_EQ(candle(30)->getLocalZOrder(), 91);
  // The flight of 0.25 s takes 15 frames. One more leaves the candle at its target with the fade
  // still running.
  stepFrames(16);
  EXPECT_EQ(candle(30)->getPosition(), worldFromTop(30, 86));
}

TEST_F(FarmTest, OneMoveOverThreeLitCandlesCollectsOnlyTheFirst) {
  enterFarm();
  for (int i : {0, 2, 4}) {
    // The record and the sprite are set separately: the slot must be lit, and its candle visible
    // and opaque.
    player().farmSlots[static_cast<size_t>(i)] = static_cast<int32_t>(FarmSlotState::Lit);
    candle(i)->setVisible(true);
    candle(i)->setOpacity(255);
  }
  auto* director = engine::Director::getInstance();
  // The three fingers go down on bare ground, so nothing is collected before the move.
  director->queueTouches(engine::TouchPhase::Began, {{1, bare(0)}, {2, bare(1)}, {3, bare(2)}});
  stepFrames(1);
  // All three fingers move in one event, and the event takes at most one candle: slot 0 here,
  // although 2 and 4 are covered as well.
  director->queueTouches(engine::TouchPhase::Moved, {{1, slotPoint(0)}, {2, slotPoint(2)}, {3, slotPoint(4)}});
  stepFrames(1);
  EXPECT_EQ(slot(0), FarmSlotState::Collecting);
  EXPECT_EQ(slot(2), FarmSlotState::Lit);
  EXPECT_EQ(slot(4), FarmSlotState::Lit);
  // The next move event takes the next.
  director->queueTouches(engine::TouchPhase::Moved, {{1, slotPoint(0)}, {2, slotPoint(2)}, {3, slotPoint(4)}});
  stepFrames(1);
  EXPECT_EQ(slot(2), FarmSlotState::Collecting);
  EXPECT_EQ(slot(4), FarmSlotState::Lit);
}

TEST_F(FarmTest, TheCollectSoundGateOpensAtTheEndOfTheThirdFrame) {
  enterFarm();
  for (int i = 0; i < 6; ++i) {
    player().farmSlots[static_cast<size_t>(i)] = static_cast<int32_t>(FarmSlotState::Lit);
    candle(i)->setVisible(true);
  }
  stepFrames(1);
  // Empties the recorded calls, so the count after the first collection starts from zero.
  audioCalls();
  farm()->getRose(0);
  EXPECT_EQ(collectSounds(), 1);
  // The gate adds each frame's time before it compares: 1/60, 2/60, then 3/60 s passes 0.04.
  for (int frameAfter = 1; frameAfter <= 3; ++frameAfter) {
    stepFrames(1);
    // 2/60 s is about 0.033 and stays below 0.04; 3/60 s is 0.05 and opens the gate.
    EXPECT_EQ(BugLayerMousoProbe::soundReady(farm()), frameAfter == 3) << frameAfter;
    if (frameAfter == 2) {
      // A candle taken while the gate is closed makes no sound.
      farm()->getRose(2);
      EXPECT_EQ(collectSounds(), 0);
    }
  }
  farm()->getRose(4);
  EXPECT_EQ(collectSounds(), 1);
}

TEST_F(FarmTest, AFullLoveGaugeOnEntryStartsTheFeverAndReachesTheFileWithTheNextSpawn) {
  mouso().love = 2500;
  const int offers = CommonGlobal::getInstance()->m_reward_offer_count;
  openIdle();
  takeWrites();
  openFarm();
  EXPECT_EQ(mouso().love, 0);
  // An entry that starts the fever leaves the offer count alone, unlike an ordinary entry, which
  // adds one.
  EXPECT_EQ(CommonGlobal::getInstance()->m_reward_offer_count, offers);
  EXPECT_EQ(takeWrites(), kBothRecords);
  DataPlayerMouso stored;
  ASSERT_TRUE(MessagepackUtil<DataPlayerMouso>().Load(pathInWritable("PlayLayerMouso_0").c_str(), stored));
  // Memory and file differ from here to the next save: the gauge is 0 in the record but still full
  // in the file.
  EXPECT_EQ(stored.love, 2500);  // the entry saved before the gauge was spent

  EXPECT_TRUE(BugLayerMousoProbe::fever(farm()));
  EXPECT_TRUE(farmChild(F::TAG_FEVER_SIGN)->isVisible());
  // The way out is hidden for as long as the fever runs.
  EXPECT_FALSE(farmChild(F::TAG_BACK)->isVisible());
  EXPECT_TRUE(farmChild(F::TAG_PROMO_FRAME)->isVisible());
  auto* doll = dynamic_cast<engine::Sprite*>(farmChild(F::TAG_FEVER_DOLL));
  ASSERT_NE(doll, nullptr);
  EXPECT_EQ(doll->getSpriteFrame(), frame("doll_delusion_5.png"));
  EXPECT_EQ(doll->getPosition(), worldFromTop(160, 240));
  EXPECT_FLOAT_EQ(doll->getScale(), 2.5f);
  EXPECT_EQ(doll->getLocalZOrder(), F::TAG_FEVER_DOLL);

  stepFrames(1);  // five candles and a save every fever frame
  EXPECT_EQ(takeWrites(), kBothRecords);
  EXPECT_EQ(BugLayerMousoProbe::feverCount(farm()), 5);
  ASSERT_TRUE(MessagepackUtil<DataPlayerMouso>().Load(pathInWritable("PlayLayerMouso_0").c_str(), stored));
  EXPECT_EQ(stored.love, 0);
}

TEST_F(FarmTest, TheFeverEndsWithTheStockPanelInPlace) {
  mouso().love = 2500;
  openIdle();
  openFarm();
  // One frame adds five candles, so 199 becomes 204 and the fever ends in that same frame.
  BugLayerMousoProbe::setFeverCount(farm(), 199);
  stepFrames(1);
  EXPECT_FALSE(BugLayerMousoProbe::fever(farm()));
  EXPECT_EQ(farmChild(F::TAG_FEVER_DOLL), nullptr);
  // The end of the fever removes the doll but must leave the stock panel, and the button, sign and
  // music go back to their normal state.
  EXPECT_NE(farmChild(F::TAG_STOCK_PANEL), nullptr);
  EXPECT_TRUE(farmChild(F::TAG_BACK)->isVisible());
  EXPECT_TRUE(farmChild(F::TAG_PROMO_FRAME)->isVisible());
  EXPECT_FALSE(farmChild(F::TAG_FEVER_SIGN)->isVisible());
  EXPECT_TRUE(AudioHelper::getInstance()->IsPlayBGM());
}

struct FeverDollCase {
  int level;
  float y;
};
void PrintTo(const FeverDollCase& c, std::ostream* os) { *os << "level " << c.level; }

class FeverDollTest : public FarmTest, public ::testing::WithParamInterface<FeverDollCase> {};

TEST_P(FeverDollTest, TheFeverDollStandsAtTheHeightOfItsLevel) {
  // The level is set before the screen opens, because both the atlas and the doll's height depend
  // on it.
  mouso().level = GetParam().level;
  mouso().love = 2500;
  openIdle();
  openFarm();
  auto* doll = dynamic_cast<engine::Sprite*>(farmChild(F::TAG_FEVER_DOLL));
  ASSERT_NE(doll, nullptr);
  EXPECT_EQ(doll->getSpriteFrame(), frame("doll_delusion_" + std::to_string(GetParam().level) + ".png"));
  EXPECT_EQ(doll->getPosition(), worldFromTop(160, GetParam().y));
}

// Levels 0, 1 and 2 each have a height of their own; levels 3 and 6 stand at the middle, 240, as
// level 5 does in the fever test above.
INSTANTIATE_TEST_SUITE_P(Levels, FeverDollTest,
                         ::testing::Values(FeverDollCase{0, 110}, FeverDollCase{1, 150}, FeverDollCase{2, 180},
                                           FeverDollCase{3, 240}, FeverDollCase{6, 240}));

TEST_F(FarmTest, AHiddenFarmDoesNothing) {
  enterFarm();
  player().farmSlots[0] = static_cast<int32_t>(FarmSlotState::Lit);
  candle(0)->setVisible(true);
  // Hidden before its first main frame, the farm stays in the state that asks for a video, so no
  // load is counted either.
  farm()->setVisible(false);
  // 40 s would make ten candles due, which shows that spawning stops too and not only touches.
  advanceClock(40);
  pressAt(1, slotPoint(0));
  stepFrames(30);
  // A new finger tries the back button, since the first one is still down.
  pressAt(2, worldCentre(farmChild(F::TAG_BACK)));
  stepFrames(30);
  EXPECT_EQ(farm()->getState(), F::STATE_VIDEO_REQUEST);
  EXPECT_EQ(slot(0), FarmSlotState::Lit);
  EXPECT_EQ(slot(1), FarmSlotState::Empty);
  EXPECT_TRUE(takeWrites().empty());
  EXPECT_EQ(PlatformRecorder::get().count("MovieReward.Load"), 0);
}

TEST_F(FarmTest, TheFifthExitWithAnAdShowsItThenHandsBack) {
  PlatformRecorder& platform = PlatformRecorder::get();
  CommonGlobal::getInstance()->m_interstitial_count = 5;
  platform.interstitialLoaded = true;
  // Each poll uses up one answer: two times not closed, and once the list is empty the ad counts
  // as closed.
  platform.interstitialClose = {false, false};
  enterFarm();
  stepFrames(1);
  audioCalls();
  platform.clear();
  tapNode(farmChild(F::TAG_BACK));  // the touch frame counts the exit, the next shows the ad
  // Showing an ad sets the count back from 5 to 0.
  EXPECT_EQ(CommonGlobal::getInstance()->m_interstitial_count, 0);
  EXPECT_EQ(farm()->getState(), F::STATE_INTERSTITIAL_WAIT);
  auto* cover = dynamic_cast<engine::LayerColor*>(farmChild(F::TAG_COVER));
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->getOpacity(), 255);
  EXPECT_EQ(cover->getLocalZOrder(), F::TAG_COVER);
  // The cover has to make up for the farm's 80 points to reach the corner of the window.
  EXPECT_EQ(cover->convertToWorldSpace(engine::Vec2(0, 0)), engine::Vec2(0, 0));
  EXPECT_EQ(platform.count("Interstitial.Display"), 1);
  int decides = 0;
  for (const std::string& call : audioCalls()) decides += call.rfind("playEffect Sound/decide.mp3", 0) == 0 ? 1 : 0;
  EXPECT_EQ(decides, 1);

  stepFrames(1);  // the second IsClose still answers no
  EXPECT_EQ(farm()->getState(), F::STATE_INTERSTITIAL_WAIT);
  stepFrames(1);  // closed
  EXPECT_EQ(farm()->getState(), F::STATE_RESUME);
  // The play layer does not move while the ad is up; it changes state only when the farm hands
  // back a frame later.
  EXPECT_EQ(play()->getState(), PlayLayerMouso::STATE_FARM_OPEN);
  stepFrames(1);  // the farm hands back
  EXPECT_EQ(farm()->getState(), F::STATE_CLOSED);
  EXPECT_EQ(play()->getState(), PlayLayerMouso::STATE_FARM_RETURN);
  stepFrames(1);
  // The farm layer is destroyed one frame after it closes, so a pointer to it must not be kept
  // past that point.
  EXPECT_EQ(farm(), nullptr);
  EXPECT_EQ(play()->getState(), PlayLayerMouso::STATE_IDLE_ENTRY);
}

TEST_F(FarmTest, AnExitWithoutAnAdStillCounts) {
  CommonGlobal::getInstance()->m_interstitial_count = 5;
  enterFarm();
  stepFrames(1);
  tapNode(farmChild(F::TAG_BACK));
  // No ad is ready in this test, so the exit is added to the count, 5 + 1 = 6, and the reset to 0
  // does not happen.
  EXPECT_EQ(CommonGlobal::getInstance()->m_interstitial_count, 6);
  EXPECT_EQ(farmChild(F::TAG_COVER), nullptr);
  EXPECT_EQ(play()->getState(), PlayLayerMouso::STATE_FARM_RETURN);
}

TEST_F(FarmTest, TheLetterIsFullSizeWithItsNineLinesAndTwoButtons) {
  // A video must be ready for the offer to appear.
  PlatformRecorder::get().movieLoaded = true;
  CommonGlobal::getInstance()->m_reward_offer_count = 2;  // the entry makes it 3
  enterFarm();
  stepFrames(91);  // the offer slides in once 1.5 s have passed (91 frames of 1/60 s)
  ASSERT_TRUE(BugLayerMousoProbe::offerShown(farm()));
  // Lets the slide finish, so that the tap lands on the offer at rest.
  stepFrames(30);
  tapNode(farmChild(F::TAG_OFFER));  // 3 in the touch frame, then 5, 7 and 8 a frame each
  EXPECT_EQ(farm()->getState(), F::STATE_LETTER_OPEN);
  // The opening state runs a frame before the letter's nodes exist.
  EXPECT_EQ(farmChild(F::TAG_LETTER_PAPER), nullptr);
  stepFrames(1);
  EXPECT_EQ(farm()->getState(), F::STATE_LETTER);
  // Opening the letter uses up the count, whether the answer is yes or no.
  EXPECT_EQ(CommonGlobal::getInstance()->m_reward_offer_count, 0);
  auto* paper = dynamic_cast<engine::Sprite*>(farmChild(F::TAG_LETTER_PAPER));
  ASSERT_NE(paper, nullptr);
  EXPECT_FLOAT_EQ(paper->getScaleX(), 1.25f);
  EXPECT_FLOAT_EQ(paper->getScaleY(), 1.25f);
  EXPECT_EQ(paper->getPosition(), worldFromTop(160, 236));
  for (int k = 0; k < 9; ++k) {
    auto* line = dynamic_cast<engine::Label*>(farmChild(F::TAG_LETTER_LINE + k));
    ASSERT_NE(line, nullptr) << k;
    EXPECT_EQ(line->getString(), CandleFarm::letterLine(0, k));
    EXPECT_EQ(line->getPosition(), worldFromTop(160, 150.0f + 24.0f * static_cast<float>(k)));
  }
  for (int tag : {F::TAG_LETTER_DIMMER, F::TAG_LETTER_YES, F::TAG_LETTER_NO}) {
    ASSERT_NE(farmChild(tag), nullptr) << tag;
    EXPECT_EQ(farmChild(tag)->getLocalZOrder(), tag);
  }
  tapNode(farmChild(F::TAG_LETTER_NO));
  // Closing must clear the whole tag range from the dimmer to the no button, so a node added to
  // the letter needs a tag inside it.
  for (int tag = F::TAG_LETTER_DIMMER; tag <= F::TAG_LETTER_NO; ++tag) EXPECT_EQ(farmChild(tag), nullptr) << tag;
  EXPECT_EQ(farm()->getState(), F::STATE_MAIN);  // through 1, which asks for a new video
}

TEST_F(FarmTest, APaidVideoStartsTheFeverAfterATenthOfASecond) {
  PlatformRecorder& platform = PlatformRecorder::get();
  platform.movieLoaded = true;
  platform.movieReward = true;
  // A single not-closed answer: the first poll finds the video playing, the second finds it
  // closed.
  platform.movieClose = {false};
  CommonGlobal::getInstance()->m_reward_offer_count = 2;
  enterFarm();
  stepFrames(92);
  tapNode(farmChild(F::TAG_OFFER));
  stepFrames(2);
  // Yes and the video's first poll (still playing) in the touch frame; paid in the next.
  tapNode(farmChild(F::TAG_LETTER_YES));
  EXPECT_EQ(farm()->getState(), F::STATE_VIDEO_PAID);
  // The letter had set the count to 0 when it opened; the paid video leaves it at 1.
  EXPECT_EQ(CommonGlobal::getInstance()->m_reward_offer_count, 1);
  EXPECT_EQ(platform.count("MovieReward.Display"), 1);
  // The fever waits until more than 0.1 s have passed: the seventh frame of the wait.
  EXPECT_EQ(stepUntil([this] { return BugLayerMousoProbe::fever(farm()); }, 30), 7);
  // The farm is back in the state that asks for the next video, while the fever runs.
  EXPECT_EQ(farm()->getState(), F::STATE_VIDEO_REQUEST);
}

TEST_F(FarmTest, ReplaceSceneOnlyRaisesItsFlag) {
  enterFarm();
  farm()->replaceScene();
  EXPECT_TRUE(BugLayerMousoProbe::replaceRequested(farm()));
  // Two frames later the farm is still in its main state, so raising the flag does not by itself
  // make it leave.
  stepFrames(2);
  EXPECT_EQ(farm()->getState(), F::STATE_MAIN);
}

}  // namespace
}  // namespace kztest
