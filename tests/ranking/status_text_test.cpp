/*
 * Looks status texts up in the dictionary directly, then through a request that builds its status
 * line from a kind number. The language is set on the shared data object, so lookups after
 * SetLang(1) give the Japanese texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataSystemManager.h"
#include "ranking/DictQuorvel.h"
#include "ranking/RequestWebAPI.h"
#include "ranking/VantrelNetInterfaceEngine.h"
#include "tests/ranking/RankingTest.h"

namespace {

class StatusTextTest : public kztest::RankingTest {};

TEST_F(StatusTextTest, TheDictionaryAnswersInTheCurrentLanguage) {
  struct Case {
    const char* key;
    const char* english;
    const char* japanese;
  };
  // Find hands format markers such as %d back unfilled, and a key the dictionary lacks gives an
  // empty string in both languages.
  const std::vector<Case> cases = {
      {"Register", "Registering", "登録しています"},
      {"LoginAuth", "Authenticating", "認証しています"},
      {"SubmitScore", "Sending score(%d)", "スコア(%d)を送信しています"},
      {"LogoSceneConnect1", "Connecting..", "\u3000通信中・・"},
      {"TitleSceneScoreSubmit1", "Connecting..", "通信中・・"},
      {"RankingSceneError", "Network Error", "通信失敗しました"},
      {"NoSuchKey", "", ""},
  };
  DictQuorvel* dict = DictQuorvel::getInstance();
  EXPECT_EQ(DictQuorvel::m_info.size(), 23u);
  for (const Case& c : cases) EXPECT_EQ(dict->Find(c.key), c.english) << c.key;
  DataSystemManager::getInstance()->getData()->SetLang(1);
  for (const Case& c : cases) EXPECT_EQ(dict->Find(c.key), c.japanese) << c.key;
}

TEST_F(StatusTextTest, AKindedStatusShowsTheKindPlusOneInTheCurrentLanguage) {
  storeAccount("doll", "pw", "dev-1");
  server.script(VantrelNetInterfaceEngine::kRankingPath, {200, "", 60, {}});
  DataSystemManager::getInstance()->getData()->SetLang(1);
  RankingWebAPI ranking(DataRankingManager::KindDummy, true);
  ranking.Begin();
  ranking.Update(1.0f / 60);
  // KindDummy has the number 0, so the text shows 0 + 1 = 1.
  EXPECT_EQ(BaseWebAPI::m_status_str, "Top100ランキング(1)を取得しています");
}

}  // namespace
