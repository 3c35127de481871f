#pragma once

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/SpriteFrame.h"

namespace engine {

// Frames shown one after another, each for the same delay, loops times over.
class Animation : public Ref {
 public:
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                           unsigned int loops = 1);
  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
  void addSpriteFrame(SpriteFrame* frame);
  float getDelayPerUnit() const { return m_delay; }
  void setDelayPerUnit(float delay) { m_delay = delay; }
  unsigned int getLoops() const { return m_loops; }
  void setLoops(unsigned int loops) { m_loops = loops; }
  // Whether the sprite's frame from before the animation is put back when it ends or stops.
  void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
  bool getRestoreOriginalFrame() const { return m_restore; }
  double getDuration() const { return static_cast<double>(m_delay) * m_frames.size() * m_loops; }

 private:
  Animation() = default;
  std::vector<RefPtr<SpriteFrame>> m_frames;
  float m_delay = 0.0f;
  unsigned int m_loops = 1;
  bool m_restore = false;
};

// Plays an animation on a sprite (on any other node it does nothing): frame i of a loop shows
// from i x delay, and the last frame stays shown at the end unless the animation restores the
// original frame. The duration is frames x delay x loops, fixed when the action is made.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  ~Animate() override;
  Animation* getAnimation() const { return m_animation; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Animation* m_animation = nullptr;  // retained
  RefPtr<SpriteFrame> m_original;
  long m_shown = -1;
};

}  // namespace engine
