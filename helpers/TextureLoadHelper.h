#pragma once

#include <string>
#include <unordered_map>

#include "helpers/TLHelperAdmin.h"

// The sprite atlases one screen holds. A screen counts each atlas once however often it
// asks, and gives back everything it still holds when it is destroyed. Localized atlases
// (folders "lo_...") fall back from the language asked for to English, then Japanese, so
// that an atlas made in one language only still loads. Screens keep one as a member.
class TextureLoadHelper {
 public:
  TextureLoadHelper() = default;
  virtual ~TextureLoadHelper();
  TextureLoadHelper(const TextureLoadHelper&) = delete;
  TextureLoadHelper& operator=(const TextureLoadHelper&) = delete;

  // The settings' language when useLang is set, the settings' game kind when useKind is.
  bool Load(const std::string& folder, const std::string& name, bool useLang, bool useKind);
  // lang and kind -1 for none; true when one variant loaded.
  bool LoadManual(const std::string& folder, const std::string& name, int lang, int kind);
  // The same choice and fall-back, releasing; stops at the first variant released.
  bool Release(const std::string& folder, const std::string& name, bool useLang, bool useKind);
  bool ReleaseManual(const std::string& folder, const std::string& name, int lang, int kind);

  // One resolved path.
  bool Load(const std::string& path);
  // A path this screen does not hold drops one reference of the process-wide count anyway.
  bool Release(const std::string& path);

  bool IsHeld(const std::string& path) const { return m_admins.count(path) != 0; }

 private:
  template <class Step>
  static bool withFallback(const std::string& folder, const std::string& name, int lang, int kind, Step step);
  static int languageOf(bool useLang);
  static int kindOf(bool useKind);

  std::unordered_map<std::string, TLHelperAdmin> m_admins;
};
