/*
 * Keeps the language id at 0 or 1, replacing another value on the first read.
 */
#include "data/DataSystem.h"

#include "data/LangData.h"

DataSystem::DataSystem() : lang(LangData::GetSystemLanguage()) {}

int DataSystem::GetLang() {
  if (!checkLang(lang)) lang = LangData::GetSystemLanguage();
  return lang;
}

void DataSystem::SetLang(int id) {
  if (checkLang(id)) lang = id;
}
