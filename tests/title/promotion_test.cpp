// The cross-promotion panel: offered once per process, over a loaded page, on a visit that
// is not quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/webview/WebView.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

// Follows the choice the hub makes in the first frame of a visit: open the promotion panel or
// enter as usual. It depends on a loaded page, on the visit not being quiet and on
// s_title_shown_count, which carries over from one visit to the next. The tests set up the page,
// visit, step one frame, then read the state and the count, which tells a used offer (1) from one
// still open (0).
class TitlePromotionTest : public TitleTest {
 protected:
  // Gives 0 while there is no view, so a count can be taken at any time.
  static size_t promotionLoads() { return promotionView() ? promotionView()->loads().size() : 0; }
};

TEST_F(TitlePromotionTest, TheFirstVisitOverALoadedPageOpensThePanelInsteadOfTheAds) {
  // An ad is ready, so the zero counts of IsLoaded and Display below show that the panel took its
  // place.
  platform().interstitialLoaded = true;
  loadPromotionPage(true);
  visit();
  stepFrames(1);  // the decision
  EXPECT_EQ(state(), T::STATE_PROMOTION_OPEN);
  EXPECT_EQ(s_title_shown_count, 1);
  stepFrames(1);  // the panel opens
  EXPECT_EQ(platform().actions(), (std::vector<std::string>{"Interstitial.Load", "GDPR.IsEEArea", "Banner.SetVisible(0)"}));
  EXPECT_EQ(platform().count("Interstitial.IsLoaded"), 0);
  EXPECT_EQ(interstitialCount(), 1);
  EXPECT_TRUE(musicPlaying("Sound/poltergeist.mp3"));
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops());
  engine::Node* panel = child(T::TAG_PANEL_PROMOTION);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getLocalZOrder(), T::TAG_PANEL_PROMOTION);
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(state(), T::STATE_PROMOTION);
  EXPECT_FALSE(TitleSceneProbe::touchEnabled(title()));

  ASSERT_GE(stepUntil([] { return !inTransition(); }, 60), 0);
  // Drops the calls made on entry, so the next list holds only what closing the panel does.
  platform().clear();
  tapNode(findByTags(panel, {2}));  // its close button; the hub moves on in the next frame
  EXPECT_EQ(child(T::TAG_PANEL_PROMOTION), nullptr);
  EXPECT_EQ(platform().actions(), (std::vector<std::string>{"Banner.SetVisible(1)", "Banner.Load"}));
  EXPECT_TRUE(musicPlaying("Sound/bgm_title.mp3"));
  EXPECT_TRUE(TitleSceneProbe::touchEnabled(title()));
  stepFrames(1);
  EXPECT_EQ(state(), T::STATE_NORMAL_IDLE);
  EXPECT_EQ(platform().count("Interstitial.Display"), 0);
  EXPECT_EQ(interstitialCount(), 1);

  // The page comes back, but the panel is not offered again in this process.
  loadPromotionPage(true);
  // Taken after the page has loaded, so an equal count later means the visit itself asked for
  // nothing.
  const size_t loads = promotionLoads();
  visitIdle();
  EXPECT_EQ(child(T::TAG_PANEL_PROMOTION), nullptr);
  EXPECT_EQ(promotionLoads(), loads);
  EXPECT_EQ(s_title_shown_count, 1);
}

TEST_F(TitlePromotionTest, APageThatArrivesLaterIsOfferedOnTheNextVisit) {
  visitIdle();  // no page yet
  EXPECT_EQ(s_title_shown_count, 0);
  loadPromotionPage(true);
  visit();
  stepFrames(1);
  EXPECT_EQ(state(), T::STATE_PROMOTION_OPEN);
}

TEST_F(TitlePromotionTest, AQuietFirstVisitAsksForAFailedPageAgainButOffersNothing) {
  loadPromotionPage(false);
  const size_t loads = promotionLoads();
  visit(true);
  stepFrames(1);
  // The retry of a failed page does not depend on the offer: a quiet visit makes it too.
  EXPECT_EQ(promotionLoads(), loads + 1);
  EXPECT_EQ(promotionView()->url(), CommonGlobal::getInstance()->m_production_url);
  EXPECT_EQ(state(), T::STATE_ENTERING);
  EXPECT_EQ(s_title_shown_count, 0);
}

TEST_F(TitlePromotionTest, AFirstVisitThatTookTheUnlockUsesUpTheOffer) {
  loadPromotionPage(true);
  // Step 0 together with normal ending 3 seen leads to the unlock, which goes before the promotion
  // even with a page loaded.
  mouso().tutorialStep = 0;
  normal().endingSeen[3] = 1;
  visit();
  stepFrames(1);
  EXPECT_EQ(state(), T::STATE_UNLOCK);
  EXPECT_EQ(s_title_shown_count, 1);
  mouso().tutorialStep = 1;  // as the delusion opening leaves it
  // The page is still loaded and the unlock no longer applies, so the count of 1 is what keeps the
  // panel away.
  visit();
  stepFrames(1);
  EXPECT_EQ(state(), T::STATE_ENTERING);
}

}  // namespace
}  // namespace kztest
