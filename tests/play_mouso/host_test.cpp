// The delusion host layer: the one scene change per end state, the back key and the one-host
// rule.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "play_mouso/BugLayerMouso.h"
#include "scenes/title/TitleScene.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/HostChecks.h"

namespace kztest {
namespace {

using engine::Director;
using P = PlayLayerMouso;

// A play layer that answers the end states it is given, to see which one the host acts on.
class EndStateStandIn : public BasePlayLayerMouso {
 public:
  // The answers are fixed at creation and never change. The layer is autoreleased, so it must get
  // a parent before the frame ends.
  static EndStateStandIn* create(bool finish, bool album, bool ending) {
    auto* layer = engine::createAutoreleased<EndStateStandIn>();
    layer->m_finish = finish;
    layer->m_album = album;
    layer->m_ending = ending;
    return layer;
  }
  bool IsFinishGame() override { return m_finish; }
  bool IsThumbnailGame() override { return m_album; }
  bool IsEndingGame() override { return m_ending; }
  void ResumeGameFromFarm() override {}
  void ReturnTitle() override {}
  GameSceneMousoMode getMode() override { return GAME_SCENE_MOUSO_MODE_NORMAL; }
  BouzuDataMouso* getBouzuData() override { return nullptr; }
  const char* getBouzuClear() override { return "game_clear.png"; }

 private:
  bool m_finish = false, m_album = false, m_ending = false;
};

class HostTest : public PlayMousoScreenTest {};

// The state put into the play layer, the type name of the root the host should then show, and the
// length of the fade to it.
struct EndCase {
  int state;
  const char* target;
  float fadeSeconds;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.target; }

class HostEndStateTest : public HostTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(HostEndStateTest, EachEndStateMakesOneSceneChangeWithItsFade) {
  const EndCase& c = GetParam();
  openPlayScreen();
  SceneChangeRecorder changes;
  changes.attach();
  // Reading the calls also empties the list, so this drops those made while the screen opened.
  audioCalls();

  PlayLayerMousoProbe::setState(play(), c.state);
  stepFrames(1);

  expectOneBlackFade(changes, c.fadeSeconds);
  // A fatal assertion in a helper returns only from that helper, so the test has to stop itself
  // before it examines a scene change that did not happen.
  if (HasFatalFailure()) return;
  EXPECT_EQ(currentRootType(), c.target);
  // The music stops before the new screen is built (which may start its own), the effects after.
  const std::vector<std::string> calls = audioCalls();
  // The new screen may add calls of its own between the two stops, so only the first and last are
  // compared.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front(), "stopBackgroundMusic");
  EXPECT_EQ(calls.back(), "stopAllEffects");
  EXPECT_TRUE(host()->isLeaving());
  // The cast gives null for the album and the ending, so these checks apply to the title case
  // only.
  if (auto* title = currentRootAs<TitleScene>()) {
    EXPECT_FALSE(title->suppressAds);
    EXPECT_TRUE(title->isMouso);
  }

