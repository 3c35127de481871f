/*
 * Drives the cross-promotion panel frame by frame over a web view whose load the tests finish by
 * hand. The shared htmlProduction object holds the page: the result of its load decides whether a
 * new panel starts in Build or Closed, and closing the panel destroys the view. That state
 * outlives a panel, so a test loads the page first and opens the panel after it. Queued presses
 * take effect in the next stepped frame, ahead of the panel's update.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CommonGlobal.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/webview/WebView.h"
#include "helpers/htmlProduction.h"
#include "scenes/title/ProductionLayer.h"
#include "tests/overlay/OverlayTest.h"

namespace {

using kztest::OverlayTest;

enum class Page { Loaded, Failed, Loading };

class ProductionPanelTest : public OverlayTest {
 protected:
  // The promotion page as the start-up screen leaves it.
  static void loadPage(Page state) {
    // Must come first, as finishLoading() acts on the view that create() leaves. With
    // Page::Loading nothing ends the load, so the page stays pending.
    htmlProduction::getInstance()->create(url().c_str());
    if (state != Page::Loading) view()->finishLoading(state == Page::Loaded);
  }
  static const std::string& url() { return CommonGlobal::getInstance()->m_production_url; }
  static engine::WebView* view() { return htmlProduction::getInstance()->getView(); }
  static size_t loads() { return view() ? view()->loads().size() : 0; }
  ProductionLayer* openPanel() {
    openNext<ProductionLayer>(OverlayEntry::InPlace);
    stepFrames(3);  // added, built, Active
    // Throws away the calls made while opening, so a later audioCalls() returns just what the test
    // caused.
    audioCalls();
    return panelAs<ProductionLayer>();
  }
};

TEST_F(ProductionPanelTest, InitAndIsReadyFollowThePageAndAskAgainForAFailedOne) {
  struct Case {
    Page page;
    bool ready;
    size_t newLoads;
  };
  for (const Case& c : {Case{Page::Loaded, true, 0}, Case{Page::Failed, false, 1}, Case{Page::Loading, false, 0}}) {
    SCOPED_TRACE(int(c.page));
    htmlProduction::getInstance()->destroy();
    loadPage(c.page);
    size_t before = loads();
    ProductionLayer* panel = engine::createAutoreleased<ProductionLayer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_state, c.ready ? OverlayState::Build : OverlayState::Closed);
    EXPECT_FALSE(panel->m_touch_enabled);
    // 1 for a failed page: creating the panel starts the new load, but the panel is Closed all the
    // same because that load has not finished.
    EXPECT_EQ(loads() - before, c.newLoads);
    EXPECT_EQ(view()->loads().back(), url());  // the first load, or the one asked again

    // The panel above has already asked a failed page again, so isReady() needs a fresh page in
    // the case's first state.
    htmlProduction::getInstance()->destroy();
    loadPage(c.page);
    before = loads();
    EXPECT_EQ(ProductionLayer::isReady(), c.ready);
    EXPECT_EQ(loads() - before, c.newLoads);
    // Each call that finds a failed load finished asks once more.
    if (c.page == Page::Failed) view()->finishLoading(false);
    EXPECT_EQ(ProductionLayer::isReady(), c.ready);
    // A failed page gets one load from each of the two calls, 2 in all; the other pages stay at 0.
    // Without the second failure in between, the view would still be loading, and a loading page
    // is not asked again.
    EXPECT_EQ(loads() - before, 2 * c.newLoads);
  }
}

TEST_F(ProductionPanelTest, AClosedPanelBuildsNothing) {
  loadPage(Page::Failed);
  auto* panel = engine::createAutoreleased<ProductionLayer>();
  ASSERT_NE(panel, nullptr);
  // Added by hand and not through the opener's open(), so the Closed panel stays and five updates
  // get the chance to build.
  opener()->addChild(panel, 30, 30);
  stepFrames(5);
  EXPECT_EQ(panel->m_state, OverlayState::Closed);
  EXPECT_EQ(panel->getChildrenCount(), 0u);
  EXPECT_EQ(atlasCount("Image/production/production1@2x"), 0);
  EXPECT_FALSE(htmlProduction::getInstance()->isVisible());
}

TEST_F(ProductionPanelTest, AnOpenerSeesAPanelThatStartsClosedAtOnce) {
  loadPage(Page::Loading);
  // The panel is Closed from its creation, so the opener adds it, sees it closed and, with no
  // slide for InPlace, removes it, all within one frame.
  openNext<ProductionLayer>(OverlayEntry::InPlace);
  stepFrames(1);
  EXPECT_EQ(panelNode(), nullptr);
  EXPECT_EQ(opener()->m_gone_frame, frame());
  EXPECT_EQ(opener()->m_events, (std::vector<std::string>{"opened", "closed", "step", "gone"}));
}

TEST_F(ProductionPanelTest, TheBuildDimsTheWindowHangsTheFooterAndShowsThePage) {
  loadPage(Page::Loaded);
  ProductionLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  engine::Node* dimmer = child(0);
  ASSERT_NE(dimmer, nullptr);
  EXPECT_EQ(dimmer->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(dimmer->getOpacity(), 230);
  EXPECT_EQ(dimmer->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(dimmer->getLocalZOrder(), 0);
  EXPECT_EQ(dimmer->getContentSize(), engine::Size(320, 568));
  engine::Node* footer = child(1);
  ASSERT_NE(footer, nullptr);
  EXPECT_TRUE(shows(footer, "bg_vantrel_app_advert.png"));
  EXPECT_EQ(footer->getBoundingBox().getMaxY(), 50.0f);
  EXPECT_EQ(footer->getBoundingBox().getMinY(), 0.0f);
  EXPECT_EQ(footer->getLocalZOrder(), 1);
  engine::Node* close = child(2);
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(shows(close, "btn_advert_close.png"));
  EXPECT_EQ(close->getPosition(), engine::Vec2(160, 22.5f));
  EXPECT_TRUE(logContains("x = 160.000000 y = 22.500000"));
  EXPECT_TRUE(htmlProduction::getInstance()->isVisible());
}

TEST_F(ProductionPanelTest, TheDimmerCoversTheWindowWhereverThePanelSits) {
  loadPage(Page::Loaded);
  auto* panel = engine::createAutoreleased<ProductionLayer>();
  panel->setPosition(0, 80);
  opener()->addChild(panel);
  stepFrames(1);
  ASSERT_NE(panel->getChildByTag(0), nullptr);
  // The dimmer moves with its parent, so it must undo the panel's offset: 80 - 80 = 0.
  EXPECT_EQ(panel->getChildByTag(0)->getPosition(), engine::Vec2(0, -80));
}

TEST_F(ProductionPanelTest, ItTakesTouchesFromItsSecondUpdateWithoutTheOpener) {
  loadPage(Page::Loaded);
  openNext<ProductionLayer>(OverlayEntry::InPlace);
  stepFrames(1);
  const uint64_t f = frame();
  auto* panel = panelAs<ProductionLayer>();
  ASSERT_NE(panel, nullptr);
  stepFrames(1);
  EXPECT_EQ(panel->m_state, OverlayState::Built);
  // Ignored, as the panel is still Built when frame F + 2 hands out its touches. Had it counted,
  // the state below would be Closed.
  pressNodes({child(2)});
  stepFrames(1);  // F + 2: the touch comes before the update that turns it Active
  EXPECT_EQ(panel->m_state, OverlayState::Active);
  EXPECT_TRUE(panel->m_touch_enabled);
  EXPECT_EQ(frame(), f + 2);
  pressNodes({child(2)});
  stepFrames(1);
  EXPECT_EQ(opener()->m_closed_frame, f + 3);
}

TEST_F(ProductionPanelTest, CloseSoundsDecideAndDestroysThePageForTheRestOfTheRun) {
  loadPage(Page::Loaded);
  ProductionLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  tap(100, 300);  // on the page's side: nothing
  EXPECT_EQ(panel->m_state, OverlayState::Active);
  const size_t before = engine::WebView::liveViews().size();
  // Two touches on the button in one event: the first closes the panel, the second must not sound
  // again.
  pressNodes({child(2), child(2)});
  stepFrames(1);
  EXPECT_EQ(opener()->m_closed_frame, frame());
  EXPECT_EQ(panelNode(), nullptr);  // removed by its tag in the same step
  EXPECT_EQ(decideSounds(audioCalls()), 1);
  EXPECT_EQ(view(), nullptr);
  EXPECT_FALSE(htmlProduction::getInstance()->isVisible());
  EXPECT_EQ(engine::WebView::liveViews().size(), before - 1);
  EXPECT_EQ(atlasCount("Image/production/production1@2x"), 0);
  // Once the panel has closed, asking three times in a row neither finds a page nor makes a new
  // view.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ProductionLayer::isReady());
  EXPECT_EQ(view(), nullptr);
}

}  // namespace
