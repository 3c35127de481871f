/*
 * Builds the timed actions: simple ones that read the node's state at their start and blend it
 * towards an end value, and composites that drive other actions. Sequence, Spawn and Repeat turn
 * their progress back into seconds, RepeatForever keeps its own clock, and EaseIn bends the
 * progress it passes on. Composites call startWithTarget(), update() and stop() of their parts
 * directly, in that order, and bypass step(). A part's call-back can stop or restart the
 * composite, so the loops compare the start count after such calls and return when the run has
 * changed.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {
namespace {

template <class T>
T* make(double duration) {
  T* action = newAutoreleased<T>();
  if (action) action->setDuration(duration);
  return action;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to the nearest value: 0 to 255 at t = 0.5 is 127.5 and gives 128. The result fits a byte
// only while t stays in [0, 1].
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(std::lround(lerp(static_cast<float>(a), static_cast<float>(b), t)));
}

// Null entries are dropped. Each kept entry takes one reference, which releaseAll() gives back, so
// an action listed twice is retained and released twice.
std::vector<FiniteTimeAction*> retainedNonNull(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> kept;
  for (FiniteTimeAction* a : actions)
    if (a) {
      a->retain();
      kept.push_back(a);
    }
  return kept;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* a : actions) a->release();
  actions.clear();
}

}  // namespace

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  MoveTo* action = make<MoveTo>(duration);
  if (action) action->m_end = position;
  return action;
}
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at every start and not at creation, so a reused action sets off from where the node
  // stands then.
  m_start = target->getPosition();
}
void MoveTo::update(float t) {
  m_target->setPosition(Vec2(lerp(m_start.x, m_end.x, t), lerp(m_start.y, m_end.y, t)));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  MoveBy* action = make<MoveBy>(duration);
  if (action) action->m_delta = delta;
  return action;
}
void MoveBy::startWithTarget(Node* target) {
  MoveTo::startWithTarget(target);
  // The end is worked out again from the position just read, so repeats add up: from x = 10 with a
  // delta of 5, the first run ends at 15 and the second at 20.
  m_end = m_start + m_delta;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  ScaleTo* action = make<ScaleTo>(duration);
  if (action) {
    action->m_end_x = scaleX;
    action->m_end_y = scaleY;
  }
  return action;
}
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start_x = target->getScaleX();
  m_start_y = target->getScaleY();
}
void ScaleTo::update(float t) { m_target->setScale(lerp(m_start_x, m_end_x, t), lerp(m_start_y, m_end_y, t)); }

RotateTo* RotateTo::create(float duration, float degrees) {
  RotateTo* action = make<RotateTo>(duration);
  if (action) action->m_end = degrees;
  return action;
}
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = std::fmod(target->getRotation(), 360.0f);
  // Turns the shorter way: from 350 to 10 degrees the difference is -340, which becomes +20, so
  // the node ends at 370, the same angle as 10. A difference of exactly 180 keeps its sign.
  m_diff = std::fmod(m_end - m_start, 360.0f);
  if (m_diff > 180.0f) m_diff -= 360.0f;
  if (m_diff < -180.0f) m_diff += 360.0f;
}
void RotateTo::update(float t) { m_target->setRotation(t >= 1.0f ? m_start + m_diff : m_start + m_diff * t); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  FadeTo* action = make<FadeTo>(duration);
  if (action) action->m_to = opacity;
  return action;
}
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getOpacity();
}
void FadeTo::update(float t) { m_target->setOpacity(lerpByte(m_from, m_to, t)); }

FadeIn* FadeIn::create(float duration) {
  FadeIn* action = make<FadeIn>(duration);
  if (action) action->m_to = 255;
  return action;
}

FadeOut* FadeOut::create(float duration) {
  FadeOut* action = make<FadeOut>(duration);
  if (action) action->m_to = 0;
  return action;
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  TintTo* action = make<TintTo>(duration);
  if (action) action->m_to = Color3B(red, green, blue);
  return action;
}
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getColor();
}
void TintTo::update(float t) {
  m_target->setColor(Color3B(lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t), lerpByte(m_from.b, m_to.b, t)));
}

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  Sequence* sequence = make<Sequence>(0.0);
  if (!sequence) return nullptr;
  sequence->m_actions = retainedNonNull(actions);
  double end = 0.0;
  // m_ends holds the running sums: parts of 0.5, 0 and 0.25 s end at 0.5, 0.5 and 0.75. They are
  // taken once, so a part's duration must not change after this.
  for (FiniteTimeAction* a : sequence->m_actions) {
    end += a->getDuration();
    sequence->m_ends.push_back(end);
  }
  sequence->setDuration(end);
  return sequence;
}

Sequence::~Sequence() { releaseAll(m_actions); }

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_index = 0;
  m_current_started = false;
}

void Sequence::stop() {
  // Only the current part can be running, as update() stops each earlier part when it completes.
  // Clearing the flag keeps a second stop() from reaching the part again.
  if (m_current_started && m_index < m_actions.size()) m_actions[m_index]->stop();
  m_current_started = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const double now = static_cast<double>(t) * getDuration();
  const unsigned int starts = startCount();
  // One step may complete several parts. With parts of 0.5, 0 and 0.25 s, the step at 0.5 s
  // finishes the first, starts and finishes the second, then starts the third at progress 0.
  while (m_index < m_actions.size()) {
    FiniteTimeAction* current = m_actions[m_index];
    if (!m_current_started) {
      // Set before the start, so that a stop() arriving during it also stops this part.
      m_current_started = true;
      current->startWithTarget(m_target);
      if (interruptedSince(starts)) return;
    }
    const double end = m_ends[m_index];
    // The test of t finishes all remaining parts at the end, however the summed times were
    // rounded.
    if (t >= 1.0f || now + kTimeEpsilon >= end) {
      current->update(1.0f);
      // A call-back stopped this sequence (or removed its node), or ran it again.
      if (interruptedSince(starts)) return;
      // Reached only in an unchanged run. After a restart m_index belongs to the new run, and
      // advancing it here would skip that run's first part.
      current->stop();
      m_current_started = false;
      ++m_index;
      continue;
    }
    const double start = end - current->getDuration();
    // The previous part may end up to kTimeEpsilon early, which puts now just before start; the
    // update then waits a frame instead of getting a negative progress. A part of zero duration
    // was completed above, so the divisor is not 0.
    if (now >= start) current->update(static_cast<float>((now - start) / current->getDuration()));
    return;
  }
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  Spawn* spawn = make<Spawn>(0.0);
  if (!spawn) return nullptr;
  spawn->m_actions = retainedNonNull(actions);
  double longest = 0.0;
  for (FiniteTimeAction* a : spawn->m_actions) longest = std::max(longest, a->getDuration());
  spawn->setDuration(longest);
  return spawn;
}

Spawn::~Spawn() { releaseAll(m_actions); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_finished.assign(m_actions.size(), false);
  for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
  // The size test covers a stop before the first start, when m_finished can still be empty.
  // Marking all parts finished afterwards makes another stop() pass them by.
  for (size_t i = 0; i < m_actions.size(); ++i)
    if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
  m_finished.assign(m_actions.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const double now = static_cast<double>(t) * getDuration();
  const unsigned int starts = startCount();
  for (size_t i = 0; i < m_actions.size(); ++i) {
    if (m_finished[i]) continue;
    FiniteTimeAction* a = m_actions[i];
    const double d = a->getDuration();
    // Each part ends at its own time: with parts of 0.25 and 1 s, t = 0.25 completes the first and
    // gives the second progress 0.25. A part of zero duration ends at once, so now / d is not
    // evaluated for it.
    const bool ends = t >= 1.0f || now + kTimeEpsilon >= d;
    a->update(ends ? 1.0f : static_cast<float>(now / d));
    if (interruptedSince(starts)) return;
    if (ends) {
      m_finished[i] = true;
      a->stop();
    }
  }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  if (!action) return nullptr;
  Repeat* repeat = make<Repeat>(action->getDuration() * times);
  if (!repeat) return nullptr;
  action->retain();
  repeat->m_inner = action;
  repeat->m_times = times;
  return repeat;
}

Repeat::~Repeat() {
  if (m_inner) m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_done = 0;
  if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
  if (m_done < m_times) m_inner->stop();
  // Counting all rounds as done keeps a second stop() from reaching the inner action and update()
  // from running further rounds.
  m_done = m_times;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const double d = m_inner->getDuration();
  const double now = static_cast<double>(t) * getDuration();
  const unsigned int starts = startCount();
  // A long frame catches up on several rounds: with three rounds of 0.2 s, now = 0.45 completes
  // two and leaves the third at 0.05 / 0.2 = 0.25. With a zero duration all rounds complete in one
  // step.
  while (m_done < m_times && (t >= 1.0f || now + kTimeEpsilon >= (m_done + 1) * d)) {
    m_inner->update(1.0f);
    if (interruptedSince(starts)) return;
    m_inner->stop();
    if (++m_done < m_times) m_inner->startWithTarget(m_target);
    if (interruptedSince(starts)) return;
  }
  if (m_done < m_times && d > 0.0) m_inner->update(static_cast<float>((now - m_done * d) / d));
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  if (!action) return nullptr;
  RepeatForever* repeat = newAutoreleased<RepeatForever>();
  if (!repeat) return nullptr;
  action->retain();
  repeat->m_inner = action;
  return repeat;
}

RepeatForever::~RepeatForever() {
  if (m_inner) m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_elapsed = 0.0;
  m_first_tick = true;
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  // Tested before Action::stop() sets the flag, so the inner action is stopped once for each run.
  if (!isStopped()) m_inner->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  if (m_first_tick)
    m_first_tick = false;
  else
    m_elapsed += dt;
  const double d = m_inner->getDuration();
  const unsigned int starts = startCount();
  if (d <= 0.0) {  // once a frame, never in a loop
    m_inner->update(1.0f);
    if (interruptedSince(starts)) return;
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    return;
  }
  while (m_elapsed + kTimeEpsilon >= d) {
    m_inner->update(1.0f);
    if (interruptedSince(starts)) return;
    m_inner->stop();
    // The time past the end carries into the next round, so rounds do not drift: 0.52 s with a 0.5
    // s action leaves 0.02 and progress 0.04.
    m_elapsed -= d;
    // A round accepted up to kTimeEpsilon early would otherwise leave a tiny negative time.
    if (m_elapsed < 0.0) m_elapsed = 0.0;
    m_inner->startWithTarget(m_target);
    if (interruptedSince(starts)) return;
  }
  m_inner->update(static_cast<float>(m_elapsed / d));
}

// --- EaseIn ---

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  if (!action) return nullptr;
  // The duration is copied here, so a later change to the inner action's duration has no effect on
  // the easing.
  EaseIn* ease = make<EaseIn>(action->getDuration());
  if (!ease) return nullptr;
  action->retain();
  ease->m_inner = action;
  ease->m_rate = rate;
  return ease;
}

EaseIn::~EaseIn() {
  if (m_inner) m_inner->release();
}

void EaseIn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void EaseIn::stop() {
  if (!isStopped()) m_inner->stop();
  ActionInterval::stop();
}

// For a positive rate the ends 0 and 1 stay fixed and only the path between them bends: rate 2
// turns t = 0.5 into 0.25, a slow start.
void EaseIn::update(float t) { m_inner->update(std::pow(t, m_rate)); }

}  // namespace engine
