/*
 * Holds the destiny words of each stage and picks a row by clamping the stage number.
 */
#include "data/DestinyDataMouso.h"

#include <algorithm>

const DestinyDataMouso::_destinyInfo DestinyDataMouso::m_info[kStageCount] = {
    {{"温厚", "求愛", "脅迫", "栄華"}},
    {{"素直", "御祓", "怪異", "幼気"}},
    {{"懸命", "哀婉", "哀叫", "撫子"}},
    {{"慈悲", "切望", "哀哭", "気儘"}},
    {{"繊細", "艱難", "奇奇", "情熱"}},
    {{"恭順", "嗚呼", "献身", "覚醒"}},
    {{"精進", "真心", "狂奇", "信心"}},
    {{"託生", "合縁", "陰鬱", "虚構"}},
    {{"祝言", "奇跡", "怨恨", "真理"}},
};

// All four words are equal, so the branch does not matter here.
const DestinyDataMouso::_destinyInfo DestinyDataMouso::m_info_end = {{"幸福", "幸福", "幸福", "幸福"}};

DestinyDataMouso* DestinyDataMouso::getInstance() {
  static DestinyDataMouso instance;
  return &instance;
}

DestinyDataMouso::_destinyInfo DestinyDataMouso::GetDestinyInfo(int stage) const {
  // Level 36 div 4 is stage 9, so the special form gets the closing row.
  if (stage >= kStageCount) return m_info_end;
  return m_info[std::max(stage, 0)];
}
