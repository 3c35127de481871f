/*
 * Checks how a LocalizeString answers lookups by integer id and how Dict turns a key into such a
 * message. Find on a message reports success by its return value and writes the text through its
 * second argument, so several cases preload that string to tell "not written" from "written
 * empty". Dict looks either in a table passed by the caller or in its own map, which Register
 * fills.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Dict.h"
#include "app/LocalizeString.h"

namespace {

TEST(LocalizeStringTest, TextsOfTheListTakeTheIdsInListOrder) {
  const LocalizeString message{"en", "jp", "zh-hans", "zh-hant"};
  const struct {
    int id;
    const char* text;
  } cases[] = {{0, "en"}, {1, "jp"}, {2, "zh-hans"}, {3, "zh-hant"}};
  for (const auto& c : cases) {
    std::string out;
    EXPECT_TRUE(message.Find(c.id, out)) << c.id;
    EXPECT_EQ(out, c.text) << c.id;
  }
}

TEST(LocalizeStringTest, AMissingIdAnswersFalseAndLeavesTheOutputAlone) {
  // Ids 4 and 2 are one past the end of the four-text and two-text lists, and -1 lies before the
  // start.
  const LocalizeString four{"a", "b", "c", "d"};
  const LocalizeString two{"a", "b"};
  const struct {
    const LocalizeString* message;
    int id;
  } cases[] = {{&four, 4}, {&four, -1}, {&two, 2}, {&two, 3}};
  for (const auto& c : cases) {
    std::string out = "untouched";
    EXPECT_FALSE(c.message->Find(c.id, out)) << c.id;
    EXPECT_EQ(out, "untouched") << c.id;
  }
}

TEST(LocalizeStringTest, AnEmptyTextIsFoundUnlikeAMissingOne) {
  const LocalizeString message{"", "jp"};
  std::string out = "untouched";
  EXPECT_TRUE(message.Find(0, out));
  EXPECT_EQ(out, "");
  out = "untouched";
  // A default-built message holds no texts, so even id 0 is missing here, while above id 0 exists
  // with an empty text.
  EXPECT_FALSE(LocalizeString().Find(0, out));
  EXPECT_EQ(out, "untouched");
}

TEST(LocalizeStringTest, TheLaterParamOfOneIdWins) {
  // Explicit ids replace the numbering by position: ids 3 and 1 exist, and 0 stays missing
  // although three params are given.
  const LocalizeString message{LocalizeString::LocalizeStringParam{3, "first"},
                               LocalizeString::LocalizeStringParam{1, "jp"},
                               LocalizeString::LocalizeStringParam{3, "second"}};
  std::string out;
  ASSERT_TRUE(message.Find(3, out));
  EXPECT_EQ(out, "second");
  ASSERT_TRUE(message.Find(1, out));
  EXPECT_EQ(out, "jp");
  EXPECT_FALSE(message.Find(0, out));
}

TEST(LocalizeStringTest, ACopyKeepsEveryText) {
  LocalizeString original{"en", "jp"};
  const LocalizeString copy = original;
  // If the copy shared storage with the original, this assignment would change its text 0.
  original = LocalizeString{"changed"};
  std::string out;
  ASSERT_TRUE(copy.Find(1, out));
  EXPECT_EQ(out, "jp");
  ASSERT_TRUE(copy.Find(0, out));
  EXPECT_EQ(out, "en");
}

TEST(DictTest, FindsTheKeyInTheTableItIsGiven) {
  const sDictData table = {{"Hello", LocalizeString{"Hello", "こんにちは"}}};
  const Dict dict;
  std::string out;
  EXPECT_TRUE(dict.Find("Hello", table).Find(1, out));
  EXPECT_EQ(out, "こんにちは");
}

TEST(DictTest, AMissingKeyGivesAMessageWithoutTexts) {
  const sDictData table = {{"Hello", LocalizeString{"Hello", "こんにちは"}}};
  const Dict dict;
  // Keys are matched by exact case, so "hello" does not find "Hello".
  const LocalizeString missing = dict.Find("hello", table);
  std::string out = "untouched";
  for (int id = 0; id < 4; ++id) EXPECT_FALSE(missing.Find(id, out)) << id;
  EXPECT_EQ(out, "untouched");
}

TEST(DictTest, RegisterAddsAndReplacesInTheOwnMap) {
  Dict dict;
  std::string out;
  EXPECT_FALSE(dict.Find("key").Find(0, out));
  dict.Register("key", LocalizeString{"one"});
  ASSERT_TRUE(dict.Find("key").Find(0, out));
  EXPECT_EQ(out, "one");
  dict.Register("key", LocalizeString{"two"});
  ASSERT_TRUE(dict.Find("key").Find(0, out));
  EXPECT_EQ(out, "two");
  // A lookup over a given table never reads the own map.
  EXPECT_FALSE(dict.Find("key", sDictData{}).Find(0, out));
}

}  // namespace
