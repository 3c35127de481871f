#pragma once

#include <string>

#include "app/Dict.h"
#include "app/LocalizeString.h"

// Base of the message dictionaries: turns a key into the text of the current language.
// A dictionary derives from it and answers GetDictdata(int) with its static table. It must
// also write `using DictDataBase::GetDictdata;`, or its override hides the other overload.
class DictDataBase {
 public:
  virtual ~DictDataBase() = default;

  virtual sDictData GetDictdata() { return GetDictdata(0); }
  virtual sDictData GetDictdata(int kind) = 0;  // the kind is not read

  // The key's text in the current language with fall-backs; empty for a missing key.
  std::string Find(const std::string& key);
  std::string Find(const std::string& key, int kind);
  // The text of the current language, else English, else Japanese, else empty.
  std::string find(const LocalizeString& message);

 protected:
  DictDataBase() = default;

 private:
  Dict m_dict;
};
