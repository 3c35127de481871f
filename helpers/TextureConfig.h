#pragma once

#include <string>

#include "app/Singleton.h"

// Builds the path of a sprite atlas (without its ".plist" / ".png" extension):
// "Image/" ["localize/"] folder "/" ["basic/"] [language code "/"] name "@2x".
class TextureConfig : public Singleton<TextureConfig> {
 public:
  ~TextureConfig() override = default;

  // A negative language id or kind means none; the kind's value never enters the path.
  std::string GetPath(const std::string& folder, const std::string& name, int lang, int kind) const;

  static const std::string m_image_folder;  // "Image/"
  static const std::string m_gameKindPath;  // "basic"
  static const std::string m_image_prefix;  // "@2x", after the atlas name
};
