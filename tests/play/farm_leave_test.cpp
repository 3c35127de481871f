// Leaving the farm: every exit counts toward the interstitial, which shows on the exit that
// brings the count to 6 or more while an ad is loaded; the icon strip and the fever's lock.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/Layer.h"
#include "engine/webview/WebView.h"
#include "helpers/htmlIcon.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

// Drives the farm frame by frame and tries to leave it by the back button, checking the exit
// count, the ad cover and the hand-back to the play layer. FarmExitTest leaves repeatedly under
// one play screen, so the count carries from exit to exit; the other tests make a single visit. A
// queued touch takes effect in the next frame step, so each state is read between steps.
class FarmLeaveTest : public FarmScreenTest {};

struct ExitCase {
  const char* name;
  std::vector<bool> adLoaded;  // on each exit
  int adExit;                  // the exit (from 1) that shows the ad, 0 for none
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class FarmExitTest : public FarmLeaveTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(FarmExitTest, TheExitThatReachesSixWithAnAdLoadedShowsIt) {
  const ExitCase& c = GetParam();
  ASSERT_EQ(CommonGlobal::getInstance()->m_interstitial_count, 1);  // a fresh run
  openPlayScreen();
  int expected = 1;
  for (size_t exit = 1; exit <= c.adLoaded.size(); ++exit) {
    SCOPED_TRACE(exit);
    platform().interstitialLoaded = c.adLoaded[exit - 1];
    openFarm();
    stepFrames(2);
    // Cleared once the farm is open, so the Display count at the end of the loop belongs to this
    // exit alone.
    platform().clear();
    audioCalls();
    const bool ad = static_cast<int>(exit) == c.adExit;
    if (ad) platform().interstitialClose = {false, false, true};
    pressFarmNode(BugLayer::TAG_BACK, 4);
    stepFrames(1);
    EXPECT_EQ(audioCount("playEffect Sound/decide.mp3"), 1);
    expected = ad ? 0 : expected + 1;
    EXPECT_EQ(CommonGlobal::getInstance()->m_interstitial_count, expected);
    if (ad) {
      stepFrames(1);
      auto* cover = dynamic_cast<engine::LayerColor*>(farmChild(BugLayer::TAG_COVER));
      ASSERT_NE(cover, nullptr);
      EXPECT_EQ(cover->getOpacity(), 255);
      EXPECT_EQ(cover->getPositionY(), 80.0f);  // over the window, not the farm's lowered frame
      EXPECT_EQ(cover->getLocalZOrder(), BugLayer::TAG_COVER);
      EXPECT_EQ(platform().count("Interstitial.Display"), 1);
      // The close answers run false, false, true, so the farm has to be seen waiting here before
      // it may resume.
      stepFrames(1);
      EXPECT_EQ(farmState(), BugLayer::STATE_INTERSTITIAL_WAIT);  // until the ad is closed
      stepFrames(1);
      EXPECT_EQ(farmState(), BugLayer::STATE_RESUME);
    }
    // The farm must be gone and the play layer idle before the loop opens it again.
    EXPECT_GE(stepUntil([&] { return farm() == nullptr && play()->getState() == PlayLayer::STATE_IDLE; }, 10), 0);
    EXPECT_EQ(platform().count("Interstitial.Display"), ad ? 1 : 0);
  }
}

// The count starts at 1. In the first case exits 1 to 4 bring it to 5, exit 5 reaches 6 and resets
// it to 0, and exit 6 leaves 1. In the second, six exits without an ad reach 7 and the seventh
// shows it at 8.
INSTANTIATE_TEST_SUITE_P(
    Exits, FarmExitTest,
    ::testing::Values(ExitCase{"TheFifthExitWithAnAdLoaded", {true, true, true, true, true, true}, 5},
                      ExitCase{"ExitsWithoutAnAdStillCount", {false, false, false, false, false, false, true}, 7},
                      ExitCase{"NoAdNeverShows", {false, false, false, false, false, false}, 0}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST_F(FarmLeaveTest, TheIconStripShowsOnceItsPageLoadedAndTheBackButtonHidesIt) {
  htmlIcon* strip = htmlIcon::getInstance();
  ASSERT_TRUE(strip->create("http://promo.example/icon"));
  enterFarm();
  stepFrames(5);
  EXPECT_FALSE(strip->isVisible());
  strip->getView()->finishLoading(true);
  stepFrames(1);
  EXPECT_TRUE(strip->isVisible());
  pressFarmNode(BugLayer::TAG_BACK, 4);
  stepFrames(1);
  EXPECT_FALSE(strip->isVisible());
  // The strip is a shared instance, so without this it would stay created for later tests.
  strip->destroy();
}

TEST_F(FarmLeaveTest, TheFeverHidesTheBackButtonSoThereIsNoWayOut) {
  record().love = 2500;
  enterFarm();
  stepFrames(2);
  const engine::Vec2 back = worldCentre(farmChild(BugLayer::TAG_BACK));
  // The touch goes to the button's own centre, so an unchanged state and count show that the
  // hidden button takes no touch.
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, 4, back);
  stepFrames(5);
  EXPECT_EQ(farmState(), BugLayer::STATE_MAIN);
  EXPECT_EQ(CommonGlobal::getInstance()->m_interstitial_count, 1);
}

// Frame 1 takes the touch and resumes, frame 2 closes and tells the play layer, frame 3 removes
// the farm.
TEST_F(FarmLeaveTest, LeavingWithoutAnAdHandsBackTwoFramesAfterTheTouch) {
  enterFarm();
  stepFrames(2);
  pressFarmNode(BugLayer::TAG_BACK, 4);
  stepFrames(1);
  EXPECT_EQ(farmState(), BugLayer::STATE_RESUME);
  stepFrames(1);
  EXPECT_EQ(farmState(), BugLayer::STATE_CLOSED);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_FARM_RETURN);
  stepFrames(1);
  EXPECT_EQ(farm(), nullptr);
}

}  // namespace
}  // namespace kztest
