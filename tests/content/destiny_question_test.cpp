/*
 * Checks the word, question and effect tables of the Mouso mode and the search that picks the next
 * question of a group. The table tests read rows through the singletons and pin the bounds, the
 * group ranges and sampled values. The search tests pass in a list of asked flags indexed by
 * question id and script the outputs of the shared random engine, so that both the chosen id and
 * the number of draws are fixed. Scripting has to come before the search, which takes its numbers
 * from that same engine.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/DestinyDataMouso.h"
#include "data/QuestionDataMouso.h"
#include "engine/Random.h"
#include "tests/content/text_util.h"
#include "tests/support/GameTest.h"

namespace {

// Stages 0 to 8 have rows of their own. A negative stage is raised to row 0, and from stage 9 on
// the closing row answers, whose words are all the same.
TEST(DestinyDataMousoTest, StagesOutsideTheTableTakeTheFirstOrTheClosingRow) {
  const struct {
    int stage;
    const char* first_word;
  } cases[] = {{INT_MIN, "温厚"}, {-1, "温厚"}, {0, "温厚"}, {4, "繊細"}, {8, "祝言"}};
  const DestinyDataMouso* table = DestinyDataMouso::getInstance();
  for (const auto& c : cases) EXPECT_EQ(table->GetDestinyInfo(c.stage).words[0], c.first_word) << c.stage;
  for (int stage : {9, 10, 100, INT_MAX})
    for (const std::string& word : table->GetDestinyInfo(stage).words) EXPECT_EQ(word, "幸福") << stage;
}

// A doll level L has the word L mod 4 of stage L div 4; level 36 is past the last stage.
TEST(DestinyDataMousoTest, DollLevelsFindTheirWords) {
  const struct {
    int level;
    const char* word;
  } cases[] = {{0, "温厚"}, {3, "栄華"}, {6, "怪異"}, {8, "懸命"}, {18, "奇奇"}, {23, "覚醒"},
               {29, "合縁"}, {35, "真理"}, {36, "幸福"}};
  const DestinyDataMouso* table = DestinyDataMouso::getInstance();
  // Level 18 gives stage 4 and word 2. Level 36 gives stage 9, which is past the table and so
  // reaches the closing row.
  for (const auto& c : cases) EXPECT_EQ(table->GetDestinyInfo(c.level / 4).words[c.level % 4], c.word) << c.level;
}

TEST(QuestionDataMousoTest, QuestionsComeInRunsOfTheirGroup) {
  // The runs join without a gap: seven groups of 13, two of 11, one of 13 and the closing pair
  // make 128 questions. The search relies on this numbering for the ids it returns.
  const struct {
    int group;
    int first;
    int last;
  } runs[] = {{0, 0, 12},   {1, 13, 25},  {2, 26, 38},   {3, 39, 51},    {4, 52, 64},    {5, 65, 77},
              {6, 78, 90},  {7, 91, 101}, {8, 102, 112}, {9, 113, 125},  {100, 126, 127}};
  const QuestionDataMouso* table = QuestionDataMouso::getInstance();
  for (const auto& run : runs)
    for (int id = run.first; id <= run.last; ++id) EXPECT_EQ(table->GetQuestionInfo(id).group, run.group) << id;
}

TEST(QuestionDataMousoTest, EffectsStayInTheirGroupsValues) {
  // Groups 0 to 8 may use the first set and group 9 the second. The closing group 100 has no
  // effect at all, so its values must be zero.
  const std::set<int> stage_values = {-3, -1, 0, 3, 5, 8, 10, 15, 20};
  const std::set<int> final_values = {-20, 60, 100};
  const QuestionDataMouso* table = QuestionDataMouso::getInstance();
  for (int id = 0; id < QuestionDataMouso::kQuestionCount; ++id) {
    // The first index of the effects is the answer, the second the branch.
    const QuestionDataMouso::_questionInfo question = table->GetQuestionInfo(id);
    for (const auto& answer : question.effects)
      for (int32_t value : answer) {
        if (question.group <= 8) {
          EXPECT_EQ(stage_values.count(value), 1u) << id << ": " << value;
        } else if (question.group == 9) {
          EXPECT_EQ(final_values.count(value), 1u) << id << ": " << value;
          EXPECT_EQ(value, answer[0]) << id;  // one value for every branch
        } else {
          EXPECT_EQ(value, 0) << id;
        }
      }
  }
}

TEST(QuestionDataMousoTest, IdsOutsideTheTableGiveQuestionZero) {
  const QuestionDataMouso* table = QuestionDataMouso::getInstance();
  const QuestionDataMouso::_questionInfo zero = table->GetQuestionInfo(0);
  // 128 is the first id past the table, and the extremes show that the bounds check itself does
  // not overflow.
  for (int id : {-1, 128, INT_MIN, INT_MAX}) {
    const QuestionDataMouso::_questionInfo question = table->GetQuestionInfo(id);
    EXPECT_EQ(question.group, zero.group) << id;
    EXPECT_EQ(question.lines, zero.lines) << id;
    // 15 is the last value of question 0, so the effects must come from that row too and not just
    // the group and the texts.
    EXPECT_EQ(question.effects[2][3], 15) << id;
  }
  // The last valid id still gives its own row, which pins the upper bound from the inside.
  EXPECT_EQ(table->GetQuestionInfo(127).group, 100);
}

// Rows across the table, each answer's four branch values as the table gives them.
TEST(QuestionDataMousoTest, EffectsAreTheTablesValues) {
  using Effects = std::array<std::array<int32_t, 4>, 3>;
  // The samples take in the first and last questions of several groups, where a row shifted by one
  // would show. Each row lists three answers with four branch values: in question 0, answer 1
  // gives branch 3 the value 15.
  const struct {
    int id;
    Effects effects;
  } rows[] = {
      {0, {{{5, -3, 0, 15}, {8, 8, 0, -3}, {-3, 0, -3, 15}}}},
      {3, {{{8, 8, -3, 10}, {0, -3, 5, -1}, {-3, 5, 8, 15}}}},
      {25, {{{0, -3, 8, 15}, {8, 8, -3, -3}, {0, 3, 8, 15}}}},
      {36, {{{-3, 8, 8, -3}, {8, 0, 0, 15}, {8, 0, 0, 15}}}},
      {51, {{{-3, -3, 8, 0}, {8, 0, -3, 20}, {8, 8, 8, 0}}}},
      {63, {{{8, 8, -3, 20}, {8, -3, 8, -3}, {-3, 0, 8, 0}}}},
      {88, {{{8, 8, -3, 15}, {3, 3, 8, 15}, {-3, -3, 8, -3}}}},
      {101, {{{8, 8, 8, -3}, {8, 8, -3, 15}, {-3, -3, 8, 15}}}},
      {102, {{{-3, 8, 8, -3}, {8, 8, -3, 15}, {8, -3, 8, 0}}}},
      {113, {{{-20, -20, -20, -20}, {60, 60, 60, 60}, {100, 100, 100, 100}}}},
      {121, {{{-20, -20, -20, -20}, {100, 100, 100, 100}, {100, 100, 100, 100}}}},
      {125, {{{60, 60, 60, 60}, {100, 100, 100, 100}, {-20, -20, -20, -20}}}},
      {127, {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
  };
  const QuestionDataMouso* table = QuestionDataMouso::getInstance();
  for (const auto& row : rows) {
    const QuestionDataMouso::_questionInfo question = table->GetQuestionInfo(row.id);
    for (int answer = 0; answer < 3; ++answer)
      for (int branch = 0; branch < 4; ++branch)
        EXPECT_EQ(question.effects[answer][branch], row.effects[answer][branch])
            << "question " << row.id << " answer " << answer + 1 << " branch " << branch;
  }
}

TEST(QuestionDataMousoTest, EveryQuestionIsAddressedAndFitsItsPanel) {
  const QuestionDataMouso* table = QuestionDataMouso::getInstance();
  for (int id = 0; id < QuestionDataMouso::kQuestionCount; ++id) {
    const QuestionDataMouso::_questionInfo question = table->GetQuestionInfo(id);
    EXPECT_EQ(question.lines[0], "おかあさん") << id;
    for (int k : {1, 2}) {
      EXPECT_GE(kztest::codePoints(question.lines[k]), 1u) << id << " line " << k;
      EXPECT_LE(kztest::codePoints(question.lines[k]), 8u) << id << " line " << k;
    }
    for (int k : {3, 4, 5}) {
      EXPECT_GE(kztest::codePoints(question.lines[k]), 1u) << id << " answer " << k - 2;
      EXPECT_LE(kztest::codePoints(question.lines[k]), 3u) << id << " answer " << k - 2;
    }
  }
}

TEST(QuestionDataMousoTest, TheKnownQuestionsKeepTheirTexts) {
  const QuestionDataMouso* table = QuestionDataMouso::getInstance();
  const QuestionDataMouso::_questionInfo first = table->GetQuestionInfo(0);
  EXPECT_EQ(first.lines[3], "愛");
  EXPECT_EQ(first.lines[4], "金");
  EXPECT_EQ(first.lines[5], "賢");
  const struct {
    int id;
    const char* first_line;
  } closing[] = {{126, "もうそう"}, {127, "しあわせ"}};
  // The closing questions offer the same answer three times, so the choice changes neither the
  // text nor, with their zero effects, the outcome.
  for (const auto& c : closing) {
    const QuestionDataMouso::_questionInfo question = table->GetQuestionInfo(c.id);
    EXPECT_EQ(question.lines[1], c.first_line) << c.id;
    EXPECT_EQ(question.lines[2], "ありがとう") << c.id;
    EXPECT_EQ(question.lines[4], question.lines[3]) << c.id;
    EXPECT_EQ(question.lines[5], question.lines[3]) << c.id;
  }
  EXPECT_EQ(table->GetQuestionInfo(126).lines[3], "抱擁");
}

// Builds the asked lists for the search: one entry for each of the 128 questions, where 1 means
// asked and 0 fresh.
class SearchQuestionIDTest : public kztest::GameTest {
 protected:
  static std::vector<int32_t> askedIds(std::initializer_list<int> ids) {
    std::vector<int32_t> asked(128, 0);
    // The ids index the list unchecked, so they must lie in 0 to 127.
    for (int id : ids) asked[id] = 1;
    return asked;
  }
  static std::vector<int32_t> askedRange(int first, int last) {
    std::vector<int32_t> asked(128, 0);
    // A last id below the first marks nothing, which the loop over candidate counts uses to get a
    // wholly fresh group.
    for (int id = first; id <= last; ++id) asked[id] = 1;
    return asked;
  }
};

// u = output / 2^32. The first draw times the candidate count is compared with count - 1:
// at or above it the last candidate comes without a second draw.
TEST_F(SearchQuestionIDTest, PicksTheCandidateOfTheScriptedDraws) {
  // With 13 candidates the limit is 12: 0xEC000000 is 0.921875, times 13 about 11.98, so a second
  // draw follows, while 0xF0000000 is 0.9375, times 13 about 12.19, and gives the last candidate
  // at once. With one candidate the limit is 0, so the first draw is enough whatever its value.
  // When the whole group has been asked, all its questions become candidates again.
  const struct {
    const char* what;
    int group;
    std::vector<int32_t> asked;
    std::vector<uint32_t> outputs;
    int id;
    uint64_t draws;
  } cases[] = {
      {"fresh group, lowest second draw", 0, askedIds({}), {0u, 0u}, 0, 2},
      {"fresh group, highest second draw", 0, askedIds({}), {0u, 0xFFFFFFFFu}, 12, 2},
      {"fresh group, second draw in the middle", 0, askedIds({}), {0u, 0x80000000u}, 6, 2},
      {"first draw times 13 just below 12", 0, askedIds({}), {0xEC000000u, 0x40000000u}, 3, 2},
      {"first draw times 13 at 12 or more", 0, askedIds({}), {0xF0000000u}, 12, 1},
      {"first draw at its top", 0, askedIds({}), {0xFFFFFFFFu}, 12, 1},
      // Just below (n - 1) / n, where only the single-precision product reaches n - 1.
      {"first draw times 11 rounds up to 10", 7, askedIds({}), {0xE8BA2E00u}, 101, 1},
      {"first draw times 12 rounds up to 11", 0, askedIds({0}), {0xEAAAAA00u}, 12, 1},
      {"asked ones are skipped", 0, askedIds({0, 2, 4}), {0u, 0u}, 1, 2},
      {"asked ones are skipped up to the last", 0, askedIds({0, 2, 4}), {0u, 0xFFFFFFFFu}, 12, 2},
      {"one fresh question left", 0, askedRange(0, 11), {0u}, 12, 1},
      {"one fresh question left, high draw", 0, askedRange(0, 11), {0xFFFFFFFFu}, 12, 1},
      {"all asked: the whole group again", 0, askedRange(0, 12), {0u, 0x80000000u}, 6, 2},
      {"other groups' entries do not count", 1, askedRange(0, 12), {0u, 0u}, 13, 2},
      {"final stage", 9, askedIds({}), {0u, 0u}, 113, 2},
      {"final stage, last", 9, askedIds({}), {0xFFFFFFFFu}, 125, 1},
      {"closing questions", 100, askedIds({}), {0u, 0u}, 126, 2},
      {"closing questions, high first draw", 100, askedIds({}), {0x80000000u}, 127, 1},
      {"closing questions, one asked", 100, askedIds({126}), {0u}, 127, 1},
  };
  for (const auto& c : cases) {
    scriptRandom(c.outputs);
    // Taken after the scripting, so that the difference counts the draws of the search alone. A
    // changed number of draws would shift every later result that uses the shared engine.
    const uint64_t before = engine::RandomEngine::shared().drawCount();
    EXPECT_EQ(QuestionDataMouso::getInstance()->SearchQuestionID(c.group, c.asked), c.id) << c.what;
    EXPECT_EQ(engine::RandomEngine::shared().drawCount() - before, c.draws) << c.what;
  }
}

TEST_F(SearchQuestionIDTest, GroupsWithoutQuestionsGiveZeroAndDrawNothing) {
  // The groups next to 9 and 100 are here because the numbering jumps between them. The 0 returned
  // is also the id of a real question, so the result alone does not tell that the group was empty.
  for (int group : {10, 11, 99, 101, -1, INT_MIN, INT_MAX}) {
    const uint64_t before = engine::RandomEngine::shared().drawCount();
    EXPECT_EQ(QuestionDataMouso::getInstance()->SearchQuestionID(group, askedIds({})), 0) << group;
    EXPECT_EQ(engine::RandomEngine::shared().drawCount(), before) << group;
  }
}

// Whatever the count of candidates, the highest draws pick the last one and no further.
TEST_F(SearchQuestionIDTest, HighestDrawsNeverPassTheLastCandidate) {
  for (int fresh = 1; fresh <= 13; ++fresh) {
    // The zero sends the search on to its second draw when there are two or more candidates; with
    // a single one it is already enough.
    scriptRandom({0u, 0xFFFFFFFFu});
    // The first 13 - fresh questions are marked, so 12 is the last candidate each time: fresh = 1
    // marks 0 to 11, and fresh = 13 gives the range 0 to -1 and marks none.
    EXPECT_EQ(QuestionDataMouso::getInstance()->SearchQuestionID(0, askedRange(0, 12 - fresh)), 12) << fresh;
  }
}

// A list shorter than the table counts its missing entries as not asked.
TEST_F(SearchQuestionIDTest, AShortAskedListCountsMissingEntriesAsFresh) {
  // With 120 entries, questions 113 to 119 count as asked and 120 is the first one beyond the
  // list, so the search must not read past the end to judge it.
  const struct {
    const char* what;
    int group;
    std::vector<int32_t> asked;
    int id;
  } cases[] = {
      {"empty list", 0, {}, 0},
      {"first five asked", 0, std::vector<int32_t>(5, 1), 5},
      {"list ends before the group", 9, std::vector<int32_t>(100, 1), 113},
      {"list ends inside the group", 9, std::vector<int32_t>(120, 1), 120},
  };
  for (const auto& c : cases) {
    // Two zero draws pick the first candidate, so the id shows directly where the fresh questions
    // begin.
    scriptRandom({0u, 0u});
    EXPECT_EQ(QuestionDataMouso::getInstance()->SearchQuestionID(c.group, c.asked), c.id) << c.what;
  }
}

TEST_F(SearchQuestionIDTest, AnAskedQuestionIsNotPickedAgainWhileOthersAreFresh) {
  // The list stays the same through all rounds: marking a question as asked is the caller's task,
  // not that of the search.
  const std::vector<int32_t> asked = askedIds({3});
  // A fixed seed keeps the twenty picks the same from run to run.
  seedRandom(7);
  for (int i = 0; i < 20; ++i) {
    const int id = QuestionDataMouso::getInstance()->SearchQuestionID(0, asked);
    EXPECT_GE(id, 0);
    EXPECT_LE(id, 12);
    EXPECT_NE(id, 3);
  }
}

}  // namespace
