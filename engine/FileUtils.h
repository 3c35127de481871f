#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// File utilities of the engine. Folders are plain directories of the host machine;
// the writable folder and the asset root are settings of the host (or of a test).
class FileUtils {
 public:
  static FileUtils& shared();

  // The app's writable folder; the returned path always ends in "/".
  std::string getWritablePath() const { return m_writable_path; }
  void setWritablePath(const std::string& path);

  // The app's package name; the older data folder is "/data/data/" + name + "/".
  std::string getPackageName() const { return m_package_name; }
  void setPackageName(const std::string& name) { m_package_name = name; }

  // The app's older data folder, "/data/data/" + package name + "/", ending in "/"; empty
  // when the package name is empty. The root ("/data/data/") is a setting of the host.
  std::string getOlderDataPath() const;
  void setOlderDataRoot(const std::string& path);

  // Root folder that asset names ("Image/...", "Sound/...") are resolved against.
  std::string getAssetRoot() const { return m_asset_root; }
  void setAssetRoot(const std::string& path);

  // An absolute path is kept; otherwise the name is resolved against the asset root, and an
  // asset that does not exist gives the empty string.
  std::string fullPathForFilename(const std::string& name) const;

  bool isFileExist(const std::string& path) const;
  // The whole file as bytes; false (and out cleared) when it is missing or unreadable, or
  // longer than maxBytes (found without reading the rest of the file).
  bool getDataFromFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes = SIZE_MAX) const;
  std::string getStringFromFile(const std::string& path) const;
  // Replaces the whole file; false when it cannot be written completely.
  bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;

 private:
  FileUtils();
  std::string m_writable_path;
  std::string m_package_name;
  std::string m_older_data_root;
  std::string m_asset_root;
};

enum class Language { English, Japanese, Other };

// The device language, English by default; a setting of the host or a test.
Language deviceLanguage();
void setDeviceLanguage(Language language);

}  // namespace engine
