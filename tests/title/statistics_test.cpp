// The statistics labels and the completion keys, read from the records when a visit begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

// Checks the statistics labels and completion keys that the hub builds from the normal and
// delusion records. Records and language are set first and the visit comes after, because a later
// change to a record adds no key to the running visit. The text and size helpers answer "(none)"
// and 0 for a missing label, so its absence fails a comparison instead of dereferencing null.
class TitleStatisticsTest : public TitleTest {
 protected:
  std::string text(int tag) const {
    auto* label = dynamic_cast<const engine::Label*>(child(tag));
    return label ? label->getString() : "(none)";
  }
  float size(int tag) const {
    auto* label = dynamic_cast<const engine::Label*>(child(tag));
    return label ? label->getSystemFontSize() : 0;
  }
  // Writes the whole list, clearing the entries from count on, so a smaller count after a larger
  // one leaves no old finds behind.
  static void findNormalTreasures(int count) {
    for (size_t i = 0; i < normal().archiveFlags.size(); ++i) normal().archiveFlags[i] = int(i) < count ? 2 : 0;
  }
  // The five lists, each complete (the delusion treasures only up to 179).
  static void completeCollections() {
    // Sets the counted entries and clears nothing; calling it again also restores the entry that
    // an earlier case zeroed.
    for (int i = 0; i < 4; ++i) mouso().endingSeen[i] = 1;
    for (int i = 0; i < 36; ++i) mouso().levelReached[i] = mouso().willFlags[i] = 1;
    for (int i = 0; i < 310; ++i) normal().archiveFlags[i] = 2;
    for (int i = 0; i < 180; ++i) mouso().archiveFlags[i] = 1;
  }
  std::vector<int> keysPresent() const {
    std::vector<int> keys;
    // Relies on the key tags being consecutive. The result is in ascending tag order, the order
    // the expected lists must have too.
    for (int tag = T::TAG_KEY_ENDINGS; tag <= T::TAG_KEY_TREASURES_DELUSION; ++tag)
      if (child(tag)) keys.push_back(tag);
    return keys;
  }
};

// The stored rate of 100 is the base. One find adds 3.2, cut to 3, giving 103; 309 finds add
// 996.8, cut to 996, giving 1096, where rounding would give 1097.
TEST_F(TitleStatisticsTest, TheRareRateAddsAThousandthPer310FoundTreasures) {
  struct Case {
    int found;
    const char* text;
  };
  // n x 1000 / 310 in single precision, truncated.
  for (const Case& c : {Case{0, "Rare Rate:100%"}, Case{1, "Rare Rate:103%"}, Case{155, "Rare Rate:600%"},
                        Case{309, "Rare Rate:1096%"}, Case{310, "Rare Rate:1100%"}}) {
    SCOPED_TRACE(c.found);
    mouso().rareRate = 100;
    findNormalTreasures(c.found);
    visit(false, true);
    EXPECT_EQ(text(T::TAG_RARE_RATE), c.text);
  }
}

TEST_F(TitleStatisticsTest, ARareRateNearTheTopOfAnIntIsPrintedWithoutWrapping) {
  // Adding 1000 gives 2147484000, which is 353 above the largest 32-bit int. Single precision
  // cannot hold that sum exactly either, so the addition needs a wider type.
  mouso().rareRate = 2147483000;  // a damaged record
  findNormalTreasures(310);
  visit(false, true);
  EXPECT_EQ(text(T::TAG_RARE_RATE), "Rare Rate:2147484000%");
}

TEST_F(TitleStatisticsTest, AFirstGenerationShowsNoNormalStatisticsInEitherLook) {
  normal().generation = 1;
  for (bool delusion : {false, true}) {
    visit(false, delusion);
    // The normal labels are not created at all in a first generation, hence the null check; the
    // delusion labels exist in both looks and are only hidden.
    for (int tag : {T::TAG_GENERATION, T::TAG_GROWTH_RATE, T::TAG_REPAY_RATE}) EXPECT_EQ(child(tag), nullptr) << tag;
    for (int tag : {T::TAG_GENERATION_DELUSION, T::TAG_SURVIVAL_RATE, T::TAG_RARE_RATE})
      EXPECT_EQ(child(tag)->isVisible(), delusion) << tag;
  }
}

