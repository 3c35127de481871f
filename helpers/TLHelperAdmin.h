#pragma once

#include <string>

// One screen's reference to one atlas: counted by the loader when it is made, given back
// when it dies, but only when the loader did count it.
class TLHelperAdmin {
 public:
  explicit TLHelperAdmin(const std::string& path);
  virtual ~TLHelperAdmin();
  TLHelperAdmin(const TLHelperAdmin&) = delete;
  TLHelperAdmin& operator=(const TLHelperAdmin&) = delete;

  bool isLoaded() const { return m_loaded; }
  const std::string& getPath() const { return m_path; }

  // Straight to the process-wide loader.
  static bool Load(const std::string& path);
  static bool Release(const std::string& path);

 private:
  std::string m_path;
  bool m_loaded;
};
