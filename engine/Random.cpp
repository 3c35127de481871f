/*
 * Draws random numbers from one shared engine, so every draw, scripted or generated, advances the
 * same sequence and count.
 */
#include "engine/Random.h"

#include <cmath>

namespace engine {

RandomEngine& RandomEngine::shared() {
  static RandomEngine engine;
  return engine;
}

uint32_t RandomEngine::next() {
  ++m_draws;
  if (m_script_pos < m_script.size()) return m_script[m_script_pos++];
  return static_cast<uint32_t>(m_generator());
}

// The draw count is not reset.
void RandomEngine::seed(uint32_t value) {
  m_generator.seed(value);
  m_script.clear();
  m_script_pos = 0;
}

void RandomEngine::script(const std::vector<uint32_t>& outputs) {
  m_script = outputs;
  m_script_pos = 0;
}

float unitFloatFromOutput(uint32_t output) {
  const float value = static_cast<float>(output) * (1.0f / 4294967296.0f);
  return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

float random0To1() { return unitFloatFromOutput(RandomEngine::shared().next()); }

int randomIndex(int count) {
  if (count <= 0) return 0;
  // An output of 2147483648 becomes 0.5; with a count of 5 that is 2.5, cut to index 2.
  const int index = static_cast<int>(random0To1() * static_cast<float>(count));
  return index < count ? index : count - 1;
}

}  // namespace engine
