/*
 * Preloads both sounds before asking whether music plays, because the preload can itself stop an
 * older tune.
 */
#include "scenes/title/OpeningMusic.h"

#include "helpers/AudioHelper.h"

void startOpeningMusic() {
  const char* const music = "Sound/bgm_opening.mp3";
  AudioHelper* audio = AudioHelper::getInstance();
  audio->PreloadBGM(music);
  audio->PreloadEffect("Sound/decide.mp3");
  if (!audio->IsPlayBGM()) audio->PlayBGM(music, true);
}
