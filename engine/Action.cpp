/*
 * Holds the start and stop state of an action and turns frame times into the progress that
 * update() receives: startWithTarget() rewinds, step() advances and isDone() reports the end.
 */
#include "engine/Action.h"

#include "engine/Node.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  m_target = target;
  m_stopped = false;
  ++m_starts;
}

void Action::stop() { m_stopped = true; }

bool ActionInterval::isDone() const { return m_elapsed + kTimeEpsilon >= m_duration; }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0.0;
  m_first_tick = true;
}

void ActionInterval::step(float dt) {
  if (m_first_tick)
    m_first_tick = false;
  else
    m_elapsed += dt;
  // A zero duration, or a time within kTimeEpsilon of the end, keeps this 1, so the final update
  // gets the exact end value.
  double t = 1.0;
  if (m_duration > 0.0 && !isDone()) t = m_elapsed / m_duration;
  update(static_cast<float>(t < 1.0 ? t : 1.0));
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_done = false;
}

void ActionInstant::step(float) {
  // Set before update(), because a call-back may run this action again and that start clears the
  // flag; setting it afterwards would end the new run.
  m_done = true;
  update(1.0f);
}

}  // namespace engine
