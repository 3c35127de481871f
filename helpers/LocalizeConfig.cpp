/*
 * Builds atlas paths from a folder, a name and the code of the language set in the settings
 * record, read anew on each call.
 */
#include "helpers/LocalizeConfig.h"

#include "data/DataSystemManager.h"
#include "data/LangData.h"

std::string LocalizeConfig::GetTextureAtlasName(const std::string& folder, const std::string& name) const {
  const char* code = LangData::GetInfo(DataSystemManager::getInstance()->getData()->GetLang());
  // Without a code that path part stays empty: folder title and name logo give
  // Image/localize/title//logo.
  return "Image/localize/" + folder + "/" + (code ? code : "") + "/" + name;
}

std::string LocalizeConfig::GetTextureAtlasPlistName(const std::string& folder,
                                                     const std::string& name) const {
  return GetTextureAtlasName(folder, name) + ".plist";
}

std::string LocalizeConfig::GetTextureAtlasPngName(const std::string& folder, const std::string& name) const {
  return GetTextureAtlasName(folder, name) + ".png";
}