  // The play layer remains in its end state, so without the leaving flag each further frame of the
  // old host could start another change.
  stepFrames(10);
  EXPECT_EQ(changes.starts.size(), 1u);
  EXPECT_TRUE(audioCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(EndStates, HostEndStateTest,
                         ::testing::Values(EndCase{P::STATE_TITLE_REQUESTED, "TitleScene", 0.6f},
                                           EndCase{P::STATE_ALBUM_REQUESTED, "ThumbnailSceneMouso", 0.1f},
                                           EndCase{P::STATE_ENDING_REACHED, "EndingSceneMouso", 1.0f}));

struct OrderCase {
  bool finish, album, ending;
  const char* target;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.target; }

class HostOrderTest : public HostTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HostOrderTest, OfTwoEndStatesTheFirstInTheOrderDecides) {
  const OrderCase& c = GetParam();
  openPlayScreen();
  host()->removeChildByTag(GameSceneMouso::kPlayLayerTag);
  host()->addChild(EndStateStandIn::create(c.finish, c.album, c.ending), 0, GameSceneMouso::kPlayLayerTag);
  SceneChangeRecorder changes;
  changes.attach();
  stepFrames(1);
  ASSERT_EQ(changes.starts.size(), 1u);
  EXPECT_EQ(currentRootType(), c.target);
}

// The three pairs fix the whole order: the title before the album and the ending, and the album
// before the ending.
INSTANTIATE_TEST_SUITE_P(Pairs, HostOrderTest,
                         ::testing::Values(OrderCase{true, true, false, "TitleScene"},
                                           OrderCase{true, false, true, "TitleScene"},
                                           OrderCase{false, true, true, "ThumbnailSceneMouso"}));

// The counts add up over the test, so each press must raise the total by exactly one. With the
// farm open the key still only prompts and does not close the farm.
TEST_F(HostTest, TheBackKeyAsksForTheExitPromptOncePerPressAlsoWithTheFarmOpen) {
  PlatformRecorder& platform = PlatformRecorder::get();
  openPlayScreen();
  pressBack();
  EXPECT_EQ(platform.count("ExitAd.Display"), 1);
  pressBack();
  EXPECT_EQ(platform.count("ExitAd.Display"), 2);
  EXPECT_EQ(play()->getState(), P::STATE_IDLE);  // the key never leaves the screen

  tapTag(P::TAG_BTN_FARM);
  ASSERT_EQ(play()->getState(), P::STATE_FARM_OPEN);
  pressBack();
  EXPECT_EQ(platform.count("ExitAd.Display"), 3);
  EXPECT_EQ(play()->getState(), P::STATE_FARM_OPEN);
  EXPECT_NE(host()->getChildByTag(GameSceneMouso::kFarmTag), nullptr);
}

// Only the first host may own the shared pointer and a play layer. The attempt to build a second
// must leave the running game idle and undisturbed.
TEST_F(HostTest, ASecondHostHoldsNoPlayLayerAndLeavesThePointer) {
  openPlayScreen();
  expectSecondHostRefused(
      host(), GameSceneMouso::m_g_GameSceneMousoInstance, mouso().neglect,
      [] { return GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL); },
      [](GameSceneMouso* h) { return h->getPlayLayerMouso(); }, [this] { stepFrames(1); });
  EXPECT_EQ(play()->getState(), P::STATE_IDLE);
}

TEST_F(HostTest, TheFarmStillReachesThePlayLayerAfterARefusedHostIsGone) {
  openPlayScreen();
  tapTag(P::TAG_BTN_FARM);
  auto* farm = dynamic_cast<BugLayerMouso*>(host()->getChildByTag(GameSceneMouso::kFarmTag));
  ASSERT_NE(farm, nullptr);
  // The returned scene is not kept, so nothing holds it once the frame's autoreleased objects are
  // let go.
  GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL);
  stepFrames(1);  // the refused host is destroyed with its scene
  // The farm finds the play layer through the shared host pointer. Had the refused host cleared it
  // on destruction, this close would do nothing and the layer would stay in its farm-open state.
  farm->close();
  EXPECT_EQ(play()->getState(), P::STATE_FARM_RETURN);
}

TEST_F(HostTest, TheOldHostIsGoneWhenTheFadeEnds) {
  openPlayScreen();
  PlayLayerMousoProbe::setState(play(), P::STATE_ALBUM_REQUESTED);
  // This frame starts the fade. The old host lives on inside the transition, so the shared pointer
  // must stay set until the fade is over.
  stepFrames(1);
  ASSERT_TRUE(inTransition());
  EXPECT_NE(GameSceneMouso::m_g_GameSceneMousoInstance, nullptr);
  // 0.1 s at 1/60 s: the outgoing scene is destroyed six frames after the fade began.
  stepFrames(6);
  EXPECT_FALSE(inTransition());
  EXPECT_EQ(GameSceneMouso::m_g_GameSceneMousoInstance, nullptr);
  // The old host's end also puts the shared play level back to -1.
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, -1);
}

TEST_F(HostTest, AHostWithoutAPlayLayerDoesNothing) {
  openPlayScreen();
  SceneChangeRecorder changes;
  changes.attach();
  host()->removeChildByTag(GameSceneMouso::kPlayLayerTag);
  // The host keeps getting frames with no play layer to ask, and must neither change the scene nor
  // mark itself as leaving.
  stepFrames(10);
  EXPECT_TRUE(changes.starts.empty());
  EXPECT_FALSE(host()->isLeaving());
}

}  // namespace
}  // namespace kztest
