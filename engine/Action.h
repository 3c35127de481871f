#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Actions change a node over time.
//
// Timing (fixed-step): the director passes every frame's time to the running actions. An
// action takes its first step in the first action phase after it was started (the same frame
// when it was started by input, a frame service or an update; the next frame when it was
// started by another action's call-back). The first step is at time 0; every later frame adds
// the frame time. An action of duration d ends in the frame where its summed time reaches d:
// at 1/60 s per frame a 0.5 s delay started in frame N ends in frame N + 30, and a call-back
// after it runs in that frame. Times are summed in double precision and a time within
// kTimeEpsilon of a boundary counts as having reached it, so that float durations never slip a
// frame. Zero-duration steps of a sequence complete, in order, within the step that reaches
// them.
//
// Ownership: running an action retains it and its target until it ends or is stopped. A
// stopped or finished action can be run again (the long-lived actions of the play screens are
// retained by their screen and reused); running an action that is still running elsewhere
// moves it. Stopping an action, or removing its node with cleanup, calls its stop() and ends
// a sequence at once, even from inside one of its own call-backs.
constexpr double kTimeEpsilon = 1e-5;

class Action : public Ref {
 public:
  virtual bool isDone() const { return true; }
  virtual void startWithTarget(Node* target);
  // Ends the action early or after its last update; idempotent.
  virtual void stop();
  // One frame: dt is the frame time in seconds.
  virtual void step(float dt) = 0;
  // Progress t in [0, 1]; composites drive their parts through it.
  virtual void update(float t) = 0;

  Node* getTarget() const { return m_target; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  bool isStopped() const { return m_stopped; }

 protected:
  // Composites take this before a part's step and stop the step when it has changed: a
  // call-back of a part stopped the composite or ran it again, which restarted it.
  unsigned int startCount() const { return m_starts; }
  bool interruptedSince(unsigned int starts) const { return m_stopped || m_starts != starts; }

  Node* m_target = nullptr;  // not owned: the action manager keeps it alive while running
  bool m_stopped = true;

 private:
  int m_tag = -1;
  unsigned int m_starts = 0;
};

// An action with a known duration (seconds, 0 for instant actions).
class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return m_duration; }

 protected:
  double m_duration = 0.0;
};

// An action that spreads its update over its duration.
class ActionInterval : public FiniteTimeAction {
 public:
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  double getElapsed() const { return m_elapsed; }
  // Negative durations count as 0.
  void setDuration(double seconds) { m_duration = seconds > 0.0 ? seconds : 0.0; }

 private:
  double m_elapsed = 0.0;
  bool m_first_tick = true;
};

// An action that does all it does in its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return m_done; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;

 private:
  bool m_done = false;
};

}  // namespace engine
