// The start-up screen as the first scene: the volume migration, its states frame by frame,
// the consent wait, the language panel of the first start and the logo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/webview/WebView.h"
#include "helpers/htmlIcon.h"
#include "helpers/htmlProduction.h"
#include "scenes/title/LangLayer.h"
#include "scenes/title/LogoScene.h"
#include "scenes/title/OpeningScene.h"
#include "scenes/title/TitleScene.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"
#include "tests/startup/StartupTest.h"

namespace {

using kztest::PlatformRecorder;
using kztest::SaveRecorder;

using LogoTest = kztest::StartupTest;

TEST_F(LogoTest, TheFirstInitCopiesTheOldVolumesIntoTheSettingsOnce) {
  const struct {
    int migrated;
    std::vector<std::string> writes;
    float se, bgm;
  } cases[] = {
      {0, {"System", "PlayLayer_0"}, 0.3f, 0.6f},
      {1, {}, 0.8f, 0.9f},  // the settings' own volumes are kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.migrated);
    normal().volumeMigrated = c.migrated;
    normal().oldSeVolume = 0.3f;
    normal().oldBgmVolume = 0.6f;
    settings().seVolume = 0.8f;
    settings().bgmVolume = 0.9f;
    SaveRecorder::get().clear();
    start();
    EXPECT_EQ(SaveRecorder::get().names(), c.writes);
    for (const SaveRecorder::Write& write : SaveRecorder::get().writes()) EXPECT_EQ(write.frame, 0u);  // in init
    EXPECT_EQ(settings().seVolume, c.se);
    EXPECT_EQ(settings().bgmVolume, c.bgm);
    EXPECT_EQ(normal().volumeMigrated, 1);
    stepFrames(5);
    EXPECT_EQ(SaveRecorder::get().names(), c.writes);  // nothing more later
    engine::Director::getInstance()->reset();
  }
}

// The settings are written with the copied volumes while the flag is still 0, then the
// normal record with the flag 1.
TEST_F(LogoTest, TheMigrationWritesTheSettingsFirstAndThenTheFlag) {
  normal().volumeMigrated = 0;
  normal().oldSeVolume = 0.3f;
  normal().oldBgmVolume = 0.6f;
  settings().seVolume = 0.8f;
  settings().bgmVolume = 0.9f;
  std::vector<std::string> seen;
  saves().onWrite = [&](const SaveRecorder::Write& write) {
    seen.push_back(write.name + " se " + std::to_string(settings().seVolume) + " bgm " +
                   std::to_string(settings().bgmVolume) + " migrated " + std::to_string(normal().volumeMigrated));
  };
  start();
  saves().onWrite = nullptr;
  EXPECT_EQ(seen, (std::vector<std::string>{"System se 0.300000 bgm 0.600000 migrated 0",
                                            "PlayLayer_0 se 0.300000 bgm 0.600000 migrated 1"}));
}

TEST_F(LogoTest, InitBuildsAWhiteScreenWithTheLogoAndAHiddenBlackLabel) {
  returningPlayer();
  start();
  EXPECT_EQ(m_logo->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(m_logo->getOpacity(), 255);
  EXPECT_EQ(m_logo->getContentSize(), engine::Director::getInstance()->getWinSize());
  EXPECT_EQ(m_logo->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(m_logo->getChildByTag(LogoScene::TAG_LOGO)->getLocalZOrder(), 0);
  engine::Label* text = label();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getLocalZOrder(), 1);
  EXPECT_EQ(text->getString(), "");
  EXPECT_EQ(text->getSystemFontName(), "Arial-BoldMT");
  EXPECT_EQ(text->getSystemFontSize(), 16.0f);
  EXPECT_EQ(text->getPosition(), engine::Vec2(120, 640 - 450));
  EXPECT_EQ(text->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(text->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
  EXPECT_FALSE(text->isVisible());
  EXPECT_EQ(panel(), nullptr);
}

// Update 1 runs states 0 and 1, update 2 states 4 and 9, update 3 states 10 and 11. The
// page wait adds its first frame time in update 3; 30 frame times sum to 0.50000018 > 0.5 in
// single precision, so state 12 comes on update 32. The completion text's 24 frame times sum
// past 0.4 on update 56 (added from update 33), and update 57 leaves.
TEST_F(LogoTest, WithTheConsentAtOnceAndNoPageItLeavesForTheHubOnUpdate57) {
  for (int delusion : {0, 1}) {
    SCOPED_TRACE(delusion);
    returningPlayer();
    DataPlayerMousoManager::getInstance()->getData(0)->lastModeDelusion = delusion;
    start();
    int changesAtLoad = -1;
    platform().onCall = [&](const std::string& call) {
      if (call == "MovieReward.Load") changesAtLoad = static_cast<int>(m_changes.starts.size());
    };

    stepFrames(1);
    EXPECT_EQ(state(), LogoScene::STATE_LOADING);
    for (engine::WebView* view : {htmlProduction::getInstance()->getView(), htmlIcon::getInstance()->getView()}) {
      ASSERT_NE(view, nullptr);
      EXPECT_FALSE(view->isVisible());
      EXPECT_FALSE(view->isLoadFinished());
    }
    EXPECT_EQ(htmlProduction::getInstance()->getView()->url(), CommonGlobal::getInstance()->m_production_url);
    EXPECT_EQ(htmlIcon::getInstance()->getView()->url(), CommonGlobal::getInstance()->m_icon_url);
    EXPECT_FALSE(label()->isVisible());
    EXPECT_EQ(consentLines(), 0);

    stepFrames(1);
    EXPECT_TRUE(label()->isVisible());
    EXPECT_EQ(consentLines(), 1);
    EXPECT_TRUE(logContains("engine: GetPersonalizedAds 1 "));
    EXPECT_EQ(state(), LogoScene::STATE_PAGE_START);

    const std::vector<int> states = statesOver(60);  // updates 3 to 62, numbered from 3 on
    auto at = [&](int update) { return states[update - 2]; };
    EXPECT_EQ(at(3), LogoScene::STATE_PAGE_WAIT);
    EXPECT_EQ(at(31), LogoScene::STATE_PAGE_WAIT);
    EXPECT_EQ(at(32), LogoScene::STATE_COMPLETED_START);
    EXPECT_EQ(at(33), LogoScene::STATE_COMPLETED_WAIT);
    EXPECT_EQ(at(55), LogoScene::STATE_COMPLETED_WAIT);
    EXPECT_EQ(at(56), LogoScene::STATE_LEAVE);
    EXPECT_EQ(at(57), LogoScene::STATE_LEFT);
    EXPECT_EQ(consentLines(), 1);
    ASSERT_EQ(m_changes.starts.size(), 1u);
    const engine::Director::SceneChange& fade = m_changes.starts[0];
    EXPECT_EQ(fade.frame, 57u);
    ASSERT_NE(fade.transition, nullptr);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(fade.transition), nullptr);
    EXPECT_FLOAT_EQ(fade.transition->getDuration(), 0.5f);
    EXPECT_EQ(changesAtLoad, 0);  // the movie is asked for before the change
    EXPECT_EQ(platform().count("MovieReward.Load"), 1);
    EXPECT_EQ(atlasCount("Image/common/common1@2x"), 2);  // the screen's and the hub's
    auto* title = currentRootAs<TitleScene>();
    ASSERT_NE(title, nullptr) << currentRootType();
    EXPECT_FALSE(title->suppressAds);
    EXPECT_EQ(title->isMouso, delusion != 0);

    stepFrames(40);  // past the end of the fade, which lets the screen go: nothing more
    EXPECT_EQ(m_changes.starts.size(), 1u);
    EXPECT_EQ(platform().count("MovieReward.Load"), 1);
    EXPECT_EQ(consentLines(), 1);
    platform().onCall = nullptr;
    engine::Director::getInstance()->reset();
  }
}

TEST_F(LogoTest, TheCompletionTextIsCentredAndTheLoadedAtlasesAreTheCommonOnes) {
  returningPlayer();
  start();
  stepFrames(32);
  EXPECT_EQ(label()->getPositionX(), 120.0f);
  stepFrames(1);
  EXPECT_EQ(label()->getString(), "Completed");
  EXPECT_EQ(label()->getPositionX(), 160.0f);
  EXPECT_EQ(label()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  stepFrames(23);
  EXPECT_EQ(atlasCount("Image/common/common1@2x"), 0);
  stepFrames(1);
  EXPECT_EQ(atlasCount("Image/common/common1@2x"), 2);
  EXPECT_GE(atlasCount("Image/localize/lo_common/en/lo_common1@2x"), 1);
}

// While the tutorial is pending the page is not waited for: state 12 on update 3, the fade to
// the normal opening 24 + 1 updates later.
TEST_F(LogoTest, WhileTheTutorialIsPendingItLeavesForTheOpeningWithoutWaitingForThePage) {
  returningPlayer();
  normal().tutorialPending = 1;
  start();
  const std::vector<int> states = statesOver(30);
  EXPECT_EQ(states[3], LogoScene::STATE_COMPLETED_START);
  EXPECT_EQ(states[27], LogoScene::STATE_LEAVE);
  EXPECT_EQ(states[28], LogoScene::STATE_LEFT);
  ASSERT_EQ(m_changes.starts.size(), 1u);
  EXPECT_EQ(m_changes.starts[0].frame, 28u);
  EXPECT_EQ(currentRootType(), "OpeningScene");
}

// The page's outcome is read in the update after the load ended.
TEST_F(LogoTest, APageThatLoadsWellEndsThePageWaitInTheNextUpdate) {
  for (bool succeeded : {true, false}) {
    SCOPED_TRACE(succeeded);
    returningPlayer();
    start();
    stepFrames(5);
    htmlProduction::getInstance()->getView()->finishLoading(succeeded);
    stepFrames(1);
    EXPECT_EQ(state(), succeeded ? LogoScene::STATE_COMPLETED_START : LogoScene::STATE_PAGE_WAIT);
    engine::Director::getInstance()->reset();
  }
}

// The wait has no time-out. The label's texts change 12, 30, 24 and 12 frames apart (0.2,
// 0.5, 0.4 and 0.2 s), and its left end stays at x 120.
TEST_F(LogoTest, WithoutAConsentAnswerTheLabelCyclesAndNothingElseHappens) {
  returningPlayer();
  platform().personalizedAdsDefault = -1;
  start();
  std::vector<int> changes;
  std::vector<std::string> texts;
  for (int update = 1; update <= 600; ++update) {
    stepFrames(1);
    if (label()->isVisible() && (texts.empty() || label()->getString() != texts.back())) {
      changes.push_back(update);
      texts.push_back(label()->getString());
    }
    ASSERT_EQ(label()->getPositionX(), 120.0f);
    ASSERT_EQ(label()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
  }
  EXPECT_EQ(state(), LogoScene::STATE_CONSENT);
  EXPECT_EQ(consentLines(), 599);  // from update 2 on, one a frame
  EXPECT_TRUE(m_changes.starts.empty());
  ASSERT_GE(changes.size(), 20u);
  EXPECT_EQ(changes[0], 2);
  const std::vector<std::string> round = {"Loading..", "Loading...", "Loading", "Loading."};
  const int gaps[] = {12, 30, 24, 12};
  for (size_t i = 0; i + 1 < changes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i], round[i % 4]);
    EXPECT_EQ(changes[i + 1] - changes[i], gaps[i % 4]);
  }

  platform().clear();
  pressBack();
  EXPECT_EQ(platform().count("ExitAd.Display"), 1);
  pressBack();
  EXPECT_EQ(platform().count("ExitAd.Display"), 2);
  EXPECT_EQ(state(), LogoScene::STATE_CONSENT);
}

// The panel comes in on update 2 from (0, window height) and takes touches from the end of
// its 0.2 s slide (update 14); after a pick it slides out for 0.2 s and then the label shows.
TEST_F(LogoTest, OnTheFirstStartTheLanguagePanelComesFirst) {
  normal().volumeMigrated = 1;
  normal().tutorialPending = 0;
  settings().langChosen = false;
  platform().personalizedAdsDefault = 1;
  start();
  stepFrames(1);
  EXPECT_EQ(panel(), nullptr);
  stepFrames(1);
  ASSERT_NE(panel(), nullptr);
  EXPECT_NE(dynamic_cast<LangLayer*>(panel()), nullptr);
  EXPECT_EQ(panel()->getPosition(), engine::Vec2(0, engine::Director::getInstance()->getWinSize().height));
  EXPECT_EQ(panel()->getLocalZOrder(), LogoScene::TAG_LANG_PANEL);
  EXPECT_EQ(state(), LogoScene::STATE_LANG_WAIT);

  stepFrames(11);  // updates 3 to 13; the slide ends in update 14
  engine::Node* english = findByTags(panel(), {0, 1});  // the background's first button
  ASSERT_NE(english, nullptr);
  SaveRecorder::get().clear();
  pressNodes({english});  // handled before update 14's actions end the slide
  stepFrames(1);
  EXPECT_TRUE(SaveRecorder::get().names().empty());
  EXPECT_FALSE(settings().langChosen);
  tapNode(english, 1);  // pressed before update 15
  ASSERT_EQ(SaveRecorder::get().names(), std::vector<std::string>{"System"});
  EXPECT_EQ(SaveRecorder::get().writes()[0].frame, 15u);
  EXPECT_TRUE(settings().langChosen);
  EXPECT_EQ(settings().lang, 0);

  // The slide-out started in update 15 ends in update 27, which hides and removes the panel.
  EXPECT_GT(stepUntil([&] { return label()->isVisible(); }, 60), 0);
  EXPECT_EQ(frame(), 28u);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(state(), LogoScene::STATE_PAGE_START);
}

// The label's texts and the common atlas that the screen loads follow the language just picked.
TEST_F(LogoTest, AfterAJapanesePickTheLabelAndTheCommonAtlasAreJapanese) {
  normal().volumeMigrated = 1;
  normal().tutorialPending = 0;
  settings().langChosen = false;
  settings().lang = 0;
  platform().personalizedAdsDefault = 1;
  start();
  ASSERT_GE(stepUntil([&] {
              auto* lang = dynamic_cast<LangLayer*>(panel());
              return lang && lang->m_touch_enabled;
            }, 60),
            0);
  engine::Node* japanese = nullptr;
  for (engine::Node* node : findByTags(panel(), {0})->getChildren())
    if (shows(node, "japanese.png")) japanese = node;
  ASSERT_NE(japanese, nullptr);
  tapNode(japanese);
  EXPECT_EQ(settings().lang, 1);
  ASSERT_GT(stepUntil([&] { return label()->isVisible(); }, 60), 0);
  EXPECT_EQ(label()->getString(), "ロード中・・");
  ASSERT_GT(stepUntil([&] { return state() == LogoScene::STATE_COMPLETED_WAIT; }, 60), 0);
  EXPECT_EQ(label()->getString(), "準備完了");
  ASSERT_GT(stepUntil([&] { return state() == LogoScene::STATE_LEFT; }, 60), 0);
  EXPECT_GE(atlasCount("Image/localize/lo_common/ja/lo_common1@2x"), 1);
  EXPECT_EQ(atlasCount("Image/localize/lo_common/en/lo_common1@2x"), 0);
}

TEST_F(LogoTest, TheLogoIsFullColourScaledToFitAndLeavesTheCacheWithTheScreen) {
  returningPlayer();
  start();
  auto* logo = static_cast<engine::Sprite*>(m_logo->getChildByTag(LogoScene::TAG_LOGO));
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(logo->getTexture(), nullptr);
  EXPECT_EQ(logo->getTexture()->getPixelFormat(), engine::Texture2D::PixelFormat::RGBA8888);
  EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), engine::Texture2D::PixelFormat::RGBA4444);
  // 400 x 1000 on the 320 x 568 window: 0.8 across, 0.568 down; the smaller one.
  EXPECT_FLOAT_EQ(logo->getScale(), 568.0f / 1000.0f);
  EXPECT_EQ(logo->getPosition(), engine::Vec2(160, 284));
  EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(LogoScene::kLogoImage), nullptr);

  stepFrames(57);  // leaves; the common atlas loads after the logo
  engine::Texture2D* common = engine::TextureCache::getInstance()->getTextureForKey("Image/common/common1@2x.png");
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->getPixelFormat(), engine::Texture2D::PixelFormat::RGBA4444);
  stepUntil([] { return !inTransition(); }, 60);
  stepFrames(1);
  EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(LogoScene::kLogoImage), nullptr);
}

TEST_F(LogoTest, WithoutALogoImageTheLogoKeepsScaleOne) {
  returningPlayer();
  engine::FileUtils::shared().setAssetRoot(writableDir());
  start();
  const engine::Node* logo = m_logo->getChildByTag(LogoScene::TAG_LOGO);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getScale(), 1.0f);
  EXPECT_TRUE(std::isfinite(logo->getScaleX()) && std::isfinite(logo->getScaleY()));
}

}  // namespace
