// Touch handling of the ending screens: several fingers in one event, the button sounds and
// the states where touches do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ending/EndingTest.h"

namespace kztest {
namespace {

class TouchTest : public EndingTest {
 protected:
  // The delusion give-up screen after a death at stage 3, waiting for its button.
  void openGiveUp() {
    prepareMouso(3, 13, 1, 1);
    storeRecords();
    enterMouso();
    ASSERT_GE(stepToState(ENDING_GIVEUP_TOUCH), 0);
    audioCalls();
  }
  int giveUpSounds() {
    int sounds = 0;
    for (const std::string& call : audioCalls()) sounds += call.rfind("playEffect Sound/giveup.mp3 once", 0) == 0;
    return sounds;
  }
  const engine::Node* button() const { return child(EndingSceneMouso::TAG_GIVEUP_BUTTON); }
};

TEST_F(TouchTest, TheFirstFingerOnTheButtonActsWhereverItIsInTheEvent) {
  openGiveUp();
  tapAll({{30.0f, 600.0f}, {30.0f, 30.0f}});  // neither on the button
  EXPECT_EQ(state(), ENDING_GIVEUP_TOUCH);
  EXPECT_EQ(giveUpSounds(), 0);

  const engine::Vec2 elsewhere = worldFromTop(30.0f, 600.0f);
  const engine::Vec2 on = worldCentre(button());
  engine::Director* director = engine::Director::getInstance();
  director->queueTouch(engine::TouchPhase::Began, 0, elsewhere);
  director->queueTouch(engine::TouchPhase::Began, 1, on);
  stepFrames(1);
  EXPECT_EQ(state(), ENDING_REWARD_TOUCH);
  EXPECT_EQ(giveUpSounds(), 1);
}

TEST_F(TouchTest, TwoFingersOnTheButtonActOnce) {
  openGiveUp();
  tapNodes({button(), button()});
  EXPECT_EQ(state(), ENDING_REWARD_TOUCH);
  EXPECT_EQ(giveUpSounds(), 1);
}

TEST_F(TouchTest, TouchesBeforeTheButtonsAnswerDoNothing) {
  prepareNormal(0, {0, 0, 0, 0}, 100, 100);
  storeRecords();
  enterNormal();
  // The give-up button exists from the build on, but answers only once it waits (state 15).
  ASSERT_GE(stepToState(ENDING_ROLL_WAIT), 0);
  tap(160.0f, 300.0f);
  ASSERT_GE(stepToState(ENDING_GIVEUP_WAIT), 0);
  for (int state : {ENDING_GIVEUP_WAIT, ENDING_BUTTON_WAIT}) {
    ASSERT_GE(stepToState(state), 0);
    tapNode(child(EndingScene::TAG_GIVEUP_BUTTON));
    EXPECT_NE(this->state(), ENDING_REWARD_TOUCH) << state;
  }
  ASSERT_GE(stepToState(ENDING_GIVEUP_TOUCH), 0);
  tapNode(child(EndingScene::TAG_GIVEUP_BUTTON));
  EXPECT_EQ(state(), ENDING_REWARD_TOUCH);
}

}  // namespace
}  // namespace kztest
