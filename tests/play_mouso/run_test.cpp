// Whole delusion runs played through the screen as a player would: food held at every idle
// entry, every question answered and confirmed, every destiny chosen, every diary closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/EndingMousoData.h"
#include "data/QuestionDataMouso.h"
#include "engine/TransitionScene.h"
#include "tests/play_mouso/StageFlowTest.h"

namespace kztest {
namespace {

class RunTest : public StageFlowTest {
 protected:
  void SetUp() override {
    StageFlowTest::SetUp();
    seedRandom(20240613);
    DataPlayerMouso& record = mouso();
    record = DataPlayerMouso();  // a new player's record, past the opening and the tutorial
    record.padLists();
    record.tutorialStep = 2;
    record.survivalRate = 9999;  // tolerance 799: no death on the way
    record.rareRate = 0;         // no rare destiny
    player().foodStock = 3000;
  }

  struct Asked {
    int id, answer, branch;
  };

  // Plays from the screen's start until state 29 or maxFrames; the stage's branch is chosen by
  // branchFor(stage), the answer to each question by answerFor(count of questions so far).
  void playRun(int (*branchFor)(int), int (*answerFor)(int), int maxFrames) {
    openPlayScreen();
    int touchId = 10;
    for (int frame = 0; frame < maxFrames && state() != P::STATE_ENDING_REACHED; ++frame) {
      switch (state()) {
        case P::STATE_IDLE:
          if (!PlayLayerMousoProbe::feeding(play())) pressNode(P::TAG_BTN_FOOD, ++touchId);
          break;
        case P::STATE_ANSWER: {
          const int answer = answerFor(static_cast<int>(asked.size()));
          asked.push_back({PlayLayerMousoProbe::questionId(play()), answer,
                           mouso().destinyBranches[static_cast<size_t>(mouso().stage)]});
          tapTag(P::TAG_ANSWER_BUTTON + answer);
          continue;
        }
        case P::STATE_ANSWER_CONFIRM:
          tapTag(P::TAG_ANSWER_YES);
          continue;
        case P::STATE_CHOICE:
          tapTag(P::TAG_CHOICE_BUTTON + branchFor(PlayLayerMousoProbe::level(play()) < 0 ? 0 : mouso().stage + 1));
          continue;
        case P::STATE_CHOICE_CONFIRM:
          tapTag(P::TAG_CHOICE_YES);
          continue;
        case P::STATE_DIARY_OPEN:
          tapTag(P::TAG_BACK);
          continue;
        default:
          break;
      }
      stepFrames(1);
    }
    ASSERT_EQ(state(), P::STATE_ENDING_REACHED);
  }

  // The curse score the answers give: each effect added in turn, never below 0.
  int expectedCurse() const {
    int curse = 0;
    for (const Asked& a : asked) {
      const int column = a.branch >= 0 && a.branch < 4 ? a.branch : 0;
      curse = std::max(0, curse + QuestionDataMouso::getInstance()->GetQuestionInfo(a.id).effects[a.answer][column]);
    }
    return curse;
  }

  // The saved files hold what the live records hold, but for the candles fed since the last save
  // (stock, growth) and the idle screen's neglect ticks, which no save follows before the ending.
  void expectFilesEqualTheRecords() {
    DataPlayerMouso mousoFile = savedMouso();
    DataPlayer playerFile = savedPlayer();
    EXPECT_LT(mousoFile.growth, mouso().growth);
    EXPECT_GT(playerFile.foodStock, player().foodStock);
    mousoFile.growth = mouso().growth;
    mousoFile.neglect = mouso().neglect;
    playerFile.foodStock = player().foodStock;
    std::vector<char> live, saved;
    MessagepackUtil<DataPlayerMouso>().Pack(mouso(), live);
    MessagepackUtil<DataPlayerMouso>().Pack(mousoFile, saved);
    EXPECT_EQ(live, saved);
    MessagepackUtil<DataPlayer>().Pack(player(), live);
    MessagepackUtil<DataPlayer>().Pack(playerFile, saved);
    EXPECT_EQ(live, saved);
  }

  // Every write of the delusion record comes in the same frame right after one of the normal
  // record; the number of such pairs.
  static int writePairs() {
    const std::vector<SaveRecorder::Write>& writes = SaveRecorder::get().writes();
    EXPECT_EQ(writes.size() % 2, 0u);
    for (size_t i = 0; i + 1 < writes.size(); i += 2) {
      EXPECT_EQ(writes[i].name, "PlayLayer_0") << i;
      EXPECT_EQ(writes[i + 1].name, "PlayLayerMouso_0") << i;
      EXPECT_EQ(writes[i].frame, writes[i + 1].frame) << i;
      EXPECT_TRUE(writes[i].ok && writes[i + 1].ok) << i;
    }
    return static_cast<int>(writes.size() / 2);
  }

