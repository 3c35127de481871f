/*
 * Turns hex text and raw files into byte vectors, and gives save tests one file layer under the
 * test key behind the dispatcher. SetUp registers that layer before a test body runs, so
 * storePlain and loadPlain can go through the dispatcher. readWhole and writeWhole bypass the
 * layer, which lets a test look at or replace the stored bytes themselves.
 */
#include "tests/saves/SavesTest.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include "engine/FileUtils.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"

namespace kztest {

const char* const kTestKey = "testkey0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijkl";

std::vector<char> hexBytes(const std::string& text) {
  std::vector<char> out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

std::string toHex(const std::vector<char>& bytes) {
  std::string out;
  char cell[4];
  for (char b : bytes) {
    // The cast keeps a byte such as 0xca from sign-extending and printing as ffffffca.
    std::snprintf(cell, sizeof cell, out.empty() ? "%02x" : " %02x", static_cast<unsigned char>(b));
    out += cell;
  }
  return out;
}

std::vector<char> readWhole(const std::string& path) {
  std::vector<char> out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    std::fclose(f);
  }
  return out;
}

void writeWhole(const std::string& path, const std::vector<char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!bytes.empty()) {
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  }
  ASSERT_EQ(std::fclose(f), 0);
}

bool fileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

void SavesTest::SetUp() {
  GameTest::SetUp();
  fileLayer();
  std::filesystem::create_directories(olderFolder());
  engine::FileUtils::shared().setOlderDataRoot(writableDir() + "older/");
  engine::FileUtils::shared().setPackageName("pkg");
}

// The dispatcher owns the registered layer, so nothing here deletes it.
FileInterfaceEngine& SavesTest::fileLayer() {
  // Once per process, as the launch does (tests normally run one to a process).
  static FileInterfaceEngine* const layer = [] {
    auto* engine = new FileInterfaceEngine(kTestKey);
    FileDispatcher::getInstance()->SetInterface(engine);
    return engine;
  }();
  return *layer;
}

void SavesTest::storePlain(const std::string& path, const std::vector<char>& plain) {
  // An empty vector's data() may be null, and Save refuses a null pointer, so an empty record
  // needs a real address.
  static const char empty = 0;
  ASSERT_TRUE(FileDispatcher::getInstance()->Save(plain.empty() ? &empty : plain.data(), plain.size(), path.c_str()));
}

std::vector<char> SavesTest::loadPlain(const std::string& path, bool* loaded) {
  unsigned long size = 0;
  char* bytes = FileDispatcher::getInstance()->Load(path.c_str(), size);
  // An empty record and a refused file both return an empty vector; only this flag tells them
  // apart.
  if (loaded) *loaded = bytes != nullptr;
  std::vector<char> out;
  if (bytes) out.assign(bytes, bytes + size);
  delete[] bytes;
  return out;
}

}  // namespace kztest
