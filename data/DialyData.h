#pragma once

#include <array>
#include <string>

#include "app/Singleton.h"
#include "data/ContentText.h"
#include "play/GameSceneMode.h"

// The normal mode's diary: the letter the doll writes on reaching each level, in English
// and Japanese. Row 0 is a letter of empty lines.
class DialyData : public Singleton<DialyData> {
 public:
  struct _dialyInfo {
    std::array<std::string, content::kLetterLines> lines;  // an empty line keeps its place
  };

  static constexpr unsigned int kLevelCount = content::kDialyRows;

  ~DialyData() override = default;

  // A copy of the letter of level min(level, 61) in the current language; the mode is not read.
  _dialyInfo GetDialyInfo(GameSceneMode mode, unsigned int level) const;

  static const std::array<_dialyInfo, kLevelCount> m_info_en;
  static const std::array<_dialyInfo, kLevelCount> m_info_jp;

 private:
  friend class Singleton<DialyData>;
  DialyData() = default;
};
