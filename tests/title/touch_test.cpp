// What each button does in the two idle states, and when touches do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BuildSettings.h"
#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

// Presses the hub's buttons and compares platform calls, sounds, state and the menu flag after the
// single frame that handles the press. The first test runs a table with a new visit for each row;
// the later ones cover the share texts, the tutorial fade and the presses that must do nothing.
// pressOn queues the lift without stepping it, so the checks that follow see the hub with the
// finger still down.
class TitleTouchTest : public TitleTest {
 protected:
  // A press on the node, handled in the one frame stepped here; the finger lifts in the next.
  void pressOn(const engine::Node* node) {
    pressNodes({node});
    stepFrames(1);
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, 0, worldCentre(node));
  }
};

TEST_F(TitleTouchTest, EachButtonOfTheIdleHubDoesItsOneThing) {
  // Built from kStorePage, so the expected call follows the store page in the build settings.
  const std::string share = std::string("Share.Share(null,ミナモリ : ") + BuildSettings::kStorePage + ",null)";
  const std::string review = std::string("Common.UrlOpen(") + BuildSettings::kStorePage + ")";
  struct Case {
    const char* name;
    bool delusion;
    bool menuOpen;
    // At 0 the delusion button stays hidden in the normal look; the two rows with 0 press hidden
    // buttons and expect no sound and no change of state.
    int tutorialStep;
    int tag;
    std::vector<std::string> calls;
    std::vector<std::string> sounds;
    int state;  // after the frame of the press
  };
  const std::vector<std::string> decide = {"Sound/decide.mp3"};
  const Case cases[] = {
      {"start", false, false, 1, T::TAG_BTN_START, {}, decide, T::STATE_LEFT},
      {"start, delusion", true, false, 1, T::TAG_BTN_START, {}, decide, T::STATE_LEFT},
      {"to delusion", false, false, 1, T::TAG_BTN_DELUSION, {}, {"Sound/decide.mp3", "Sound/lonley.mp3"},
       T::STATE_TO_DELUSION_FLASH},
      {"to delusion, hidden", false, false, 0, T::TAG_BTN_DELUSION, {}, {}, T::STATE_NORMAL_IDLE},
      {"to normal", true, false, 1, T::TAG_BTN_RETURN, {}, decide, T::STATE_TO_NORMAL_FLASH},
      {"to normal, hidden in the normal look", false, false, 0, T::TAG_BTN_RETURN, {}, {}, T::STATE_NORMAL_IDLE},
      {"maker", false, false, 1, T::TAG_BTN_MAKER, {}, decide, T::STATE_MAKER},
      {"maker, delusion", true, false, 1, T::TAG_BTN_MAKER, {}, decide, T::STATE_MAKER},
      {"menu opens", false, false, 1, T::TAG_BTN_MENU, {}, decide, T::STATE_NORMAL_IDLE},
      {"menu closes", true, true, 1, T::TAG_BTN_MENU, {}, {"Sound/menu_close.mp3"}, T::STATE_DELUSION_IDLE},
      {"language", false, true, 1, T::TAG_MENU_LANGUAGE, {}, decide, T::STATE_LANGUAGE},
      {"sound", true, true, 1, T::TAG_MENU_SOUND, {}, decide, T::STATE_SOUND},
      {"tutorial", false, true, 1, T::TAG_MENU_TUTORIAL, {}, decide, T::STATE_LEFT},
      {"tutorial, delusion", true, true, 1, T::TAG_MENU_TUTORIAL, {}, decide, T::STATE_LEFT},
      {"share", false, true, 1, T::TAG_MENU_SHARE, {share}, decide, T::STATE_NORMAL_IDLE},
      {"review", true, true, 1, T::TAG_MENU_REVIEW, {review}, decide, T::STATE_DELUSION_IDLE},
      {"consent", false, false, 1, T::TAG_BTN_CONSENT, {"GDPR.ShowConsentForm"}, {}, T::STATE_NORMAL_IDLE},
      {"consent, menu open", true, true, 1, T::TAG_BTN_CONSENT, {"GDPR.ShowConsentForm"}, {}, T::STATE_DELUSION_IDLE},
  };
  // Set before the first visit, since the hub asks the platform for the area on entry; the consent
  // rows depend on the answer.
  platform().eeaArea = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the visit, which decides from it whether the delusion button shows.
    mouso().tutorialStep = c.tutorialStep;
    visitIdle(false, c.delusion);
    if (c.menuOpen) openMenu();
    pressOn(child(c.tag));
    // Calls and sounds are compared as whole lists, so an extra one fails as well: the maker rows
    // allow no platform call and just the decide sound.
    EXPECT_EQ(platform().actions(), c.calls);
    EXPECT_EQ(effectsPlayed(audioCalls()), c.sounds);
    EXPECT_EQ(state(), c.state);
    const bool menuToggled = c.tag == T::TAG_BTN_MENU;
    // The menu button alone flips the flag. Share, review and consent leave an open menu open, and
    // so do the items that lead to a panel or to the opening.
    EXPECT_EQ(TitleSceneProbe::menuOpen(title()), menuToggled ? !c.menuOpen : c.menuOpen);
    stepFrames(40);  // whatever the press started runs out
  }
}

