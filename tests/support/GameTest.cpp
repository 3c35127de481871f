/*
 * Gives each test a private world: a fresh temporary folder, a fake wall clock, a fixed random
 * seed and sinks that collect log lines and message boxes in the fixture. TearDown resets the
 * director, detaches the hooks, then prints the log of a failed test or deletes the folder of a
 * passed one.
 */
#include "tests/support/GameTest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"

namespace kztest {

void GameTest::SetUp() {
  // mkdtemp fills in the X's in place, so this must be a writable array.
  char pattern[] = "/tmp/kztest-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  m_dir = std::string(made) + "/";
  engine::FileUtils::shared().setWritablePath(m_dir);
  engine::setWallClockSource([this] { return m_clock; });
  engine::RandomEngine::shared().seed(5489u);
  engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& line) {
    m_log.push_back(tag + ": " + line);
  });
  engine::setMessageBoxSink([this](const engine::MessageBoxCall& call) { m_boxes.push_back(call); });
}

void GameTest::TearDown() {
  // Scenes and nodes go while the log sink and the clock still point at this test.
  engine::Director::getInstance()->reset();
  // The hooks captured this fixture, which googletest destroys after TearDown, so none may stay
  // registered.
  engine::setLogSink(nullptr);
  engine::setMessageBoxSink(nullptr);
  engine::setWallClockSource(nullptr);
  if (HasFailure()) {
    std::fprintf(stderr, "--- log of the failed test (folder kept: %s) ---\n", m_dir.c_str());
    for (const std::string& line : m_log) std::fprintf(stderr, "%s\n", line.c_str());
  } else if (!m_dir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }
}

void GameTest::seedRandom(uint32_t seed) { engine::RandomEngine::shared().seed(seed); }

void GameTest::scriptRandom(const std::vector<uint32_t>& outputs) { engine::RandomEngine::shared().script(outputs); }

bool GameTest::logContains(const std::string& text) const {
  for (const std::string& line : m_log)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace kztest
