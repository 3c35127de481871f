/*
 * Exercises the audio engine directly, as a model of playback whose time moves when advance is
 * called. Music is a single slot with a state and a position, while each effect gets its own id
 * and state. Lengths come from setLength, and a piece without one runs on until it is stopped or
 * finished by hand. Volumes and recorded calls live in the same singleton, which end() discards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SimpleAudioEngine.h"

namespace {

using engine::SimpleAudioEngine;
using State = SimpleAudioEngine::State;

// Asks for the instance on every use instead of keeping a pointer, since end() makes way for a new
// engine and a kept pointer would still refer to the old one.
SimpleAudioEngine* audio() { return SimpleAudioEngine::getInstance(); }

// Resume acts on the paused state alone: it continues paused music, but after a stop there is
// nothing to continue and the music stays silent.
TEST(SimpleAudioEngineTest, PausedMusicIsNotPlayingUntilResumed) {
  audio()->playBackgroundMusic("Sound/bgm.mp3", true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->pauseBackgroundMusic();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(audio()->backgroundMusicState(), State::Paused);
  audio()->resumeBackgroundMusic();
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->stopBackgroundMusic();
  audio()->resumeBackgroundMusic();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "resume does not restart stopped music";
}

// Stopping and releasing are separate: with false the data stays loaded for a quick replay, with
// true it is dropped, even though the music had already stopped by then.
TEST(SimpleAudioEngineTest, StoppingMusicKeepsItsDataUnlessReleased) {
  audio()->preloadBackgroundMusic("Sound/bgm.mp3");
  audio()->playBackgroundMusic("Sound/bgm.mp3", true);
  audio()->stopBackgroundMusic(false);
  EXPECT_TRUE(audio()->isBackgroundMusicLoaded("Sound/bgm.mp3"));
  audio()->stopBackgroundMusic(true);
  EXPECT_FALSE(audio()->isBackgroundMusicLoaded("Sound/bgm.mp3"));
}

// The piece is 3 seconds long. Reaching exactly 3.0 already counts as the end: without a loop it
// stops and the position returns to 0, with a loop it wraps. So 4.5 seconds looped leaves 4.5 -
// 3.0 = 1.5.
TEST(SimpleAudioEngineTest, APieceEndsWhenItsLengthHasPassedUnlessItLoops) {
  const struct {
    bool loop;
    float played;
    State state;
    float position;
  } cases[] = {
      {false, 2.5f, State::Playing, 2.5f},
      {false, 3.0f, State::Stopped, 0.0f},
      {true, 3.0f, State::Playing, 0.0f},
      {true, 4.5f, State::Playing, 1.5f},
  };
  audio()->setLength("Sound/bgm_title.mp3", 3.0f);
  for (const auto& c : cases) {
    audio()->playBackgroundMusic("Sound/bgm_title.mp3", c.loop);
    // Steps of 0.5 are exact in binary, so 2.5 takes exactly 5 steps and 4.5 takes 9, with no
    // rounding at the end point. Each row starts with a new play, which puts the position back to
    // 0.
    for (float t = 0.0f; t < c.played; t += 0.5f) audio()->advance(0.5f);
    EXPECT_EQ(audio()->backgroundMusicState(), c.state) << c.loop << " " << c.played;
    EXPECT_FLOAT_EQ(audio()->backgroundMusicPosition(), c.position);
  }
}

TEST(SimpleAudioEngineTest, PausedMusicDoesNotAdvanceAndUnknownLengthsNeverEnd) {
  audio()->setLength("Sound/ending.mp3", 1.0f);
  audio()->playBackgroundMusic("Sound/ending.mp3", false);
  audio()->pauseBackgroundMusic();
  // Five seconds would end this one-second piece if paused time counted.
  audio()->advance(5.0f);
  audio()->resumeBackgroundMusic();
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->playBackgroundMusic("Sound/bgm.mp3", false);
  // No length was set for this piece, so even an hour does not end it, although it does not loop.
  // finishBackgroundMusic brings about the end instead.
  audio()->advance(3600.0f);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->finishBackgroundMusic();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

// Ids are nonzero and keep growing. Pausing one effect leaves the other playing, a stopped effect
// is looked up as null, and an id is not handed out again after its effect is gone, so an old id
// cannot hit a newer sound.
TEST(SimpleAudioEngineTest, EffectsKeepTheirOwnStateById) {
  const unsigned int food = audio()->playEffect("Sound/food.mp3", true, 1.0f, 0.0f, 1.0f);
  const unsigned int get = audio()->playEffect("Sound/get.mp3");
  EXPECT_NE(food, 0u);
  EXPECT_NE(food, get);
  audio()->pauseEffect(food);
  EXPECT_EQ(audio()->effect(food)->state, State::Paused);
  EXPECT_EQ(audio()->effect(get)->state, State::Playing);
  audio()->resumeAllEffects();
  EXPECT_EQ(audio()->effect(food)->state, State::Playing);
  audio()->stopEffect(food);
  EXPECT_EQ(audio()->effect(food), nullptr);
  EXPECT_EQ(audio()->liveEffects(), std::vector<unsigned int>{get});
  audio()->pauseAllEffects();
  EXPECT_EQ(audio()->effect(get)->state, State::Paused);
  audio()->stopAllEffects();
  EXPECT_TRUE(audio()->liveEffects().empty());
  EXPECT_GT(audio()->playEffect("Sound/get.mp3"), get) << "ids are not reused";
}

TEST(SimpleAudioEngineTest, AnEffectThatDoesNotLoopEndsAfterItsLength) {
  audio()->setLength("Sound/decide.mp3", 0.25f);
  const unsigned int once = audio()->playEffect("Sound/decide.mp3");
  const unsigned int looped = audio()->playEffect("Sound/decide.mp3", true);
  // One frame of 1/60 second is shorter than the 0.25 second length, so the effect must still be
  // alive. The next step brings the total to about 0.267 and ends it, while the looped one
  // continues.
  audio()->advance(1.0f / 60.0f);
  ASSERT_NE(audio()->effect(once), nullptr);
  audio()->advance(0.25f);
  EXPECT_EQ(audio()->effect(once), nullptr);
  EXPECT_NE(audio()->effect(looped), nullptr);
}

// The effect loops, so it would not end by itself; its id becoming null is due to the unload.
TEST(SimpleAudioEngineTest, UnloadingAnEffectStopsItsChannels) {
  audio()->preloadEffect("Sound/food.mp3");
  const unsigned int id = audio()->playEffect("Sound/food.mp3", true);
  audio()->unloadEffect("Sound/food.mp3");
  EXPECT_FALSE(audio()->isEffectLoaded("Sound/food.mp3"));
  EXPECT_EQ(audio()->effect(id), nullptr);
}

// The getters return the clamped value, 1.5 becoming 1.0 and -0.5 becoming 0.0, whereas the record
// keeps the argument as it was passed. A test on calls therefore sees what the caller sent, not
// what took effect.
TEST(SimpleAudioEngineTest, VolumesAreClampedAndCallsRecorded) {
  audio()->takeCalls();
  audio()->setEffectsVolume(1.5f);
  audio()->setBackgroundMusicVolume(-0.5f);
  EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
  EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
  audio()->setBackgroundMusicVolume(0.25f);
  audio()->playEffect("Sound/get.mp3", false, 1.0f, 0.0f, 1.0f);
  EXPECT_EQ(audio()->takeCalls(), (std::vector<std::string>{
                                      "setEffectsVolume 1.5",
                                      "setBackgroundMusicVolume -0.5",
                                      "setBackgroundMusicVolume 0.25",
                                      "playEffect Sound/get.mp3 once pitch 1 pan 0 gain 1",
                                  }));
  EXPECT_TRUE(audio()->takeCalls().empty());
}

// Music and volume are changed first so that the defaults seen afterwards, silence and 1.0, prove
// a new engine. The end count is read through the class and outlives the engine it counts.
TEST(SimpleAudioEngineTest, ShuttingDownStartsAFreshEngineNextTime) {
  audio()->playBackgroundMusic("Sound/bgm.mp3", true);
  audio()->setEffectsVolume(0.5f);
  SimpleAudioEngine::end();
  EXPECT_EQ(SimpleAudioEngine::endCount(), 1);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
}

}  // namespace
