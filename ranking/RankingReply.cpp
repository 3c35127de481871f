#include "ranking/RankingReply.h"

#include <cstring>
#include <limits>

#include "ranking/RankingForm.h"

RankingReply::RankingReply(const std::vector<char>& body)
    : m_text(body.begin(), body.end()), m_document(true, tinyxml2::PRESERVE_WHITESPACE) {
  if (!m_text.empty() && m_document.Parse(m_text.data(), m_text.size()) == tinyxml2::XML_SUCCESS)
    m_root = m_document.FirstChildElement();
}

const char* RankingReply::ChildText(const tinyxml2::XMLElement* element, const char* name) {
  if (!element) return nullptr;
  const tinyxml2::XMLElement* child = element->FirstChildElement(name);
  return child ? child->GetText() : nullptr;
}

namespace {

int64_t saturatingDecimal(const char* text, int64_t low, int64_t high) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const int digit = *p - '0';
    if (negative) {
      if (value < (low + digit) / 10) return low;
      value = value * 10 - digit;
    } else {
      if (value > (high - digit) / 10) return high;
      value = value * 10 + digit;
    }
  }
  return value;
}

bool hasElement(const tinyxml2::XMLElement* element, const char* name) {
  for (; element; element = element->NextSiblingElement())
    if (std::strcmp(element->Name(), name) == 0 || hasElement(element->FirstChildElement(), name)) return true;
  return false;
}

void maskElements(tinyxml2::XMLElement* element, const char* name) {
  for (; element; element = element->NextSiblingElement()) {
    if (std::strcmp(element->Name(), name) == 0) {
      element->DeleteChildren();
      element->SetText(RankingForm::kMask);
    } else {
      maskElements(element->FirstChildElement(), name);
    }
  }
}

}  // namespace

int64_t RankingReply::ToLong(const char* text) {
  return saturatingDecimal(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

int32_t RankingReply::ToInt(const char* text) {
  return static_cast<int32_t>(
      saturatingDecimal(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string RankingReply::MaskedText(const char* secretElement) const {
  if (m_text.empty()) return m_text;
  if (!m_root) return "(unreadable reply)";
  if (!hasElement(m_root, secretElement)) return m_text;
  tinyxml2::XMLDocument masked(true, tinyxml2::PRESERVE_WHITESPACE);
  m_document.DeepCopy(&masked);
  maskElements(masked.FirstChildElement(), secretElement);
  tinyxml2::XMLPrinter printer(nullptr, true);
  masked.Print(&printer);
  return printer.CStr();
}
