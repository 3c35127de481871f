// Several fingers in one touch event: the first that hits decides, a miss passes on.
#include <gtest/gtest.h>

#include "tests/album/AlbumTest.h"

namespace kztest {
namespace {

using Album = ThumbnailScene;

// A point of the layout (5, 5) from the top, which no child of the album covers.
constexpr float kNowhereX = 5.0f, kNowhereY = 85.0f;

TEST_F(AlbumTest, AMissPassesTheEventToTheNextFinger) {
  openNormal();
  tapAll({{kNowhereX, kNowhereY}, pointOf(Album::TAG_BTN_NEXT)});
  EXPECT_EQ(page(), 1);
  tapAll({{kNowhereX, kNowhereY}, pointOf(Album::TAG_BTN_PREV)});
  tapAll({{kNowhereX, kNowhereY}, pointOf(Album::TAG_THUMB)});
  EXPECT_EQ(state(), Album::STATE_VIEWER);
  EXPECT_EQ(level(), 0);
}

TEST_F(AlbumTest, OfTwoButtonsInOneEventOnlyTheFirstActs) {
  openMouso();
  tapNodes({child(Album::TAG_BTN_PREV), child(Album::TAG_BTN_NEXT)});
  EXPECT_EQ(page(), 3);
  tapNodes({child(Album::TAG_BTN_NEXT), child(Album::TAG_BTN_PREV)});
  EXPECT_EQ(page(), 0);
  pressNodes({child(Album::TAG_BTN_TREASURE), child(Album::TAG_BTN_PLAY)});
  stepFrames(1);
  EXPECT_EQ(currentRootType(), "ArchiveSceneMouso");
  EXPECT_EQ(engine::Director::getInstance()->getRunningTransition()->getDuration(), 0.5f);
}

TEST_F(AlbumTest, InTheViewerAMissPassesOnAndAHoldEndsTheEvent) {
  normal().levelReached[5] = 1;
  openNormal();
  openViewer(5);
  // A doll hold first: the close button behind it in the same event is not looked at.
  pressAll({{160, 300 + 80}, pointOf(Album::TAG_VIEWER_CLOSE)});
  stepFrames(1);
  EXPECT_TRUE(holding());
  EXPECT_EQ(AlbumProbe::holdTouchId(currentRootAs<Album>()), 0);
  EXPECT_EQ(state(), Album::STATE_VIEWER);
  // Both fingers lift together: the holding one ends the hold.
  engine::Director::getInstance()->queueTouches(engine::TouchPhase::Ended,
                                                {{1, worldFromTop(5, 5)}, {0, worldFromTop(5, 5)}});
  stepFrames(1);
  EXPECT_FALSE(holding());

  tapAll({{kNowhereX, kNowhereY}, pointOf(Album::TAG_LETTER_BUTTON)});
  EXPECT_EQ(state(), Album::STATE_LETTER);
  tapAll({{kNowhereX, kNowhereY}, pointOf(Album::TAG_LETTER_CLOSE)});
  EXPECT_EQ(state(), Album::STATE_VIEWER);
  tapAll({{kNowhereX, kNowhereY}, pointOf(Album::TAG_VIEWER_CLOSE)});
  EXPECT_EQ(state(), Album::STATE_GRID);
}

}  // namespace
}  // namespace kztest
