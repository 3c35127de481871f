/*
 * Checks the random helpers at the edges of their ranges by scripting the shared engine's raw
 * 32-bit outputs, which are used up before the generator is asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Random.h"

namespace {

TEST(RandomTest, UnitFloatNeverReachesOne) {
  // A float has 24 significant bits, so 0xFFFFFF80 and above round up to 2^32, and a plain
  // division would give exactly 1. 0xFFFFFF7F rounds down and stays below it.
  for (uint32_t output : {0xFFFFFFFFu, 0xFFFFFF80u, 0xFFFFFF7Fu, 0xFFFFFF00u}) {
    const float value = engine::unitFloatFromOutput(output);
    EXPECT_LT(value, 1.0f) << output;
    EXPECT_GT(value, 0.99f) << output;
  }
  EXPECT_EQ(engine::unitFloatFromOutput(0), 0.0f);
  EXPECT_EQ(engine::unitFloatFromOutput(0x80000000u), 0.5f);
}

TEST(RandomTest, TheSimpleRandomFunctionDrawsTheNextOutputAndStaysBelowOne) {
  struct Case {
    uint32_t output;
    float value;
  };
  const float belowOne = std::nextafter(1.0f, 0.0f);
  const std::vector<Case> cases = {
      {0xFFFFFFFFu, belowOne}, {0xFFFFFF80u, belowOne}, {0xFFFFFF7Fu, belowOne}, {0x40000000u, 0.25f}, {0u, 0.0f}};
  std::vector<uint32_t> outputs;
  for (const Case& c : cases) outputs.push_back(c.output);
  engine::RandomEngine::shared().script(outputs);
  for (const Case& c : cases) EXPECT_EQ(engine::random0To1(), c.value) << c.output;
}

TEST(RandomTest, ScriptedOutputsComeFirstThenTheGenerator) {
  engine::RandomEngine& random = engine::RandomEngine::shared();
  random.seed(1);
  const uint32_t unscripted = random.next();
  // Seeding again restarts the sequence, so the value after the two scripted ones must equal the
  // first draw above.
  random.seed(1);
  random.script({7, 9});
  EXPECT_EQ(random.next(), 7u);
  EXPECT_EQ(random.next(), 9u);
  EXPECT_EQ(random.next(), unscripted);
}

TEST(RandomTest, IndexNeverPassesItsTable) {
  engine::RandomEngine::shared().script({0xFFFFFFFFu, 0u});
  EXPECT_EQ(engine::randomIndex(3), 2);
  EXPECT_EQ(engine::randomIndex(3), 0);
  EXPECT_EQ(engine::randomIndex(0), 0);
}

}  // namespace
