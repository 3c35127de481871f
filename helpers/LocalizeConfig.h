#pragma once

#include <string>

#include "app/Singleton.h"

// An older builder of language-specific atlas names, "Image/localize/" folder "/" code "/"
// name; nothing loads through it any more.
class LocalizeConfig : public Singleton<LocalizeConfig> {
 public:
  ~LocalizeConfig() override = default;

  std::string GetTextureAtlasName(const std::string& folder, const std::string& name) const;
  std::string GetTextureAtlasPlistName(const std::string& folder, const std::string& name) const;
  std::string GetTextureAtlasPngName(const std::string& folder, const std::string& name) const;
};
