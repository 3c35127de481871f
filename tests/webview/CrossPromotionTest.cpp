#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/ApplicationConfig.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/webview/WebView.h"
#include "helpers/WebViewPlacement.h"
#include "helpers/htmlIcon.h"
#include "helpers/htmlProduction.h"
#include "tests/support/SceneTest.h"

// Margins print as the four numbers.
namespace engine {
inline void PrintTo(const WebView::Margins& m, std::ostream* os) {
  *os << m.left << ", " << m.top << ", " << m.right << ", " << m.bottom;
}
}  // namespace engine

namespace {

using engine::WebView;
using Margins = WebView::Margins;

struct Device {
  float width;
  float height;
  int top;
  int bottom;
};

// "1080x2160Top80Bottom0" as the test's name.
template <class Case>
std::string deviceName(const ::testing::TestParamInfo<Case>& info) {
  const Device& d = info.param.device;
  return std::to_string(static_cast<int>(d.width)) + "x" + std::to_string(static_cast<int>(d.height)) +
         "Top" + std::to_string(d.top) + "Bottom" + std::to_string(d.bottom);
}

// The placements read what the launch's screen fitting left in ApplicationConfig and in the
// view, so every test runs the real launch on its device.
class CrossPromotionTest : public kztest::SceneTest {
 protected:
  void fit(const Device& d) {
    setDevice(d.width, d.height, d.top, d.bottom);
    launch();
  }
  static Margins iconMargins() { return htmlIcon::getInstance()->getView()->margins(); }
  static Margins pageMargins() { return htmlProduction::getInstance()->getView()->margins(); }
};

TEST_F(CrossPromotionTest, WithoutAViewNothingIsLoadingAndNothingShows) {
  for (BasehtmlHelper* helper : {static_cast<BasehtmlHelper*>(htmlIcon::getInstance()),
                                 static_cast<BasehtmlHelper*>(htmlProduction::getInstance())}) {
    helper->load("https://example.com");
    helper->setVisible(true);
    EXPECT_TRUE(helper->isLoadFinish());
    EXPECT_FALSE(helper->isLoadSuccess());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(helper->getView(), nullptr);
    helper->destroy();
  }
  EXPECT_TRUE(WebView::liveViews().empty());
}

TEST_F(CrossPromotionTest, CreateMakesAHiddenPlacedViewAndLoadsThePage) {
  fit({1080, 1920, 0, 0});
  htmlIcon* icon = htmlIcon::getInstance();
  ASSERT_TRUE(icon->create("https://promo.example.com/icon?app_id=44"));
  WebView* view = icon->getView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(icon->isVisible());
  EXPECT_FALSE(view->isScrollEnabled());
  EXPECT_FALSE(icon->isLoadFinish());
  view->finishLoading(true);
  EXPECT_TRUE(icon->isLoadFinish());
  EXPECT_TRUE(icon->isLoadSuccess());
  icon->setVisible(true);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_FALSE(icon->createView()) << "a view exists already";
  EXPECT_EQ(icon->getView(), view);
}

TEST_F(CrossPromotionTest, ASecondCreateReloadsTheSameViewWithoutPlacingItAgain) {
  fit({1080, 1920, 0, 0});
  htmlProduction* page = htmlProduction::getInstance();
  ASSERT_TRUE(page->create("https://promo.example.com/first"));
  WebView* view = page->getView();
  const Margins placed = view->margins();
  ApplicationConfig::getInstance()->m_dpi_scale_y = 9.0f;  // a placement now would differ
  ASSERT_TRUE(page->create("https://promo.example.com/second"));
  EXPECT_EQ(page->getView(), view);
  EXPECT_EQ(view->margins(), placed);
  EXPECT_EQ(view->loads(), (std::vector<std::string>{"https://promo.example.com/first",
                                                     "https://promo.example.com/second"}));
}

TEST_F(CrossPromotionTest, ADestroyedPageAnswersAsIfItHadNoView) {
  fit({1080, 1920, 0, 0});
  htmlProduction* page = htmlProduction::getInstance();
  page->create("https://promo.example.com/page");
  page->getView()->finishLoading(true);
  page->setVisible(true);
  page->destroy();
  EXPECT_TRUE(WebView::liveViews().empty());
  EXPECT_TRUE(page->isLoadFinish());
  EXPECT_FALSE(page->isLoadSuccess());
  EXPECT_FALSE(page->isVisible());
  ASSERT_TRUE(page->create("https://promo.example.com/page"));
  EXPECT_NE(page->getView(), nullptr) << "a new create makes a new view";
}

// One launch per process: the launch reads the safe-area insets only once, so each device
// is its own test case.
struct IconCase {
  Device device;
  Margins margins;
  const char* rule;
};

class IconStripPlacementTest : public CrossPromotionTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconStripPlacementTest, SitsOnTheBottomInsetScaledToTheScreen) {
  const IconCase& c = GetParam();
  fit(c.device);
  htmlIcon::getInstance()->destroy();  // a view the start-up screen made has its own placement
  htmlIcon::getInstance()->create("https://promo.example.com/icon");
  EXPECT_EQ(iconMargins(), c.margins);
  EXPECT_TRUE(logContains(c.rule)) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, IconStripPlacementTest,
    ::testing::Values(
        // k = 1920 / 667: top = 1920 - 253.31.
        IconCase{{1080, 1920, 0, 0}, {0, 1666, 0, 0}, "9:16 height html_scale = 2.878561"},
        // H / W exactly 2.0 is not above 2.0: k = 2160 / 750 = 2.88.
        IconCase{{1080, 2160, 80, 0}, {0, 1906, 0, 0}, "1:2 height html_scale = 2.880000"},
        // Taller than 1:2: k = 1080 / 375 = 2.88, above a bottom inset of 40.
        IconCase{{1080, 2400, 100, 40}, {0, 2106, 0, 40}, "1:2 width html_scale = 2.880000"}),
    deviceName<IconCase>);

