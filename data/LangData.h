#pragma once

#include "app/Singleton.h"

// The two language codes, index = language id (0 English, 1 Japanese), and the device language.
class LangData : public Singleton<LangData> {
 public:
  LangData() = default;
  ~LangData() override = default;

  // "en" or "ja"; null for any other id.
  static const char* GetInfo(int id);
  // 1 when the device reports Japanese, else 0.
  static int GetSystemLanguage();

  static const char* const m_info[2];
};
