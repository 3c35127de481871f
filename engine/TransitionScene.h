#pragma once

#include "engine/Scene.h"

namespace engine {

// A scene change that takes time. While the director runs it (it is then the running scene):
// the incoming scene has entered (onEnter at the start) and is updated; the outgoing scene
// keeps running, is updated and can still take keys; touches are dropped. At the end the
// outgoing scene is exited, cleaned up and released by the director (destroyed in that frame
// unless something else holds it) and the incoming scene's isEnterTransitionFinished() turns
// on. See Director.h for the frames on which this happens. A transition may hide either scene
// while it runs; the incoming scene is visible again when it ends.
class TransitionScene : public Scene {
 public:
  Scene* getInScene() const { return m_in; }
  Scene* getOutScene() const { return m_out; }
  float getDuration() const { return m_duration; }
  // 0 at the start, 1 at the end.
  float getProgress() const;
  ~TransitionScene() override;

 protected:
  bool initWithDuration(float duration, Scene* scene);
  // Seconds summed so far (double precision, as the director adds them).
  double elapsed() const { return m_elapsed; }

  // The director's calls: once the incoming scene has entered, after each frame's time has
  // been added, and as the transition ends (before the outgoing scene is let go).
  virtual void onTransitionStart() {}
  virtual void onTransitionStep() {}
  virtual void onTransitionEnd() {}

 private:
  friend class Director;
  Scene* m_in = nullptr;   // retained
  Scene* m_out = nullptr;  // retained while the transition runs
  float m_duration = 0.0f;
  double m_elapsed = 0.0;
};

// The outgoing scene fades to a colour (black by default), then the incoming one fades in.
// The incoming scene is hidden until half time (within kTimeEpsilon: a 0.5 s fade started in
// frame N shows it in frame N + 15); from then on the outgoing one is hidden.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* scene);
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
  const Color3B& getFadeColor() const { return m_fade_color; }
  // The colour cover's opacity: up to 255 at half time, then back to 0.
  uint8_t getCoverOpacity() const;

 protected:
  void onTransitionStart() override;
  void onTransitionStep() override;
  void onTransitionEnd() override;

 private:
  Color3B m_fade_color;
  bool m_swapped = false;  // half time was reached
};

// The outgoing scene disappears tile by tile from the bottom-left to the top-right corner,
// uncovering the incoming scene, which stays visible throughout.
class TransitionFadeTiles : public TransitionScene {
 public:
  static TransitionFadeTiles* create(float duration, Scene* scene);
  // Whether the tile at (column, row) of the 12 x 16 grid, counted from the bottom-left, has gone.
  bool isTileGone(int column, int row) const;
  static constexpr int kColumns = 12;
  static constexpr int kRows = 16;
};

}  // namespace engine
