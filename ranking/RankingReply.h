#pragma once

#include <tinyxml2.h>

#include <cstdint>
#include <string>
#include <vector>

// One XML reply of the ranking server: parsed with entities processed and whitespace kept;
// the root is the document's first child element, whatever its name.
class RankingReply {
 public:
  explicit RankingReply(const std::vector<char>& body);

  const tinyxml2::XMLElement* Root() const { return m_root; }

  // The text of the element's first child element of that name; null when there is no
  // such child or it has no text.
  static const char* ChildText(const tinyxml2::XMLElement* element, const char* name);

  // What atol and atoi read (leading blanks, an optional sign, the decimal digits up to the
  // first other character, 0 without any), saturated at the type's limits instead of
  // overflowing.
  static int64_t ToLong(const char* text);
  static int32_t ToInt(const char* text);

  // The reply for the log with the text of every element of that name replaced by a mask.
  // A copy of the parsed document is masked, so entity-encoded forms of the secret are
  // caught too; a reply without such an element is shown as it came, an unreadable one
  // not at all (the secret could not be found in it).
  std::string MaskedText(const char* secretElement) const;

 private:
  std::string m_text;
  tinyxml2::XMLDocument m_document;
  const tinyxml2::XMLElement* m_root = nullptr;
};
