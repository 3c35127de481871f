#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ContentText.h"

// The delusion mode's 128 questions (Japanese only), their stage groups and what each answer
// does to the curse score, with the random pick of a stage's next question.
class QuestionDataMouso {
 public:
  static constexpr int kQuestionCount = content::kQuestionCount;
  static constexpr int kAnswerCount = 3;
  static constexpr int kBranchCount = 4;

  struct _questionInfo {
    int32_t group;  // stage 0..9, or 100 for the closing questions that are only asked by id
    // 0: the address line; 1 and 2: the question; 3, 4, 5: answers 1, 2 and 3.
    std::array<std::string, content::kQuestionLines> lines;
    // effects[a][b]: change of the curse score for answer a + 1 on destiny branch b.
    int32_t effects[kAnswerCount][kBranchCount];
  };

  static QuestionDataMouso* getInstance();
  virtual ~QuestionDataMouso() = default;

  // A copy of question id; an id outside 0..127 gives question 0.
  _questionInfo GetQuestionInfo(int id) const;
  // A question of the group, preferring those whose entry of asked is 0 (entries past the
  // end of the list count as not asked); 0 when the group has none. Draws one or two
  // values of the engine's simple random function when it finds a candidate, none otherwise.
  int SearchQuestionID(int group, const std::vector<int32_t>& asked) const;

  static const std::array<_questionInfo, kQuestionCount> m_info;

 private:
  QuestionDataMouso() = default;
};
