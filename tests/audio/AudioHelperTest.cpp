/*
 * Checks AudioHelper by the calls it passes on to the audio engine and by the state the engine is
 * left in. The engine records its calls as text, and takeCalls returns the list and empties it, so
 * a test clears the list, acts, then compares the exact sequence. Music follows a two-step
 * protocol: PreloadBGM sets the piece that is remembered and PlayBGM starts it, if nothing is
 * playing already.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataSystemManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "helpers/AudioHelper.h"
#include "tests/support/GameTest.h"

namespace {

using engine::SimpleAudioEngine;
using Calls = std::vector<std::string>;

// Creating the helper already sends two volume calls to the engine. SetUp drops them, so the
// recorded calls in a test begin with its own.
class AudioHelperTest : public kztest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    helper = AudioHelper::getInstance();
    audio()->takeCalls();
  }
  static SimpleAudioEngine* audio() { return SimpleAudioEngine::getInstance(); }
  AudioHelper* helper = nullptr;
};

// Uses plain TEST because the fixture would create the helper before the settings are written. The
// volumes are read when the helper is created, so they must be stored before the first
// getInstance.
TEST(AudioHelperCreationTest, AppliesTheStoredVolumesEffectsFirst) {
  DataSystem* settings = DataSystemManager::getInstance()->getData();
  settings->seVolume = 0.25f;
  settings->bgmVolume = 0.75f;
  AudioHelper* helper = AudioHelper::getInstance();
  EXPECT_EQ(SimpleAudioEngine::getInstance()->takeCalls(),
            (Calls{"setEffectsVolume 0.25", "setBackgroundMusicVolume 0.75"}));
  EXPECT_EQ(helper->GetVolumeSE(), 0.25f);
  EXPECT_EQ(helper->GetVolumeBGM(), 0.75f);
}

// The value goes to the helper and the engine but not into the stored settings, which stay at 1.0.
// A caller who wants a volume to persist has to write it there separately.
TEST_F(AudioHelperTest, VolumeSettersHoldTheValueAndLeaveTheSettingsAlone) {
  helper->SetVolumeBGM(0.5f);
  helper->SetVolumeSE(0.0f);
  EXPECT_EQ(helper->GetVolumeBGM(), 0.5f);
  EXPECT_EQ(helper->GetVolumeSE(), 0.0f);
  EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
  EXPECT_EQ(audio()->getEffectsVolume(), 0.0f);
  EXPECT_EQ(DataSystemManager::getInstance()->getData()->bgmVolume, 1.0f);
  EXPECT_EQ(DataSystemManager::getInstance()->getData()->seVolume, 1.0f);
}

TEST_F(AudioHelperTest, TheSameNameKeepsItsMusicPlaying) {
  helper->PreloadBGM("Sound/bgm.mp3");
  helper->PlayBGM("Sound/bgm.mp3", true);
  // Moves the piece to 2 seconds, so that a hidden restart would show as position 0 at the end.
  audio()->advance(2.0f);
  audio()->takeCalls();
  helper->PreloadBGM("Sound/bgm.mp3");
  helper->PlayBGM("Sound/bgm.mp3", true);
  EXPECT_TRUE(audio()->takeCalls().empty()) << "no stop, no second preload, no restart";
  EXPECT_FLOAT_EQ(audio()->backgroundMusicPosition(), 2.0f);
}

// The change happens in the preload: PreloadBGM with a new name stops the old piece before loading
// the new one, and PlayBGM then finds nothing playing and starts it. The first preload has no
// predecessor, so no stop is recorded.
TEST_F(AudioHelperTest, ANewNameStopsTheOldPieceAndStartsTheNewOne) {
  helper->PreloadBGM("Sound/bgm.mp3");
  EXPECT_EQ(audio()->takeCalls(), Calls{"preloadBackgroundMusic Sound/bgm.mp3"})
      << "the first preload stops nothing";
  helper->PlayBGM("Sound/bgm.mp3", true);
  helper->PreloadBGM("Sound/bgm_fever.mp3");
  helper->PlayBGM("Sound/bgm_fever.mp3", true);
  EXPECT_EQ(audio()->takeCalls(), (Calls{"playBackgroundMusic Sound/bgm.mp3 loop", "stopBackgroundMusic",
                                         "preloadBackgroundMusic Sound/bgm_fever.mp3",
                                         "playBackgroundMusic Sound/bgm_fever.mp3 loop"}));
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm_fever.mp3");
  EXPECT_TRUE(helper->IsPlayBGM());
}

// PlayBGM does not choose the piece by its name argument. Without a preload there is nothing to
// start; while music plays the call is ignored; when stopped, the remembered "bgm.mp3" starts even
// though "bgm_title.mp3" is asked for. The loop flag, in contrast, is taken from the current call.
TEST_F(AudioHelperTest, APlayWithoutPreloadStartsNothingNew) {
  helper->PlayBGM("Sound/bgm.mp3", true);
  EXPECT_FALSE(helper->IsPlayBGM()) << "nothing was preloaded";
  helper->PreloadBGM("Sound/bgm.mp3");
  helper->PlayBGM("Sound/bgm.mp3", true);
  // Another name while music plays: nothing, the caller has to preload first.
  helper->PlayBGM("Sound/bgm_title.mp3", true);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm.mp3");
  // Nothing playing: the remembered piece plays, whatever name is given.
  helper->StopBGM(false);
  helper->PlayBGM("Sound/bgm_title.mp3", false);
  EXPECT_EQ(audio()->backgroundMusicPath(), "Sound/bgm.mp3");
  EXPECT_FALSE(audio()->backgroundMusicLoops());
}

TEST_F(AudioHelperTest, AfterAStopTheSameNamePlaysFromTheStart) {
  // Both flag values run through the same steps, as the helper's stop keeps the music data loaded
  // for either one. The position of 0 after 5 seconds of play shows a restart rather than a
  // resume.
  for (bool release : {false, true}) {
    helper->PreloadBGM("Sound/bgm.mp3");
    helper->PlayBGM("Sound/bgm.mp3", true);
    audio()->advance(5.0f);
    helper->StopBGM(release);
    EXPECT_FALSE(helper->IsPlayBGM());
    EXPECT_TRUE(audio()->isBackgroundMusicLoaded("Sound/bgm.mp3"))
        << "stopping never releases, flag " << release;
    helper->PreloadBGM("Sound/bgm.mp3");
    helper->PlayBGM("Sound/bgm.mp3", true);
    EXPECT_TRUE(helper->IsPlayBGM());
    EXPECT_EQ(audio()->backgroundMusicPosition(), 0.0f);
    // Leaves the music stopped, so the second pass does not begin with the piece still playing.
    helper->StopBGM(false);
  }
}

// IsPlayBGM is false for paused music, so PlayBGM does not take it as already running and sends a
// fresh play. To go on from the paused position, ResumeBGM is the call to use.
TEST_F(AudioHelperTest, PausedMusicIsNotPlayingSoAPlayRestartsIt) {
  helper->PreloadBGM("Sound/bgm.mp3");
  helper->PlayBGM("Sound/bgm.mp3", true);
  helper->PauseBGM();
  EXPECT_FALSE(helper->IsPlayBGM());
  helper->ResumeBGM();
  EXPECT_TRUE(helper->IsPlayBGM());
  helper->PauseBGM();
  audio()->takeCalls();
  helper->PlayBGM("Sound/bgm.mp3", true);
  EXPECT_EQ(audio()->takeCalls(), Calls{"playBackgroundMusic Sound/bgm.mp3 loop"});
}

TEST_F(AudioHelperTest, EffectsPlayAtUnitPitchGainAndCentrePan) {
  helper->PreloadEffect("Sound/food.mp3");
  const unsigned int id = helper->PlayEffect("Sound/food.mp3", true);
  const unsigned int vol = helper->PlayEffectVol("Sound/get.mp3", false, 0.1f);
  EXPECT_EQ(audio()->takeCalls(),
            (Calls{"preloadEffect Sound/food.mp3", "playEffect Sound/food.mp3 loop pitch 1 pan 0 gain 1",
                   "playEffect Sound/get.mp3 once pitch 1 pan 0 gain 1"}));
  ASSERT_NE(audio()->effect(id), nullptr);
  // The engine hands out unsigned ids while StopEffect takes an int, hence the cast. Looking up a
  // stopped id gives null, and the other effect is unaffected.
  helper->StopEffect(static_cast<int>(id));
  EXPECT_EQ(audio()->effect(id), nullptr);
  EXPECT_NE(audio()->effect(vol), nullptr);
  helper->StopAllEffects();
  EXPECT_TRUE(audio()->liveEffects().empty());
}

TEST_F(AudioHelperTest, TheWholeSoundGoesEffectsFirstThenMusic) {
  helper->PreloadBGM("Sound/bgm.mp3");
  helper->PlayBGM("Sound/bgm.mp3", true);
  // Looped, so the effect is still alive when its state is read through the id below.
  const unsigned int id = helper->PlayEffect("Sound/food.mp3", true);
  audio()->takeCalls();
  helper->PauseAll();
  EXPECT_FALSE(helper->IsPlayBGM());
  EXPECT_EQ(audio()->effect(id)->state, SimpleAudioEngine::State::Paused);
  helper->ResumeAll();
  EXPECT_TRUE(helper->IsPlayBGM());
  helper->StopAll(true);
  EXPECT_EQ(audio()->takeCalls(), (Calls{"pauseAllEffects", "pauseBackgroundMusic", "resumeAllEffects",
                                         "resumeBackgroundMusic", "stopAllEffects", "stopBackgroundMusic"}));
  EXPECT_TRUE(audio()->isBackgroundMusicLoaded("Sound/bgm.mp3"));
}

}  // namespace
