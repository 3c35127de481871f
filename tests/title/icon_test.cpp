// The icon strip under the idle hub: shown once its page loaded, a failed page asked for again.
#include <gtest/gtest.h>

#include "app/CommonGlobal.h"
#include "engine/webview/WebView.h"
#include "helpers/htmlIcon.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

class TitleIconTest : public TitleTest {
 protected:
  // Steps to the hub's first idle update (the one of state 15).
  void reachIdle() {
    visit();
    ASSERT_GE(stepUntilState(T::STATE_NORMAL_IDLE_START), 0);
    stepFrames(1);
    ASSERT_EQ(state(), T::STATE_NORMAL_IDLE);
  }
};

TEST_F(TitleIconTest, TheStripShowsOnTheIdleUpdateAfterItsPageLoaded) {
  htmlIcon::getInstance()->create(CommonGlobal::getInstance()->m_icon_url.c_str());  // still loading
  reachIdle();
  stepFrames(5);
  EXPECT_FALSE(iconView()->isVisible());
  EXPECT_TRUE(child(T::TAG_AD_LOADING)->isVisible());
  iconView()->finishLoading(true);
  stepFrames(1);
  EXPECT_TRUE(iconView()->isVisible());
  EXPECT_FALSE(child(T::TAG_AD_LOADING)->isVisible());
  EXPECT_EQ(iconView()->loads().size(), 1u);
}

TEST_F(TitleIconTest, AFailedPageIsAskedForAgainAtMostOnceASecond) {
  loadIconPage(false);
  reachIdle();  // the timer was just set to 0: no request yet
  EXPECT_EQ(iconView()->loads().size(), 1u);
  stepFrames(1);  // the second idle update
  ASSERT_EQ(iconView()->loads().size(), 2u);
  EXPECT_EQ(iconView()->url(), CommonGlobal::getInstance()->m_icon_url);
  iconView()->finishLoading(false);
  // The timer starts again at -1; 61 frame times summed in single precision pass 0.
  for (int update = 1; update <= 60; ++update) {
    stepFrames(1);
    ASSERT_EQ(iconView()->loads().size(), 2u) << update;
  }
  stepFrames(1);
  EXPECT_EQ(iconView()->loads().size(), 3u);
  EXPECT_TRUE(child(T::TAG_AD_LOADING)->isVisible());
  // A load still running is waited for, however long.
  stepFrames(200);
  EXPECT_EQ(iconView()->loads().size(), 3u);
}

}  // namespace
}  // namespace kztest
