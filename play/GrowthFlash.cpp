/*
 * Shows a layer in a colour and fades it in; at the start of a growth it also swaps the music.
 */
#include "play/GrowthFlash.h"

#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "helpers/AudioHelper.h"

namespace {
constexpr const char* kGrowthMusic = "Sound/bgm_shinka.mp3";
constexpr float kFadeSeconds = 0.5f;
}  // namespace

void GrowthFlash::start(engine::Node* flash) {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->StopBGM(false);
  audio->PreloadAndPlayBGM(kGrowthMusic, false);
  // The music has changed by now even if the layer is missing, since only fadeIn checks for null.
  fadeIn(flash, engine::Color3B(255, 255, 255));
}

void GrowthFlash::fadeIn(engine::Node* flash, const engine::Color3B& color) {
  if (flash == nullptr) return;
  flash->setColor(color);
  flash->setVisible(true);
  flash->runAction(engine::FadeIn::create(kFadeSeconds));
}
