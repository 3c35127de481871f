// The switch between the two looks: a white flash to the delusion look, a black one back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/webview/WebView.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

class TitleSwitchTest : public TitleTest {
 protected:
  bool delusionLook() const {
    return child(T::TAG_DOLL_DELUSION)->isVisible() && !child(T::TAG_DOLL)->isVisible() &&
           child(T::TAG_BTN_RETURN)->isVisible() && !child(T::TAG_BTN_DELUSION)->isVisible();
  }
  bool normalLook() const {
    return !child(T::TAG_DOLL_DELUSION)->isVisible() && child(T::TAG_DOLL)->isVisible() &&
           !child(T::TAG_BTN_RETURN)->isVisible() && child(T::TAG_BTN_DELUSION)->isVisible();
  }
  engine::Node* flash() const { return child(T::TAG_FLASH); }
};

TEST_F(TitleSwitchTest, AWhiteFlashLeadsToTheDelusionLookAndABlackOneBack) {
  mouso().tutorialStep = 1;
  loadIconPage(true);
  visitIdle();
  ASSERT_TRUE(iconView()->isVisible());

  pressNodes({child(T::TAG_BTN_DELUSION)});
  stepFrames(1);  // frame 0: the touch, then the switch's first step in the same frame
  EXPECT_EQ(effectsPlayed(audioCalls()), (std::vector<std::string>{"Sound/decide.mp3", "Sound/lonley.mp3"}));
  EXPECT_FALSE(iconView()->isVisible());
  EXPECT_EQ(flash()->getColor(), engine::Color3B(255, 255, 255));
  stepFrames(6);  // the doll's 0.1 s tint
  EXPECT_EQ(child(T::TAG_DOLL)->getColor(), engine::Color3B(0, 0, 0));
  // The 0.5 s fade-in ends on frame 30 and sets state 19; its update on frame 31 applies the look.
  stepFrames(23);
  EXPECT_EQ(state(), T::STATE_TO_DELUSION_FLASH);
  EXPECT_TRUE(normalLook());
  stepFrames(1);
  EXPECT_EQ(flash()->getOpacity(), 255);
  EXPECT_EQ(state(), T::STATE_TO_DELUSION_SHOW);
  stepFrames(1);
  EXPECT_TRUE(delusionLook());
  EXPECT_EQ(state(), T::STATE_TO_DELUSION_FADE);
  // 0.1 s held, 0.4 s out: idle on frame 62, about a second after the touch.
  ASSERT_EQ(stepUntilState(T::STATE_DELUSION_IDLE), 31);
  EXPECT_EQ(flash()->getOpacity(), 0);
  EXPECT_TRUE(title()->isMouso);

  iconView()->setVisible(true);
  audioCalls();
  pressNodes({child(T::TAG_BTN_RETURN)});
  stepFrames(1);
  EXPECT_EQ(effectsPlayed(audioCalls()), std::vector<std::string>{"Sound/decide.mp3"});
  EXPECT_FALSE(iconView()->isVisible());
  EXPECT_EQ(flash()->getColor(), engine::Color3B(0, 0, 0));
  // 0.2 s in: state 25 on frame 12, the normal look on frame 13, 0.2 s out, idle on frame 26.
  ASSERT_EQ(stepUntilState(T::STATE_TO_NORMAL_SHOW), 12);
  EXPECT_TRUE(delusionLook());
  stepFrames(1);
  EXPECT_TRUE(normalLook());
  EXPECT_EQ(child(T::TAG_DOLL)->getColor(), engine::Color3B(255, 255, 255));
  ASSERT_EQ(stepUntilState(T::STATE_NORMAL_IDLE_START), 12);
  stepFrames(1);
  EXPECT_EQ(state(), T::STATE_NORMAL_IDLE);
  EXPECT_FALSE(title()->isMouso);
  EXPECT_EQ(flash()->getOpacity(), 0);
}

}  // namespace
}  // namespace kztest