struct PageCase {
  Device device;
  Margins margins;
};

class PromotionPagePlacementTest : public CrossPromotionTest,
                                   public ::testing::WithParamInterface<PageCase> {};

TEST_P(PromotionPagePlacementTest, KeepsABandOfFiftyPointsBelowThePage) {
  const PageCase& c = GetParam();
  fit(c.device);
  htmlProduction::getInstance()->destroy();
  htmlProduction::getInstance()->create("https://promo.example.com/page");
  EXPECT_EQ(pageMargins(), c.margins);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PromotionPagePlacementTest,
    ::testing::Values(
        // sy = 1920 / 568 above sx = 3.375: offset (sy - sx) x 568 / 2 = 1.5, bottom 1.5 + 168.75.
        PageCase{{1080, 1920, 0, 0}, {0, 1, 0, 170}},
        // The view keeps 80 - 40 = 40 as its margin and the offset is 40: the page starts 80
        // pixels down, right below the cut-out (single precision alone gives 79).
        PageCase{{1080, 2160, 80, 0}, {0, 80, 0, 168}}, PageCase{{1080, 2400, 100, 40}, {0, 100, 0, 208}},
        // Wider than the design screen: centred with side margins, below the top inset.
        PageCase{{1536, 2048, 0, 0}, {191, 0, 191, 180}},
        PageCase{{1536, 2048, 24, 10}, {191, 24, 191, 166}}),
    deviceName<PageCase>);

TEST_F(CrossPromotionTest, AFixedWidthViewLeavesTheDefaultPlacement) {
  fit({1080, 1920, 0, 0});
  engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
      320, 568, engine::ResolutionPolicy::FIXED_WIDTH);
  htmlIcon::getInstance()->create("https://promo.example.com/icon");
  htmlProduction::getInstance()->create("https://promo.example.com/page");
  EXPECT_FALSE(htmlIcon::getInstance()->getView()->hasPlacement());
  EXPECT_FALSE(htmlIcon::getInstance()->getView()->isScrollEnabled()) << "scrolling goes off before the test";
  EXPECT_FALSE(htmlProduction::getInstance()->getView()->hasPlacement());
}

TEST(WebViewPlacementTest, MarginsCutTowardZeroUnlessWithinNoiseOfAnInteger) {
  const struct {
    double value;
    int pixels;
  } cases[] = {
      {170.25, 170}, {1666.69, 1666}, {79.99999, 80}, {80.0004, 80},
      {79.998, 79},  {0.0, 0},        {-0.5, 0},      {-1.00001, -1},
      // a screen that was never fitted, and margins no int holds
      {std::nan(""), 0}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {HUGE_VAL, INT_MAX}, {2147483647.5, INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(webViewMarginPixels(c.value), c.pixels) << c.value;
}

}  // namespace
