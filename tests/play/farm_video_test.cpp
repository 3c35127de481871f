// The rewarded-video offer: when the button slides in, the letter, and what each answer of the
// video service leads to.
#include <gtest/gtest.h>

#include <ostream>

#include "app/CommonGlobal.h"
#include "data/DataSystemManager.h"
#include "engine/Label.h"
#include "engine/webview/WebView.h"
#include "helpers/htmlIcon.h"
#include "play/CandleFarm.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

// The offer check needs m_timer above 1.5 s; summed in single precision from the frame of
// state 1, 90 additions of 1/60 s stay below it, so the button starts in the 91st frame.
constexpr int kOfferFrame = 91;

class FarmVideoTest : public FarmScreenTest {
 protected:
  void SetUp() override {
    FarmScreenTest::SetUp();
    platform().movieLoaded = true;
  }
  engine::Node* offer() const { return farmChild(BugLayer::TAG_OFFER); }
  // Enters the farm (the entry makes the count 3), waits for the button and opens the letter.
  void openLetter() {
    enterFarm();
    stepFrames(kOfferFrame + 30);  // slid in
    audioCalls();
    pressFarmNode(BugLayer::TAG_OFFER, 5);
    stepFrames(3);  // 9 and 10, then 11 and 12, then the letter in 13
    ASSERT_EQ(farmState(), BugLayer::STATE_LETTER);
    EXPECT_EQ(audioCount("playEffect Sound/decide.mp3"), 1);
    platform().clear();
  }
  int offerCount() const { return CommonGlobal::getInstance()->m_reward_offer_count; }
};

