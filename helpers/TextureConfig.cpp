#include "helpers/TextureConfig.h"

#include "data/LangData.h"

const std::string TextureConfig::m_image_folder = "Image/";
const std::string TextureConfig::m_gameKindPath = "basic";
const std::string TextureConfig::m_image_prefix = "@2x";

std::string TextureConfig::GetPath(const std::string& folder, const std::string& name, int lang,
                                   int kind) const {
  std::string path = m_image_folder;
  if (lang >= 0) path += "localize/";
  path += folder + "/";
  if (kind >= 0) path += m_gameKindPath + "/";
  if (lang >= 0) {
    // Only 0 and 1 have a code; another id names a folder that does not exist.
    const char* code = LangData::GetInfo(lang);
    path += std::string(code ? code : "") + "/";
  }
  return path + name + m_image_prefix;
}
