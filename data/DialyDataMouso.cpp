/*
 * Builds four string tables at load, letters and wills in two languages, and serves both kinds of
 * text through the same clamped, language-aware lookup.
 */
#include "data/DialyDataMouso.h"

#include "data/CurrentLang.h"

const std::array<DialyDataMouso::_dialyInfo, DialyDataMouso::kLevelCount> DialyDataMouso::m_info_en =
    content::letterRows<DialyDataMouso::_dialyInfo>(content::kDialyMousoEn);
const std::array<DialyDataMouso::_dialyInfo, DialyDataMouso::kLevelCount> DialyDataMouso::m_info_jp =
    content::letterRows<DialyDataMouso::_dialyInfo>(content::kDialyMousoJp);
// The wills use the same level index as the letters, so a level's row must match in all four
// tables.
const std::array<DialyDataMouso::_dialyInfo, DialyDataMouso::kLevelCount> DialyDataMouso::m_info_dead_en =
    content::letterRows<DialyDataMouso::_dialyInfo>(content::kDialyMousoDeadEn);
const std::array<DialyDataMouso::_dialyInfo, DialyDataMouso::kLevelCount> DialyDataMouso::m_info_dead_jp =
    content::letterRows<DialyDataMouso::_dialyInfo>(content::kDialyMousoDeadJp);

DialyDataMouso::_dialyInfo DialyDataMouso::GetDialyInfo(GameSceneMousoMode, unsigned int level) const {
  return localizedRow(m_info_en, m_info_jp, level);
}

// Level 40 gives the will in row 36, just as GetDialyInfo gives the letter there.
DialyDataMouso::_dialyInfo DialyDataMouso::GetDeadDialyInfo(GameSceneMousoMode, unsigned int level) const {
  return localizedRow(m_info_dead_en, m_info_dead_jp, level);
}
