#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// The one Mersenne-twister generator that the whole process shares. Tests can seed it
// or script its next outputs; scripted outputs are used first, then the generator goes on.
class RandomEngine {
 public:
  static RandomEngine& shared();

  uint32_t next();                              // the next 32-bit output
  void seed(uint32_t value);                    // reseeds and drops any script
  void script(const std::vector<uint32_t>& outputs);
  uint64_t drawCount() const { return m_draws; }

 private:
  std::mt19937 m_generator;
  std::vector<uint32_t> m_script;
  size_t m_script_pos = 0;
  uint64_t m_draws = 0;
};

// output / 2^32 as a float in [0, 1). The plain conversion rounds outputs near 2^32 up to
// 1.0; those give the largest float below 1 instead. The game draws through it (only the
// unused TimeHelper keeps the plain product).
float unitFloatFromOutput(uint32_t output);

// The engine's simple random function: the next output through unitFloatFromOutput.
float random0To1();

// An index in [0, count) from one draw: never count or above, 0 for count <= 0.
int randomIndex(int count);

}  // namespace engine