struct OfferCase {
  const char* name;
  int countBefore;  // m_reward_offer_count before the entry adds its visit
  bool loaded;
  bool slides;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class FarmOfferTest : public FarmVideoTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(FarmOfferTest, TheButtonSlidesInAfterOneAndAHalfSecondsOnlyWhenDue) {
  const OfferCase& c = GetParam();
  CommonGlobal::getInstance()->m_reward_offer_count = c.countBefore;
  platform().movieLoaded = c.loaded;
  enterFarm();
  stepFrames(kOfferFrame - 1);
  EXPECT_FALSE(offer()->isVisible());
  stepFrames(1);
  EXPECT_EQ(offer()->isVisible(), c.slides);
  EXPECT_EQ(BugLayerProbe::rewardOffered(farm()), c.slides);
  stepFrames(30);
  const engine::Vec2 rest = PlayLayout::fromTop(225, c.slides ? 78 : -322);
  EXPECT_EQ(offer()->getPosition(), rest);
}

INSTANTIATE_TEST_SUITE_P(Offers, FarmOfferTest,
                         ::testing::Values(OfferCase{"ThirdVisitWithAVideo", 2, true, true},
                                           OfferCase{"SecondVisit", 1, true, false},
                                           OfferCase{"NoVideoLoaded", 5, false, false}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(FarmVideoTest, TheLetterResetsTheCountAndNoRequestsANewVideoWithoutASecondOffer) {
  openLetter();
  EXPECT_EQ(offerCount(), 0);
  EXPECT_FALSE(offer()->isVisible());
  ASSERT_NE(farmChild(BugLayer::TAG_LETTER_DIMMER), nullptr);
  stepFrames(12);  // the 0.2 s fades
  EXPECT_EQ(farmChild(BugLayer::TAG_LETTER_DIMMER)->getOpacity(), 200);
  EXPECT_EQ(farmChild(BugLayer::TAG_LETTER_YES)->getOpacity(), 255);
  EXPECT_EQ(dynamic_cast<engine::Label*>(farmChild(BugLayer::TAG_LETTER_LINE + 8))->getString(),
            "Would you like to see it?");

  pressFarmNode(BugLayer::TAG_LETTER_NO, 6);
  stepFrames(1);
  for (int tag = BugLayer::TAG_LETTER_DIMMER; tag <= BugLayer::TAG_LETTER_NO; ++tag) {
    EXPECT_EQ(farmChild(tag), nullptr) << tag;
  }
  EXPECT_EQ(farmState(), BugLayer::STATE_MAIN);
  EXPECT_EQ(platform().count("MovieReward.Load"), 1);
  EXPECT_EQ(audioCount("playEffect Sound/decide.mp3"), 1);
  CommonGlobal::getInstance()->m_reward_offer_count = 5;  // even with visits enough: once a visit
  stepFrames(kOfferFrame + 10);
  EXPECT_FALSE(offer()->isVisible());
}

TEST_F(FarmVideoTest, YesWithoutAVideoShowsTheFirstMessage) {
  openLetter();
  platform().movieLoaded = false;
  pressFarmNode(BugLayer::TAG_LETTER_YES, 6);
  stepFrames(1);  // the touch and state 15 in one frame
  EXPECT_EQ(farmChild(BugLayer::TAG_LETTER_PAPER), nullptr);
  EXPECT_EQ(farmState(), BugLayer::STATE_VIDEO_REQUEST);
  ASSERT_EQ(messageBoxes().size(), 1u);
  EXPECT_EQ(messageBoxes()[0].message, CandleFarm::kNoVideoMessage);
  EXPECT_EQ(messageBoxes()[0].title, "動画再生エラー");
  EXPECT_EQ(platform().count("MovieReward.Display"), 0);
  EXPECT_EQ(offerCount(), 0);
  stepFrames(1);
  EXPECT_EQ(farmState(), BugLayer::STATE_MAIN);
  EXPECT_EQ(platform().count("MovieReward.Load"), 1);
}

TEST_F(FarmVideoTest, AVideoClosedUnpaidShowsTheSecondMessageAndNoFever) {
  openLetter();
  platform().movieClose = {false, false, true};
  platform().movieReward = false;
  pressFarmNode(BugLayer::TAG_LETTER_YES, 6);
  stepFrames(2);
  EXPECT_EQ(platform().count("MovieReward.Display"), 1);
  EXPECT_EQ(offerCount(), 1);
  EXPECT_TRUE(messageBoxes().empty());
  stepFrames(2);
  ASSERT_EQ(messageBoxes().size(), 1u);
  EXPECT_EQ(messageBoxes()[0].message, CandleFarm::kUnpaidVideoMessage);
  EXPECT_EQ(messageBoxes()[0].title, "動画再生エラー");
  stepFrames(10);
  EXPECT_FALSE(BugLayerProbe::fever(farm()));
  EXPECT_EQ(farmState(), BugLayer::STATE_MAIN);
}

TEST_F(FarmVideoTest, APaidVideoStartsTheFeverATenthOfASecondAfterItClosed) {
  htmlIcon* strip = htmlIcon::getInstance();
  ASSERT_TRUE(strip->create("http://promo.example/icon"));
  strip->getView()->finishLoading(true);
  openLetter();
  EXPECT_TRUE(strip->isVisible());
  platform().movieReward = true;
  pressFarmNode(BugLayer::TAG_LETTER_YES, 6);
  stepFrames(1);  // yes, then 15 and 16 in the same frame: shown, closed and paid at once
  EXPECT_EQ(farmState(), BugLayer::STATE_VIDEO_PAID);
  audioCalls();
  // 17 stops the music and runs on into 18, which sums the frame time: single precision
  // passes 0.1 s on the seventh addition.
  stepFrames(6);
  EXPECT_EQ(audioCount("stopBackgroundMusic"), 1);
  EXPECT_FALSE(strip->isVisible());
  EXPECT_FALSE(BugLayerProbe::fever(farm()));
  stepFrames(1);
  EXPECT_TRUE(BugLayerProbe::fever(farm()));
  EXPECT_EQ(farmState(), BugLayer::STATE_VIDEO_REQUEST);
  EXPECT_EQ(offerCount(), 1);
  stepFrames(1);
  EXPECT_EQ(farmState(), BugLayer::STATE_MAIN);
  EXPECT_EQ(platform().count("MovieReward.Load"), 1);
  stepFrames(30);
  EXPECT_FALSE(strip->isVisible());  // not during the fever
  strip->destroy();
}

TEST_F(FarmVideoTest, TheLetterSpeaksTheChosenLanguage) {
  DataSystemManager::getInstance()->getData()->SetLang(1);
  openLetter();
  for (int k = 0; k < CandleFarm::kLetterLines; ++k) {
    auto* line = dynamic_cast<engine::Label*>(farmChild(BugLayer::TAG_LETTER_LINE + k));
    ASSERT_NE(line, nullptr) << k;
    EXPECT_EQ(line->getString(), CandleFarm::letterLine(1, k)) << k;
    EXPECT_EQ(line->getPosition(), PlayLayout::fromTop(160, 150.0f + 24.0f * static_cast<float>(k)));
  }
  EXPECT_EQ(CandleFarm::letterLine(1, 7), std::string("ろうそく２００こ"));
  EXPECT_EQ(CandleFarm::letterLine(0, 6), std::string("you'll get 200 candles."));
}

}  // namespace
}  // namespace kztest
