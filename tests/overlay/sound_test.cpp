/*
 * Tests the sound panel, which turns two stored volumes of 0 to 1 into levels of 0 to 10 and lets
 * buttons move them. A volume press changes the audio engine and the label at once, while the
 * settings are written when Back closes the panel. Presses travel through the Director's touch
 * queue, and recorders of audio calls, saves and platform calls show what followed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/BuildSettings.h"
#include "data/DataSystemManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "helpers/AudioHelper.h"
#include "scenes/title/SoundLayer.h"
#include "tests/overlay/OverlayTest.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace {

using kztest::OverlayTest;

// The tags of the panel's child nodes, so a button can be passed straight to child() and
// tapButtons(). Tags 4 and 6 are the effects and music level labels.
enum Button { kBgmUp = 7, kBgmDown = 8, kSeUp = 9, kSeDown = 10, kBack = 11, kPrivacy = 12 };

class SoundPanelTest : public OverlayTest {
 protected:
  // The volumes must be in the settings before the panel opens, since it takes its levels from
  // them. The recorders are emptied last, after the slide, so that the checks see just the test's
  // own presses.
  SoundLayer* openPanel(float seVolume = 0.5f, float bgmVolume = 0.5f) {
    settings()->seVolume = seVolume;
    settings()->bgmVolume = bgmVolume;
    AudioHelper::getInstance()->SetVolumeSE(seVolume);  // as the launch leaves them
    AudioHelper::getInstance()->SetVolumeBGM(bgmVolume);
    SoundLayer* panel = openAndSettle<SoundLayer>(OverlayEntry::FromAbove);
    audioCalls();
    kztest::SaveRecorder::get().clear();
    kztest::PlatformRecorder::get().clear();
    return panel;
  }
  std::string label(int tag) const {
    // A missing child and a child of another type both end as "(none)", so a wrong node fails a
    // comparison instead of crashing.
    auto* text = dynamic_cast<engine::Label*>(child(tag));
    return text ? text->getString() : "(none)";
  }
  static DataSystem* settings() { return DataSystemManager::getInstance()->getData(); }
  static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
};

TEST_F(SoundPanelTest, AStoredVolumeOpensAsItsLevelInSinglePrecision) {
  for (int level = 0; level <= 10; ++level) {
    SCOPED_TRACE(level);
    settings()->seVolume = static_cast<float>(level) / 10.0f;
    settings()->bgmVolume = static_cast<float>(level) / 10.0f;
    SoundLayer* panel = openPanel(settings()->seVolume, settings()->bgmVolume);
    EXPECT_EQ(panel->m_se_level, level);
    EXPECT_EQ(panel->m_bgm_level, level);
    EXPECT_EQ(label(4), std::to_string(level));
    EXPECT_EQ(label(6), std::to_string(level));
    // Taken out directly, with no slide to wait for, so the next round can open a new panel.
    panel->removeFromParent();
  }
  // The product in double precision would lose two of them.
  EXPECT_EQ(static_cast<int>(static_cast<double>(0.7f) * 10.0), 6);
  // 0.9f lies slightly below 0.9, so times 10 it is about 8.9999998 in double and is cut to 8. In
  // single precision the product rounds to exactly 9.
  EXPECT_EQ(static_cast<int>(static_cast<double>(0.9f) * 10.0), 8);
}

TEST_F(SoundPanelTest, ADamagedOrForeignVolumeIsTakenWithin0To1AndTruncated) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float stored;
    int level;
  };
  // Values are held to the range before the cut to a whole number, as converting 1e30f or an
  // infinity to int is undefined; NaN, for which every ordered comparison is false, must still
  // become 0. Within the range the cut goes down: 0.75 * 10 = 7.5 gives 7.
  for (const Case& c : {Case{nan, 0}, Case{-1.0f, 0}, Case{2.5f, 10}, Case{inf, 10}, Case{-inf, 0}, Case{1e30f, 10},
                        Case{0.75f, 7}, Case{0.99f, 9}}) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(SoundLayer::levelOf(c.stored), c.level);
  }
}

TEST_F(SoundPanelTest, BackStoresTheLevelsOverTenOnceAndFadesTheDimmerOut) {
  SoundLayer* panel = openPanel(0.75f, 0.3f);  // 0.75: written by an older version
  EXPECT_EQ(label(4), "7");
  tapButtons({kBgmUp});
  EXPECT_TRUE(kztest::SaveRecorder::get().writes().empty());  // changes live in the audio only
  EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.4f);
  tapButtons({kBack});
  EXPECT_EQ(panel->m_state, OverlayState::Closed);
  // The effects buttons were not pressed, yet 0.75 comes back as 0.7: Back writes level / 10, here
  // 7 / 10, and not the value that was read.
  EXPECT_EQ(settings()->seVolume, 0.7f);
  EXPECT_EQ(settings()->bgmVolume, 0.4f);
  EXPECT_EQ(kztest::SaveRecorder::get().names(), std::vector<std::string>{"System"});
  // The one sound is Back's own; the music button before it makes none.
  EXPECT_EQ(decideSounds(audioCalls()), 1);
  // Pressed one frame ago: the 0.1 s fade has taken one of its six steps.
  EXPECT_LT(child(0)->getOpacity(), 230);
  EXPECT_GT(child(0)->getOpacity(), 0);
  stepFrames(4);
  EXPECT_GT(child(0)->getOpacity(), 0);
  stepFrames(1);  // six frames after the press: 0.1 s
  EXPECT_EQ(child(0)->getOpacity(), 0);
}

TEST_F(SoundPanelTest, MusicStopsAt10AndEffectsAt0WithTheirVolumesSetAgain) {
  openPanel(0.0f, 1.0f);
  tapButtons({kBgmUp});
  EXPECT_EQ(label(6), "10");
  std::vector<std::string> calls = audioCalls();
  EXPECT_EQ(calls, std::vector<std::string>{"setBackgroundMusicVolume 1"});  // and no sound
  tapButtons({kSeDown});
  EXPECT_EQ(label(4), "0");
  // At the bottom the effects button still sets its volume and then plays its sound, in that
  // order.
  calls = audioCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "setEffectsVolume 0");
  EXPECT_EQ(decideSounds({calls[1]}), 1);  // played at volume 0
  EXPECT_EQ(audio()->getEffectsVolume(), 0.0f);
}

TEST_F(SoundPanelTest, MusicButtonsLetTheEventGoOnAndTheOthersEndIt) {
  struct Case {
    std::initializer_list<int> buttons;
    int se, bgm;  // levels after the event, from 5 and 5
    int decide;
    int pages;
  };
  // Buttons are touched in list order within one event. {kBgmUp, kSeUp}: music goes from 5 to 6,
  // the event goes on, and effects go to 6 with one sound. {kSeUp, kBgmUp}: effects go to 6 and
  // end the event, so music stays at 5. Privacy ends it too, but opens a page and makes no sound.
  const Case cases[] = {
      {{kBgmUp, kSeUp}, 6, 6, 1, 0},       {{kSeUp, kBgmUp}, 6, 5, 1, 0},   {{kBgmUp, kBgmUp}, 5, 7, 0, 0},
      {{kBgmDown, kSeDown}, 4, 4, 1, 0},   {{kSeDown, kBgmDown}, 4, 5, 1, 0}, {{kPrivacy, kSeUp}, 5, 5, 0, 1},
      {{kBgmDown, kPrivacy, kBgmUp}, 5, 4, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first button " << *c.buttons.begin() << " of " << c.buttons.size());
    SoundLayer* panel = openPanel();
    tapButtons(c.buttons);
    EXPECT_EQ(panel->m_se_level, c.se);
    EXPECT_EQ(panel->m_bgm_level, c.bgm);
    EXPECT_EQ(label(4), std::to_string(c.se));
    EXPECT_EQ(label(6), std::to_string(c.bgm));
    EXPECT_EQ(decideSounds(audioCalls()), c.decide);
    EXPECT_EQ(kztest::PlatformRecorder::get().countPrefix("Common.UrlOpen("), c.pages);
    EXPECT_EQ(panel->m_state, OverlayState::Active);
    panel->removeFromParent();
  }
}

TEST_F(SoundPanelTest, PrivacyOpensTheMakersPolicyPage) {
  openPanel();
  tapButtons({kPrivacy});
  EXPECT_EQ(kztest::PlatformRecorder::get().calls(),
            std::vector<std::string>{"Common.UrlOpen(" + std::string(BuildSettings::kMakerSite) + "/privacy)"});
  EXPECT_TRUE(kztest::SaveRecorder::get().writes().empty());
}

TEST_F(SoundPanelTest, ATouchAfterBackInTheSameFrameChangesNothing) {
  SoundLayer* panel = openPanel();
  engine::Director* director = engine::Director::getInstance();
  // Two events of one frame, before the opener's update has seen Closed.
  director->queueTouch(engine::TouchPhase::Began, 0, worldCentre(child(kBack)));
  director->queueTouch(engine::TouchPhase::Began, 1, worldCentre(child(kBgmUp)));
  director->queueTouch(engine::TouchPhase::Began, 2, worldCentre(child(kSeUp)));
  // All three events run in this frame. Back has already set Closed, so the gate refuses both
  // volume presses, and the single sound is Back's.
  stepFrames(1);
  EXPECT_EQ(panel->m_bgm_level, 5);
  EXPECT_EQ(panel->m_se_level, 5);
  EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
  EXPECT_EQ(settings()->bgmVolume, 0.5f);
  EXPECT_EQ(decideSounds(audioCalls()), 1);
}

TEST_F(SoundPanelTest, AHiddenPanelTakesNoTouches) {
  SoundLayer* panel = openPanel();
  // Visibility is part of the touch gate: the press is refused although nothing has closed the
  // panel.
  panel->setVisible(false);
  tapButtons({kSeUp});
  EXPECT_EQ(panel->m_se_level, 5);
}

TEST_F(SoundPanelTest, TheChildrenSitAroundTheWindowsMiddleWithTheirTagsAsZ) {
  openPanel();
  const float middle = 568.0f / 2;
  enum Kind { kSprite, kLevel, kCredit };
  struct Case {
    int tag;
    // offset is measured from the window's middle, y = 284, so the title with 151 belongs at y =
    // 435.
    float x, offset, scale;
    Kind kind;
    const char* look;  // the sprite's frame, or the label's font
  };
  const char* const score = "Image/font/score.fnt";
  const char* const arial = "Arial-BoldMT";
  const Case cases[] = {
      {1, 160, 0, 1.25f, kSprite, "bg_sound.png"},        {2, 160, 151, 1, kSprite, "sound_title.png"},
      {9, 260, 45, 1, kSprite, "btn_soundup.png"},        {10, 60, 45, 1, kSprite, "btn_sounddown.png"},
      {7, 260, -90, 1, kSprite, "btn_soundup.png"},       {8, 60, -90, 1, kSprite, "btn_sounddown.png"},
      {11, 160, -166, 1, kSprite, "btn_back.png"},        {12, 52, -173, 1, kSprite, "btn_privacy_sound.png"},
      {4, 160, 46, 1.25f, kLevel, score},                 {6, 160, -89, 1.25f, kLevel, score},
      {13, 10, 223, 1, kCredit, arial},                   {14, 10, 208, 1, kCredit, arial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    engine::Node* node = child(c.tag);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), engine::Vec2(c.x, middle + c.offset));
    EXPECT_EQ(node->getScale(), c.scale);
    EXPECT_EQ(node->getLocalZOrder(), c.tag);
    auto* text = dynamic_cast<engine::Label*>(node);
    switch (c.kind) {
      case kSprite:
        EXPECT_TRUE(shows(node, c.look));
        break;
      case kLevel:
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getBMFontFilePath(), c.look);
        EXPECT_EQ(node->getColor(), engine::Color3B(0, 0, 0));
        break;
      case kCredit:
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getSystemFontName(), c.look);
        EXPECT_EQ(text->getSystemFontSize(), 10.0f);
        // Anchored at the left edge, so x = 10 is where the text starts, whatever its length.
        EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0, 0.5f));
        break;
    }
  }
  EXPECT_EQ(label(13), "SE:モーレーン素材館");
  EXPECT_EQ(label(14), "BGM:モーレーン素材館");
  EXPECT_TRUE(audio()->isEffectLoaded("Sound/decide.mp3"));
}

TEST_F(SoundPanelTest, TheDimmerFadesInTo230Over0Point3Seconds) {
  // openPanel() would wait for the slide and miss the start of the fade, so the frames are stepped
  // by hand.
  openNext<SoundLayer>(OverlayEntry::FromAbove);
  stepFrames(2);  // added, then built: the fade's first step at time 0
  engine::Node* dimmer = child(0);
  ASSERT_NE(dimmer, nullptr);
  EXPECT_EQ(dimmer->getOpacity(), 0);
  EXPECT_EQ(dimmer->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(dimmer->getLocalZOrder(), 0);
  EXPECT_EQ(dimmer->getContentSize(), engine::Size(320, 568));
  // 0.3 s is 18 frames at 60 a second: after 17 the dimmer is still below 230, after 18 it is
  // there.
  stepFrames(17);
  EXPECT_LT(dimmer->getOpacity(), 230);
  stepFrames(1);
  EXPECT_EQ(dimmer->getOpacity(), 230);
}

}  // namespace
