#pragma once

#include "engine/Scene.h"

namespace engine {

// A scene change that takes time. While the director runs it (it is then the running scene):
// the incoming scene has entered (onEnter at the start) and is updated; the outgoing scene
// keeps running, is updated and can still take keys; touches are dropped. At the end the
// outgoing scene is exited, cleaned up and released by the director (destroyed in that frame
// unless something else holds it) and the incoming scene's isEnterTransitionFinished() turns
// on. See Director.h for the frames on which this happens.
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

 private:
  friend class Director;
  Scene* m_in = nullptr;   // retained
  Scene* m_out = nullptr;  // retained while the transition runs
  float m_duration = 0.0f;
  double m_elapsed = 0.0;
};

// The outgoing scene fades to a colour (black by default), then the incoming one fades in.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* scene);
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
  const Color3B& getFadeColor() const { return m_fade_color; }
  // The colour cover's opacity: up to 255 at half time, then back to 0.
  uint8_t getCoverOpacity() const;

 private:
  Color3B m_fade_color;
};

// The outgoing scene disappears tile by tile from the bottom-left to the top-right corner.
class TransitionFadeTiles : public TransitionScene {
 public:
  static TransitionFadeTiles* create(float duration, Scene* scene);
  // Whether the tile at (column, row) of the 12 x 16 grid, counted from the bottom-left, has gone.
  bool isTileGone(int column, int row) const;
  static constexpr int kColumns = 12;
  static constexpr int kRows = 16;
};

}  // namespace engine
