// The maker-information and sound panels opened from the hub, and the hub again after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/webview/WebView.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

// Opens the maker and sound panels, closes each with its own button and counts the frames until
// the hub takes touches again. The maker panel changes the music and holds the hub in a closing
// state until its slide-out ends. The sound panel leaves the title music alone and lets the hub go
// idle in the closing frame, with touches still off until the slide ends. Panel buttons are looked
// up below the panel's node, so the panel must be open before one is pressed.
constexpr int kMakerClose = 4;  // the maker panel's close button
constexpr int kSoundBack = 11;  // the sound panel's back button
constexpr int kSlideFrames = 12;  // 0.2 s

class TitlePanelsTest : public TitleTest {
 protected:
  static float windowHeight() { return engine::Director::getInstance()->getWinSize().height; }
  void pressPanelButton(int panelTag, int button) {
    pressNodes({findByTags(child(panelTag), {button})});
    stepFrames(1);
  }
};

TEST_F(TitlePanelsTest, TheMakerPanelRisesWithItsMusicAndTheHubWaitsForItsSlideOut) {
  loadIconPage(true);
  visitIdle();
  ASSERT_TRUE(iconView()->isVisible());
  pressNodes({child(T::TAG_BTN_MAKER)});
  stepFrames(1);
  EXPECT_EQ(state(), T::STATE_MAKER);
  EXPECT_FALSE(iconView()->isVisible());
  EXPECT_TRUE(musicPlaying("Sound/bgm_develop.mp3"));
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops());
  engine::Node* panel = child(T::TAG_PANEL_MAKER);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getLocalZOrder(), T::TAG_PANEL_MAKER);
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, -windowHeight()));
  stepFrames(kSlideFrames);
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));

  audioCalls();
  pressPanelButton(T::TAG_PANEL_MAKER, kMakerClose);
  EXPECT_EQ(state(), T::STATE_MAKER_CLOSING);
  EXPECT_FALSE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
  // Steps 11 of the 12 slide frames; the twelfth is stepped alone below, which pins the end to one
  // exact frame.
  for (int i = 1; i < kSlideFrames; ++i) {
    stepFrames(1);
    ASSERT_EQ(state(), T::STATE_MAKER_CLOSING) << i;
    ASSERT_FALSE(TitleSceneProbe::touchEnabled(title()));
  }
  stepFrames(1);  // the slide-out's end
  EXPECT_EQ(child(T::TAG_PANEL_MAKER), nullptr);
  EXPECT_TRUE(TitleSceneProbe::touchEnabled(title()));
  EXPECT_TRUE(musicPlaying("Sound/bgm_title.mp3"));
  // Touches and title music are back in the frame that ends the slide, but the state turns idle
  // one frame later.
  stepFrames(1);
  EXPECT_EQ(state(), T::STATE_NORMAL_IDLE);
}

TEST_F(TitlePanelsTest, TheSoundPanelComesFromAboveAndTheHubIsIdleAsItLeaves) {
  visitIdle(false, true);
  openMenu();
  pressNodes({child(T::TAG_MENU_SOUND)});
  stepFrames(1);
  EXPECT_EQ(state(), T::STATE_SOUND);
  engine::Node* panel = child(T::TAG_PANEL_SOUND);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getLocalZOrder(), T::TAG_PANEL_SOUND);
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, windowHeight()));
  EXPECT_FALSE(TitleSceneProbe::touchEnabled(title()));
  // Two frames beyond the slide-in, so the panel is at rest when its button is pressed.
  stepFrames(kSlideFrames + 2);

  pressPanelButton(T::TAG_PANEL_SOUND, kSoundBack);
  EXPECT_EQ(state(), T::STATE_DELUSION_IDLE_START);
  EXPECT_TRUE(musicPlaying("Sound/bgm_title.mp3"));  // kept playing
  EXPECT_TRUE(TitleSceneProbe::menuOpen(title()));
  // The state alone does not tell whether the hub can be touched: it is already past STATE_SOUND
  // here while touches stay off.
  for (int i = 1; i < kSlideFrames; ++i) {
    stepFrames(1);
    ASSERT_FALSE(TitleSceneProbe::touchEnabled(title())) << i;
  }
  stepFrames(1);
  EXPECT_TRUE(TitleSceneProbe::touchEnabled(title()));
  EXPECT_EQ(child(T::TAG_PANEL_SOUND), nullptr);
  EXPECT_EQ(state(), T::STATE_DELUSION_IDLE);
}

}  // namespace
}  // namespace kztest
