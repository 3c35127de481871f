/*
 * Turns a folder, a name, a language and a game kind into atlas paths and tries them until one
 * loads or is released. The flag overloads read the settings and pass plain ids to the manual
 * ones, which run the single-path overloads through one shared fall-back. The map of held paths
 * makes a repeated load succeed at once, and an entry stays in it only after a successful load.
 */
#include "helpers/TextureLoadHelper.h"

#include "data/DataSystemManager.h"
#include "engine/Log.h"
#include "helpers/TLHelperLoader.h"
#include "helpers/TextureConfig.h"

namespace {

constexpr int kEnglish = 0;
constexpr int kJapanese = 1;

}  // namespace

TextureLoadHelper::~TextureLoadHelper() {
  // Cleared before the log, so that the counts printed are those left after this screen gave its
  // atlases back.
  m_admins.clear();
  engine::log("TLHelperLoader DebugPrint START++++++");
  if (const TLHelperLoader* loader = TLHelperLoader::getInstance()) {
    for (const auto& [path, count] : loader->GetCounts()) engine::log("%s => %d", path.c_str(), count);
  }
  engine::log("TLHelperLoader DebugPrint END++++++");
}

int TextureLoadHelper::languageOf(bool useLang) {
  return useLang ? DataSystemManager::getInstance()->getData()->GetLang() : -1;
}

int TextureLoadHelper::kindOf(bool useKind) {
  return useKind ? static_cast<int>(DataSystemManager::getInstance()->getData()->gameKind) : -1;
}

// Runs step on one path after another and stops at the first that returns true. Language 1 tries
// 1, 0; language 0 tries 0, 1; language 2 tries 2, 0, 1; a negative language has a single path.
template <class Step>
bool TextureLoadHelper::withFallback(const std::string& folder, const std::string& name, int lang, int kind,
                                     Step step) {
  const TextureConfig* config = TextureConfig::getInstance();
  if (lang < 0) return step(config->GetPath(folder, name, -1, kind));
  if (step(config->GetPath(folder, name, lang, kind))) return true;
  if (lang != kEnglish) {
    if (step(config->GetPath(folder, name, kEnglish, kind))) return true;
    if (lang == kJapanese) return false;
  }
  return step(config->GetPath(folder, name, kJapanese, kind));
}

bool TextureLoadHelper::Load(const std::string& folder, const std::string& name, bool useLang, bool useKind) {
  return LoadManual(folder, name, languageOf(useLang), kindOf(useKind));
}

bool TextureLoadHelper::LoadManual(const std::string& folder, const std::string& name, int lang, int kind) {
  return withFallback(folder, name, lang, kind, [this](const std::string& path) { return Load(path); });
}

bool TextureLoadHelper::Release(const std::string& folder, const std::string& name, bool useLang,
                                bool useKind) {
  return ReleaseManual(folder, name, languageOf(useLang), kindOf(useKind));
}

bool TextureLoadHelper::ReleaseManual(const std::string& folder, const std::string& name, int lang,
                                      int kind) {
  return withFallback(folder, name, lang, kind, [this](const std::string& path) { return Release(path); });
}

bool TextureLoadHelper::Load(const std::string& path) {
  if (m_admins.count(path)) return true;
  auto made = m_admins.try_emplace(path, path).first;
  if (made->second.isLoaded()) return true;
  // A failed entry must go, or the next call would find the path held and report success without
  // loading.
  m_admins.erase(made);
  return false;
}

bool TextureLoadHelper::Release(const std::string& path) {
  if (m_admins.erase(path)) return true;
  return TLHelperAdmin::Release(path);
}
