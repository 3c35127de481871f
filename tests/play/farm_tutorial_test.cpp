// The farm's own tutorial on the first visit: every candle lit, page 1, collecting all 84, page 2
// with its arrow and the back button; nothing saved, counted toward the interstitial or spawned.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/CommonGlobal.h"
#include "data/DataSystemManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/webview/WebView.h"
#include "helpers/htmlIcon.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

struct LanguageCase {
  int lang;
  float bgScaleX;
  const char* page1;
  const char* page2[3];
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "lang " << c.lang; }

class FarmTutorialTest : public FarmScreenTest, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  void SetUp() override {
    FarmScreenTest::SetUp();
    record().tutorialPending = 1;
  }
  std::string text(int tag) const {
    auto* label = dynamic_cast<engine::Label*>(farmChild(tag));
    return label ? label->getString() : "<none>";
  }
  float fromTopY(const engine::Node* node) const { return 640.0f - node->getPositionY(); }
};

TEST_P(FarmTutorialTest, TheVisitLightsEveryCandleAndLeadsThroughBothPagesWithoutASave) {
  const LanguageCase& c = GetParam();
  DataSystemManager::getInstance()->getData()->SetLang(c.lang);
  setAllSlots(kEmpty);
  record().foodStock = 2;
  record().lastSpawnTime = clock() - 400;  // would spawn, but the tutorial never does
  const int interstitials = CommonGlobal::getInstance()->m_interstitial_count;
  const int offers = CommonGlobal::getInstance()->m_reward_offer_count;
  openPlayScreen();
  PlayLayerProbe::setState(play(), PlayLayer::STATE_TUTORIAL_PAGE1);
  SaveRecorder::get().clear();
  platform().clear();
  openFarm();
  EXPECT_EQ(countSlots(kLit), 84);
  for (int slot = 0; slot < 84; ++slot) {
    EXPECT_TRUE(candle(slot)->isVisible() && candle(slot)->getOpacity() == 255) << slot;
  }
  EXPECT_TRUE(farm()->isTutorial());
  EXPECT_EQ(CommonGlobal::getInstance()->m_reward_offer_count, offers + 1);

  stepFrames(1);
  ASSERT_EQ(farmState(), BugLayer::STATE_TUTORIAL_PAGE1);
  engine::Node* bg = farmChild(BugLayer::TAG_TUTORIAL_BG);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getScaleX(), c.bgScaleX);
  EXPECT_EQ(bg->getScaleY(), 1.25f);
  EXPECT_EQ(text(BugLayer::TAG_TUTORIAL_LINE1), c.page1);
  EXPECT_LT(bg->getOpacity(), 255);  // fading in
  stepFrames(6);
  EXPECT_EQ(bg->getOpacity(), 255);

  pressFarmNode(BugLayer::TAG_TUTORIAL_OK, 1);
  stepFrames(1);
  EXPECT_EQ(farmState(), BugLayer::STATE_TUTORIAL_COLLECT);
  stepFrames(6);  // page 1 fades out in 0.1 s
  for (int tag : {BugLayer::TAG_TUTORIAL_BG, BugLayer::TAG_TUTORIAL_OK, BugLayer::TAG_TUTORIAL_LINE1}) {
    EXPECT_EQ(farmChild(tag)->getOpacity(), 0) << tag;
  }

  // One finger down on slot 0 and swiped over every other candle in the same frame.
  pressSlot(0, 2);
  for (int slot = 1; slot < 84; ++slot) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Moved, 2, slotPoint(slot));
  }
  stepFrames(1);
  EXPECT_EQ(countSlots(kCollecting), 84);
  ASSERT_GE(stepUntil([&] { return farmState() == BugLayer::STATE_TUTORIAL_PAGE2; }, 40), 0);
  EXPECT_EQ(record().foodStock, 86);
  EXPECT_EQ(farmChild(BugLayer::TAG_TUTORIAL_OK), nullptr);
  EXPECT_EQ(text(BugLayer::TAG_TUTORIAL_LINE1), c.page2[0]);
  EXPECT_EQ(text(BugLayer::TAG_TUTORIAL_LINE2), c.page2[1]);
  EXPECT_EQ(text(BugLayer::TAG_TUTORIAL_LINE3), c.page2[2]);

  engine::Node* arrow = farmChild(BugLayer::TAG_TUTORIAL_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->getRotation(), 180.0f);
  EXPECT_EQ(arrow->getScale(), 1.5f);
  float highest = 1000.0f, lowest = -1000.0f;
  for (int i = 0; i < 120; ++i) {
    stepFrames(1);
    EXPECT_EQ(arrow->getPositionX(), 295.0f);
    highest = std::min(highest, fromTopY(arrow));
    lowest = std::max(lowest, fromTopY(arrow));
  }
  // From (295, 143) up toward (295, 123) in 0.7 s, then back at once: the frame
  // that reaches 123 already puts it back, so the lowest point seen is one frame's step short.
  EXPECT_NEAR(highest, 123.0f, 0.5f);
  EXPECT_FLOAT_EQ(lowest, 143.0f);

  stepFrames(300);  // nothing spawns, nothing else happens
  EXPECT_EQ(countSlots(kCollected), 84);
  audioCalls();
  // A touch beside the back button only hides an icon strip left on screen.
  htmlIcon* strip = htmlIcon::getInstance();
  ASSERT_TRUE(strip->create("http://promo.example/icon"));
  strip->getView()->finishLoading(true);
  strip->setVisible(true);
  pressAll({{160, 300}});
  stepFrames(1);
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(farmState(), BugLayer::STATE_TUTORIAL_PAGE2);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_FARM_OPEN);
  strip->destroy();

  pressFarmNode(BugLayer::TAG_BACK, 3);
  stepFrames(1);  // the touch hands back; the play layer's step of the same frame removes the farm
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_TUTORIAL_PAGE2_BUILD);
  EXPECT_EQ(farm(), nullptr);
  EXPECT_EQ(audioCount("playEffect"), 0);
  EXPECT_EQ(CommonGlobal::getInstance()->m_interstitial_count, interstitials);
  EXPECT_EQ(record().foodStock, 86);
  EXPECT_EQ(normalWrites(), 0);
  EXPECT_EQ(platform().count("MovieReward.Load"), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, FarmTutorialTest,
                         ::testing::Values(LanguageCase{0,
                                                        1.5f,
                                                        "Swipe candles to collect them.",
                                                        {"Candles will appear in about 5min.",
                                                         "Don't forget to collect them.", "Touch the back button."}},
                                           LanguageCase{1,
                                                        1.25f,
                                                        "灯をスワイプして集めよう",
                                                        {"灯は５分ぐらいで復活するよ", "ちゃんと忘れず集めよう。",
                                                         "戻るボタンをタッチしてね。"}}));

}  // namespace
}  // namespace kztest
