#pragma once

#include <cstdint>
#include <string>

// An application/x-www-form-urlencoded body built field by field. Every value is encoded
// (bytes other than A-Z a-z 0-9 * - . _ become %XX, a space becomes +), so no value can add,
// end or change a field. A secret field is written into the body and shown masked in the
// text for the log.
class RankingForm {
 public:
  void Add(const char* key, const std::string& value);
  void Add(const char* key, int64_t value);
  void AddSecret(const char* key, const std::string& value);

  const std::string& Body() const { return m_body; }
  const std::string& LogText() const { return m_log; }

  static std::string Encode(const std::string& value);
  static const char kMask[];

 private:
  void append(const char* key, const std::string& bodyValue, const std::string& logValue);

  std::string m_body;
  std::string m_log;
};