TEST_F(TitleTouchTest, TheShareTextsNameTheGameAndItsStorePage) {
  const std::string text = std::string("ミナモリ : ") + BuildSettings::kStorePage;
  EXPECT_EQ(TitleScene::getMessage(), g_message);
  EXPECT_EQ(std::string(g_message), text);
  EXPECT_EQ(TitleScene::getMessageTwitter(), g_message_twitter);
  EXPECT_EQ(std::string(g_message_twitter), text + " #ミナモリ");
  // Read again after getMessageTwitter, to show that building the tagged text leaves the plain one
  // unchanged.
  EXPECT_EQ(std::string(g_message), text);
}

TEST_F(TitleTouchTest, TheTutorialItemFadesToTheLooksOpening) {
  for (bool delusion : {false, true}) {
    SCOPED_TRACE(delusion);
    visitIdle(false, delusion);
    openMenu();
    pressOn(child(T::TAG_MENU_TUTORIAL));
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(currentRootType(), delusion ? "OpeningMousoScene" : "OpeningScene");
    EXPECT_TRUE(TitleSceneProbe::leaving(title()));
    // One frame more than the 30 of the 0.5 s fade, so the second pass does not begin inside it.
    stepFrames(31);
  }
}

TEST_F(TitleTouchTest, TouchesDoNothingOutsideTheIdleStatesOrWhileAPanelIsOpen) {
  struct Case {
    const char* name;
    int tapBefore;  // the button that leaves idle; -1 for none
    int framesAfter;
  };
  // The start button is pressed once the hub is past idle.
  const Case cases[] = {
      {"flash to the delusion look", T::TAG_BTN_DELUSION, 5},
      {"maker panel", T::TAG_BTN_MAKER, 15},
  };
  // Without this the delusion button would be hidden and the first case would never leave idle.
  mouso().tutorialStep = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    visitIdle();
    pressOn(child(c.tapBefore));
    stepFrames(c.framesAfter);
    const int before = state();
    // Discards the sound of the button that left idle, so the list below can hold only what the
    // start press adds.
    audioCalls();
    pressOn(child(T::TAG_BTN_START));
    EXPECT_TRUE(effectsPlayed(audioCalls()).empty());
    EXPECT_FALSE(TitleSceneProbe::leaving(title()));
    EXPECT_FALSE(inTransition());
    // For the flash this is the seventh frame after the touch, well before the fade-in ends on
    // frame 30, so the state has no reason of its own to change.
    EXPECT_EQ(state(), before);
    // Brings the flash case to 67 frames, past the end of the switch near frame 62, before the
    // next visit begins.
    stepFrames(60);
  }
  // The language panel: the hub's touches stay off while it is open.
  visitIdle();
  openMenu();
  pressOn(child(T::TAG_MENU_LANGUAGE));
  stepFrames(15);
  EXPECT_FALSE(TitleSceneProbe::touchEnabled(title()));
  // Pressed with the hub's touch handling switched off, so neither the state nor the music may
  // change.
  pressOn(child(T::TAG_BTN_MAKER));
  EXPECT_EQ(state(), T::STATE_LANGUAGE);
  EXPECT_FALSE(musicPlaying("Sound/bgm_develop.mp3"));
}

TEST_F(TitleTouchTest, AMenuItemDoesNothingOnceTheMenuIsClosing) {
  visitIdle();
  openMenu();
  pressOn(child(T::TAG_BTN_MENU));  // closes; the items fly back for 0.1 s
  // The item has to be visible still; on a hidden one the press would prove nothing about the
  // closing menu.
  ASSERT_TRUE(child(T::TAG_MENU_SOUND)->isVisible());
  audioCalls();
  pressOn(child(T::TAG_MENU_SOUND));
  EXPECT_TRUE(effectsPlayed(audioCalls()).empty());
  EXPECT_EQ(state(), T::STATE_NORMAL_IDLE);
  EXPECT_EQ(child(T::TAG_PANEL_SOUND), nullptr);
}

TEST_F(TitleTouchTest, TwoStartTouchesInOneEventLeaveOnce) {
  visitIdle();
  int fades = 0;
  // Counts the starts of transitions, because a look at the running one afterwards could not tell
  // one departure from two.
  engine::Director::getInstance()->setSceneChangeObserver([&](const engine::Director::SceneChange& change) {
    if (change.kind == engine::Director::SceneChange::Kind::TransitionStart) ++fades;
  });
  const engine::Node* start = child(T::TAG_BTN_START);
  // The same node twice puts both touches into one event, so the second comes before the hub has
  // another update and must be refused because the first already left.
  tapNodes({start, start});
  EXPECT_EQ(effectsPlayed(audioCalls()), std::vector<std::string>{"Sound/decide.mp3"});
  EXPECT_EQ(fades, 1);
  EXPECT_EQ(saves().names(), std::vector<std::string>{"PlayLayerMouso_0"});
}

}  // namespace
}  // namespace kztest
