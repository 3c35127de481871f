// The visit decision's interstitial: the count across visits, the ad over a hidden screen,
// the wait for its close, and the entering fade of a visit without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

constexpr const char* kTitleMusic = "Sound/bgm_title.mp3";

class TitleInterstitialTest : public TitleTest {
 protected:
  // Steps until the hub is idle and the fade has ended.
  void settle() {
    ASSERT_GE(stepUntil([this] { return !inTransition() && state() == T::STATE_NORMAL_IDLE; }, 300), 0);
  }
  static int displays() { return platform().count("Interstitial.Display"); }
};

TEST_F(TitleInterstitialTest, EveryThirdOrdinaryVisitShowsTheAdOverTheHiddenOutgoingScreen) {
  platform().interstitialLoaded = true;
  struct Visit {
    int countBefore;  // raised by the decision, then 0 when the ad is due
    bool ad;
  };
  // A fresh process starts the count at 1.
  const Visit visits[] = {{2, false}, {3, true}, {1, false}, {2, false}, {3, true}};
  int number = 0;
  for (const Visit& v : visits) {
    SCOPED_TRACE(++number);
    platform().interstitialClose = {false, false, true};
    visit();
    engine::TransitionScene* fade = engine::Director::getInstance()->getRunningTransition();
    ASSERT_NE(fade, nullptr);
    engine::Scene* outgoing = fade->getOutScene();
    bool outHiddenAtDisplay = false;
    platform().onCall = [&](const std::string& call) {
      if (call == "Interstitial.Display") outHiddenAtDisplay = !outgoing->isVisible() && !fade->getInScene()->isVisible();
    };

    stepFrames(1);  // update 1: the decision
    EXPECT_EQ(callsOf(platform().calls(), "Banner."), std::vector<std::string>{"Banner.SetVisible(1)"});
    EXPECT_EQ(platform().count("Interstitial.IsLoaded"), 1);
    EXPECT_EQ(interstitialCount(), v.ad ? 0 : v.countBefore);
    EXPECT_EQ(state(), v.ad ? T::STATE_INTERSTITIAL : T::STATE_ENTERING);
    if (!v.ad) {
      settle();
      EXPECT_EQ(displays(), 0);
      platform().onCall = nullptr;
      continue;
    }
    stepFrames(1);  // update 2: the ad, and its first poll
    EXPECT_EQ(displays(), 1);
    EXPECT_TRUE(outHiddenAtDisplay);
    EXPECT_EQ(interstitialCount(), 0);
    EXPECT_EQ(state(), T::STATE_INTERSTITIAL_WAIT);
    stepFrames(1);  // update 3: still open
    audioCalls();
    platform().clear();
    stepFrames(1);  // update 4: closed
    EXPECT_EQ(effectsPlayed(audioCalls()), std::vector<std::string>{"Sound/decide.mp3"});
    EXPECT_EQ(platform().actions(), std::vector<std::string>{});
    EXPECT_FALSE(musicPlaying(kTitleMusic));
    stepFrames(1);  // update 5: a new ad asked for, the title music
    EXPECT_EQ(platform().actions(), std::vector<std::string>{"Interstitial.Load"});
    EXPECT_TRUE(musicPlaying(kTitleMusic));
    EXPECT_EQ(platform().count("Interstitial.IsClose"), 1);  // polled only until it closed
    settle();
    EXPECT_EQ(displays(), 0);  // none since update 3
    platform().onCall = nullptr;
  }
}

TEST_F(TitleInterstitialTest, QuietVisitsAndMissingAdsCountButShowNothing) {
  struct Visit {
    bool quiet;
    bool loaded;
    int count;  // after the decision
    bool ad;
  };
  const Visit visits[] = {
      {false, true, 2, false},
      {true, true, 3, false},   // quiet: raised, nothing shown
      {false, false, 3, false},  // due, but no ad loaded: stays due
      {false, true, 0, true},   // shown without counting up
      {false, false, 1, false},
  };
  int number = 0;
  for (const Visit& v : visits) {
    SCOPED_TRACE(++number);
    platform().interstitialLoaded = v.loaded;
    visit(v.quiet);
    stepFrames(1);
    EXPECT_EQ(platform().count("Interstitial.IsLoaded"), 1);  // asked on quiet visits too
    EXPECT_EQ(interstitialCount(), v.count);
    settle();
    EXPECT_EQ(displays(), v.ad ? 1 : 0);
  }
}

TEST_F(TitleInterstitialTest, AVisitWithoutAnAdStartsTheTitleMusicOnTheUpdateAfterItsFadeEnds) {
  visit();
  // The 0.5 s fade started with the visit ends in its 30th frame.
  for (int update = 1; update <= 30; ++update) {
    stepFrames(1);
    ASSERT_EQ(state(), T::STATE_ENTERING) << update;
    ASSERT_FALSE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying()) << update;
  }
  EXPECT_FALSE(inTransition());
  stepFrames(1);
  EXPECT_TRUE(musicPlaying(kTitleMusic));
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops());
  EXPECT_EQ(state(), T::STATE_NORMAL_IDLE_START);
  stepFrames(1);
  EXPECT_EQ(state(), T::STATE_NORMAL_IDLE);
}

TEST_F(TitleInterstitialTest, AHubAlreadyOnShowGetsNoAdAndItsTurnIsSpent) {
  platform().interstitialLoaded = true;
  CommonGlobal::getInstance()->m_interstitial_count = 2;
  platform().clear();
  // Entered without a fade, so the hub shows from its first frame.
  engine::Scene* scene = TitleScene::scene(false, false);
  auto* title = dynamic_cast<TitleScene*>(scene->getChildByTag(T::kLayerTag));
  engine::Director::getInstance()->replaceScene(scene);
  stepFrames(1);
  ASSERT_EQ(currentRoot(), title);
  stepFrames(1);  // the decision
  EXPECT_EQ(TitleSceneProbe::state(title), T::STATE_INTERSTITIAL);
  audioCalls();
  stepFrames(1);  // no ad; the close poll answers at once
  EXPECT_EQ(platform().count("Interstitial.Display"), 0);
  EXPECT_EQ(interstitialCount(), 0);
  EXPECT_TRUE(currentScene()->isVisible());
  EXPECT_EQ(TitleSceneProbe::state(title), T::STATE_INTERSTITIAL_DONE);
  EXPECT_EQ(effectsPlayed(audioCalls()), std::vector<std::string>{"Sound/decide.mp3"});
  stepFrames(2);
  EXPECT_EQ(TitleSceneProbe::state(title), T::STATE_NORMAL_IDLE);
  EXPECT_EQ(platform().count("Interstitial.Load"), 2);  // init's and the one after the close
}

}  // namespace
}  // namespace kztest
