/*
 * Pins the exact MessagePack bytes a record packs to, as hex text compared with literals. The
 * first tests pack small local records, changing one member while the others keep their defaults,
 * so the bytes around it stay fixed. The later ones save untouched records through their managers
 * and read the written files back, which also covers the defaults and list padding of a first
 * save. Members are stored by position without names, so moving, adding or retyping one changes
 * these bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "data/MessagepackUtil.h"
#include "tests/saves/SavesTest.h"

namespace kztest {
namespace {

// Packs as 92, then small, then wide: the macro's argument order is the element order.
struct IntRecord {
  int32_t small = 0;
  int64_t wide = 0;
  KZ_MSGPACK_MEMBERS(small, wide)
};

struct TextRecord {
  std::string text;
  float value = 0;
  bool flag = true;
  std::vector<int32_t> list;
  KZ_MSGPACK_MEMBERS(text, value, flag, list)
};

template <class T>
std::string packedHex(const T& record) {
  std::vector<char> bytes;
  // EXPECT because ASSERT returns without a value and so compiles only in void functions.
  EXPECT_TRUE(MessagepackUtil<T>().Pack(record, bytes));
  return toHex(bytes);
}

TEST(MessagepackPacking, IntegersTakeTheirSmallestForm) {
  struct Case {
    int32_t value;
    const char* bytes;
  };
  // The values sit on both sides of each change of form: 127 is the last one-byte positive and 128
  // needs cc, -32 is the last one-byte negative and -33 needs d0. Non-negative values take the
  // unsigned headers.
  const Case cases[] = {
      {0, "00"},           {127, "7f"},          {128, "cc 80"},          {255, "cc ff"},
      {256, "cd 01 00"},   {65535, "cd ff ff"},  {65536, "ce 00 01 00 00"}, {std::numeric_limits<int32_t>::max(), "ce 7f ff ff ff"},
      {-1, "ff"},          {-32, "e0"},          {-33, "d0 df"},          {-128, "d0 80"},
      {-129, "d1 ff 7f"},  {-32768, "d1 80 00"}, {-32769, "d2 ff ff 7f ff"}, {std::numeric_limits<int32_t>::min(), "d2 80 00 00 00"},
  };
  for (const Case& c : cases) {
    IntRecord record;
    record.small = c.value;
    EXPECT_EQ(packedHex(record), std::string("92 ") + c.bytes + " 00") << c.value;
  }
}

TEST(MessagepackPacking, WideIntegersUseEightBytesOnlyBeyondThirtyTwoBits) {
  struct Case {
    int64_t value;
    const char* bytes;
  };
  const Case cases[] = {
      {4294967295LL, "ce ff ff ff ff"},
      {4294967296LL, "cf 00 00 00 01 00 00 00 00"},
      {std::numeric_limits<int64_t>::max(), "cf 7f ff ff ff ff ff ff ff"},
      {-2147483648LL, "d2 80 00 00 00"},
      {-2147483649LL, "d3 ff ff ff ff 7f ff ff ff"},
      {1700000000LL, "ce 65 53 f1 00"},
  };
  for (const Case& c : cases) {
    IntRecord record;
    record.wide = c.value;
    EXPECT_EQ(packedHex(record), std::string("92 00 ") + c.bytes) << c.value;
  }
}

// A whole-numbered float must not shrink to an integer: unpacking refuses an integer for a float
// member, so 1.0 written as 01 would not load again.
TEST(MessagepackPacking, FloatsStayFloat32EvenWithIntegralValues) {
  struct Case {
    float value;
    const char* bytes;
  };
  for (Case c : {Case{1.0f, "ca 3f 80 00 00"}, Case{2.0f, "ca 40 00 00 00"}, Case{0.0f, "ca 00 00 00 00"},
                 Case{0.5f, "ca 3f 00 00 00"}}) {
    TextRecord record;
    record.value = c.value;
    EXPECT_EQ(packedHex(record), std::string("94 a0 ") + c.bytes + " c3 90") << c.value;
  }
}

// From 32 characters on the header is the 16-bit da, because the 8-bit d9 counts as damage when
// read back.
TEST(MessagepackPacking, StringsUseRawHeadersAndNeverTheEightBitLength) {
  struct Case {
    size_t length;
    const char* header;
  };
  for (Case c : {Case{0, "a0"}, Case{31, "bf"}, Case{32, "da 00 20"}, Case{40, "da 00 28"}, Case{255, "da 00 ff"},
                 Case{65535, "da ff ff"}, Case{65536, "db 00 01 00 00"}}) {
    TextRecord record;
    record.text.assign(c.length, 'x');
    std::vector<char> bytes;
    ASSERT_TRUE(MessagepackUtil<TextRecord>().Pack(record, bytes));
    const std::vector<char> header = hexBytes(c.header);
    // Strictly greater, since three more members follow the text; it also keeps the iterator
    // ranges below inside the buffer.
    ASSERT_GT(bytes.size(), 1 + header.size() + c.length);
    EXPECT_EQ(toHex(std::vector<char>(bytes.begin() + 1, bytes.begin() + 1 + header.size())), c.header) << c.length;
    EXPECT_EQ(std::string(bytes.begin() + 1 + header.size(), bytes.begin() + 1 + header.size() + c.length), record.text);
  }
}

TEST(MessagepackPacking, ListsAreArraysOfIntegers) {
  TextRecord record;
  record.list = {1, 200, -5};
  EXPECT_EQ(packedHex(record), "94 a0 ca 00 00 00 00 c3 93 01 cc c8 fb");
  record.list.assign(16, 0);
  // Eleven bytes print as 22 digits and 10 spaces, so 32 characters reach just past dc 00 10, the
  // header for 16 entries.
  EXPECT_EQ(packedHex(record).substr(0, 32), "94 a0 ca 00 00 00 00 c3 dc 00 10");
}

class FreshRecordBytes : public SavesTest {};

TEST_F(FreshRecordBytes, SettingsOnAnEnglishDeviceAreFifteenBytes) {
  engine::setDeviceLanguage(engine::Language::English);
  DataSystemManager::getInstance()->Save();
  EXPECT_EQ(toHex(loadPlain(pathInWritable("System"))), "96 00 ca 3f 80 00 00 ca 3f 80 00 00 00 00 c2");
}

TEST_F(FreshRecordBytes, SettingsOnAJapaneseDeviceStoreLanguageOne) {
  engine::setDeviceLanguage(engine::Language::Japanese);
  DataSystemManager::getInstance()->Save();
  EXPECT_EQ(toHex(loadPlain(pathInWritable("System"))), "96 00 ca 3f 80 00 00 ca 3f 80 00 00 00 01 c2");
}

// Each cell brings its own leading space, so the pieces join into the spacing toHex gives.
std::string repeated(const char* cell, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += std::string(" ") + cell;
  return out;
}

TEST_F(FreshRecordBytes, NormalRecordIsTheFullPaddedArray) {
  // Set before the record is first asked for, because createdTime and lastSpawnTime both take the
  // clock.
  setClock(1700000000);  // 65 53 f1 00
  DataPlayerManager::getInstance()->Save(0);
  const std::vector<char> plain = loadPlain(pathInWritable("PlayLayer_0"));
  // 00 18 announces 24 members. The lists appear at their padded lengths: 84 entries of 3, 310
  // zeros, and 62 entries of which the first is 1.
  const std::string expected = "dc 00 18 00 dc 00 54" + repeated("03", 84) + " dc 01 36" + repeated("00", 310) +
                               " dc 00 3e 01" + repeated("00", 61) + " a0 a0 a0 00 00 00" +
                               " ce 65 53 f1 00 ce 65 53 f1 00 ff ca 3f 80 00 00 ca 3f 80 00 00" +
                               " 01 00 00 94 00 00 00 00 ff 01 64 64 00";
  EXPECT_EQ(plain.size(), 509u);
  EXPECT_EQ(toHex(plain), expected);
}

TEST_F(FreshRecordBytes, DelusionRecordIsTheFullPaddedArray) {
  DataPlayerMousoManager::getInstance()->Save(0);
  const std::vector<char> plain = loadPlain(pathInWritable("PlayLayerMouso_0"));
  // The second of the 23 members is reservedList, which stays empty (90) while the other lists are
  // padded.
  const std::string expected = "dc 00 17 00 90 dc 00 b9" + repeated("00", 185) + " dc 00 25" + repeated("00", 37) +
                               " dc 00 25" + repeated("00", 37) + " 00 00 00 95" + repeated("00", 5) + " 9a" +
                               repeated("00", 10) + " ff 00 01 dc 00 80" + repeated("00", 128) + " 00 64 64 99" +
                               repeated("00", 9) + " ff 00 00 00 00";
  EXPECT_EQ(plain.size(), 445u);
  EXPECT_EQ(toHex(plain), expected);
}

}  // namespace
}  // namespace kztest
