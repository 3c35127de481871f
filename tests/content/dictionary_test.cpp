/*
 * Checks how the dictionaries turn a key into a text of the current language, and what they give
 * when that text is not there. The language is set in the shared save data, and each lookup reads
 * it from there, so a test must set it before it asks. The system dictionary is checked for its
 * real messages, and a small derived one shows the fallback order and the call into the overridden
 * table.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataSystemManager.h"
#include "data/DictDataBase.h"
#include "data/DictSystem.h"
#include "engine/FileUtils.h"
#include "tests/support/GameTest.h"

namespace {

using Param = LocalizeString::LocalizeStringParam;

class DictionaryTest : public kztest::GameTest {
 protected:
  // 0 is English and 1 Japanese; 2 and 3 are the ids of the Chinese texts.
  static void setLang(int id) { DataSystemManager::getInstance()->getData()->SetLang(id); }
};

// A dictionary of the test's own, the way the game's dictionaries derive from the base.
class TestDict : public DictDataBase {
 public:
  using DictDataBase::GetDictdata;
  sDictData GetDictdata(int kind) override {
    // Keeps the argument so that a test can see which kind the base class passed on.
    last_kind = kind;
    return {{"both", LocalizeString{"Hello", "こんにちは"}}, {"japanese only", LocalizeString{Param{1, "だけ"}}}};
  }
  // Starts at a value that no lookup here passes, so a 0 seen later must come from a call.
  int last_kind = -1;
};

TEST_F(DictionaryTest, SystemMessagesComeInTheCurrentLanguage) {
  const struct {
    const char* key;
    const char* english;
    const char* japanese;
  } cases[] = {
      {"LogoSceneLoad1", "Loading..", "ロード中・・"},   {"LogoSceneLoad2", "Loading...", "ロード中・・・"},
      {"LogoSceneLoad3", "Loading", "ロード中"},        {"LogoSceneLoad4", "Loading.", "ロード中・"},
      {"LogoSceneCompleted", "Completed", "準備完了"}, {"RegisterScenePlaceHolder", "Touch Input", "タッチで入力"},
  };
  DictSystem* dict = DictSystem::getInstance();
  for (const auto& c : cases) {
    // Both languages are asked of the same instance, so a text remembered from the first lookup
    // would fail the second.
    setLang(1);
    EXPECT_EQ(dict->Find(c.key), c.japanese) << c.key;
    setLang(0);
    EXPECT_EQ(dict->Find(c.key), c.english) << c.key;
  }
}

TEST_F(DictionaryTest, TheChineseTextsAreKeptThoughNeverShown) {
  std::string out;
  // Reads the message directly by language id, past the fallback of the dictionary, which does not
  // give out these texts.
  ASSERT_TRUE(DictSystem::m_info.at("LogoSceneCompleted").Find(2, out));
  EXPECT_EQ(out, "加载完成");
  ASSERT_TRUE(DictSystem::m_info.at("LogoSceneCompleted").Find(3, out));
  EXPECT_EQ(out, "載入完成");
}

TEST_F(DictionaryTest, AMissingKeyGivesAnEmptyText) {
  for (int lang : {0, 1}) {
    setLang(lang);
    EXPECT_EQ(DictSystem::getInstance()->Find("NoSuchKey"), "") << lang;
    // Keys are compared with their case, so the lower-case spelling of an existing key is a
    // missing one.
    EXPECT_EQ(DictSystem::getInstance()->Find("logoscenecompleted"), "") << lang;
  }
}

// Current language, then English, then Japanese, then nothing.
TEST_F(DictionaryTest, FallsBackToEnglishThenJapaneseThenEmpty) {
  // A text that is present but empty counts as found: the English user gets the empty text and not
  // the Japanese one. Chinese texts take no part in the fallback, so a message with nothing else
  // comes out empty.
  const struct {
    const char* what;
    LocalizeString message;
    const char* english_user;
    const char* japanese_user;
  } cases[] = {
      {"both", LocalizeString{"en", "jp"}, "en", "jp"},
      {"English only", LocalizeString{"en"}, "en", "en"},
      {"Japanese only", LocalizeString{Param{1, "jp"}}, "jp", "jp"},
      {"Chinese only", LocalizeString{Param{2, "zh"}}, "", ""},
      {"Chinese and Japanese", LocalizeString{Param{3, "zh"}, Param{1, "jp"}}, "jp", "jp"},
      {"no texts", LocalizeString{}, "", ""},
      {"empty English text", LocalizeString{"", "jp"}, "", "jp"},
  };
  TestDict dict;
  for (const auto& c : cases) {
    setLang(0);
    EXPECT_EQ(dict.find(c.message), c.english_user) << c.what;
    setLang(1);
    EXPECT_EQ(dict.find(c.message), c.japanese_user) << c.what;
  }
}

TEST_F(DictionaryTest, FindGoesThroughTheDerivedTable) {
  TestDict dict;
  setLang(0);
  EXPECT_EQ(dict.Find("both"), "Hello");
  // The kind defaults to 0 when the caller leaves it out.
  EXPECT_EQ(dict.last_kind, 0);
  EXPECT_EQ(dict.Find("japanese only", 7), "だけ");
  EXPECT_EQ(dict.last_kind, 7);
  setLang(1);
  EXPECT_EQ(dict.Find("both", 3), "こんにちは");
}

TEST_F(DictionaryTest, AnUnsetLanguageFollowsTheDevice) {
  engine::setDeviceLanguage(engine::Language::Japanese);
  // Written straight to the field, past the setter. 7 is no known language, so the lookup has to
  // ask the device.
  DataSystemManager::getInstance()->getData()->lang = 7;
  EXPECT_EQ(DictSystem::getInstance()->Find("LogoSceneCompleted"), "準備完了");
  // The device language is not part of the save data, so the test leaves it at English for
  // whatever runs next.
  engine::setDeviceLanguage(engine::Language::English);
}

}  // namespace
