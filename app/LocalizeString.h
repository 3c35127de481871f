#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>

// One message with a text per language id (0 English, 1 Japanese, 2 Simplified Chinese,
// 3 Traditional Chinese). It answers only the language asked for: the fall-back order
// belongs to the dictionaries (DictDataBase).
class LocalizeString {
 public:
  struct LocalizeStringParam {
    int32_t id;
    std::string text;
  };

  LocalizeString() = default;
  // Text n of the list becomes the text of language id n.
  LocalizeString(std::initializer_list<std::string> texts);
  // Each element's text goes under its id; a later element with the same id wins.
  LocalizeString(std::initializer_list<LocalizeStringParam> params);
  virtual ~LocalizeString() = default;

  LocalizeString(const LocalizeString&) = default;
  LocalizeString& operator=(const LocalizeString&) = default;
  LocalizeString(LocalizeString&&) = default;
  LocalizeString& operator=(LocalizeString&&) = default;

  // True with out = the text when the id has one; false with out untouched otherwise.
  bool Find(int id, std::string& out) const;

 private:
  std::unordered_map<int, std::string> m_texts;
};
