/*
 * Checks the treasure names that ArchiveData and ArchiveDataMouso return by number. A name is a
 * four-character phrase, a separator and a numeral, and five consecutive numbers form one level
 * with a common numeral. Sample names pin the rule at chosen numbers, and a walk over both tables
 * then checks the grouping, the lengths and that no numeral repeats. GetInfo points into a static
 * table and gives null for a number outside it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "data/ArchiveData.h"
#include "data/ArchiveDataMouso.h"
#include "tests/content/text_util.h"

namespace {

struct NameCase {
  int i;
  const char* name;
};

// N is deduced from the array, so a case can be added without a count. The null check is an ASSERT
// because the next line dereferences the pointer.
template <class Table, size_t N>
void expectNames(const Table* table, const NameCase (&cases)[N]) {
  for (const NameCase& c : cases) {
    const std::string* name = table->GetInfo(c.i);
    ASSERT_NE(name, nullptr) << c.i;
    EXPECT_EQ(*name, c.name) << c.i;
  }
}

TEST(ArchiveDataTest, NamesFollowTheNamingRule) {
  // Number i has phrase i % 5 and level i / 5 + 1: 66 is 5 * 13 + 1, the second phrase with the
  // numeral for 14.
  const NameCase cases[] = {
      {0, "悪霊憑依・壱"},     {1, "奇々怪界・壱"},   {2, "鬼哭啾啾・壱"},   {3, "跳梁跋扈・壱"},
      {4, "阿鼻叫喚・壱"},     {19, "阿鼻叫喚・死"},  {40, "悪霊憑依・苦"},   {45, "悪霊憑依・拾"},
      {66, "奇々怪界・拾死"},  {95, "悪霊憑依・弐拾"}, {240, "悪霊憑依・死拾苦"}, {304, "阿鼻叫喚・陸拾壱"},
      {309, "阿鼻叫喚・陸拾弐"},
      // Every other digit once, alone and as the tens.
      {5, "悪霊憑依・弐"},     {11, "奇々怪界・参"},  {22, "鬼哭啾啾・伍"},   {28, "跳梁跋扈・陸"},
      {34, "阿鼻叫喚・漆"},    {35, "悪霊憑依・捌"},  {147, "鬼哭啾啾・参拾"}, {248, "跳梁跋扈・伍拾"},
      {289, "阿鼻叫喚・伍拾捌"}, {301, "奇々怪界・陸拾壱"},
  };
  expectNames(ArchiveData::getInstance(), cases);
}

TEST(ArchiveDataMousoTest, NamesFollowTheNamingRule) {
  // The last five numbers, 180 to 184, break the counting: they carry 零 where the rule would give
  // 37.
  const NameCase cases[] = {
      {0, "悲歌慷慨・壱"},     {1, "形影相憐・壱"},     {2, "哀毀骨立・壱"},     {3, "後顧之憂・壱"},
      {4, "不倶戴天・壱"},     {49, "不倶戴天・拾"},    {175, "悲歌慷慨・参拾陸"}, {179, "不倶戴天・参拾陸"},
      {180, "悲歌慷慨・零"},   {181, "形影相憐・零"},   {182, "哀毀骨立・零"},   {183, "後顧之憂・零"},
      {184, "不倶戴天・零"},
  };
  expectNames(ArchiveDataMouso::getInstance(), cases);
}

TEST(ArchiveDataTest, NumbersOutsideTheTablesGiveNothing) {
  for (int i : {310, 311, -1, INT_MIN, INT_MAX}) EXPECT_EQ(ArchiveData::getInstance()->GetInfo(i), nullptr) << i;
  for (int i : {185, 186, -1, INT_MIN, INT_MAX}) EXPECT_EQ(ArchiveDataMouso::getInstance()->GetInfo(i), nullptr) << i;
}

TEST(ArchiveDataTest, NamesStayAtTheirAddresses) {
  for (int i : {0, 154, 309}) {
    EXPECT_EQ(ArchiveData::getInstance()->GetInfo(i), &ArchiveData::m_info[i]) << i;
  }
  for (int i : {0, 92, 184}) {
    EXPECT_EQ(ArchiveDataMouso::getInstance()->GetInfo(i), &ArchiveDataMouso::m_info[i]) << i;
  }
}

// The five names of a level share their numeral after the separator, no two levels share
// one, and every name fits the label: 6 to 8 characters, at most 24 bytes.
template <class Table>
void expectOneNumeralPerLevel(const Table* table, int count) {
  const std::string separator = "・";
  std::set<std::string> numerals;
  for (int level = 0; level < count / 5; ++level) {
    std::string numeral;
    for (int kind = 0; kind < 5; ++kind) {
      const std::string& name = *table->GetInfo(5 * level + kind);
      EXPECT_GE(kztest::codePoints(name), 6u) << name;
      EXPECT_LE(kztest::codePoints(name), 8u) << name;
      // Eight characters of three UTF-8 bytes make 24.
      EXPECT_LE(name.size(), 24u) << name;
      const size_t at = name.find(separator);
      ASSERT_NE(at, std::string::npos) << name;
      EXPECT_EQ(kztest::codePoints(name.substr(0, at)), 4u) << name;
      const std::string own = name.substr(at + separator.size());
      // The first name of a level sets the numeral that the other four must repeat.
      if (kind == 0) numeral = own;
      EXPECT_EQ(own, numeral) << name;
    }
    // insert reports false in second when an earlier level already used this numeral.
    EXPECT_TRUE(numerals.insert(numeral).second) << numeral;
  }
}

TEST(ArchiveDataTest, EveryLevelHasFiveNamesOfOneNumeral) {
  expectOneNumeralPerLevel(ArchiveData::getInstance(), ArchiveData::kCount);
  expectOneNumeralPerLevel(ArchiveDataMouso::getInstance(), ArchiveDataMouso::kCount);
}

}  // namespace