TEST_F(TitleStatisticsTest, TheTextsAndSizesFollowTheLanguage) {
  struct Case {
    int lang;
    float size;
    const char* texts[6];  // tags 23 to 28
  };
  const Case cases[] = {
      {0, 12, {"2 Playthrough", "Growth Rate:150%", "Repay Rate:120%", "3 Playthrough", "Survival Rate:110%",
               "Rare Rate:100%"}},
      {1, 14, {"2周目", "成長率:150%", "恩返し率:120%", "3周目", "生存率:110%", "レア率:100%"}},
  };
  // The three normal labels exist only from the second generation on.
  normal().generation = 2;
  normal().growthRate = 150;
  normal().repayRate = 120;
  mouso().generation = 3;
  mouso().survivalRate = 110;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    settings().SetLang(c.lang);
    visit();
    // Index i stands for tag TAG_GENERATION + i, so the order of the texts must follow the tags.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(text(T::TAG_GENERATION + i), c.texts[i]);
      EXPECT_FLOAT_EQ(size(T::TAG_GENERATION + i), c.size);
    }
  }
}

TEST_F(TitleStatisticsTest, EachKeyExistsExactlyWhenItsListIsComplete) {
  struct Case {
    const char* missing;
    // Points to the list inside the record, so a zero written through it is what the next visit
    // reads.
    std::vector<int32_t>* list;
    size_t entry;
    int key;
  };
  // The entries sit at the edges of the counted ranges, such as 0 and 309 of 310, so a check that
  // stops one short or starts one late is noticed.
  const Case cases[] = {
      {"ending 3", &mouso().endingSeen, 3, T::TAG_KEY_ENDINGS},
      {"level 35", &mouso().levelReached, 35, T::TAG_KEY_LEVELS},
      {"normal treasure 0", &normal().archiveFlags, 0, T::TAG_KEY_TREASURES},
      {"normal treasure 309", &normal().archiveFlags, 309, T::TAG_KEY_TREASURES},
      {"will 0", &mouso().willFlags, 0, T::TAG_KEY_WILLS},
      {"delusion treasure 179", &mouso().archiveFlags, 179, T::TAG_KEY_TREASURES_DELUSION},
  };
  const std::vector<int> all = {T::TAG_KEY_ENDINGS, T::TAG_KEY_LEVELS, T::TAG_KEY_TREASURES, T::TAG_KEY_WILLS,
                                T::TAG_KEY_TREASURES_DELUSION};
  // Entries past the lists' counted parts do not count: the special ending, level 36 and the
  // special form's treasures 180 to 184 stay 0.
  completeCollections();
  visit(false, true);
  EXPECT_EQ(keysPresent(), all);
  for (int tag : all) EXPECT_TRUE(child(tag)->isVisible());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    completeCollections();
    (*c.list)[c.entry] = 0;
    visit(false, true);
    std::vector<int> expected = all;
    // Each case's key is in the full list; otherwise find would return end(), which erase must not
    // be given.
    expected.erase(std::find(expected.begin(), expected.end(), c.key));
    EXPECT_EQ(keysPresent(), expected);
  }
}

TEST_F(TitleStatisticsTest, ACollectionCompletedDuringAVisitAddsNoKey) {
  completeCollections();
  mouso().willFlags[7] = 0;
  mouso().tutorialStep = 1;
  visitIdle();
  // The list is now complete, but the keys were decided when the visit began, and applying the
  // other look does not decide them again.
  mouso().willFlags[7] = 1;
  tapTag(T::TAG_BTN_DELUSION);  // the switch applies the delusion look
  ASSERT_GE(stepUntilState(T::STATE_DELUSION_IDLE), 0);
  EXPECT_EQ(child(T::TAG_KEY_WILLS), nullptr);
  EXPECT_EQ(keysPresent().size(), 4u);
}

}  // namespace
}  // namespace kztest
