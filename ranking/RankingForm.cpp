/*
 * Builds a URL-encoded form body and, in step with it, a log line with the same fields. Ordinary
 * values appear in both, while secret ones reach the log only as the mask.
 */
#include "ranking/RankingForm.h"

const char RankingForm::kMask[] = "********";

std::string RankingForm::Encode(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  for (const char c : value) {
    // Without the cast a byte above 127 could be negative and index outside kHex. The UTF-8 bytes
    // C3 A9 become "%C3%A9".
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        byte == '*' || byte == '-' || byte == '.' || byte == '_') {
      out += c;
    } else if (byte == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    }
  }
  return out;
}

void RankingForm::Add(const char* key, const std::string& value) {
  const std::string encoded = Encode(value);
  append(key, encoded, encoded);
}

void RankingForm::Add(const char* key, int64_t value) {
  const std::string text = std::to_string(value);
  append(key, text, text);
}

// The mask has a fixed length, so the log does not tell the secret's length either.
void RankingForm::AddSecret(const char* key, const std::string& value) { append(key, Encode(value), kMask); }

// The key is written unencoded, so it must consist of characters that need no escaping.
void RankingForm::append(const char* key, const std::string& bodyValue, const std::string& logValue) {
  if (!m_body.empty()) {
    m_body += '&';
    m_log += '&';
  }
  m_body += key;
  m_body += '=';
  m_body += bodyValue;
  m_log += key;
  m_log += '=';
  m_log += logValue;
}
