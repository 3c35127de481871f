/*
 * Builds frame lists and plays them on a sprite by turning the progress t into a frame index
 * counted over all loops. Starting the action remembers the sprite's current frame, each update
 * sets a frame only when the index changes, and stopping can put the remembered one back.
 */
#include "engine/Animation.h"

#include <cmath>

#include "engine/Sprite.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
  Animation* animation = new (std::nothrow) Animation();
  if (!animation) return nullptr;
  for (SpriteFrame* f : frames)
    if (f) animation->m_frames.emplace_back(f);
  animation->m_delay = delayPerUnit;
  animation->m_loops = loops;
  animation->autorelease();
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) m_frames.emplace_back(frame);
}

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  Animate* animate = newAutoreleased<Animate>();
  if (!animate) return nullptr;
  animation->retain();
  animate->m_animation = animation;
  // The duration is copied here, so later changes to the animation's frames or loops alter which
  // frame update() picks but not the running time.
  animate->setDuration(animation->getDuration());
  return animate;
}

Animate::~Animate() {
  if (m_animation) m_animation->release();
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* sprite = dynamic_cast<Sprite*>(target);
  m_original.reset(sprite ? sprite->getSpriteFrame() : nullptr);
  // -1 is no valid index, so the first update after a start sets a frame even when that is frame
  // 0.
  m_shown = -1;
}

void Animate::stop() {
  if (!isStopped() && m_animation->getRestoreOriginalFrame() && m_original) {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setSpriteFrame(m_original.get());
  }
  m_original.reset(nullptr);
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(m_target);
  const auto& frames = m_animation->getFrames();
  if (!sprite || frames.empty()) return;
  const long total = static_cast<long>(frames.size() * m_animation->getLoops());
  if (total == 0) return;
  // A tiny bias keeps a frame boundary reached by summed frame times on its frame.
  long index = static_cast<long>(std::floor(static_cast<double>(t) * total + 1e-4));
  // At t = 1 the index equals total and is held at the last frame. With 4 frames and 2 loops, t =
  // 0.625 gives index 5, and 5 % 4 shows frame 1.
  if (index >= total) index = total - 1;
  if (index == m_shown) return;
  m_shown = index;
  sprite->setSpriteFrame(frames[static_cast<size_t>(index) % frames.size()].get());
}

}  // namespace engine
