/*
 * Pins small lookup rules of the game data: language codes by id, the id chosen for the device
 * language, and the background colour by scene. Each test also feeds values outside the known
 * ones, because the fall-back results are part of what callers get.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "data/GameData.h"
#include "data/LangData.h"
#include "engine/FileUtils.h"

namespace {

TEST(LanguageCodes, OnlyEnglishAndJapaneseHaveCodes) {
  EXPECT_STREQ(LangData::GetInfo(0), "en");
  EXPECT_STREQ(LangData::GetInfo(1), "ja");
  for (int id : {2, -1, 100}) EXPECT_EQ(LangData::GetInfo(id), nullptr) << id;
  // EXPECT_EQ on char pointers compares addresses, so GetInfo must return the table's own entry
  // and not merely equal text.
  EXPECT_EQ(LangData::getInstance()->GetInfo(1), LangData::m_info[1]);
}

TEST(LanguageCodes, TheDeviceLanguageIsJapaneseOrElseEnglish) {
  struct Case {
    engine::Language device;
    int id;
  };
  for (Case c : {Case{engine::Language::Japanese, 1}, Case{engine::Language::English, 0}, Case{engine::Language::Other, 0}}) {
    engine::setDeviceLanguage(c.device);
    EXPECT_EQ(LangData::GetSystemLanguage(), c.id);
  }
}

// Without a fixed int type, casting -1 or 16 to the enumeration is undefined behaviour
// before the accessor's fall-back is ever reached.
static_assert(std::is_same_v<std::underlying_type_t<GameData::GAME_SCENE>, int>);
static_assert(std::is_same_v<std::underlying_type_t<GameData::GAME_KIND>, int>);

TEST(SceneColours, EachScreenKindHasItsColourAndOthersTakeTheFirst) {
  const engine::Color4B white(255, 255, 255, 255), black(0, 0, 0, 255), mint(204, 255, 204, 255);
  struct Case {
    int scene;
    engine::Color4B colour;
  };
  // Scene 3 alone is mint, and 1, 2 and 4 to 9 are black. Scenes 10, 12 and -1 check the fall-back
  // to the white of scene 0.
  const Case cases[] = {{0, white}, {1, black}, {2, black}, {3, mint},  {4, black},  {5, black},
                        {6, black}, {7, black}, {8, black}, {9, black}, {10, white}, {12, white}, {-1, white}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameData::GetSceneColor(GameData::GAME_KIND_DEFAULT, static_cast<GameData::GAME_SCENE>(c.scene)), c.colour)
        << "scene " << c.scene;
  }
}

}  // namespace
