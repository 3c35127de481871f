/*
 * Turns the generated letters into string rows during static initialisation and answers each
 * lookup with a copy of one row.
 */
#include "data/DialyData.h"

#include "data/CurrentLang.h"

const std::array<DialyData::_dialyInfo, DialyData::kLevelCount> DialyData::m_info_en =
    content::letterRows<DialyData::_dialyInfo>(content::kDialyEn);
const std::array<DialyData::_dialyInfo, DialyData::kLevelCount> DialyData::m_info_jp =
    content::letterRows<DialyData::_dialyInfo>(content::kDialyJp);

// A negative level arrives as a huge unsigned value and gives row 61.
DialyData::_dialyInfo DialyData::GetDialyInfo(GameSceneMode, unsigned int level) const {
  return localizedRow(m_info_en, m_info_jp, level);
}
