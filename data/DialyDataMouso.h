#pragma once

#include <array>
#include <string>

#include "app/Singleton.h"
#include "data/ContentText.h"
#include "play_mouso/GameSceneMousoMode.h"

// The delusion mode's diary letter and will of every doll level (4 x stage + destiny branch,
// 36 for the special form), in English and Japanese.
class DialyDataMouso : public Singleton<DialyDataMouso> {
 public:
  struct _dialyInfo {
    std::array<std::string, content::kLetterLines> lines;  // an empty line keeps its place
  };

  static constexpr unsigned int kLevelCount = content::kDialyMousoRows;

  ~DialyDataMouso() override = default;

  // Copies of the letter and of the will of level min(level, 36) in the current language;
  // the mode is not read.
  _dialyInfo GetDialyInfo(GameSceneMousoMode mode, unsigned int level) const;
  _dialyInfo GetDeadDialyInfo(GameSceneMousoMode mode, unsigned int level) const;

  static const std::array<_dialyInfo, kLevelCount> m_info_en;
  static const std::array<_dialyInfo, kLevelCount> m_info_jp;
  static const std::array<_dialyInfo, kLevelCount> m_info_dead_en;
  static const std::array<_dialyInfo, kLevelCount> m_info_dead_jp;

 private:
  friend class Singleton<DialyDataMouso>;
  DialyDataMouso() = default;
};
