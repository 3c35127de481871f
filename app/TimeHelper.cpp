#include "app/TimeHelper.h"

#include "engine/Random.h"

TimeHelper::TimeHelper(float shortest, float range) : m_shortest(shortest), m_range(range) { drawLimit(); }

void TimeHelper::resetTime() { drawLimit(); }

bool TimeHelper::update(float dt) {
  m_elapsed += dt;
  return m_limit <= m_elapsed;
}

void TimeHelper::drawLimit() {
  // The plain product, which the largest outputs round up to 1: the limit can be
  // shortest + range itself.
  const float u = static_cast<float>(engine::RandomEngine::shared().next()) * (1.0f / 4294967296.0f);
  m_limit = m_shortest + m_range * u;
  m_elapsed = 0.0f;
}
