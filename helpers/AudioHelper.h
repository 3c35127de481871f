#pragma once

#include <string>

#include "app/Singleton.h"

// The one front through which screens play music and effects. It remembers the music
// last preloaded, so a screen can always run PreloadBGM(name) then PlayBGM(name, loop):
// the same name keeps its music playing without a restart, another name stops the old
// piece and starts the new one, and after StopBGM the same name plays from the start.
// Created on first use with the volumes of the settings record; changing a volume here
// does not touch the record (the sound panel saves it itself).
class AudioHelper : public Singleton<AudioHelper> {
 public:
  ~AudioHelper() override = default;

  void SetVolumeSE(float volume);
  void SetVolumeBGM(float volume);
  // The volumes held here: the settings' values at creation, then the last ones set.
  float GetVolumeSE() const { return m_se_volume; }
  float GetVolumeBGM() const { return m_bgm_volume; }

  void PreloadBGM(const std::string& name);
  // Plays the remembered music unless music is playing; the name is not read, so a screen
  // that wants another piece runs PreloadBGM first.
  void PlayBGM(const std::string& name, bool loop);
  void PlayBGM(bool loop);
  // PreloadBGM(name) then PlayBGM(name, loop): the usual way to switch to a piece.
  void PreloadAndPlayBGM(const std::string& name, bool loop);
  // Stops the music, keeping its data; the flag is not read.
  void StopBGM(bool release);
  // Paused music is not playing.
  bool IsPlayBGM();
  void PauseBGM();
  void ResumeBGM();
  void UncacheBGM() {}

  void PreloadEffect(const std::string& name);
  void UncacheEffect(const std::string& name);
  // Pitch 1.0, pan 0.0 and gain 1.0; gives the engine's effect id.
  unsigned int PlayEffect(const std::string& name, bool loop);
  // Exactly PlayEffect: the volume does not change the gain.
  unsigned int PlayEffectVol(const std::string& name, bool loop, float volume);
  void StopEffect(int id);
  void PauseEffect(int id);
  void ResumeEffect(int id);
  void StopAllEffects();
  void PauseAllEffects();
  void ResumeAllEffects();
  void PauseAllEffectsForWillResignActive();
  void ResumeAllEffectsForDidBecomeActive();
  // Effects first, then the music.
  void PauseAll();
  void ResumeAll();
  void StopAll(bool release);
  void UncacheAll() {}

 private:
  friend class Singleton<AudioHelper>;
  AudioHelper();

  float m_se_volume = 1.0f;
  float m_bgm_volume = 1.0f;
  std::string m_bgm_name;
};
