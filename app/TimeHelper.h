#pragma once

// A timer with a random limit between shortest and shortest + range seconds, both included.
class TimeHelper {
 public:
  TimeHelper(float shortest, float range);
  virtual ~TimeHelper() = default;

  void resetTime();
  bool update(float dt);  // true once the summed time has reached the limit
  float limit() const { return m_limit; }

 private:
  void drawLimit();

  float m_shortest;
  float m_range;
  float m_limit = 0.0f;
  float m_elapsed = 0.0f;
};
