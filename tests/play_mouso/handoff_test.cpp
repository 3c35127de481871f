// Leaving the idle screen for the candle farm and coming back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "play_mouso/BugLayerMouso.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;

class HandOffTest : public PlayMousoScreenTest {
 protected:
  // Gives null both when the host is gone and when the farm has been removed, so the tests use it
  // to reach the farm and also to check that it has closed.
  BugLayerMouso* farm() const {
    return host() ? dynamic_cast<BugLayerMouso*>(host()->getChildByTag(GameSceneMouso::kFarmTag)) : nullptr;
  }
};

TEST_F(HandOffTest, TheFarmOpensOverTheHiddenLayerAndHandsBack) {
  player().foodStock = 3;
  player().lastSpawnTime = clock();  // no candle due in the farm
  mouso().neglect = -100000;
  openPlayScreen();
  // Opening the screen leaves its own records; clearing them makes the counts below belong to the
  // tap alone.
  PlatformRecorder::get().clear();
  SaveRecorder::get().clear();
  // Read after opening, so the difference of 300 is what the hand-off itself adds. It is added
  // once and must not grow while the farm is open.
  const int neglect = mouso().neglect;

  tapTag(P::TAG_BTN_FARM);
  EXPECT_EQ(play()->getState(), P::STATE_FARM_OPEN);
  EXPECT_EQ(PlatformRecorder::get().count("Interstitial.Load"), 1);
  EXPECT_EQ(mouso().neglect, neglect + 300);
  EXPECT_FALSE(play()->isVisible());
  ASSERT_NE(farm(), nullptr);
  EXPECT_TRUE(farm()->isVisible());
  EXPECT_EQ(farm()->getLocalZOrder(), 1);
  EXPECT_EQ(farm()->getLevel(), 5);
  // Only the farm's own entry save: the hand-off itself writes nothing.
  EXPECT_EQ(takeWrites(), (std::vector<std::string>{"PlayLayer_0", "PlayLayerMouso_0"}));

  stepFrames(30);  // nothing moves while the farm is open
  EXPECT_EQ(play()->getState(), P::STATE_FARM_OPEN);
  EXPECT_EQ(mouso().neglect, neglect + 300);

  player().foodStock += 84;  // collected in the farm
  // Closing only moves the play layer to its return state. The next frame removes the farm, shows
  // the layer again and refreshes the stock label, 3 + 84 = 87.
  farm()->close();
  EXPECT_EQ(play()->getState(), P::STATE_FARM_RETURN);
  stepFrames(1);
  EXPECT_EQ(farm(), nullptr);
  EXPECT_TRUE(play()->isVisible());
  EXPECT_EQ(static_cast<engine::Label*>(child(P::TAG_STOCK))->getString(), "87");
  EXPECT_EQ(play()->getState(), P::STATE_IDLE_ENTRY);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
}

TEST_F(HandOffTest, TheReturnRestartsTheIdleClocks) {
  mouso().neglect = -100000;
  openPlayScreen();
  // Lets the idle clocks run up first, so that the single-frame values below can only come from a
  // restart.
  stepFrames(100);
  tapTag(P::TAG_BTN_FARM);
  // The scripted draw fixes the next change interval: 2 + 9 * 0.25 = 4.25 s.
  scriptRandom({drawFor(0.25)});
  farm()->close();
  stepFrames(2);  // the return, then the idle entry and its first step
  EXPECT_EQ(play()->getState(), P::STATE_IDLE);
  EXPECT_FLOAT_EQ(PlayLayerMousoProbe::timer(play()), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(PlayLayerMousoProbe::neglectTick(play()), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(PlayLayerMousoProbe::changeTimer(play()), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(PlayLayerMousoProbe::changeInterval(play()), 2.0f + 9.0f * 0.25f);
}

// The farm's return call has no effect in any of these states, so a stray or repeated call cannot
// pull the layer out of what it is doing.
TEST_F(HandOffTest, ResumingFromTheFarmElsewhereDoesNothing) {
  openPlayScreen();
  for (int state : {P::STATE_IDLE, P::STATE_FARM_HANDOFF, P::STATE_FARM_RETURN, P::STATE_STAGE_END}) {
    PlayLayerMousoProbe::setState(play(), state);
    play()->ResumeGameFromFarm();
    EXPECT_EQ(play()->getState(), state);
  }
}

TEST_F(HandOffTest, WithoutAFarmPlayComesStraightBack) {
  openPlayScreen();
  // Holds a reference of its own, so the layer outlives its removal from the host.
  engine::RefPtr<PlayLayerMouso> orphan(play());
  host()->removeChildByTag(GameSceneMouso::kPlayLayerTag, false);  // no host to carry a farm
  PlayLayerMousoProbe::setState(orphan.get(), P::STATE_FARM_HANDOFF);
  // The detached layer gets no frames from the running scene, so the test drives it by hand. With
  // no farm to wait for, the hand-off goes to the return state in one step.
  orphan->updateGame(1.0f / 60.0f);
  EXPECT_EQ(orphan->getState(), P::STATE_FARM_RETURN);
  orphan->updateGame(1.0f / 60.0f);
  EXPECT_EQ(orphan->getState(), P::STATE_IDLE_ENTRY);
  EXPECT_TRUE(orphan->isVisible());
}

// No screen is opened here, so the shared host pointer is null and closing has no play layer to
// hand back to.
TEST_F(HandOffTest, AFarmClosedWithoutALiveHostDoesNothing) {
  BugLayerMouso* orphan = BugLayerMouso::create();
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(GameSceneMouso::m_g_GameSceneMousoInstance, nullptr);
  orphan->close();
}

}  // namespace
}  // namespace kztest
