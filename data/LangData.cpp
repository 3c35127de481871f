/*
 * Translates between language ids, their codes and the device language.
 */
#include "data/LangData.h"

#include "engine/FileUtils.h"

const char* const LangData::m_info[2] = {"en", "ja"};

const char* LangData::GetInfo(int id) {
  // The cast makes a negative id large, so one comparison rejects both ends.
  return static_cast<unsigned>(id) < 2 ? m_info[id] : nullptr;
}

int LangData::GetSystemLanguage() { return engine::deviceLanguage() == engine::Language::Japanese ? 1 : 0; }
