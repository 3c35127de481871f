// The back key in each state the hub can be in when it holds the keys: the exit prompt, and
// nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "engine/Director.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

class TitleBackKeyTest : public TitleTest {};

// All cases share one fixture and its live records, so each reach makes a new visit and the end of
// the loop puts back what the setups changed. A failed ASSERT leaves the whole test, so no later
// case runs on leftovers.
TEST_F(TitleBackKeyTest, EveryPressAsksForTheExitPromptOnceAndChangesNothingElse) {
  struct Case {
    const char* name;
    std::function<void()> reach;
    int state;
  };
  const Case cases[] = {
      {"normal idle", [this] { visitIdle(); }, T::STATE_NORMAL_IDLE},
      {"delusion idle", [this] { visitIdle(false, true); }, T::STATE_DELUSION_IDLE},
      {"menu open",
       [this] {
         visitIdle();
         openMenu();
       },
       T::STATE_NORMAL_IDLE},
      {"language panel",
       [this] {
         visitIdle();
         openMenu();
         tapTag(T::TAG_MENU_LANGUAGE);
       },
       T::STATE_LANGUAGE},
      {"sound panel",
       [this] {
         visitIdle();
         openMenu();
         tapTag(T::TAG_MENU_SOUND);
       },
       T::STATE_SOUND},
      {"maker panel",
       [this] {
         visitIdle();
         tapTag(T::TAG_BTN_MAKER);
       },
       T::STATE_MAKER},
      {"promotion panel",
       [this] {
         // The page has to be loaded before the visit; 40 frames then outlast the 30-frame fade.
         loadPromotionPage(true);
         visit();
         stepFrames(40);
       },
       T::STATE_PROMOTION},
      {"interstitial open",
       [this] {
         platform().interstitialLoaded = true;
         // Keeps the close poll answering no, so the hub stays in its wait.
         platform().interstitialCloseDefault = false;
         // The decision raises 2 to 3, the count at which the ad is due, so this very visit shows
         // it.
         CommonGlobal::getInstance()->m_interstitial_count = 2;
         visit();
         stepFrames(40);
       },
       T::STATE_INTERSTITIAL_WAIT},
      {"flash to the delusion look",
       [this] {
         mouso().tutorialStep = 1;
         visitIdle();
         tapTag(T::TAG_BTN_DELUSION);
       },
       T::STATE_TO_DELUSION_FLASH},
      {"flash to the normal look",
       [this] {
         visitIdle(false, true);
         tapTag(T::TAG_BTN_RETURN);
       },
       T::STATE_TO_NORMAL_FLASH},
      {"unlock, before the sound",
       [this] {
         // A step of 0 with an ending seen sets off the unlock; the next case uses the same setup
         // and steps 80 frames further, past the sound.
         mouso().tutorialStep = 0;
         normal().endingSeen[3] = 1;
         visit();
         stepFrames(40);
       },
       T::STATE_UNLOCK_WAIT},
      {"unlock, after the sound",
       [this] {
         mouso().tutorialStep = 0;
         normal().endingSeen[3] = 1;
         visit();
         stepFrames(120);
       },
       T::STATE_UNLOCK_LEAVE},
      {"leaving by the tile fade",
       [this] {
         visitIdle();
         tapTag(T::TAG_BTN_START);
       },
       T::STATE_LEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.reach();
    ASSERT_EQ(state(), c.state);
    // During a transition currentScene() is the incoming scene. A hub still fading in therefore
    // fails here, while one that is on its way out passes.
    ASSERT_TRUE(!inTransition() || currentScene() != title()->getParent());  // the hub holds the keys
    platform().clear();
    audioCalls();
    saves().clear();
    const bool menu = TitleSceneProbe::menuOpen(title());
    const bool touches = TitleSceneProbe::touchEnabled(title());
    for (int press = 1; press <= 2; ++press) {
      pressBack();
      // The record is not cleared between presses, so it must hold one entry after the first and
      // two after the second; any other action fails the comparison.
      EXPECT_EQ(platform().actions(), std::vector<std::string>(press, "ExitAd.Display"));
    }
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(TitleSceneProbe::menuOpen(title()), menu);
    EXPECT_EQ(TitleSceneProbe::touchEnabled(title()), touches);
    EXPECT_TRUE(effectsPlayed(audioCalls()).empty());
    EXPECT_TRUE(saves().writes().empty());
    // The delusion setups leave the record as the next case expects it.
    mouso().tutorialStep = 1;
    normal().endingSeen[3] = 0;
    platform().interstitialLoaded = false;
    // Lets an ad left open close during the frames below.
    platform().interstitialCloseDefault = true;
    stepFrames(250);  // whatever the case started has run out, the unlock's fade included
  }
}

}  // namespace
}  // namespace kztest
