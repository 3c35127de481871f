#pragma once

#include <cstddef>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  void update(float) override {}
};

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 m_start;
  Vec2 m_end;
};

class MoveBy : public MoveTo {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;

 private:
  Vec2 m_delta;
};

// Scales to a uniform or an x/y scale; a duration of 0 scales at once.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float m_start_x = 1, m_start_y = 1, m_end_x = 1, m_end_y = 1;
};

// Rotates to an angle in degrees along the shorter way round.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float m_end = 0, m_start = 0, m_diff = 0;
};

// Fades from the node's opacity at the start to a given opacity.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t m_from = 0, m_to = 0;
};

class FadeIn : public FadeTo {  // to 255
 public:
  static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {  // to 0
 public:
  static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
  static TintTo* create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B m_from, m_to;
};

// Runs its actions one after another. A zero-duration action completes in the step that
// reaches it, and several in a row complete in order within that step.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  // Null arguments are skipped, so a trailing nullptr is allowed.
  template <class... A>
  static Sequence* create(FiniteTimeAction* first, A... rest) {
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeAction*> m_actions;  // retained
  std::vector<double> m_ends;                // end time of each action
  size_t m_index = 0;
  bool m_current_started = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <class... A>
  static Spawn* create(FiniteTimeAction* first, A... rest) {
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeAction*> m_actions;  // retained
  std::vector<bool> m_finished;
};

// Runs an action a given number of times.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  FiniteTimeAction* m_inner = nullptr;  // retained
  unsigned int m_times = 0;
  unsigned int m_done = 0;
};

// Runs an action again and again; it is never done. A zero-duration action runs once a frame.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  ~RepeatForever() override;
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void update(float) override {}

 private:
  FiniteTimeAction* m_inner = nullptr;  // retained
  double m_elapsed = 0.0;
  bool m_first_tick = true;
};

// Eases an action in: its progress is t to the power of the rate.
class EaseIn : public ActionInterval {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
  ~EaseIn() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  ActionInterval* m_inner = nullptr;  // retained
  float m_rate = 1.0f;
};

}  // namespace engine
