#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionScene.h"

namespace engine {

// The director runs the frames, owns the running scene and the view.
//
// One frame (stepFrame or mainLoop) runs in this fixed order:
//   1. input: the touches and keys queued since the last frame, in the order queued (touches
//      are dropped while a transition runs; keys go to the outgoing scene only). Each queued
//      touch is an event of its own; queueTouches makes several fingers one event;
//   2. frame services: the functions registered with addFrameService, in registration order
//      (the HTTP client pumps its replies here);
//   3. scheduled updates (Scheduler.h);
//   4. actions (Action.h);
//   5. scene changes: a running transition advances (and may end), then a scene change
//      requested during the frame is made;
//   6. the autorelease pool is drained.
// While the animation loop is stopped a frame does nothing and is not counted.
//
// Scene changes. runWithScene enters the first scene at once. replaceScene only records the
// request; the change happens in step 5 of that frame (the last request of a frame wins; an
// unused request is released). A direct replacement exits, cleans up and releases the old
// scene and enters the new one, whose transition-finished flag is on at once. A transition
// requested in frame N starts in frame N: the incoming scene enters and becomes the
// transition's in-scene, and the transition becomes the running scene (a fade hides it until
// half time: TransitionScene.h). From frame N + 1 each
// frame adds its time; in the frame where the summed time reaches the duration (within
// kTimeEpsilon; a 0.5 s fade at 1/60 s ends in frame N + 30) the outgoing scene is exited,
// cleaned up and released (its destructor runs then, unless something else holds it), the
// incoming scene's flag turns on and it becomes the running scene, so its per-frame updates
// see the flag from frame N + 31. A scene change requested while a transition runs first ends
// that transition at once.
class Director {
 public:
  static Director* getInstance();

  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  // The current scene, or the transition while one runs.
  Scene* getRunningScene() const { return m_running; }
  TransitionScene* getRunningTransition() const;
  bool isInTransition() const { return getRunningTransition() != nullptr; }
  // The scene that holds the screen: the running scene, or a transition's incoming scene.
  Scene* getCurrentScene() const;

  GLView* getOpenGLView() const { return m_view; }
  void setOpenGLView(GLView* view);
  // Design size once a design resolution is set, else the frame size (0 x 0 without a view).
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }
  float getContentScaleFactor() const { return m_content_scale; }
  void setContentScaleFactor(float scale) { m_content_scale = scale; }
  void setAnimationInterval(double seconds) { m_interval = seconds; }
  double getAnimationInterval() const { return m_interval; }
  void startAnimation() { m_animating = true; }
  void stopAnimation() { m_animating = false; }
  bool isAnimating() const { return m_animating; }
  void setDisplayStats(bool show) { m_display_stats = show; }
  bool isDisplayStats() const { return m_display_stats; }

  Scheduler* getScheduler() { return &m_scheduler; }
  ActionManager* getActionManager() { return &m_actions; }
  EventDispatcher* getEventDispatcher() { return &m_events; }

  // One frame of the animation interval; false when the loop is stopped.
  bool mainLoop() { return stepFrame(static_cast<float>(m_interval)); }
  bool stepFrame(float dt);
  // Frames run so far; the number of the frame running now while inside one.
  uint64_t getTotalFrames() const { return m_frames; }
  float getDeltaTime() const { return m_dt; }

  using FrameService = std::function<void(float)>;
  int addFrameService(FrameService service);
  void removeFrameService(int id);

  // Input for the next frame, in world points.
  void queueTouch(TouchPhase phase, int id, const Vec2& location);
  struct TouchPoint {
    int id;
    Vec2 location;
  };
  // Several fingers in one event of one phase, listed in the order given.
  void queueTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
  void queueKey(KeyCode key, bool pressed);
  size_t activeTouchCount() const { return m_touches.size(); }

  struct SceneChange {
    enum class Kind { Run, Replace, TransitionStart, TransitionEnd };
    Kind kind;
    uint64_t frame;
    Scene* scene;                 // the scene now holding the screen
    TransitionScene* transition;  // for TransitionStart
  };
  void setSceneChangeObserver(std::function<void(const SceneChange&)> observer) { m_observer = std::move(observer); }

  // Ends everything: scenes exited and released, callbacks, actions, listeners, services and
  // input dropped, the pool drained, the sprite-frame and texture caches emptied, the view
  // released and the settings put back.
  void reset();

 private:
  Director() = default;
  void dispatchInput();
  void applySceneChanges(float dt);
  void endTransition();
  void enterScene(Scene* scene, SceneChange::Kind kind);
  void exitAndRelease(Scene* scene);
  std::vector<Node*> inputRoots() const;
  void notify(SceneChange::Kind kind, Scene* scene, TransitionScene* transition);

  struct QueuedInput {
    bool isKey;
    TouchPhase phase;
    std::vector<TouchPoint> points;  // one event
    KeyCode key;
    bool pressed;
  };
  // The finger that a queued point moves, starts or ends; null when it is not down.
  RefPtr<Touch> trackTouch(TouchPhase phase, const TouchPoint& point);

  Scheduler m_scheduler;
  ActionManager m_actions;
  EventDispatcher m_events;
  Scene* m_running = nullptr;  // retained
  Scene* m_next = nullptr;     // retained
  GLView* m_view = nullptr;    // retained
  float m_content_scale = 1.0f;
  double m_interval = 1.0 / 60.0;
  bool m_animating = true;
  bool m_display_stats = false;
  uint64_t m_frames = 0;
  float m_dt = 0.0f;
  std::vector<std::pair<int, FrameService>> m_services;
  int m_next_service_id = 1;
  std::vector<QueuedInput> m_input;
  std::map<int, RefPtr<Touch>> m_touches;
  std::function<void(const SceneChange&)> m_observer;
};

}  // namespace engine
