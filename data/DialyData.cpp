#include "data/DialyData.h"

#include <algorithm>

#include "data/CurrentLang.h"

const std::array<DialyData::_dialyInfo, DialyData::kLevelCount> DialyData::m_info_en =
    content::letterRows<DialyData::_dialyInfo>(content::kDialyEn);
const std::array<DialyData::_dialyInfo, DialyData::kLevelCount> DialyData::m_info_jp =
    content::letterRows<DialyData::_dialyInfo>(content::kDialyJp);

DialyData::_dialyInfo DialyData::GetDialyInfo(GameSceneMode, unsigned int level) const {
  const auto& table = currentLang() == kLangJapanese ? m_info_jp : m_info_en;
  return table[std::min(level, kLevelCount - 1)];
}
