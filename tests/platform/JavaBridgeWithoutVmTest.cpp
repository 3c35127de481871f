/*
 * Exercises the calls into Java in a process that has no Java VM, and the two text converters,
 * which need none. The first test uses the fixture because it reads the captured log; the
 * converter tests are plain tables of input and expected output. A call that cannot reach Java has
 * to come back with a fixed default.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/jni/JniHelper.h"
#include "platform/NativeControllerJni.h"
#include "tests/support/GameTest.h"

namespace {

using NC = NativeControllerJni;

class JavaBridgeWithoutVmTest : public kztest::GameTest {};

TEST_F(JavaBridgeWithoutVmTest, EveryLookupFailsAndEveryFunctionGivesItsDefault) {
  ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
  EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
  engine::JniMethodInfo info;
  EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "java/lang/Object", "hashCode", "()I"));
  EXPECT_EQ(info.env, nullptr);
  EXPECT_FALSE(NC::interstitialIsClose());
  EXPECT_FALSE(NC::movieRewardIsClose());
  EXPECT_EQ(NC::getPersonalizedAds(), 0);
  EXPECT_EQ(NC::getDensity(), 1.0f);
  EXPECT_EQ(NC::quorvelUUID(), "");
  // These two give no result to compare: the test is that they return at all, null texts included,
  // and that the log line below is written.
  NC::share(nullptr, "text", nullptr);
  NC::firebaseEventLevel(1L, "x");
  EXPECT_TRUE(logContains("No Java VM: cannot call"));
}

TEST(JavaTextTest, Utf8BecomesUtf16WithMalformedRunsReplaced) {
  const struct {
    const char* utf8;
    std::u16string utf16;
  } cases[] = {
      {"abc", u"abc"},
      {"カザリボ", u"カザリボ"},
      {"é😀", u"é😀"},  // two bytes, and four bytes as a surrogate pair
      {"\xff", u"\uFFFD"},
      {"\xc0\x80", u"\uFFFD\uFFFD"},    // overlong NUL: neither byte can start a character
      {"\xe0\x80\x80", u"\uFFFD"},      // overlong three-byte form
      {"\xed\xa0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xf4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
      {"\xe3\x82"
       "a",
       u"\uFFFDa"},                 // cut short: the next byte starts afresh
      {"\xf0\x9f\x98", u"\uFFFD"},  // cut short at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::utf8ToUtf16(c.utf8, std::char_traits<char>::length(c.utf8)), c.utf16) << c.utf8;
  }
}

TEST(JavaTextTest, Utf16BecomesUtf8WithLoneSurrogatesReplaced) {
  const struct {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {u"abc", "abc"},
      {u"カザリボ", "カザリボ"},
      {u"é😀", "é😀"},
      {std::u16string(1, u'\xD83D'), "\xEF\xBF\xBD"},
      {std::u16string(1, u'\xDE00') + u"x", "\xEF\xBF\xBDx"},
      {std::u16string(1, u'\0'), std::string(1, '\0')},
  };
  // The length is passed explicitly, so the row with a single zero unit must come out as one zero
  // byte. A lone D83D or DE00 becomes U+FFFD, which is EF BF BD in UTF-8.
  for (const auto& c : cases) EXPECT_EQ(engine::utf16ToUtf8(c.utf16.data(), c.utf16.size()), c.utf8);
}

}  // namespace
