#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/GameTest.h"

class FileInterfaceEngine;

namespace kztest {

// A key of the tests' own, so no test depends on the build's key.
extern const char* const kTestKey;

// "96 00 ca" -> the bytes.
std::vector<char> hexBytes(const std::string& text);
std::string toHex(const std::vector<char>& bytes);

std::vector<char> readWhole(const std::string& path);
void writeWhole(const std::string& path, const std::vector<char>& bytes);
bool fileExists(const std::string& path);

// The game's file layer under the tests' key, registered with the dispatcher, and an older
// data folder of the test's own ("<writable>older/pkg/").
class SavesTest : public GameTest {
 protected:
  void SetUp() override;

  // The file layer registered for this process.
  static FileInterfaceEngine& fileLayer();
  std::string olderFolder() const { return writableDir() + "older/pkg/"; }
  // Stores plain bytes as the game's file layer would.
  void storePlain(const std::string& path, const std::vector<char>& plain);
  // The plain bytes of a file as the game's file layer reads them (empty when refused).
  std::vector<char> loadPlain(const std::string& path, bool* loaded = nullptr);
};

}  // namespace kztest
