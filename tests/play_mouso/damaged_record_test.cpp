// Damaged records whose saved values make indexes past the ends of the record's lists: a
// question, a destiny choice and a stage end still run, reading 0 and writing nothing outside
// (the sanitizer build sees any access outside a list).
#include <gtest/gtest.h>

#include <vector>

#include "tests/play_mouso/StageFlowTest.h"

namespace kztest {
namespace {

class DamagedRecordTest : public StageFlowTest {
 protected:
  void SetUp() override {
    StageFlowTest::SetUp();
    m_sizes = sizes();
  }
  // The lengths of every list a question, a choice or a stage end indexes.
  std::vector<size_t> sizes() {
    const DataPlayerMouso& m = mouso();
    return {m.levelReached.size(), m.willFlags.size(), m.destinyBranches.size(), m.questionAsked.size(),
            m.rareDestinyUnlocked.size(), m.archiveFlags.size(), m.endingSeen.size()};
  }
  // A question from the idle screen, answered with the first answer.
  void answerAQuestion() {
    setState(P::STATE_QUESTION);
    answer(0);
    ASSERT_GT(stepUntilState(P::STATE_IDLE), 0);
  }
  // From the choice's start to the next stage's first doll or level, choosing the first option.
  void chooseTheFirstDestiny() {
    tapIn(P::STATE_CHOICE, P::TAG_CHOICE_BUTTON);
    tapIn(P::STATE_CHOICE_CONFIRM, P::TAG_CHOICE_YES);
    ASSERT_GT(stepUntil([this] { return state() == P::STATE_FIRST_DOLL || state() == P::STATE_LEVEL_CHANGE; }, 400), 0);
  }
  void closeTheDiary() {
    ASSERT_GT(stepUntilState(P::STATE_DIARY_OPEN), 0);
    tapTag(P::TAG_BACK);
    tapTag(P::TAG_BACK);
    ASSERT_EQ(state(), P::STATE_IDLE);
  }
  std::vector<size_t> m_sizes;
};

// Level 40 (stage 10): its branch entry, its will and the next stage's lock lie past their lists.
TEST_F(DamagedRecordTest, ALevelPastTheSpecialForm) {
  mouso().rareDestinyRoll = 1;
  openAt(40, 0);
  EXPECT_EQ(mouso().stage, 10);
  answerAQuestion();
  EXPECT_GE(mouso().curseScore, 0);

  setState(P::STATE_DESTINY);
  ASSERT_GT(stepUntilState(P::STATE_REVEAL), 0);
  chooseTheFirstDestiny();
  EXPECT_EQ(state(), P::STATE_LEVEL_CHANGE);
  closeTheDiary();
  EXPECT_EQ(mouso().level, 44);

  mouso().curseScore = 8;
  setState(P::STATE_STAGE_END);
  ASSERT_GT(stepUntilState(P::STATE_WILL_OPEN), 0);
  tapTag(P::TAG_BACK);
  tapTag(P::TAG_BACK);
  ASSERT_GT(stepUntilState(P::STATE_ENDING_REACHED), 0);
  EXPECT_EQ(mouso().dollDied, 1);
  EXPECT_EQ(sizes(), m_sizes);
}

// Level -5 gives stage -1: the first choice reads the lock of stage -1 and would store its branch there.
TEST_F(DamagedRecordTest, ANegativeLevel) {
  mouso().rareDestinyRoll = 1;
  openAt(-5, 0);
  EXPECT_EQ(mouso().stage, -1);
  ASSERT_GT(stepUntilState(P::STATE_REVEAL, 10), 0);
  chooseTheFirstDestiny();
  EXPECT_EQ(state(), P::STATE_FIRST_DOLL);
  closeTheDiary();
  EXPECT_EQ(mouso().level, 0);
  EXPECT_EQ(mouso().levelReached[0], 1);
  answerAQuestion();

  setState(P::STATE_STAGE_END);
  ASSERT_GT(stepUntilState(P::STATE_CHOICE), 0);
  chooseTheFirstDestiny();
  closeTheDiary();
  EXPECT_EQ(mouso().stage, 0);
  EXPECT_EQ(sizes(), m_sizes);
}

// Entry 9 at 7: the special growth makes level 43, whose reached entry and will lie past their
// lists, and the special stage's answers read column 7 of a four-column row.
TEST_F(DamagedRecordTest, ASpecialBranchOfSeven) {
  mouso().destinyBranches[9] = 7;
  mouso().finalQuestion = 1;
  openAt(35, 3500);
  setState(P::STATE_STAGE_END);
  ASSERT_GT(stepUntilState(P::STATE_LEVEL_CHANGE, 400), 0);
  closeTheDiary();
  EXPECT_EQ(mouso().level, 43);
  EXPECT_EQ(mouso().stage, 9);
  answerAQuestion();

  setState(P::STATE_STAGE_END);
  ASSERT_GT(stepUntilState(P::STATE_WILL_OPEN), 0);  // past stage 8 without the second question: death
  tapTag(P::TAG_BACK);
  tapTag(P::TAG_BACK);
  ASSERT_GT(stepUntilState(P::STATE_ENDING_REACHED), 0);
  EXPECT_EQ(sizes(), m_sizes);
}

}  // namespace
}  // namespace kztest
