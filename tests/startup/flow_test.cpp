// Whole ways from the start-up screen into play, with every platform call and save in order:
// a first install, a returning player with the promotion page and an ad loaded, and the
// delusion unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "data/DataPlayerMousoManager.h"
#include "engine/Director.h"
#include "engine/webview/WebView.h"
#include "helpers/htmlProduction.h"
#include "play/GameScene.h"
#include "play_mouso/GameSceneMouso.h"
#include "scenes/title/LangLayer.h"
#include "scenes/title/OpeningMousoScene.h"
#include "scenes/title/OpeningScene.h"
#include "scenes/title/TitleScene.h"
#include "tests/startup/StartupTest.h"
#include "tests/title/TitleTest.h"

namespace {

using kztest::SaveRecorder;

class FlowTest : public kztest::StartupTest {
 protected:
  // Steps until the screen of this type holds the screen alone (its entering fade done).
  template <class Screen>
  Screen* stepUntilShown(int maxFrames) {
    EXPECT_GE(stepUntil([] { return currentRootAs<Screen>() != nullptr && !inTransition(); }, maxFrames), 0)
        << "still on " << currentRootType();
    return currentRootAs<Screen>();
  }
  TitleScene* stepUntilIdle(int idleState, int maxFrames = 600) {
    TitleScene* title = stepUntilShown<TitleScene>(maxFrames);
    if (!title) return nullptr;
    EXPECT_GE(stepUntil([&] { return TitleSceneProbe::state(title) == idleState; }, 600), 0);
    return title;
  }
  static std::vector<std::string> saveNames() { return SaveRecorder::get().names(); }

  // Platform calls (without the polls) and saves in one list, in the order they happened.
  void recordEvents() {
    platform().onCall = [this](const std::string& call) {
      for (const char* poll : {".IsLoaded", ".IsLoading", ".IsClose", ".IsReward", ".GetPersonalizedAds"})
        if (call.find(poll) != std::string::npos) return;
      m_events.push_back(call);
    };
    SaveRecorder::get().onWrite = [this](const SaveRecorder::Write& write) { m_events.push_back("save " + write.name); };
  }
  void TearDown() override {
    platform().onCall = nullptr;
    SaveRecorder::get().onWrite = nullptr;
    StartupTest::TearDown();
  }

  std::vector<std::string> m_events;
};

// English device, nothing saved yet: the migration, the language pick, the consent, the three
// pages of the opening, the quiet hub (the interstitial count goes to 2 and no ad is shown),
// start, the normal play screen.
TEST_F(FlowTest, AFirstInstallReachesNormalPlayThroughTheLanguageTheConsentAndTheOpening) {
  platform().personalizedAds = {-1, -1, -1};
  platform().personalizedAdsDefault = 0;
  platform().interstitialLoaded = true;
  recordEvents();
  start();
  EXPECT_EQ(m_events, (std::vector<std::string>{"save System", "save PlayLayer_0"}));

  ASSERT_GE(stepUntil([&] {
              auto* lang = dynamic_cast<LangLayer*>(panel());
              return lang && lang->m_touch_enabled;
            }, 60),
            0);
  tapNode(findByTags(panel(), {0, 1}));  // English
  EXPECT_EQ(settings().lang, 0);
  OpeningScene* opening = stepUntilShown<OpeningScene>(300);
  ASSERT_NE(opening, nullptr);
  for (int page = 0; page < 3; ++page) {
    stepFrames(31);
    tap(160, 320);
  }
  TitleScene* title = stepUntilIdle(TitleScene::STATE_NORMAL_IDLE);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->suppressAds);
  EXPECT_FALSE(title->isMouso);
  EXPECT_EQ(CommonGlobal::getInstance()->m_interstitial_count, 2);
  EXPECT_EQ(platform().count("Interstitial.Display"), 0);

