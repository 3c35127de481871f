#include "app/Dict.h"

namespace {

LocalizeString findIn(const sDictData& dictionary, const std::string& key) {
  const auto found = dictionary.find(key);
  return found == dictionary.end() ? LocalizeString() : found->second;
}

}  // namespace

// The table comes by value, as its callers hand over a copy of a dictionary's table.
LocalizeString Dict::Find(const std::string& key, sDictData dictionary) const { return findIn(dictionary, key); }

LocalizeString Dict::Find(const std::string& key) const { return findIn(m_dict, key); }

void Dict::Register(const std::string& key, const LocalizeString& message) { m_dict[key] = message; }
