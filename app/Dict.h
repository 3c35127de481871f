#pragma once

#include <string>
#include <unordered_map>

#include "app/LocalizeString.h"

// The table type of every message dictionary: key text to message.
using sDictData = std::unordered_map<std::string, LocalizeString>;

// Maps a key text to a message. The dictionaries keep their tables as static sDictData
// maps and hand them to Find; the Dict's own map is there for Register and stays empty.
class Dict {
 public:
  Dict() = default;
  virtual ~Dict() = default;

  // A copy of the key's message in the given table, or an empty message (no texts).
  LocalizeString Find(const std::string& key, sDictData dictionary) const;
  // The same over the Dict's own map.
  LocalizeString Find(const std::string& key) const;
  // Adds the key's message to the own map, or replaces the one already there.
  void Register(const std::string& key, const LocalizeString& message);

 private:
  sDictData m_dict;
};
