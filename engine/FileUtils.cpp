/*
 * Resolves asset and data paths and reads or writes whole files through C stdio, with the folder
 * settings held in one shared instance. Folder setters go through withSlash so that paths can be
 * built by plain concatenation. The device language is a separate process-wide setting in a
 * function-local static.
 */
#include "engine/FileUtils.h"

#include <cstdio>
#include <sys/stat.h>

namespace engine {
namespace {

std::string withSlash(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + "/";
}

Language& languageSetting() {
  static Language language = Language::English;
  return language;
}

}  // namespace

FileUtils& FileUtils::shared() {
  static FileUtils utils;
  return utils;
}

FileUtils::FileUtils() : m_writable_path("./"), m_package_name("com.example.kazaribo"),
      m_older_data_root("/data/data/"),
      m_asset_root("./") {}

// An empty path becomes "./", the current directory, since withSlash alone would leave it empty.
void FileUtils::setWritablePath(const std::string& path) { m_writable_path = withSlash(path.empty() ? "." : path); }

std::string FileUtils::getOlderDataPath() const {
  if (m_package_name.empty()) return std::string();
  return m_older_data_root + m_package_name + "/";
}

void FileUtils::setOlderDataRoot(const std::string& path) { m_older_data_root = withSlash(path.empty() ? "/" : path); }

void FileUtils::setAssetRoot(const std::string& path) { m_asset_root = withSlash(path.empty() ? "." : path); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  // An absolute path is returned without checking that it exists, unlike a relative name.
  if (name.empty() || name.front() == '/') return name;
  const std::string path = m_asset_root + name;
  return isFileExist(path) ? path : std::string();
}

bool FileUtils::isFileExist(const std::string& path) const {
  struct stat info;
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::getDataFromFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) const {
  out.clear();
  if (!isFileExist(path)) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  uint8_t chunk[16384];
  size_t n;
  bool tooLong = false;
  while (!tooLong && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    // Comparing with the room left avoids an overflowing sum. With maxBytes 20000, a first chunk
    // of 16384 leaves 3616, and a longer second chunk ends the loop.
    tooLong = n > maxBytes - out.size();
    if (!tooLong) out.insert(out.end(), chunk, chunk + n);
  }
  const bool ok = !tooLong && !std::ferror(file);
  std::fclose(file);
  if (!ok) out.clear();
  return ok;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
  std::vector<uint8_t> bytes;
  // An empty file and a failed read both give the empty string.
  if (!getDataFromFile(path, bytes)) return std::string();
  return std::string(bytes.begin(), bytes.end());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // Closing flushes buffered bytes and can fail, so its result counts; it runs even after a short
  // write.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

Language deviceLanguage() { return languageSetting(); }
void setDeviceLanguage(Language language) { languageSetting() = language; }

}  // namespace engine
