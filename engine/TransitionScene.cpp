/*
 * Supplies the state and visibility changes of timed scene transitions. Progress is derived from
 * the summed time, and both the fade's cover and the set of vanished tiles are computed from it on
 * request. The fade also switches which scene is visible, through the start, step and end calls.
 */
#include "engine/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"

namespace engine {

TransitionScene::~TransitionScene() {
  // Either pointer can be null, for instance when initWithDuration() failed and create() deletes
  // the object.
  if (m_in) m_in->release();
  if (m_out) m_out->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
  if (!scene || !init()) return false;
  scene->retain();
  m_in = scene;
  m_duration = duration > 0.0f ? duration : 0.0f;
  return true;
}

float TransitionScene::getProgress() const {
  // A zero duration counts as finished, which also avoids dividing by zero.
  if (m_duration <= 0.0f) return 1.0f;
  return static_cast<float>(std::min(1.0, m_elapsed / m_duration));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
  return create(duration, scene, Color3B(0, 0, 0));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  TransitionFade* fade = new (std::nothrow) TransitionFade();
  if (!fade || !fade->initWithDuration(duration, scene)) {
    delete fade;
    return nullptr;
  }
  fade->m_fade_color = color;
  fade->autorelease();
  return fade;
}

uint8_t TransitionFade::getCoverOpacity() const {
  const float p = getProgress();
  // Rises to 1 at half time and falls again: progress 0.25 and 0.75 both give 0.5, which rounds to
  // opacity 128.
  const float cover = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
  return static_cast<uint8_t>(std::lround(255.0f * cover));
}

void TransitionFade::onTransitionStart() {
  m_swapped = false;
  getInScene()->setVisible(false);
}

void TransitionFade::onTransitionStep() {
  // The tolerance absorbs rounding in the summed frame times, which could otherwise delay the swap
  // by a frame. The flag makes the swap happen once.
  if (m_swapped || elapsed() + kTimeEpsilon < getDuration() * 0.5) return;
  m_swapped = true;
  getInScene()->setVisible(true);
  if (Scene* out = getOutScene()) out->setVisible(false);
}

// Covers a transition that ends before any step has reached half time.
void TransitionFade::onTransitionEnd() { getInScene()->setVisible(true); }

TransitionFadeTiles* TransitionFadeTiles::create(float duration, Scene* scene) {
  TransitionFadeTiles* tiles = new (std::nothrow) TransitionFadeTiles();
  if (!tiles || !tiles->initWithDuration(duration, scene)) {
    delete tiles;
    return nullptr;
  }
  tiles->autorelease();
  return tiles;
}

bool TransitionFadeTiles::isTileGone(int column, int row) const {
  // A tile goes when the front, moving along the diagonal, has passed its far corner.
  const float front = getProgress() * static_cast<float>(kColumns + kRows);
  // The front travels 12 + 16 = 28 units. Tile (0, 0) goes at 2, about 7% progress, and tile (11,
  // 15) at 28, exactly at the end.
  return static_cast<float>(column + row + 2) <= front;
}

}  // namespace engine
