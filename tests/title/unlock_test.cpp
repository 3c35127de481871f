// The one-time delusion unlock: the music stops, a sound, then the delusion opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

class TitleUnlockTest : public TitleTest {};

TEST_F(TitleUnlockTest, TheTrueEndingLeadsToTheDelusionOpeningWhateverTheAdFlag) {
  for (bool quiet : {false, true}) {
    SCOPED_TRACE(quiet);
    mouso().tutorialStep = 0;
    normal().endingSeen[3] = 1;
    platform().interstitialLoaded = true;
    visit(quiet);
    AudioHelper::getInstance()->PreloadBGM("Sound/bgm_title.mp3");  // music the hub stops
    AudioHelper::getInstance()->PlayBGM("Sound/bgm_title.mp3", true);
    platform().clear();  // what init asked
    audioCalls();

    stepFrames(1);
    EXPECT_EQ(state(), T::STATE_UNLOCK);
    EXPECT_TRUE(audioCalls().empty());
    stepFrames(1);
    EXPECT_EQ(audioCalls(), std::vector<std::string>{"stopBackgroundMusic"});
    // The wait adds the frame time twice per update: 181 frame times pass 3.0 s on update 92.
    for (int update = 3; update <= 92; ++update) {
      if (update == 40) {
        ASSERT_FALSE(inTransition());
        tapTag(T::TAG_BTN_START);  // two updates: 40 and 41
        update += 1;
      } else {
        stepFrames(1);
      }
      const std::vector<std::string> played = effectsPlayed(audioCalls());
      EXPECT_EQ(played, update == 92 ? std::vector<std::string>{"Sound/lonley.mp3"} : std::vector<std::string>{})
          << update;
    }
    // Then 241 frame times pass 4.0 s on update 213.
    for (int update = 93; update < 213; ++update) {
      stepFrames(1);
      ASSERT_FALSE(inTransition()) << update;
    }
    stepFrames(1);
    engine::TransitionScene* fade = engine::Director::getInstance()->getRunningTransition();
    ASSERT_NE(dynamic_cast<engine::TransitionFade*>(fade), nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(currentRootType(), "OpeningMousoScene");
    EXPECT_EQ(state(), T::STATE_LEFT);

    EXPECT_TRUE(callsOf(platform().calls(), "Banner.").empty());
    EXPECT_TRUE(callsOf(platform().calls(), "Interstitial.").empty());
    EXPECT_EQ(interstitialCount(), 1);
    stepFrames(30);
  }
}

}  // namespace
}  // namespace kztest
