#include "data/DialyDataMouso.h"

#include <algorithm>

#include "data/CurrentLang.h"

const std::array<DialyDataMouso::_dialyInfo, DialyDataMouso::kLevelCount> DialyDataMouso::m_info_en =
    content::letterRows<DialyDataMouso::_dialyInfo>(content::kDialyMousoEn);
const std::array<DialyDataMouso::_dialyInfo, DialyDataMouso::kLevelCount> DialyDataMouso::m_info_jp =
    content::letterRows<DialyDataMouso::_dialyInfo>(content::kDialyMousoJp);
const std::array<DialyDataMouso::_dialyInfo, DialyDataMouso::kLevelCount> DialyDataMouso::m_info_dead_en =
    content::letterRows<DialyDataMouso::_dialyInfo>(content::kDialyMousoDeadEn);
const std::array<DialyDataMouso::_dialyInfo, DialyDataMouso::kLevelCount> DialyDataMouso::m_info_dead_jp =
    content::letterRows<DialyDataMouso::_dialyInfo>(content::kDialyMousoDeadJp);

DialyDataMouso::_dialyInfo DialyDataMouso::GetDialyInfo(GameSceneMousoMode, unsigned int level) const {
  const auto& table = currentLang() == kLangJapanese ? m_info_jp : m_info_en;
  return table[std::min(level, kLevelCount - 1)];
}

DialyDataMouso::_dialyInfo DialyDataMouso::GetDeadDialyInfo(GameSceneMousoMode, unsigned int level) const {
  const auto& table = currentLang() == kLangJapanese ? m_info_dead_jp : m_info_dead_en;
  return table[std::min(level, kLevelCount - 1)];
}