  std::vector<Asked> asked;
};

int branchByStage(int stage) { return stage % 3; }
int answerInTurn(int count) { return count % 3; }

TEST_F(RunTest, ANewPlayerPassesNineStagesAndFiftyThreeQuestionsToTheLastBranchsMonologue) {
  SceneChangeRecorder changes;
  changes.attach();
  playRun(branchByStage, answerInTurn, 200000);
  EXPECT_EQ(PlayLayerMousoProbe::endingLines(play()), ending_mouso_2.data());  // stage 8: branch 2
  EXPECT_EQ(asked.size(), 53u);
  const DataPlayerMouso& record = mouso();
  for (int stage = 0; stage < 9; ++stage) {
    EXPECT_EQ(record.destinyBranches[static_cast<size_t>(stage)], stage % 3) << stage;
    EXPECT_EQ(record.levelReached[static_cast<size_t>(stage % 3 + 4 * stage)], 1) << stage;
  }
  EXPECT_EQ(std::count(record.levelReached.begin(), record.levelReached.end(), 1), 9);
  EXPECT_EQ(record.level, 2 + 32);
  EXPECT_EQ(record.stage, 8);
  EXPECT_EQ(record.curseScore, expectedCurse());
  EXPECT_EQ(record.dollDied, 0);
  EXPECT_EQ(record.finalQuestion, 0);
  for (const Asked& a : asked) {
    EXPECT_EQ(record.questionAsked[static_cast<size_t>(a.id)], 1) << a.id;
    EXPECT_NE(a.id, 126);
  }
  // 10 rolls (the start's and one a level), 53 answers and 9 diary closes.
  EXPECT_EQ(writePairs(), 72);
  expectFilesEqualTheRecords();

  // The host has answered state 29 in its frame with one fade of 1 s to the ending sequence.
  ASSERT_FALSE(changes.starts.empty());
  auto* fade = dynamic_cast<engine::TransitionFade*>(changes.starts.back().transition);
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  EXPECT_EQ(currentRootType(), "EndingSceneMouso");
  const size_t changed = changes.starts.size();
  stepFrames(10);
  EXPECT_EQ(changes.starts.size(), changed);
}

TEST_F(RunTest, ACompleteRecordTakesTheSpecialRoadToTheTrueEnding) {
  DataPlayerMouso& record = mouso();
  record.level = 35;
  for (int i = 0; i < 9; ++i) record.destinyBranches[static_cast<size_t>(i)] = 3;
  for (int i = 0; i < 4; ++i) record.endingSeen[static_cast<size_t>(i)] = 1;
  for (int i = 0; i < 36; ++i) record.levelReached[static_cast<size_t>(i)] = record.willFlags[static_cast<size_t>(i)] = 1;
  for (int i = 0; i < 180; ++i) record.archiveFlags[static_cast<size_t>(i)] = 2;
  std::fill(player().archiveFlags.begin(), player().archiveFlags.end(), 2);
  playRun(branchByStage, answerInTurn, 200000);

  // Eight questions of stage 8, the eighth the first true-end question; then ten of the special
  // form, the tenth the second.
  ASSERT_EQ(asked.size(), 18u);
  EXPECT_EQ(asked[7].id, P::kTrueEndQuestion);
  EXPECT_EQ(asked[17].id, P::kTrueEndQuestion2);
  for (size_t i = 0; i < asked.size(); ++i) {
    if (i == 7 || i == 17) continue;
    EXPECT_EQ(QuestionDataMouso::getInstance()->GetQuestionInfo(asked[i].id).group, i < 7 ? 8 : 9) << i;
  }
  EXPECT_EQ(record.level, 36);
  EXPECT_EQ(record.stage, 9);
  EXPECT_EQ(record.levelReached[36], 1);
  EXPECT_EQ(record.finalQuestion, 2);
  EXPECT_EQ(record.curseScore, expectedCurse());
  EXPECT_EQ(PlayLayerMousoProbe::endingLines(play()), ending_mouso_true.data());
  EXPECT_EQ(play()->getBodySprite()->getOpacity(), 0);
  // The start's roll and the special form's, 18 answers and one diary.
  EXPECT_EQ(writePairs(), 21);
  expectFilesEqualTheRecords();
}

}  // namespace
}  // namespace kztest
