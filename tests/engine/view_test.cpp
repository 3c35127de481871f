/*
 * Checks how a view fits a design resolution into a device frame and what window size the Director
 * then reports. The device frame size is static state on GLView, so tests that need their own set
 * it before creating a view. Setting the design resolution then settles scale, viewport and margin
 * together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace engine;

class ViewTest : public kztest::SceneTest {};

TEST_F(ViewTest, ShowAllWithAMarginPutsTheViewportTopThatFarBelowTheFrameTop) {
  struct Case {
    Size frame;
    Size design;
    float margin;
    float storedMargin;
    Rect viewport;
  };
  // The smaller of the two frame-to-design ratios wins. For 1080 by 1920 that is 1080 / 320 =
  // 3.375, giving a height of 568 * 3.375 = 1917 and 1.5 spare on each side. In the first case 80
  // is spare; the viewport at y 0 leaves all of it above, and the stored margin is 40, not the 80
  // passed in.
  const std::vector<Case> cases = {
      // A tall screen whose top inset of 80 became the margin: the viewport fills the safe part.
      {Size(1080, 2160), Size(320, 2080.0f / 3.375f), 80.0f, 40.0f, Rect(0, 0, 1080, 2080)},
      // No margin: centred.
      {Size(1080, 1920), Size(320, 568), 0.0f, 0.0f, Rect(0, (1920 - 1917) / 2.0f, 1080, 1917)},
      // A margin below 1 is not stored but still moves the viewport down.
      {Size(1080, 1920), Size(320, 568), 0.5f, 0.0f, Rect(0, 1.5f - 0.5f, 1080, 1917)},
      // Wider frames are centred horizontally.
      {Size(1600, 1920), Size(320, 568), 0.0f, 0.0f, Rect((1600 - 320 * 1920 / 568.0f) / 2, 0, 320 * 1920 / 568.0f, 1920)},
  };
  for (const Case& c : cases) {
    GLView::setDeviceFrameSize(c.frame);
    GLView* view = GLView::create("v");
    view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::SHOW_ALL, c.margin);
    EXPECT_NEAR(view->getVerticalMargin(), c.storedMargin, 1e-3) << c.frame.height;
    EXPECT_NEAR(view->getViewPortRect().getMinX(), c.viewport.getMinX(), 1e-2);
    EXPECT_NEAR(view->getViewPortRect().getMinY(), c.viewport.getMinY(), 1e-2);
    EXPECT_NEAR(view->getViewPortRect().size.width, c.viewport.size.width, 1e-2);
    EXPECT_NEAR(view->getViewPortRect().size.height, c.viewport.size.height, 1e-2);
    // Equal scales on both axes keep the design's proportions, whichever side limits the fit.
    EXPECT_FLOAT_EQ(view->getScaleX(), view->getScaleY());
  }
}

TEST_F(ViewTest, ADesignSideOfZeroChangesNothing) {
  GLView* view = Director::getInstance()->getOpenGLView();
  // Each call zeroes a different side, and the margin of 30 must be ignored along with the size.
  view->setDesignResolutionSize(0, 600, ResolutionPolicy::SHOW_ALL, 30);
  view->setDesignResolutionSize(320, 0, ResolutionPolicy::SHOW_ALL, 30);
  EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 568));
  EXPECT_EQ(view->getVerticalMargin(), 0.0f);
}

TEST_F(ViewTest, TheWindowIsTheFrameUntilADesignResolutionIsSet) {
  GLView::setDeviceFrameSize(Size(1080, 1920));
  GLView* view = GLView::create("gameview");
  Director::getInstance()->setOpenGLView(view);
  EXPECT_EQ(Director::getInstance()->getWinSize(), Size(1080, 1920));
  // The view is already installed here, so the Director has to pick up the later change, while the
  // frame size stays as it was.
  view->setDesignResolutionSize(320, 568, ResolutionPolicy::SHOW_ALL);
  EXPECT_EQ(Director::getInstance()->getWinSize(), Size(320, 568));
  EXPECT_EQ(view->getFrameSize(), Size(1080, 1920));
}

}  // namespace
