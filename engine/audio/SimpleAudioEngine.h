#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The engine's simple audio engine: one music channel and any number of effect channels.
// It plays no sound, but keeps the state a real one would: a paused piece is not playing,
// a stopped piece keeps its data unless asked to release it, and a piece whose length is
// known ends (or, looping, starts over) when that much time has passed. Time passes only
// through advance(), called by the host once per frame or by a test; a piece of unknown
// length plays until it is stopped. Every call is recorded as one line of text for tests.
// Volumes are clamped to 0..1. One instance until end() shuts the engine down.
class SimpleAudioEngine {
 public:
  enum class State { Stopped, Playing, Paused };

  struct Effect {
    std::string path;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    State state = State::Playing;
    float position = 0.0f;  // seconds into the sound
  };

  static SimpleAudioEngine* getInstance();
  // Stops everything, releases all data and destroys the instance; the next getInstance()
  // starts a fresh engine.
  static void end();
  // How often end() ran in this process.
  static int endCount();

  // Music.
  void preloadBackgroundMusic(const char* path);
  // Starts path from its beginning, replacing any music; an empty path plays nothing.
  void playBackgroundMusic(const char* path, bool loop = false);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // True only while music plays: paused or stopped music is not playing.
  bool isBackgroundMusicPlaying() const { return m_music.state == State::Playing; }
  float getBackgroundMusicVolume() const { return m_music_volume; }
  void setBackgroundMusicVolume(float volume);

  // Effects. Ids start at 1 and are never reused; 0 is no effect.
  float getEffectsVolume() const { return m_effects_volume; }
  void setEffectsVolume(float volume);
  unsigned int playEffect(const char* path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                          float gain = 1.0f);
  void pauseEffect(unsigned int id);
  void pauseAllEffects();
  void resumeEffect(unsigned int id);
  void resumeAllEffects();
  void stopEffect(unsigned int id);
  void stopAllEffects();
  void preloadEffect(const char* path);
  void unloadEffect(const char* path);

  // Time and lengths, set by the host or a test.
  void advance(float seconds);
  void setLength(const std::string& path, float seconds);
  // The music reaches its end now: a looping piece starts over, any other one stops.
  void finishBackgroundMusic();

  // What a test can read.
  State backgroundMusicState() const { return m_music.state; }
  const std::string& backgroundMusicPath() const { return m_music.path; }
  bool backgroundMusicLoops() const { return m_music.loop; }
  float backgroundMusicPosition() const { return m_music.position; }
  bool isBackgroundMusicLoaded(const std::string& path) const { return m_music_loaded.count(path) != 0; }
  bool isEffectLoaded(const std::string& path) const { return m_effects_loaded.count(path) != 0; }
  // A live (playing or paused) effect, or null once it stopped or ended.
  const Effect* effect(unsigned int id) const;
  std::vector<unsigned int> liveEffects() const;
  // The calls recorded since the last take (the most recent few thousand), oldest first.
  std::vector<std::string> takeCalls();

 private:
  struct Music {
    std::string path;
    bool loop = false;
    State state = State::Stopped;
    float position = 0.0f;
  };

  SimpleAudioEngine() = default;
  void record(std::string line);
  // Moves a sound on by dt; false when a sound that does not loop has ended.
  bool step(const std::string& path, bool loop, float& position, float dt) const;

  Music m_music;
  std::set<std::string> m_music_loaded;
  float m_music_volume = 1.0f;
  float m_effects_volume = 1.0f;
  std::map<unsigned int, Effect> m_effects;
  std::set<std::string> m_effects_loaded;
  unsigned int m_next_effect_id = 1;
  std::map<std::string, float> m_lengths;
  std::deque<std::string> m_calls;
};

}  // namespace engine
