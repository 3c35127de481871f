// The fan-out menu: its items fly out to their row and back to the menu button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

// Steps the menu frame by frame through opening, closing and reopening before the close has run
// out. The tags stand in row order, so the index gives the expected place in the row. The frame
// stepped after a press is frame 0, and at 60 frames a second a 0.1 s action ends six steps later.
constexpr int kItems[] = {T::TAG_MENU_LANGUAGE, T::TAG_MENU_SOUND, T::TAG_MENU_TUTORIAL, T::TAG_MENU_REVIEW,
                          T::TAG_MENU_SHARE};

class TitleMenuTest : public TitleTest {};

TEST_F(TitleMenuTest, TheItemsFlyOutToTheirRowAndSettleAtFullSize) {
  visitIdle();
  const engine::Node* button = child(T::TAG_BTN_MENU);
  pressNodes({button});
  stepFrames(1);  // frame 0: the moves and scales start at the button
  EXPECT_EQ(effectsPlayed(audioCalls()), std::vector<std::string>{"Sound/decide.mp3"});
  EXPECT_EQ(button->getColor(), engine::Color3B(150, 150, 150));
  EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
  for (int tag : kItems) {
    EXPECT_TRUE(child(tag)->isVisible());
    EXPECT_EQ(child(tag)->getPosition(), button->getPosition());
    EXPECT_FLOAT_EQ(child(tag)->getScale(), 0.1f);
  }
  stepFrames(6);  // the 0.1 s move has ended
  for (int i = 0; i < 5; ++i) {
    const engine::Node* item = child(kItems[i]);
    // The five items stand 50 apart, at x 30, 80, 130, 180 and 230.
    EXPECT_FLOAT_EQ(item->getPositionX(), 30.0f + 50.0f * float(i));
    EXPECT_FLOAT_EQ(fromTop(item), 470);
  }
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  // The scale overshoots: 1.2 at 0.2 s, back to 1.0 at 0.3 s, so full size can be checked only 18
  // steps after frame 0.
  stepFrames(6);  // 0.2 s: at 1.2
  EXPECT_FLOAT_EQ(child(kItems[0])->getScale(), 1.2f);
  stepFrames(6);  // 0.3 s
  for (int tag : kItems) EXPECT_FLOAT_EQ(child(tag)->getScale(), 1.0f);
  EXPECT_TRUE(TitleSceneProbe::menuOpen(title()));
}

TEST_F(TitleMenuTest, ClosingFliesTheItemsBackAndHidesThemAfterATenthOfASecond) {
  visitIdle();
  openMenu();
  const engine::Node* button = child(T::TAG_BTN_MENU);
  pressNodes({button});
  stepFrames(1);
  EXPECT_EQ(effectsPlayed(audioCalls()), std::vector<std::string>{"Sound/menu_close.mp3"});
  EXPECT_EQ(button->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_FALSE(TitleSceneProbe::menuOpen(title()));
  // Five steps are 0.083 s, just short of the end, so the items must still show; the sixth hides
  // them.
  stepFrames(5);
  for (int tag : kItems) EXPECT_TRUE(child(tag)->isVisible());
  stepFrames(1);  // 0.1 s
  for (int tag : kItems) {
    EXPECT_FALSE(child(tag)->isVisible());
    EXPECT_EQ(child(tag)->getPosition(), button->getPosition());
  }
  stepFrames(6);
  for (int tag : kItems) EXPECT_FLOAT_EQ(child(tag)->getScale(), 0.1f);
}

TEST_F(TitleMenuTest, ReopeningWhileTheItemsFlyBackStartsThemAgainFromTheButton) {
  visitIdle();
  openMenu();
  tapTag(T::TAG_BTN_MENU);  // closing, two frames in
  pressNodes({child(T::TAG_BTN_MENU)});
  stepFrames(1);
  for (int tag : kItems) {
    EXPECT_TRUE(child(tag)->isVisible());
    EXPECT_FLOAT_EQ(child(tag)->getScale(), 0.1f);
  }
  // Longer than the 18 frames of the opening and the 6 of the earlier close, so a hide left over
  // from that close would show up here.
  stepFrames(20);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(child(kItems[i])->isVisible());  // the stopped close hides nothing
    EXPECT_FLOAT_EQ(child(kItems[i])->getPositionX(), 30.0f + 50.0f * float(i));
    EXPECT_FLOAT_EQ(child(kItems[i])->getScale(), 1.0f);
  }
}

}  // namespace
}  // namespace kztest
