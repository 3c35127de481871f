/*
 * Passes music and effect calls on to the shared audio engine, keeping only the two volumes and
 * the name of the last preloaded music. PreloadBGM sets that name and both PlayBGM forms play it,
 * so a preload has to come before the first play. Effects carry no state here: the engine's id
 * from PlayEffect is what the stop, pause and resume calls take.
 */
#include "helpers/AudioHelper.h"

#include "data/DataSystemManager.h"
#include "engine/Log.h"
#include "engine/audio/SimpleAudioEngine.h"

namespace {

engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }

}  // namespace

AudioHelper::AudioHelper() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  m_se_volume = settings->seVolume;
  m_bgm_volume = settings->bgmVolume;
  engine::log("effect volume = %f", m_se_volume);
  engine::log("bgm volume = %f", m_bgm_volume);
  audio()->setEffectsVolume(m_se_volume);
  audio()->setBackgroundMusicVolume(m_bgm_volume);
}

void AudioHelper::SetVolumeSE(float volume) {
  m_se_volume = volume;
  audio()->setEffectsVolume(volume);
}

void AudioHelper::SetVolumeBGM(float volume) {
  m_bgm_volume = volume;
  audio()->setBackgroundMusicVolume(volume);
}

void AudioHelper::PreloadBGM(const std::string& name) {
  // Stopping comes only after this test, so preloading the current piece again leaves it playing.
  if (name == m_bgm_name) return;
  if (!m_bgm_name.empty()) audio()->stopBackgroundMusic(false);
  m_bgm_name = name;
  audio()->preloadBackgroundMusic(m_bgm_name.c_str());
}

void AudioHelper::PlayBGM(const std::string& /*name*/, bool loop) { PlayBGM(loop); }

void AudioHelper::PlayBGM(bool loop) {
  // Paused music counts as not playing, so it passes this test and goes to playBackgroundMusic,
  // not to ResumeBGM.
  if (IsPlayBGM()) return;
  audio()->playBackgroundMusic(m_bgm_name.c_str(), loop);
}

void AudioHelper::PreloadAndPlayBGM(const std::string& name, bool loop) {
  // With piece a playing, asking for b stops a here, so PlayBGM finds silence and starts b; asking
  // for a again stops nothing and PlayBGM returns at once.
  PreloadBGM(name);
  PlayBGM(name, loop);
}

// m_bgm_name stays set, so a later PlayBGM can start the same piece without another preload.
void AudioHelper::StopBGM(bool /*release*/) { audio()->stopBackgroundMusic(false); }

bool AudioHelper::IsPlayBGM() { return audio()->isBackgroundMusicPlaying(); }

void AudioHelper::PauseBGM() { audio()->pauseBackgroundMusic(); }

void AudioHelper::ResumeBGM() { audio()->resumeBackgroundMusic(); }

void AudioHelper::PreloadEffect(const std::string& name) { audio()->preloadEffect(name.c_str()); }

void AudioHelper::UncacheEffect(const std::string& name) { audio()->unloadEffect(name.c_str()); }

unsigned int AudioHelper::PlayEffect(const std::string& name, bool loop) {
  return audio()->playEffect(name.c_str(), loop, 1.0f, 0.0f, 1.0f);
}

unsigned int AudioHelper::PlayEffectVol(const std::string& name, bool loop, float /*volume*/) {
  return PlayEffect(name, loop);
}

// PlayEffect gives an unsigned id; the cast turns the int taken here back into that form.
void AudioHelper::StopEffect(int id) { audio()->stopEffect(static_cast<unsigned int>(id)); }

void AudioHelper::PauseEffect(int id) { audio()->pauseEffect(static_cast<unsigned int>(id)); }

void AudioHelper::ResumeEffect(int id) { audio()->resumeEffect(static_cast<unsigned int>(id)); }

void AudioHelper::StopAllEffects() { audio()->stopAllEffects(); }

void AudioHelper::PauseAllEffects() { audio()->pauseAllEffects(); }

void AudioHelper::ResumeAllEffects() { audio()->resumeAllEffects(); }

void AudioHelper::PauseAllEffectsForWillResignActive() { audio()->pauseAllEffects(); }

void AudioHelper::ResumeAllEffectsForDidBecomeActive() { audio()->resumeAllEffects(); }

void AudioHelper::PauseAll() {
  audio()->pauseAllEffects();
  audio()->pauseBackgroundMusic();
}

void AudioHelper::ResumeAll() {
  audio()->resumeAllEffects();
  audio()->resumeBackgroundMusic();
}

void AudioHelper::StopAll(bool /*release*/) {
  audio()->stopAllEffects();
  audio()->stopBackgroundMusic(false);
}
