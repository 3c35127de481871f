#include "app/TimeHelper.h"

#include "engine/Random.h"

TimeHelper::TimeHelper(float shortest, float range) : m_shortest(shortest), m_range(range) { drawLimit(); }

void TimeHelper::resetTime() { drawLimit(); }

bool TimeHelper::update(float dt) {
  m_elapsed += dt;
  return m_limit <= m_elapsed;
}

void TimeHelper::drawLimit() {
  const float u = engine::unitFloatFromOutput(engine::RandomEngine::shared().next());
  m_limit = m_shortest + m_range * u;
  m_elapsed = 0.0f;
}
