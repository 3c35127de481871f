#pragma once

#include "data/DataSystemManager.h"

// Language ids of the texts.
constexpr int kLangEnglish = 0;
constexpr int kLangJapanese = 1;

// The language of every text lookup, asked of the live settings at each call so that a
// change of language takes effect at the next lookup.
inline int currentLang() { return DataSystemManager::getInstance()->getData()->GetLang(); }
