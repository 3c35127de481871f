#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace kztest {

// Base fixture of the game's tests: its own temporary writable folder (kept only when the
// test fails), a fake wall clock, a seeded random engine and captured log lines that are
// printed only for a failing test.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::string& writableDir() const { return m_dir; }  // ends in "/"
  std::string pathInWritable(const std::string& name) const { return m_dir + name; }

  // Fake wall clock in whole seconds since the epoch.
  void setClock(int64_t seconds) { m_clock = seconds; }
  void advanceClock(int64_t seconds) { m_clock += seconds; }
  int64_t clock() const { return m_clock; }

  // The shared random engine: reseed it, or script its next 32-bit outputs.
  void seedRandom(uint32_t seed);
  void scriptRandom(const std::vector<uint32_t>& outputs);

  const std::vector<std::string>& logLines() const { return m_log; }
  bool logContains(const std::string& text) const;
  const std::vector<engine::MessageBoxCall>& messageBoxes() const { return m_boxes; }

 private:
  std::string m_dir;
  int64_t m_clock = 1700000000;
  std::vector<std::string> m_log;
  std::vector<engine::MessageBoxCall> m_boxes;
};

}  // namespace kztest
