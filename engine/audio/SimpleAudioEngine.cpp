/*
 * Keeps the state of one music channel and a map of effects, without producing sound. The playback
 * and volume calls first record a line of text and then change state, so a call that has no effect
 * still shows up in takeCalls(). Time moves through advance(), which passes each playing sound to
 * step() and drops or stops those that have ended. Lengths are looked up by path and shared by
 * music and effects. Nothing here takes a lock, so the calls must not overlap between threads.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Upper bound on the recorded lines, so a program that never calls takeCalls() does not grow
// without limit.
constexpr std::size_t kCallsKept = 4096;

// A plain pointer, not an object with a destructor: the application shuts the engine
// down from its own destructor at process exit, after statics made later are gone.
SimpleAudioEngine*& instance() {
  static SimpleAudioEngine* engine = nullptr;
  return engine;
}

// Kept outside the engine object so that the count survives the delete in end().
int& ends() {
  static int n = 0;
  return n;
}

// NaN is tested first because it compares false with both bounds and would pass through the clamp
// unchanged.
float clampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Building a std::string from a null pointer is undefined, so null becomes the empty text here.
std::string text(const char* path) { return path ? path : ""; }

// Six significant digits without trailing zeros: 1.0f gives "1" and 0.25f gives "0.25".
std::string number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
  if (!instance()) instance() = new SimpleAudioEngine();
  return instance();
}

// Counts the call even when no engine exists. Pointers from an earlier getInstance() or effect()
// dangle afterwards; clearing the pointer lets the next getInstance() build a new engine.
void SimpleAudioEngine::end() {
  ++ends();
  delete instance();
  instance() = nullptr;
}

int SimpleAudioEngine::endCount() { return ends(); }

// Drops the oldest line before adding one, so the queue never exceeds kCallsKept.
void SimpleAudioEngine::record(std::string line) {
  if (m_calls.size() == kCallsKept) m_calls.pop_front();
  m_calls.push_back(std::move(line));
}

std::vector<std::string> SimpleAudioEngine::takeCalls() {
  std::vector<std::string> calls(m_calls.begin(), m_calls.end());
  m_calls.clear();
  return calls;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path) {
  record("preloadBackgroundMusic " + text(path));
  if (!text(path).empty()) m_music_loaded.insert(path);
}

// An empty or null path is recorded but leaves the current music untouched, so whatever was
// playing goes on.
void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
  record("playBackgroundMusic " + text(path) + (loop ? " loop" : " once"));
  if (text(path).empty()) return;
  m_music_loaded.insert(path);
  m_music = Music{path, loop, State::Playing, 0.0f};
}

// The path stays in m_music after a stop, which is how the release finds its data. Resuming does
// not revive stopped music, since only Paused turns back into Playing.
void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
  record(std::string("stopBackgroundMusic") + (releaseData ? " release" : ""));
  m_music.state = State::Stopped;
  m_music.position = 0.0f;
  if (releaseData) m_music_loaded.erase(m_music.path);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
  record("pauseBackgroundMusic");
  if (m_music.state == State::Playing) m_music.state = State::Paused;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
  record("resumeBackgroundMusic");
  if (m_music.state == State::Paused) m_music.state = State::Playing;
}

// The log holds the value as passed, the member the clamped one: 1.5 is recorded as "1.5" and
// stored as 1.
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
  record("setBackgroundMusicVolume " + number(volume));
  m_music_volume = clampVolume(volume);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
  record("setEffectsVolume " + number(volume));
  m_effects_volume = clampVolume(volume);
}

// Each accepted call makes a separate effect, even for a path already playing. Pitch, pan and gain
// are stored as given, without clamping.
unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop, float pitch, float pan, float gain) {
  const std::string name = text(path);
  record("playEffect " + name + (loop ? " loop" : " once") + " pitch " + number(pitch) + " pan " +
         number(pan) + " gain " + number(gain));
  if (name.empty()) return 0;
  m_effects_loaded.insert(name);
  const unsigned int id = m_next_effect_id++;
  m_effects[id] = Effect{name, loop, pitch, pan, gain, State::Playing, 0.0f};
  return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int id) {
  record("pauseEffect " + std::to_string(id));
  auto found = m_effects.find(id);
  if (found != m_effects.end() && found->second.state == State::Playing) found->second.state = State::Paused;
}

void SimpleAudioEngine::pauseAllEffects() {
  record("pauseAllEffects");
  for (auto& [id, e] : m_effects)
    if (e.state == State::Playing) e.state = State::Paused;
}

void SimpleAudioEngine::resumeEffect(unsigned int id) {
  record("resumeEffect " + std::to_string(id));
  auto found = m_effects.find(id);
  if (found != m_effects.end() && found->second.state == State::Paused) found->second.state = State::Playing;
}

// Also resumes effects that were paused one by one with pauseEffect(); nothing remembers which
// call paused them.
void SimpleAudioEngine::resumeAllEffects() {
  record("resumeAllEffects");
  for (auto& [id, e] : m_effects)
    if (e.state == State::Paused) e.state = State::Playing;
}

void SimpleAudioEngine::stopEffect(unsigned int id) {
  record("stopEffect " + std::to_string(id));
  m_effects.erase(id);
}

void SimpleAudioEngine::stopAllEffects() {
  record("stopAllEffects");
  m_effects.clear();
}

void SimpleAudioEngine::preloadEffect(const char* path) {
  record("preloadEffect " + text(path));
  if (!text(path).empty()) m_effects_loaded.insert(path);
}

void SimpleAudioEngine::unloadEffect(const char* path) {
  const std::string name = text(path);
  record("unloadEffect " + name);
  m_effects_loaded.erase(name);
  // Unloading takes the sound away from the channels still playing it.
  for (auto it = m_effects.begin(); it != m_effects.end();)
    it = it->second.path == name ? m_effects.erase(it) : ++it;
}

// Reaching the length exactly counts as the end. A looping sound of length 2 at 1.5, moved on by
// 1, reaches 2.5 and wraps to 0.5.
bool SimpleAudioEngine::step(const std::string& path, bool loop, float& position, float dt) const {
  position += dt;
  auto length = m_lengths.find(path);
  if (length == m_lengths.end() || position < length->second) return true;
  if (!loop) return false;
  // fmod by zero gives NaN, so a loop without a positive length is held at 0.
  position = length->second > 0.0f ? std::fmod(position, length->second) : 0.0f;
  return true;
}

void SimpleAudioEngine::advance(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0.0f)) return;
  if (m_music.state == State::Playing && !step(m_music.path, m_music.loop, m_music.position, seconds)) {
    m_music.state = State::Stopped;
    m_music.position = 0.0f;
  }
  for (auto it = m_effects.begin(); it != m_effects.end();) {
    Effect& e = it->second;
    // The short circuit keeps paused effects in the map without moving their position.
    const bool goesOn = e.state != State::Playing || step(e.path, e.loop, e.position, seconds);
    it = goesOn ? std::next(it) : m_effects.erase(it);
  }
}

void SimpleAudioEngine::setLength(const std::string& path, float seconds) { m_lengths[path] = seconds; }

// Paused looping music goes back to 0 but stays paused; stopped music is left alone.
void SimpleAudioEngine::finishBackgroundMusic() {
  if (m_music.state == State::Stopped) return;
  m_music.position = 0.0f;
  if (!m_music.loop) m_music.state = State::Stopped;
}

// The pointer refers into the map: adding other effects keeps it valid, but it dangles once this
// effect is stopped, unloaded, ended by advance() or destroyed with the engine.
const SimpleAudioEngine::Effect* SimpleAudioEngine::effect(unsigned int id) const {
  auto found = m_effects.find(id);
  return found == m_effects.end() ? nullptr : &found->second;
}

std::vector<unsigned int> SimpleAudioEngine::liveEffects() const {
  std::vector<unsigned int> ids;
  for (const auto& [id, e] : m_effects) ids.push_back(id);
  return ids;
}

}  // namespace engine