  tapNode(title->getChildByTag(TitleScene::TAG_BTN_START));
  EXPECT_NE(stepUntilShown<GameScene>(120), nullptr);
  EXPECT_EQ(m_events, (std::vector<std::string>{
                          "save System", "save PlayLayer_0",  // the migration
                          "save System",                      // the language
                          "MovieReward.Load",                 // leaving the start-up screen
                          "Interstitial.Load", "GDPR.IsEEArea", "Banner.SetVisible(1)",  // the hub
                          "save PlayLayerMouso_0",            // the mode played last
                      }));
}

// A returning player who has seen the delusion opening: the promotion page and an interstitial
// are loaded, so the hub offers the cross-promotion panel (and no ad); closed, the delusion
// button flashes the hub into its delusion look, and start opens delusion play.
TEST_F(FlowTest, AReturningPlayerClosesThePromotionAndStartsDelusionPlay) {
  returningPlayer();
  mouso().tutorialStep = 1;
  platform().interstitialLoaded = true;
  recordEvents();
  start();
  stepFrames(1);
  htmlProduction::getInstance()->getView()->finishLoading(true);
  TitleScene* title = stepUntilShown<TitleScene>(200);
  ASSERT_NE(title, nullptr);
  ASSERT_GE(stepUntil([&] { return TitleSceneProbe::state(title) == TitleScene::STATE_PROMOTION; }, 10), 0);
  engine::Node* promotion = title->getChildByTag(TitleScene::TAG_PANEL_PROMOTION);
  ASSERT_NE(promotion, nullptr);
  stepFrames(2);
  tapNode(findByTags(promotion, {2}));  // its close button
  ASSERT_NE(stepUntilIdle(TitleScene::STATE_NORMAL_IDLE), nullptr);
  tapNode(title->getChildByTag(TitleScene::TAG_BTN_DELUSION));
  ASSERT_NE(stepUntilIdle(TitleScene::STATE_DELUSION_IDLE), nullptr);
  EXPECT_TRUE(title->isMouso);
  tapNode(title->getChildByTag(TitleScene::TAG_BTN_START));
  EXPECT_NE(stepUntilShown<GameSceneMouso>(120), nullptr);
  EXPECT_EQ(platform().count("Interstitial.Display"), 0);
  EXPECT_EQ(m_events, (std::vector<std::string>{
                          "Interstitial.Load", "GDPR.IsEEArea",  // the hub, built before the start-up screen leaves
                          "MovieReward.Load",
                          "Banner.SetVisible(0)",                  // the promotion panel opens
                          "Banner.SetVisible(1)", "Banner.Load",  // and closes
                          "save PlayLayerMouso_0",
                      }));
  EXPECT_EQ(mouso().lastModeDelusion, 1);
}

// The normal true ending seen, the delusion opening not yet: the hub fades to the opening by
// itself, which has no skip button, runs to its end, records that it was seen and returns to
// a quiet hub in the delusion look.
TEST_F(FlowTest, TheUnlockShowsTheDelusionOpeningOnceAndReturnsToTheDelusionHub) {
  returningPlayer();
  normal().endingSeen[3] = 1;
  recordEvents();
  start();
  OpeningMousoScene* opening = stepUntilShown<OpeningMousoScene>(600);
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->getChildByTag(OpeningMousoScene::TAG_SKIP), nullptr);
  TitleScene* title = stepUntilIdle(TitleScene::STATE_DELUSION_IDLE, 6000);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->suppressAds);
  EXPECT_TRUE(title->isMouso);
  EXPECT_EQ(mouso().tutorialStep, 1);
  EXPECT_TRUE(title->getChildByTag(TitleScene::TAG_BTN_RETURN)->isVisible());  // the delusion look
  EXPECT_FALSE(title->getChildByTag(TitleScene::TAG_BTN_DELUSION)->isVisible());
  EXPECT_EQ(m_events, (std::vector<std::string>{
                          "Interstitial.Load", "GDPR.IsEEArea", "MovieReward.Load",  // no banner while unlocking
                          "save PlayLayerMouso_0",                                    // the opening seen
                          "Interstitial.Load", "GDPR.IsEEArea", "Banner.SetVisible(1)",
                      }));
}

}  // namespace
