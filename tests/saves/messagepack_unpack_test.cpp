/*
 * Checks how bytes turn back into a record, and what the record holds when that fails. Two kinds
 * of failure are kept apart. Malformed bytes anywhere in the first object are damage, and the
 * record keeps its old values even if good members came earlier. A well-formed element of the
 * wrong type or range stops the conversion at its member, so the ones before it already hold new
 * values. Most tests write the bytes by hand as hex, and several start from markedSettings so that
 * an untouched member can be told from one reset to its default.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "data/DataSystem.h"
#include "data/MessagepackUtil.h"
#include "tests/saves/SavesTest.h"

namespace kztest {
namespace {

template <class T>
std::vector<char> packed(const T& record) {
  std::vector<char> bytes;
  EXPECT_TRUE(MessagepackUtil<T>().Pack(record, bytes));
  return bytes;
}

template <class T>
bool unpack(const std::vector<char>& bytes, T& record) {
  return MessagepackUtil<T>().Unpack(bytes.data(), bytes.size(), record);
}

// Settings with every member away from its default, so a conversion shows what it touched.
DataSystem markedSettings() {
  DataSystem s;
  // These differ from the fresh values 0, 1.0, 1.0, 0, 0 and false. The volumes here and in the
  // hex bodies are exact binary fractions, so they can be compared with plain equality.
  s.reservedInt = 7;
  s.seVolume = 0.25f;
  s.bgmVolume = 0.75f;
  s.reviewStage = 3;
  s.lang = 1;
  s.langChosen = true;
  return s;
}

TEST(MessagepackUnpacking, AShortArrayLeavesTheMissingMembersAlone) {
  DataSystem s = markedSettings();
  // 93 announces three elements for a record of six: the first three members are replaced, the
  // last three keep their marked values, and the load still succeeds. Files written when a record
  // had fewer members depend on this.
  ASSERT_TRUE(unpack(hexBytes("93 00 ca 3f 00 00 00 ca 3f 00 00 00"), s));
  EXPECT_EQ(s.reservedInt, 0);
  EXPECT_EQ(s.seVolume, 0.5f);
  EXPECT_EQ(s.bgmVolume, 0.5f);
  EXPECT_EQ(s.reviewStage, 3);
  EXPECT_EQ(s.lang, 1);
  EXPECT_TRUE(s.langChosen);

  DataSystem empty = markedSettings();
  ASSERT_TRUE(unpack(hexBytes("90"), empty));
  // Comparing packed bytes compares the whole record at once, without naming its members.
  EXPECT_EQ(packed(empty), packed(markedSettings()));
}

TEST(MessagepackUnpacking, SurplusElementsAndStrayBytesAreIgnored) {
  struct Case {
    const char* what;
    const char* body;
  };
  // In the first two rows 98 announces eight elements, two more than the record has; the surplus
  // is checked for form and then skipped. In the last row 96 ends the array exactly, so c1 and d9,
  // which would be damage inside it, are not looked at.
  const Case cases[] = {
      {"surplus scalars", "98 05 ca 3f 00 00 00 ca 3f 00 00 00 02 00 c3 01 a3 61 62 63"},
      {"a surplus map and nil", "98 05 ca 3f 00 00 00 ca 3f 00 00 00 02 00 c3 81 a1 6b 92 c0 cb 3f f0 00 00 00 00 00 00 c0"},
      {"stray bytes after the array", "96 05 ca 3f 00 00 00 ca 3f 00 00 00 02 00 c3 c1 d9 ff"},
  };
  for (const Case& c : cases) {
    DataSystem s;
    EXPECT_TRUE(unpack(hexBytes(c.body), s)) << c.what;
    EXPECT_EQ(s.reservedInt, 5) << c.what;
    EXPECT_EQ(s.reviewStage, 2) << c.what;
    EXPECT_EQ(s.lang, 0) << c.what;
    EXPECT_TRUE(s.langChosen) << c.what;
  }
}

TEST(MessagepackUnpacking, AFloatMemberTakesFloat64) {
  DataSystem s;
  // The two payloads are 1.0 and 0.5 as doubles, both exact in a float too.
  ASSERT_TRUE(unpack(hexBytes("93 00 cb 3f f0 00 00 00 00 00 00 cb 3f e0 00 00 00 00 00 00"), s));
  EXPECT_EQ(s.seVolume, 1.0f);
  EXPECT_EQ(s.bgmVolume, 0.5f);
  // Beyond the float range a double becomes infinity, as the hardware rounds it.
  ASSERT_TRUE(unpack(hexBytes("93 00 cb 7f ef ff ff ff ff ff ff cb ff ef ff ff ff ff ff ff"), s));
  EXPECT_EQ(s.seVolume, std::numeric_limits<float>::infinity());
  EXPECT_EQ(s.bgmVolume, -std::numeric_limits<float>::infinity());
}

// Each row stores one wrong element at a position of the settings array: the members before
// it take their new values (reservedInt 9, seVolume 0.5), the one at it and after keep theirs.
TEST(MessagepackUnpacking, AMismatchStopsTheConversionThere) {
  struct Case {
    const char* what;
    const char* body;
    int convertedMembers;
  };
  // No kind is converted into another, not even integer 1 into a float or 0 into a bool. In "92 09
  // 01" reservedInt becomes 9, then the integer 1 stops the conversion, so seVolume keeps 0.25. In
  // the bool rows five members are converted, so reviewStage goes from 3 to 0 while langChosen
  // stays true.
  const Case cases[] = {
      {"an int member given a float", "91 ca 3f 80 00 00", 0},
      {"an int member given a string", "91 a1 31", 0},
      {"an int member given true", "91 c3", 0},
      {"an int member given nil", "91 c0", 0},
      {"an int member given an array", "91 91 01", 0},
      {"an int member given 2^31", "91 ce 80 00 00 00", 0},
      {"an int member given -2^31 - 1", "91 d3 ff ff ff ff 7f ff ff ff", 0},
      {"a float member given the integer 1", "92 09 01", 1},
      {"a float member given false", "92 09 c2", 1},
      {"a float member given a string", "92 09 a0", 1},
      {"a bool member given the integer 1", "96 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 01", 5},
      {"a bool member given the integer 0", "96 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 00", 5},
      {"a bool member given nil", "96 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c0", 5},
  };
  for (const Case& c : cases) {
    DataSystem s = markedSettings();
    EXPECT_FALSE(unpack(hexBytes(c.body), s)) << c.what;
    EXPECT_EQ(s.reservedInt, c.convertedMembers >= 1 ? 9 : 7) << c.what;
    EXPECT_EQ(s.seVolume, c.convertedMembers >= 2 ? 0.5f : 0.25f) << c.what;
    EXPECT_EQ(s.reviewStage, c.convertedMembers >= 4 ? 0 : 3) << c.what;
    EXPECT_TRUE(s.langChosen) << c.what;
  }
}

// The value decides, not the width it was stored in: 7 in the eight-byte cf form fits an int32,
// while ce 80 00 00 00 is 2147483648, one above the largest int32, and is refused.
TEST(MessagepackUnpacking, IntegersAreRangeCheckedIntoTheirMembers) {
  struct Case {
    const char* element;
    bool accepted;
    int64_t value;
  };
  // The first member of the normal record is an int32, the eleventh (createdTime) an int64.
  const Case int32Cases[] = {
      {"ce 7f ff ff ff", true, 2147483647}, {"d2 80 00 00 00", true, -2147483648LL},
      {"d0 05", true, 5},                   {"cf 00 00 00 00 00 00 00 07", true, 7},
      {"ce 80 00 00 00", false, 0},         {"d3 ff ff ff ff 7f ff ff ff", false, 0},
  };
  for (const Case& c : int32Cases) {
    DataPlayer p;
    const bool ok = unpack(hexBytes(std::string("91 ") + c.element), p);
    EXPECT_EQ(ok, c.accepted) << c.element;
    if (c.accepted) {
      EXPECT_EQ(p.volumeMigrated, c.value) << c.element;
    }
  }
  // 9b announces eleven elements and the ten here fill the members before createdTime, so the
  // element appended next lands on it. A member inserted earlier in the record would need an
  // element here as well.
  const std::string before = "9b 00 90 90 90 a0 a0 a0 00 00 00 ";
  // The unsigned form reaches beyond an int64: cf 80 followed by zeros is 2^63, one above
  // INT64_MAX, and must fail instead of wrapping to a negative time.
  const Case int64Cases[] = {
      {"cf 7f ff ff ff ff ff ff ff", true, INT64_MAX},
      {"d3 80 00 00 00 00 00 00 00", true, INT64_MIN},
      {"cf 80 00 00 00 00 00 00 00", false, 0},
      {"ca 3f 80 00 00", false, 0},
  };
  for (const Case& c : int64Cases) {
    DataPlayer p;
    const bool ok = unpack(hexBytes(before + c.element), p);
    EXPECT_EQ(ok, c.accepted) << c.element;
    if (c.accepted) {
      EXPECT_EQ(p.createdTime, c.value) << c.element;
    }
  }
}

TEST(MessagepackUnpacking, StringsAndListsConvertOnlyFromTheirOwnKinds) {
  struct Case {
    const char* what;
    const char* body;
    bool ok;
  };
  // The second element goes to farmSlots and the fifth to reservedText1. Packing would store "hi"
  // as a2 68 69, but the longer raw 16 and raw 32 headers are accepted as well.
  const Case cases[] = {
      {"a list given an integer", "92 00 05", false},
      {"a list given a map", "92 00 80", false},
      {"a list given a string", "92 00 a0", false},
      {"a string given an integer", "95 00 90 90 90 05", false},
      {"a string given an array", "95 00 90 90 90 90", false},
      {"a string given raw 16", "95 00 90 90 90 da 00 02 68 69", true},
      {"a string given raw 32", "95 00 90 90 90 db 00 00 00 02 68 69", true},
  };
  for (const Case& c : cases) {
    DataPlayer p;
    EXPECT_EQ(unpack(hexBytes(c.body), p), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(p.reservedText1, "hi") << c.what;
    }
  }
}

TEST(MessagepackUnpacking, ABadListEntryKeepsTheNewLengthAndTheEntriesBefore) {
  DataPlayer p;
  p.farmSlots = {9, 9, 9, 9, 9, 9};
  // The list is cut from six entries to the stored four before any entry is converted. 1 and 2 are
  // written, the float stops the conversion, and the last two keep their old 9; the 04 after the
  // float is not reached.
  EXPECT_FALSE(unpack(hexBytes("92 00 94 01 02 ca 3f 80 00 00 04"), p));
  EXPECT_EQ(p.farmSlots, (std::vector<int32_t>{1, 2, 9, 9}));
  // Starting empty, the same resize creates three zeros, and the string a0 stops the conversion
  // after the first entry.
  p.farmSlots.clear();
  EXPECT_FALSE(unpack(hexBytes("92 00 93 01 a0 03"), p));
  EXPECT_EQ(p.farmSlots, (std::vector<int32_t>{1, 0, 0}));
}

TEST(MessagepackUnpacking, StringBodiesAndIntegerPayloadsMayHoldAnyByte) {
  DataPlayer p;
  // The explicit length is needed because the third byte is zero, where a plain C string would
  // end. The bytes equal headers that are forbidden or announce huge lengths, so a check that
  // looked for headers inside a string body would refuse this record.
  p.reservedText1 = std::string("\xc1\xd9\x00\xc4\xd4\xdd\xff\xff\xff\xff", 10);
  p.exp = 0xc1d9;           // cd c1 d9
  p.foodStock = -0x2b3c4d5e;  // d2 d4 c3 b2 a2
  DataPlayer back;
  ASSERT_TRUE(unpack(packed(p), back));
  EXPECT_EQ(back.reservedText1, p.reservedText1);
  EXPECT_EQ(back.exp, p.exp);
  EXPECT_EQ(back.foodStock, p.foodStock);
}

TEST(MessagepackUnpacking, EveryMemberRoundTrips) {
  DataPlayer p;
  p.volumeMigrated = 1;
  p.farmSlots = {0, 1, 2, 3, 4, 5};
  // Sizes beyond the short forms: 400 entries need a 16-bit array header, 70000 characters a
  // 32-bit string header, and 5000000000 an eight-byte integer.
  p.archiveFlags.assign(400, 2);
  p.levelReached = {1, 1, 0};
  p.reservedText2 = std::string(70000, 'q');
  p.exp = 123456;
  p.createdTime = 5000000000LL;
  p.reservedTime = -1;
  p.oldSeVolume = 0.125f;
  p.endingSeen = {1, 0, 1, -1};
  p.destiny = 2;
  DataPlayer back;
  // Moves the time away from the stored one, so that a match can only come from the bytes.
  back.createdTime = 0;
  ASSERT_TRUE(unpack(packed(p), back));
  EXPECT_EQ(packed(back), packed(p));
}

// Damage leaves the record exactly as it was, whatever came before the damaged spot.
TEST(MessagepackDamage, DamagedBodiesLeaveTheRecordUntouched) {
  struct Case {
    std::string what;
    std::string body;
  };
  // The bodies that begin with 97 hold six good members and put the damage in a seventh, surplus
  // element. Their first member is 9, so a reader that converted before checking the whole array
  // would leave 9 instead of the marked 7. The huge lengths must be refused by comparing them with
  // the bytes left, not by reserving room for them.
  std::vector<Case> cases = {
      {"no bytes", ""},
      {"a leading 8-bit string header", "d9 01 61"},
      {"an array cut short", "96 09 ca 3f 00 00"},
      {"an array of 2^32 - 1 in five bytes", "dd ff ff ff ff"},
      {"an array of 65535 in three bytes", "dc ff ff"},
      {"a map of 2^32 - 1", "97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3 df ff ff ff ff"},
      {"a map of two pairs with one byte left", "97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3 82 01"},
      {"a raw of 2^32 - 1", "97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3 db ff ff ff ff 00"},
      {"a raw 16 past the end", "97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3 da 00 05 61 62"},
      {"a float64 cut short", "97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3 cb 3f f0"},
      {"a length header cut short", "97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3 dd 00 00"},
  };
  // A forbidden header among the surplus elements, with bytes after it.
  for (const char* head : {"c1", "c4", "c5", "c6", "c7", "c8", "c9", "d4", "d5", "d6", "d7", "d8", "d9"}) {
    // The bytes after the header are valid small integers, so the header itself has to be what is
    // refused, not a body that ends too soon.
    cases.push_back({"a surplus element with header " + std::string(head),
                     std::string("97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3 ") + head + " 01 01 01 01 01 01 01 01 01"});
    cases.push_back({"header " + std::string(head) + " nested in a surplus array",
                     std::string("97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3 92 01 ") + head + " 01 01 01 01 01 01 01 01"});
  }
  // Nesting beyond the limit inside a surplus element.
  std::string deep = "97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3";
  // The record's own array is already open, so this many more make one container too many.
  for (int i = 0; i < messagepack::kMaxNesting; ++i) deep += " 91";
  cases.push_back({"surplus arrays nested too deep", deep + " 00"});

  for (const Case& c : cases) {
    DataSystem s = markedSettings();
    const std::vector<char> bytes = hexBytes(c.body);
    EXPECT_FALSE(MessagepackUtil<DataSystem>().Unpack(bytes.data(), bytes.size(), s)) << c.what;
    EXPECT_EQ(packed(s), packed(markedSettings())) << c.what;
  }
}

TEST(MessagepackDamage, NestingUpToTheLimitIsAccepted) {
  std::string body = "97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3";
  // Starts at 1 because the record's array counts as the first container; the body then reaches
  // the limit exactly.
  for (int i = 1; i < messagepack::kMaxNesting; ++i) body += " 91";
  DataSystem s;
  EXPECT_TRUE(unpack(hexBytes(body + " 00"), s));
  EXPECT_EQ(s.reservedInt, 9);
}

// The files' reader takes surplus values nested up to 32 containers deep (the record's own
// array counts); a 33rd container is damage even when it is empty.
TEST(MessagepackDamage, SurplusValuesLoadUpToThirtyTwoOpenContainers) {
  struct Case {
    int nonEmptyArrays;  // including the record's array
    const char* innermost;
    bool loads;
  };
  // The limit is written out as 32 here, so changing kMaxNesting fails this test while the two
  // before it follow the constant. An empty innermost container counts too: 31 arrays around 90
  // make 32 and load, 32 arrays around 90 make 33 and do not.
  for (Case c : {Case{16, "00", true}, Case{17, "00", true}, Case{32, "00", true}, Case{31, "90", true},
                 Case{31, "80", true}, Case{32, "90", false}, Case{32, "80", false}, Case{33, "00", false}}) {
    std::string body = "97 09 ca 3f 00 00 00 ca 3f 00 00 00 00 00 c3";
    for (int i = 1; i < c.nonEmptyArrays; ++i) body += " 91";
    body += std::string(" ") + c.innermost;
    DataSystem s = markedSettings();
    const std::vector<char> bytes = hexBytes(body);
    EXPECT_EQ(MessagepackUtil<DataSystem>().Unpack(bytes.data(), bytes.size(), s), c.loads)
        << c.nonEmptyArrays << " arrays around " << c.innermost;
    // 9 shows that the record was converted, 7 that it was not touched.
    EXPECT_EQ(s.reservedInt, c.loads ? 9 : 7) << c.nonEmptyArrays << " arrays around " << c.innermost;
  }
}

TEST(MessagepackDamage, ABodyCutAtAnyOffsetLoadsNothing) {
  DataPlayer full;
  // The 40 characters, the 90 entries and the eight-byte time bring in multi-byte headers and
  // payloads, so some cuts fall inside them.
  full.reservedText1 = std::string(40, 'a');
  full.farmSlots.assign(90, 3);
  full.createdTime = 5000000000LL;
  const std::vector<char> bytes = packed(full);
  // Stops one byte short of the full length. Whatever the cut, the outer header still announces
  // the full number of members, so each shorter body is damage.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    DataPlayer p;
    const std::vector<char> before = packed(p);
    ASSERT_FALSE(MessagepackUtil<DataPlayer>().Unpack(bytes.data(), cut, p)) << "cut at " << cut;
    ASSERT_EQ(packed(p), before) << "cut at " << cut;
  }
  DataPlayer whole;
  EXPECT_TRUE(unpack(bytes, whole));
}

TEST(MessagepackDamage, ANonArrayObjectIsAFailedLoad) {
  // These are well-formed objects, so the check for damage passes them; they fail because a record
  // must be an array, and no member changes.
  for (const char* body : {"00", "a0", "80", "c0", "ca 3f 80 00 00"}) {
    DataSystem s = markedSettings();
    EXPECT_FALSE(unpack(hexBytes(body), s)) << body;
    EXPECT_EQ(packed(s), packed(markedSettings())) << body;
  }
}

TEST(MessagepackDamage, TheValidatorFindsTheEndOfTheFirstObject) {
  struct Case {
    const char* body;
    size_t end;
  };
  // The end is an offset just past the object, and 0 means there is none, which cannot be mistaken
  // for an end because an object takes at least one byte. In "92 a1 c1 cd c1 d9" the c1 bytes lie
  // inside a string and a 16-bit integer, so the object is good: 1 + 2 + 3 = 6. In "81 00 91 c0
  // 01" the map ends after 4 and the last byte is left over.
  for (Case c : {Case{"00", 1}, Case{"90 ff", 1}, Case{"92 a1 c1 cd c1 d9", 6}, Case{"81 00 91 c0 01", 4},
                 Case{"dc 00 02 01 02 03", 5}, Case{"c1", 0}, Case{"", 0}}) {
    const std::vector<char> bytes = hexBytes(c.body);
    EXPECT_EQ(messagepack::validatedObjectEnd(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), c.end)
        << c.body;
  }
}

}  // namespace
}  // namespace kztest
