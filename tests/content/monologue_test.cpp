/*
 * Checks the diary letters, wills and ending monologues, both through the getters of the data
 * classes and directly on their static tables. The getter cases first store a language id in the
 * live DataSystem record; the getters then answer from the English table for 0 and from the
 * Japanese one for 1. The shape cases need no language: they read the tables themselves and pin
 * the number of filled lines, the longest line and the place of the closing empty string. An edit
 * to a text that changes one of these numbers has to change the expected values here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "data/DataSystemManager.h"
#include "data/DialyData.h"
#include "data/DialyDataMouso.h"
#include "data/EndingMousoData.h"
#include "data/MessageData.h"
#include "tests/content/text_util.h"
#include "tests/support/GameTest.h"

namespace {

constexpr GameSceneMode kMode = GAME_SCENE_MODE_NORMAL;
constexpr GameSceneMousoMode kMousoMode = GAME_SCENE_MOUSO_MODE_NORMAL;

// Fixture for the cases that go through the singletons. The language set here stays in the shared
// record, so a case sets it before the getter calls it checks.
class MonologueTest : public kztest::GameTest {
 protected:
  static void setLang(int id) { DataSystemManager::getInstance()->getData()->SetLang(id); }
};

// A template because the normal and delusion diaries have separate row types. It compares the text
// of the lines, so two rows at different addresses with equal lines count as the same letter.
template <class Row>
bool sameLetter(const Row& a, const Row& b) {
  return a.lines == b.lines;
}

TEST_F(MonologueTest, LettersFollowTheLanguageAtEveryCall) {
  DialyData* dialy = DialyData::getInstance();
  DialyDataMouso* mouso = DialyDataMouso::getInstance();
  // The second round switches from English back to Japanese, so a getter that remembered its first
  // answer would fail.
  for (int round = 0; round < 2; ++round) {
    setLang(1);
    EXPECT_EQ(dialy->GetDialyInfo(kMode, 1).lines[10], "やくそくだよ");
    EXPECT_TRUE(sameLetter(dialy->GetDialyInfo(kMode, 30), DialyData::m_info_jp[30]));
    EXPECT_TRUE(sameLetter(mouso->GetDialyInfo(kMousoMode, 5), DialyDataMouso::m_info_jp[5]));
    EXPECT_TRUE(sameLetter(mouso->GetDeadDialyInfo(kMousoMode, 5), DialyDataMouso::m_info_dead_jp[5]));
    setLang(0);
    EXPECT_EQ(dialy->GetDialyInfo(kMode, 1).lines[10], "It's a promise.");
    EXPECT_TRUE(sameLetter(dialy->GetDialyInfo(kMode, 30), DialyData::m_info_en[30]));
    EXPECT_TRUE(sameLetter(mouso->GetDialyInfo(kMousoMode, 5), DialyDataMouso::m_info_en[5]));
    EXPECT_TRUE(sameLetter(mouso->GetDeadDialyInfo(kMousoMode, 5), DialyDataMouso::m_info_dead_en[5]));
  }
  // These rows must differ between the languages, or the comparisons above would also pass with
  // the wrong table.
  EXPECT_FALSE(sameLetter(DialyDataMouso::m_info_en[5], DialyDataMouso::m_info_jp[5]));
  EXPECT_FALSE(sameLetter(DialyDataMouso::m_info_dead_en[5], DialyDataMouso::m_info_dead_jp[5]));
}

TEST_F(MonologueTest, MonologuesFollowTheLanguageAtEveryCall) {
  MessageData* messages = MessageData::getInstance();
  for (int round = 0; round < 2; ++round) {
    setLang(0);
    // Compares addresses, not texts: the getter points straight into the static table of the
    // current language.
    EXPECT_EQ(messages->GetBreedEnd(0), &MessageData::m_breed_finish_msg_en[0]);
    EXPECT_EQ(messages->GetBreedEnd(0)->lines[0], "Wake up!!");
    setLang(1);
    EXPECT_EQ(messages->GetBreedEnd(0), &MessageData::m_breed_finish_msg_jp[0]);
    EXPECT_EQ(messages->GetBreedEnd(2), &MessageData::m_breed_finish_msg_jp[2]);
  }
}

TEST_F(MonologueTest, LevelsAndRoutesPastTheEndGiveTheLastRow) {
  for (int lang : {0, 1}) {
    setLang(lang);
    // The last valid indexes are 61, 36 and 3, for tables of 62, 37 and 4 rows. The values tried
    // below start one past each of them and go up to UINT_MAX.
    const DialyData::_dialyInfo last = DialyData::getInstance()->GetDialyInfo(kMode, 61);
    const DialyDataMouso::_dialyInfo last_letter = DialyDataMouso::getInstance()->GetDialyInfo(kMousoMode, 36);
    const DialyDataMouso::_dialyInfo last_will = DialyDataMouso::getInstance()->GetDeadDialyInfo(kMousoMode, 36);
    const MessageData::_breedEndMsg* last_route = MessageData::getInstance()->GetBreedEnd(3);
    for (unsigned int past : {62u, 100u, UINT_MAX})
      EXPECT_TRUE(sameLetter(DialyData::getInstance()->GetDialyInfo(kMode, past), last)) << lang << " " << past;
    for (unsigned int past : {37u, 100u, UINT_MAX}) {
      EXPECT_TRUE(sameLetter(DialyDataMouso::getInstance()->GetDialyInfo(kMousoMode, past), last_letter)) << past;
      EXPECT_TRUE(sameLetter(DialyDataMouso::getInstance()->GetDeadDialyInfo(kMousoMode, past), last_will)) << past;
    }
    for (unsigned int past : {4u, 5u, UINT_MAX}) EXPECT_EQ(MessageData::getInstance()->GetBreedEnd(past), last_route) << past;
  }
}

TEST_F(MonologueTest, TheFirstWillEndsWithTheSameLineInBothLanguages) {
  for (int lang : {0, 1}) {
    setLang(lang);
    // The English table holds this Japanese line as well, so the expected text does not depend on
    // the language.
    EXPECT_EQ(DialyDataMouso::getInstance()->GetDeadDialyInfo(kMousoMode, 0).lines[11], "ひどいよ") << lang;
  }
}

TEST_F(MonologueTest, TheFirstLevelHasAnEmptyLetter) {
  for (int lang : {0, 1}) {
    setLang(lang);
    for (const std::string& line : DialyData::getInstance()->GetDialyInfo(kMode, 0).lines) EXPECT_EQ(line, "") << lang;
  }
}

using Letter = std::array<std::string, content::kLetterLines>;

// Shapes the letter panels are laid out for: rows by their count of non-empty lines, and
// the longest line a panel holds.
struct LetterShape {
  const char* table;
  // Reaches a row through a function pointer, so tables of different types fit into one array of
  // shapes.
  const Letter* (*row)(size_t);
  size_t rows;
  // Rows before this one are left out of the line counts but still take part in the longest-line
  // check. The normal diaries use 1 because their row 0 is an empty letter.
  size_t first_counted_row;
  // Maps a number of filled lines to how many rows have it: {8, 32} means 32 rows with eight
  // filled lines.
  std::map<int, int> rows_by_lines;
  size_t longest_line;
};

// Taking the table as a template argument gives each table a plain function of the type that
// LetterShape::row expects.
template <const auto& Table>
const Letter* rowOf(size_t row) {
  return &Table[row].lines;
}

TEST(LetterShapeTest, EveryLetterTableKeepsItsShape) {
  // The row counts of a shape add up to the rows counted: 1 + 32 + 25 + 2 + 1 = 61 for the English
  // normal diary, which is 62 rows less the empty first one.
  const LetterShape shapes[] = {
      {"normal diary, English", rowOf<DialyData::m_info_en>, 62, 1, {{7, 1}, {8, 32}, {9, 25}, {10, 2}, {11, 1}}, 30},
      {"normal diary, Japanese", rowOf<DialyData::m_info_jp>, 62, 1, {{7, 1}, {8, 30}, {9, 27}, {10, 2}, {11, 1}}, 12},
      {"delusion diary, English", rowOf<DialyDataMouso::m_info_en>, 37, 0, {{8, 13}, {9, 23}, {10, 1}}, 29},
      {"delusion diary, Japanese", rowOf<DialyDataMouso::m_info_jp>, 37, 0, {{8, 4}, {9, 32}, {10, 1}}, 29},
      {"wills, English", rowOf<DialyDataMouso::m_info_dead_en>, 37, 0, {{8, 2}, {9, 32}, {10, 2}, {12, 1}}, 29},
      {"wills, Japanese", rowOf<DialyDataMouso::m_info_dead_jp>, 37, 0, {{8, 2}, {9, 32}, {10, 2}, {12, 1}}, 29},
  };
  for (const LetterShape& shape : shapes) {
    std::map<int, int> rows_by_lines;
    size_t longest = 0;
    for (size_t row = 0; row < shape.rows; ++row) {
      int filled = 0;
      for (const std::string& line : *shape.row(row)) {
        if (!line.empty()) ++filled;
        // Counts code points because a Japanese character takes three bytes in UTF-8, so size()
        // would overstate the width.
        longest = std::max(longest, kztest::codePoints(line));
      }
      if (row >= shape.first_counted_row) ++rows_by_lines[filled];
    }
    EXPECT_EQ(rows_by_lines, shape.rows_by_lines) << shape.table;
    // The longest line is an upper bound and may shrink freely, while the row counts above must
    // match exactly.
    EXPECT_LE(longest, shape.longest_line) << shape.table;
  }
}

TEST(LetterShapeTest, TheQuotedLinesStandAtTheirPlaces) {
  EXPECT_EQ(DialyData::m_info_en[1].lines[10], "It's a promise.");
  EXPECT_EQ(DialyData::m_info_jp[1].lines[10], "やくそくだよ");
  EXPECT_EQ(DialyDataMouso::m_info_dead_en[0].lines[11], "ひどいよ");
  EXPECT_EQ(DialyDataMouso::m_info_dead_jp[0].lines[11], "ひどいよ");
  EXPECT_EQ(MessageData::m_breed_finish_msg_en[0].lines[0], "Wake up!!");
}

TEST(MonologueShapeTest, EveryMonologueEndsAtItsOnlyEmptyLine) {
  const struct {
    const char* table;
    const std::array<MessageData::_breedEndMsg, 4>* rows;
    // Lines before the closing empty string; the vector holds one more element, hence the + 1
    // below.
    size_t lines[4];
  } shapes[] = {
      {"English", &MessageData::m_breed_finish_msg_en, {15, 18, 15, 16}},
      {"Japanese", &MessageData::m_breed_finish_msg_jp, {14, 16, 14, 16}},
  };
  for (const auto& shape : shapes)
    for (size_t route = 0; route < 4; ++route) {
      const std::vector<std::string>& lines = (*shape.rows)[route].lines;
      ASSERT_EQ(lines.size(), shape.lines[route] + 1) << shape.table << " route " << route;
      EXPECT_EQ(lines.back(), "") << shape.table << " route " << route;
      // An empty line in the middle would end the monologue early for a reader that stops at the
      // first empty string.
      for (size_t k = 0; k + 1 < lines.size(); ++k) EXPECT_NE(lines[k], "") << shape.table << " route " << route << " line " << k;
    }
}

// The full-width-space lines of route 3 look empty but a reader shows them and goes on.
TEST(MonologueShapeTest, RouteThreeShowsItsSpaceLinesAndGoesOn) {
  for (const auto* table : {&MessageData::m_breed_finish_msg_en, &MessageData::m_breed_finish_msg_jp}) {
    const std::vector<std::string>& lines = (*table)[3].lines;
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[9], "\u3000");
    EXPECT_EQ(lines[10], "\u3000");
    size_t shown = 0;
    // Walks without a bound and relies on the closing empty string. Stopping at the space lines
    // would give 9 instead of 16.
    for (const std::string* line = &lines[0]; !line->empty(); ++line) ++shown;
    EXPECT_EQ(shown, 16u);
  }
}

// The delusion endings: twenty lines a branch and twenty-seven for the special form, Japanese of
// at most 12 characters, each monologue ended by its only empty string; lines 21 and 22 of the
// special one are a full-width space each.
TEST(MonologueShapeTest, EveryDelusionEndingEndsAtItsOnlyEmptyLine) {
  // The arrays differ in size and so in type; a data pointer and a length let one loop handle them
  // all.
  const struct {
    const char* name;
    const std::string* lines;
    size_t elements;
  } endings[] = {
      {"ending_mouso_0", ending_mouso_0.data(), ending_mouso_0.size()},
      {"ending_mouso_1", ending_mouso_1.data(), ending_mouso_1.size()},
      {"ending_mouso_2", ending_mouso_2.data(), ending_mouso_2.size()},
      {"ending_mouso_3", ending_mouso_3.data(), ending_mouso_3.size()},
      {"ending_mouso_true", ending_mouso_true.data(), ending_mouso_true.size()},
  };
  for (const auto& ending : endings) {
    const bool special = ending.lines == ending_mouso_true.data();
    // One more than the line counts, for the closing empty string: 27 + 1 and 20 + 1.
    EXPECT_EQ(ending.elements, special ? 28u : 21u) << ending.name;
    EXPECT_EQ(ending.lines[ending.elements - 1], "") << ending.name;
    for (size_t k = 0; k + 1 < ending.elements; ++k) {
      const std::string& line = ending.lines[k];
      EXPECT_NE(line, "") << ending.name << " line " << k;
      EXPECT_LE(kztest::codePoints(line), 12u) << ending.name << " line " << k;
      EXPECT_EQ(line == "\u3000", special && (k == 20 || k == 21)) << ending.name << " line " << k;
      // The first byte of a UTF-8 character from U+3000 up is at least 0xE3, while Latin letters
      // start lower. The cast matters because a signed char would make such a byte negative.
      EXPECT_GE(static_cast<unsigned char>(line[0]), 0xE3u) << ending.name << " line " << k << ": Japanese";
    }
  }
  EXPECT_NE(ending_mouso_0[0], ending_mouso_1[0]);
}

}  // namespace
