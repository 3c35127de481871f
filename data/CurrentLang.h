#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "data/DataSystemManager.h"

// Language ids of the texts.
constexpr int kLangEnglish = 0;
constexpr int kLangJapanese = 1;

// The language of every text lookup, asked of the live settings at each call so that a
// change of language takes effect at the next lookup.
inline int currentLang() { return DataSystemManager::getInstance()->getData()->GetLang(); }

// Row min(index, N - 1) of the Japanese table when the current language is Japanese, of
// the English one for any other language.
template <class Row, size_t N>
const Row& localizedRow(const std::array<Row, N>& english, const std::array<Row, N>& japanese, unsigned int index) {
  const std::array<Row, N>& table = currentLang() == kLangJapanese ? japanese : english;
  return table[std::min<size_t>(index, N - 1)];
}
