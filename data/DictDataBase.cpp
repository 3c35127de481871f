/*
 * Fetches a key's entry from the derived dictionary's table, then tries its languages in a fixed
 * order until one has a text.
 */
#include "data/DictDataBase.h"

#include "data/CurrentLang.h"

std::string DictDataBase::Find(const std::string& key) { return find(m_dict.Find(key, GetDictdata())); }

std::string DictDataBase::Find(const std::string& key, int kind) { return find(m_dict.Find(key, GetDictdata(kind))); }

std::string DictDataBase::find(const LocalizeString& message) {
  const int lang = currentLang();
  std::string text;
  if (message.Find(lang, text)) return text;
  // English is skipped when it is the current language, because the lookup above has already
  // failed for it.
  if (lang != kLangEnglish && message.Find(kLangEnglish, text)) return text;
  // Japanese was the current language and is not tried twice.
  if (lang == kLangJapanese) return std::string();
  return message.Find(kLangJapanese, text) ? text : std::string();
}
