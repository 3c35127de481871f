/*
 * Runs the frame steps and moves scene references between m_next, m_running and a transition's
 * m_out. A requested scene waits in m_next until applySceneChanges(), late in stepFrame(), either
 * swaps it in or starts it as a transition, which endTransition() later resolves into its incoming
 * scene. Input collects in a queue and is delivered at the start of a frame, with fingers tracked
 * by id in m_touches.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace engine {

Director* Director::getInstance() {
  // Never destroyed: node destructors that run during static destruction still reach it.
  static Director* director = new Director();
  return director;
}

TransitionScene* Director::getRunningTransition() const { return dynamic_cast<TransitionScene*>(m_running); }

Scene* Director::getCurrentScene() const {
  if (TransitionScene* t = getRunningTransition()) return t->getInScene();
  return m_running;
}

void Director::setOpenGLView(GLView* view) {
  if (view == m_view) return;
  if (view) view->retain();
  if (m_view) m_view->release();
  m_view = view;
}

Size Director::getWinSize() const {
  if (!m_view) return {};
  return m_view->hasDesignResolution() ? m_view->getDesignResolutionSize() : m_view->getFrameSize();
}

void Director::notify(SceneChange::Kind kind, Scene* scene, TransitionScene* transition) {
  if (m_observer) m_observer({kind, m_frames, scene, transition});
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (m_running) {
    // With a scene already running, the call is deferred like any other replacement.
    replaceScene(scene);
    return;
  }
  scene->retain();
  m_running = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
  notify(SceneChange::Kind::Run, scene, nullptr);
}

void Director::replaceScene(Scene* scene) {
  // Asking again for the scene already waiting changes nothing, so it is not retained twice.
  if (!scene || scene == m_next) return;
  if (!m_running) {
    runWithScene(scene);
    return;
  }
  scene->retain();
  if (m_next) m_next->release();
  m_next = scene;
}

// Uses up the caller's reference. A scene that is not running skips the exit calls but still gets
// cleanup().
void Director::exitAndRelease(Scene* scene) {
  if (!scene) return;
  if (scene->isRunning()) {
    scene->onExitTransitionDidStart();
    scene->onExit();
  }
  scene->cleanup();
  scene->release();
}

void Director::endTransition() {
  TransitionScene* transition = getRunningTransition();
  if (!transition) return;
  // The reference that m_out held is taken over here and given up by exitAndRelease() below.
  Scene* out = transition->m_out;
  transition->m_out = nullptr;
  Scene* in = transition->m_in;
  transition->onTransitionEnd();
  // m_running needs a reference of its own, because the transition it pointed to is released
  // below.
  in->retain();
  m_running = in;
  exitAndRelease(out);
  in->onEnterTransitionDidFinish();
  transition->onExit();
  transition->release();
  notify(SceneChange::Kind::TransitionEnd, in, nullptr);
}

void Director::applySceneChanges(float dt) {
  if (TransitionScene* transition = getRunningTransition()) {
    transition->m_elapsed += dt;  // a transition starts after this step: its first frame is time 0
    transition->onTransitionStep();
    if (transition->m_elapsed + kTimeEpsilon >= transition->m_duration) endTransition();
  }
  if (!m_next) return;
  // A scene can be requested in the middle of a transition. Ending that first makes m_running the
  // plain incoming scene, which the code below can then exit or hand over as m_out.
  if (isInTransition()) endTransition();
  Scene* next = m_next;
  // Cleared before the scene callbacks below run, so a replaceScene() made from onEnter() is kept
  // for the next frame.
  m_next = nullptr;
  if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
    transition->m_out = m_running;  // the director's reference moves to the transition
    transition->m_elapsed = 0.0;
    m_running = transition;
    transition->onEnter();
    transition->m_in->onEnter();
    transition->onTransitionStart();
    notify(SceneChange::Kind::TransitionStart, transition->m_in, transition);
    // A zero duration ends in the same frame, after the start notice, so the observer gets both
    // notices in order.
    if (transition->m_duration <= 0.0f) endTransition();
    return;
  }
  Scene* old = m_running;
  // m_running moves on before the old scene exits, so code run by that scene's callbacks or
  // destructor already finds the new scene here, although it has not entered yet.
  m_running = next;
  exitAndRelease(old);
  next->onEnter();
  next->onEnterTransitionDidFinish();
  notify(SceneChange::Kind::Replace, next, nullptr);
}

int Director::addFrameService(FrameService service) {
  const int id = m_next_service_id++;
  m_services.emplace_back(id, std::move(service));
  return id;
}

void Director::removeFrameService(int id) {
  // Erasing here would shift the indices that the service loop in stepFrame() is using, so only
  // the function is emptied.
  for (auto& s : m_services)
    if (s.first == id) s.second = nullptr;  // erased after the services of this frame ran
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& location) { queueTouches(phase, {{id, location}}); }

void Director::queueTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
  if (!points.empty()) m_input.push_back({false, phase, points, KeyCode::KEY_NONE, false});
}

void Director::queueKey(KeyCode key, bool pressed) { m_input.push_back({true, TouchPhase::Began, {}, key, pressed}); }

std::vector<Node*> Director::inputRoots() const {
  // During a fade the outgoing screen still holds the screen: it alone hears the keys, so one
  // press of the back key is handled once, not by both screens.
  if (TransitionScene* t = getRunningTransition()) return {t->getOutScene()};
  return {m_running};
}

void Director::dispatchInput() {
  std::vector<QueuedInput> input;
  // Swapping the queue out makes input queued by a handler wait for the next frame and keeps it
  // from disturbing this loop.
  input.swap(m_input);
  for (const QueuedInput& in : input) {
    if (in.isKey) {
      EventKeyboard event(in.key, in.pressed);
      m_events.dispatchKeyboardEvent(event, inputRoots());
      continue;
    }
    std::vector<RefPtr<Touch>> held;  // keeps ended fingers alive through the delivery
    std::vector<Touch*> touches;
    for (const TouchPoint& point : in.points) {
      // Tracking goes on during a transition too, so that a finger lifted meanwhile does not stay
      // in m_touches.
      RefPtr<Touch> touch = trackTouch(in.phase, point);
      if (!touch) continue;
      touches.push_back(touch.get());
      held.push_back(std::move(touch));
    }
    if (touches.empty() || isInTransition()) continue;  // fingers are tracked but not delivered
    EventTouch event(in.phase, std::move(touches));
    m_events.dispatchTouchEvent(event, inputRoots());
  }
}

RefPtr<Touch> Director::trackTouch(TouchPhase phase, const TouchPoint& point) {
  RefPtr<Touch> touch;
  if (phase == TouchPhase::Began) {
    Touch* made = new (std::nothrow) Touch(point.id, point.location);
    if (!made) return touch;
    touch.reset(made);
    // The RefPtr holds its own reference, so the one that came with new is given up.
    made->release();
    // A second Began for an id that is already down replaces the Touch stored under it.
    m_touches[point.id] = touch;
    return touch;
  }
  auto it = m_touches.find(point.id);
  if (it == m_touches.end()) return touch;  // no such finger down
  touch = it->second;
  touch->moveTo(point.location);
  // A phase other than Moved ends the finger; the returned reference keeps the Touch alive for its
  // last event.
  if (phase != TouchPhase::Moved) m_touches.erase(it);
  return touch;
}

bool Director::stepFrame(float dt) {
  if (!m_animating) return false;
  ++m_frames;
  m_dt = dt;
  dispatchInput();
  const size_t services = m_services.size();
  for (size_t i = 0; i < services; ++i) {
    // Called through a copy, because a service may remove itself or add another, which can
    // reallocate m_services. One added now lies beyond the count taken above and first runs in the
    // next frame.
    FrameService service = m_services[i].second;
    if (service) service(dt);
  }
  m_services.erase(std::remove_if(m_services.begin(), m_services.end(), [](const auto& s) { return !s.second; }),
                   m_services.end());
  m_scheduler.update(dt);
  m_actions.update(dt);
  applySceneChanges(dt);
  AutoreleasePool::shared().drain();
  return true;
}

void Director::reset() {
  // The observer goes first, so the teardown below, endTransition() included, sends it no notices.
  m_observer = nullptr;
  if (m_next) {
    m_next->release();
    m_next = nullptr;
  }
  endTransition();
  Scene* running = m_running;
  m_running = nullptr;
  exitAndRelease(running);
  m_actions.removeAllActions();
  m_scheduler.unscheduleAll();
  m_events.removeAllEventListeners();
  m_touches.clear();
  m_input.clear();
  // m_next_service_id is not put back, so an id handed out before the reset does not match a
  // service added later.
  m_services.clear();
  AutoreleasePool::shared().drain();
  SpriteFrameCache::getInstance()->removeSpriteFrames();
  TextureCache::getInstance()->removeAllTextures();
  Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
  setOpenGLView(nullptr);
  AutoreleasePool::shared().drain();
  m_content_scale = 1.0f;
  m_interval = 1.0 / 60.0;
  m_animating = true;
  m_display_stats = false;
  m_frames = 0;
  m_dt = 0.0f;
}

}  // namespace engine
