/*
 * Fills a message's table from either list form and looks texts up by language id.
 */
#include "app/LocalizeString.h"

LocalizeString::LocalizeString(std::initializer_list<std::string> texts) {
  int id = 0;
  for (const std::string& text : texts) m_texts[id++] = text;
}

LocalizeString::LocalizeString(std::initializer_list<LocalizeStringParam> params) {
  for (const LocalizeStringParam& param : params) m_texts[param.id] = param.text;
}

// An empty text still counts as found, since only the id's presence decides.
bool LocalizeString::Find(int id, std::string& out) const {
  const auto found = m_texts.find(id);
  if (found == m_texts.end()) return false;
  out = found->second;
  return true;
}
