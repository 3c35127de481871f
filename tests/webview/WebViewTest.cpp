/*
 * Drives bare WebView objects through loading, default settings and destruction. finishLoading()
 * plays the host's part, so outcomes arrive exactly when a test wants them. The views register in
 * a list shared by the process, and the last test compares it whole, so no view may outlive its
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/webview/WebView.h"

namespace {

using engine::WebView;

TEST(WebViewTest, ALoadIsPendingUntilTheHostEndsIt) {
  WebView view;
  EXPECT_TRUE(view.isLoadFinished()) << "nothing asked for, nothing pending";
  EXPECT_FALSE(view.isLoadSucceeded());
  const struct { bool succeeded; } outcomes[] = {{true}, {false}, {true}};
  for (const auto& o : outcomes) {
    view.loadURL("https://example.com/page");
    EXPECT_FALSE(view.isLoadFinished());
    EXPECT_FALSE(view.isLoadSucceeded()) << "a reload forgets the earlier outcome";
    view.finishLoading(o.succeeded);
    EXPECT_TRUE(view.isLoadFinished());
    EXPECT_EQ(view.isLoadSucceeded(), o.succeeded);
  }
  // The last loop outcome was true, so a stray false that was wrongly accepted would show here.
  view.finishLoading(false);
  EXPECT_TRUE(view.isLoadSucceeded()) << "an outcome without a load changes nothing";
  EXPECT_EQ(view.loads().size(), 3u);
}

TEST(WebViewTest, StartsShownScrollingAndUnplaced) {
  WebView view;
  EXPECT_TRUE(view.isVisible());
  EXPECT_TRUE(view.isScrollEnabled());
  EXPECT_FALSE(view.hasPlacement());
  view.setVisible(false);
  view.setScrollEnabled(false);
  view.setMargins(0, 1666, 0, 0);
  EXPECT_FALSE(view.isVisible());
  EXPECT_FALSE(view.isScrollEnabled());
  EXPECT_EQ(view.margins(), (WebView::Margins{0, 1666, 0, 0}));
}

TEST(WebViewTest, DestroyedViewsLeaveTheScreenAndLoadNothing) {
  auto first = std::make_unique<WebView>();
  auto second = std::make_unique<WebView>();
  EXPECT_EQ(WebView::liveViews(), (std::vector<WebView*>{first.get(), second.get()}));
  first->destroy();
  // destroy() ends the view, not the C++ object: the unique_ptr still owns it, so these calls are
  // valid.
  first->loadURL("https://example.com");
  EXPECT_TRUE(first->loads().empty());
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(WebView::liveViews(), std::vector<WebView*>{second.get()});
  second.reset();
  EXPECT_TRUE(WebView::liveViews().empty()) << "deleting a view destroys it";
}

}  // namespace
