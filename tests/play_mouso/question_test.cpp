// Questions: the darkened letter with three answers, the yes/no confirmation, the curse score
// the confirmed answer moves, and the two true-end questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "data/QuestionDataMouso.h"
#include "engine/Label.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/play_mouso/StageFlowTest.h"

namespace kztest {
namespace {

// Shared steps for the question tests: one helper plays up to the question, one scripts which
// stage 0 question gets drawn, and one searches the recorded sound calls. The scripting helper
// must run after the feeding one, because the scripted draws are meant for the choice of the
// question and anything drawn earlier would use them up.
class QuestionTest : public StageFlowTest {
 protected:
  // Level `level` (need 2000 below level 16) at 490 growth: one candle brings the question at 499.
  void feedToTheFirstQuestion(int level = 0) {
    openAt(level, 490);
    ASSERT_EQ(state(), P::STATE_IDLE);
    // The press and the release are given to separate frames, so the button sees a whole touch
    // before the wait for the question begins.
    pressNode(P::TAG_BTN_FOOD, 1);
    stepFrames(1);
    releaseNode(P::TAG_BTN_FOOD, 1);
    // An ASSERT in a helper leaves only the helper. The calling test goes on after a failure here,
    // so the first failure reported is the one to look at.
    ASSERT_GT(stepUntilState(P::STATE_QUESTION, 60), 0);
  }
  // The next two draws pick question `id` of stage 0's group (ids 0 to 12, none asked yet):
  // the first keeps the search from taking the last one outright, the second picks the id.
  void scriptStageZeroQuestion(int id) { scriptRandom({drawFor(0.0), drawFor((id + 0.5) / 13.0)}); }
  // Matches from the start of a recorded call, so what follows the path, such as "once", doesn't
  // matter, while another kind of call that names the same file isn't counted.
  bool played(const std::vector<std::string>& calls, const std::string& effect) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& call) { return call.rfind("playEffect " + effect, 0) == 0; });
  }
};

// The map holds the first frame of each state entered, so comparing it whole catches a skipped or
// an unexpected state as well as a late one. STATE_QUESTION is absent because the helper stops in
// it and the first counted frame already leaves it. The 310 frames run a little past the last
// expected entry at 307.
TEST_F(QuestionTest, EachStepWaitsItsTimeFromTheDarkeningToTheAnswers) {
  feedToTheFirstQuestion();
  EXPECT_EQ(mouso().growth, 499);
  // Waits summed in single precision at 1/60 s: 0.3 s takes 18 frames, 1 s 61, 3 s 181, 0.7 s 43.
  const std::map<int, int> seen = firstFrames(310);
  const std::map<int, int> expected = {{P::STATE_QUESTION_DARKEN, 1},      {P::STATE_QUESTION_PROMPT, 19},
                                       {P::STATE_QUESTION_PROMPT_WAIT, 20}, {P::STATE_QUESTION_ASK, 81},
                                       {P::STATE_QUESTION_LINES, 82},       {P::STATE_ANSWERS, 262},
                                       {P::STATE_ANSWERS_WAIT, 263},        {P::STATE_ANSWER_RESET, 306},
                                       {P::STATE_ANSWER, 307}};
  EXPECT_EQ(seen, expected);
  // The 181 frames from 81 to 262 rest on this wait. A question with another wait would shift
  // STATE_ANSWERS and every entry after it.
  EXPECT_FLOAT_EQ(PlayLayerMousoProbe::questionWait(play()), 3.0f);
}

TEST_F(QuestionTest, TheQuestionDarkensTheScreenOverTheMusicOfPoltergeists) {
  feedToTheFirstQuestion();
  // Drops the calls recorded while the screen opened and the doll was fed, so that calls[0] below
  // belongs to the darkening frame.
  audioCalls();
  stepFrames(1);
  const std::vector<std::string> calls = audioCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "stopBackgroundMusic");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "playBackgroundMusic Sound/poltergeist.mp3 loop"), 1);
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
  // The doll's grid is lifted only for the question; when the answer closes, its order must be its
  // own tag again.
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 162);
  engine::Node* black = child(P::TAG_QUESTION_BLACK);
  ASSERT_NE(black, nullptr);
  EXPECT_TRUE(black->isVisible());
  EXPECT_EQ(black->getLocalZOrder(), P::TAG_QUESTION_BLACK);
  EXPECT_EQ(black->getPosition(), engine::Vec2(0.0f, 80.0f));  // over the window, not the lowered layer
  EXPECT_TRUE(PlayLayerMousoProbe::textures(play()).IsHeld("Image/question/question1@2x"));
  // The prompts, the letter and the answer buttons are all built in this first frame, invisible
  // and at opacity 0. Later states can then fade them in without creating anything.
  for (int tag : std::vector<int>{P::TAG_ANSWER_PROMPT, P::TAG_ANSWER_YES, P::TAG_ANSWER_NO, P::TAG_QUESTION_PROMPT,
                  P::TAG_QUESTION_LETTER, P::TAG_ANSWER_BUTTON, P::TAG_ANSWER_BUTTON + 1, P::TAG_ANSWER_BUTTON + 2}) {
    ASSERT_NE(child(tag), nullptr) << tag;
    EXPECT_FALSE(child(tag)->isVisible()) << tag;
    EXPECT_EQ(child(tag)->getOpacity(), 0) << tag;
  }
  EXPECT_EQ(child(P::TAG_ANSWER_BUTTON + 2)->getPosition(), worldFromTop(160, 425));
  EXPECT_EQ(child(P::TAG_ANSWER_YES)->getPosition(), worldFromTop(90, 435));
  // In 0.3 s: an action takes its first step, with no time, in the frame it starts.
  stepFrames(17);
  EXPECT_LT(black->getOpacity(), 255);
  // Frame 1 gave the fade no time, so the 18 frames so far amount to 17/60 = 0.283 s. This 19th
  // frame brings 18/60 = 0.3 s and full black.
  stepFrames(1);
  EXPECT_EQ(black->getOpacity(), 255);
}

TEST_F(QuestionTest, ATouchAfterHalfASecondCutsTheQuestionPromptShort) {
  feedToTheFirstQuestion();
  ASSERT_GT(stepUntilState(P::STATE_QUESTION_PROMPT_WAIT), 0);
  // A touch is handled before the frame's step: the first press sees 28 frames (below 0.5 s),
  // the second 30, which pass it; the wait then ends in the same frame.
  stepFrames(28);
  press(160, 300);
  stepFrames(1);
  release(160, 300);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_QUESTION_PROMPT_WAIT);
  // The uncut wait lasts 61 frames, so reaching STATE_QUESTION_ASK in the 31st can only come from
  // this touch.
  press(160, 300, 1);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_QUESTION_ASK);
}

TEST_F(QuestionTest, TheQuestionsLinesComeOneSecondApartAfterHalfASecond) {
  // Growth 0 keeps a question from coming up by itself, so updateQuestion can be called directly
  // and its lines timed from the call.
  openAt(5, 0);
  const QuestionDataMouso::_questionInfo question = QuestionDataMouso::getInstance()->GetQuestionInfo(40);
  EXPECT_FLOAT_EQ(play()->updateQuestion(40), 3.0f);
  // -1 marks a line not yet seen. Only the first visible frame is stored, and a line that never
  // shows keeps -1 and fails the comparison.
  std::vector<int> shown(3, -1);
  for (int f = 1; f <= 200; ++f) {
    stepFrames(1);
    for (int k = 0; k < 3; ++k) {
      if (shown[k] < 0 && child(P::TAG_QUESTION_LINE + k)->getOpacity() > 0) shown[k] = f;
    }
  }
  // 0.5, 1.5 and 2.5 s: the delays take their first step, with no time, in the first frame.
  EXPECT_EQ(shown, (std::vector<int>{32, 92, 152}));
  for (int k = 0; k < 3; ++k) {
    auto* line = dynamic_cast<engine::Label*>(child(P::TAG_QUESTION_LINE + k));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), question.lines[static_cast<size_t>(k)]);
    EXPECT_EQ(line->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_FLOAT_EQ(line->getSystemFontSize(), 17.0f);
    EXPECT_EQ(line->getPosition(), worldFromTop(160, 110 + 35 * k));
    EXPECT_EQ(line->getLocalZOrder(), P::TAG_QUESTION_LINE + k);
  }
  // Both questions use the same line tags, so finding the new text under the first tag shows that
  // the old label was replaced. Its opacity of 0 shows that the delays start over as well.
  play()->updateQuestion(41);  // the old lines go
  EXPECT_EQ(dynamic_cast<engine::Label*>(child(P::TAG_QUESTION_LINE))->getString(),
            QuestionDataMouso::getInstance()->GetQuestionInfo(41).lines[0]);
  EXPECT_EQ(child(P::TAG_QUESTION_LINE)->getOpacity(), 0);
}

// Follows one question through a refused and a confirmed answer. The score must stay at 1 until
// the closing wait is over, and the records must be written only then, together.
TEST_F(QuestionTest, OnlyTheAnswerConfirmedWithYesMovesTheCurseScoreAndIsSavedOnce) {
  mouso().curseScore = 1;
  mouso().destinyBranches[0] = 2;
  feedToTheFirstQuestion(2);  // stage 0, branch 2
  // Id 3 is scripted as 3.5 / 13 = 0.269, the middle of its slot among 13, so rounding can't tip
  // the draw into a neighbouring id.
  scriptStageZeroQuestion(3);
  takeWrites();

  tapIn(P::STATE_ANSWER, P::TAG_ANSWER_BUTTON);  // answer 1
  EXPECT_EQ(state(), P::STATE_ANSWER_PICK_WAIT);
  EXPECT_EQ(PlayLayerMousoProbe::questionId(play()), 3);
  EXPECT_EQ(mouso().questionAsked[3], 1);  // marked when it was chosen
  tapIn(P::STATE_ANSWER_CONFIRM, P::TAG_ANSWER_NO);
  EXPECT_EQ(stepUntilState(P::STATE_ANSWER), 30);  // back to the answers 0.5 s after no
  // Answer 1 is worth -3 on branch 2, so had it counted despite the no, the score would have
  // dropped to 0.
  EXPECT_EQ(mouso().curseScore, 1);
  tapTag(P::TAG_ANSWER_BUTTON + 2);  // answer 3
  tapIn(P::STATE_ANSWER_CONFIRM, P::TAG_ANSWER_YES);
  EXPECT_EQ(state(), P::STATE_ANSWER_YES_WAIT);
  EXPECT_TRUE(takeWrites().empty());

  // 2.1 s after yes the screen clears; 0.3 s later the answer counts and both records are written.
  ASSERT_EQ(stepUntilState(P::STATE_ANSWER_CLOSE), 126);
  // The doll is back in its normal order and fully opaque before the answer counts; the score is
  // still the old one in this state.
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), P::TAG_DOLL_GRID);
  EXPECT_EQ(play()->getBodySprite()->getOpacity(), 255);
  EXPECT_EQ(mouso().curseScore, 1);
  EXPECT_EQ(stepUntilState(P::STATE_IDLE_ENTRY), 18);
  EXPECT_EQ(mouso().curseScore, 1 + 8);  // answer 3 on branch 2
  EXPECT_EQ(takeWrites(), (std::vector<std::string>{"PlayLayer_0", "PlayLayerMouso_0"}));
  // Read back from the written record, so this checks what a reload would find and not just the
  // values in memory.
  const DataPlayerMouso saved = savedMouso();
  EXPECT_EQ(saved.curseScore, 9);
  EXPECT_EQ(saved.questionAsked[3], 1);
  EXPECT_EQ(saved.finalQuestion, 0);
  // The question just answered came at 499. The next one is due at 832, which leaves the idle
  // state free to go on without asking again at once.
  EXPECT_EQ(PlayLayerMousoProbe::nextQuestionGrowth(play()), 832);
  // The question's nodes are removed, not just hidden, and the texture held for them is released
  // too.
  for (int tag : std::vector<int>{P::TAG_QUESTION_PROMPT, P::TAG_QUESTION_LETTER, P::TAG_ANSWER_PROMPT, P::TAG_ANSWER_YES,
                  P::TAG_ANSWER_NO, P::TAG_ANSWER_BUTTON, P::TAG_ANSWER_LABEL + 2, P::TAG_QUESTION_LINE + 1,
                  P::TAG_QUESTION_BLACK}) {
    EXPECT_EQ(child(tag), nullptr) << tag;
  }
  EXPECT_FALSE(PlayLayerMousoProbe::textures(play()).IsHeld("Image/question/question1@2x"));
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_IDLE);
}

TEST_F(QuestionTest, ThePickedAnswerRisesAndTheOthersFadeThenNoPutsItBack) {
  feedToTheFirstQuestion();
  tapIn(P::STATE_ANSWER, P::TAG_ANSWER_BUTTON + 1);
  // 0.8 s and 0.3 s make 1.1 s or 66 frames, so 70 leave a few to spare for the actions' first
  // steps.
  stepFrames(70);  // the prompt shows after 0.8 s and fades in over 0.3 s
  // The picked button and its label must move together: both stop at 360, 5 points from the
  // resting 355 checked after the no.
  EXPECT_EQ(child(P::TAG_ANSWER_BUTTON + 1)->getPosition(), worldFromTop(160, 360));
  EXPECT_EQ(child(P::TAG_ANSWER_LABEL + 1)->getPosition(), worldFromTop(160, 360));
  EXPECT_EQ(child(P::TAG_ANSWER_BUTTON)->getOpacity(), 0);
  EXPECT_EQ(child(P::TAG_ANSWER_LABEL + 2)->getOpacity(), 0);
  EXPECT_EQ(child(P::TAG_ANSWER_YES)->getOpacity(), 255);
  EXPECT_TRUE(child(P::TAG_ANSWER_PROMPT)->isVisible());
  tapIn(P::STATE_ANSWER_CONFIRM, P::TAG_ANSWER_NO);
  stepFrames(30);
  EXPECT_EQ(child(P::TAG_ANSWER_BUTTON + 1)->getPosition(), worldFromTop(160, 355));
  // White means no tint, so the button keeps no trace of having been picked.
  EXPECT_EQ(child(P::TAG_ANSWER_BUTTON + 1)->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(child(P::TAG_ANSWER_BUTTON)->getOpacity(), 255);
  EXPECT_EQ(child(P::TAG_ANSWER_YES)->getOpacity(), 0);
}

struct EffectCase {
  const char* name;
  int curse;
  int branch;  // entry 0 of destinyBranches
  int answer;  // 0 to 2
  int expected;
};
// GoogleTest finds this overload through the namespace of the struct and prints the name in
// failure messages instead of the raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class EffectTest : public QuestionTest, public ::testing::WithParamInterface<EffectCase> {};

// Question 3's answers: 1 {8, 8, -3, 10}, 3 {-3, 5, 8, 15} by branch.
TEST_P(EffectTest, TheAnswerAddsItsBranchsValueAndTheScoreStaysAtOrAboveZero) {
  const EffectCase& c = GetParam();
  // Score and branch are set before the level opens; the answer's value is looked up by the branch
  // of the stage, here entry 0 for level 1.
  mouso().curseScore = c.curse;
  mouso().destinyBranches[0] = c.branch;
  feedToTheFirstQuestion(1);
  scriptStageZeroQuestion(3);
  answer(c.answer);
  ASSERT_GT(stepUntilState(P::STATE_IDLE_ENTRY), 0);
  EXPECT_EQ(mouso().curseScore, c.expected);
}

// Traced with the two rows above: 1 + 8 = 9 and 0 + 15 = 15 are plain sums, and 2 - 3 = -1 is
// raised to 0. Branches 7 and -1 lie outside the four columns and fall back to column 0, giving 5
// - 3 = 2 and 5 + 8 = 13.
INSTANTIATE_TEST_SUITE_P(Answers, EffectTest,
                         ::testing::Values(EffectCase{"BranchTwoAnswerThree", 1, 2, 2, 9},
                                           EffectCase{"BranchThreeAnswerThree", 0, 3, 2, 15},
                                           EffectCase{"NeverBelowZero", 2, 2, 0, 0},
                                           EffectCase{"ABranchOutsideTheRowTakesColumnZero", 5, 7, 2, 2},
                                           EffectCase{"ANegativeBranchTakesColumnZero", 5, -1, 0, 13}),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

// A record that has everything the first true-end question asks for, at the eighth question
// (3298 of 3500) of level 35.
class UnlockTest : public QuestionTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before the records are filled in here.
    QuestionTest::SetUp();
    DataPlayerMouso& record = mouso();
    for (int i = 0; i < 9; ++i) record.destinyBranches[static_cast<size_t>(i)] = 3;
    for (int i = 0; i < 4; ++i) record.endingSeen[static_cast<size_t>(i)] = 1;
    // Indices 0 to 35 leave out the special form at level 36. The 180 treasures below are likewise
    // five for each of these 36 levels.
    for (int i = 0; i < 36; ++i) record.levelReached[static_cast<size_t>(i)] = record.willFlags[static_cast<size_t>(i)] = 1;
    for (int i = 0; i < 180; ++i) record.archiveFlags[static_cast<size_t>(i)] = 1;
    std::fill(player().archiveFlags.begin(), player().archiveFlags.end(), 2);
    // The highest score that still passes: 8 already fails.
    record.curseScore = 7;
  }
  // Opens the level, then chooses the question (state 126) in one frame.
  void chooseAt(int level, int growth) {
    openAt(level, growth);
    audioCalls();
    // Jumps over the darkening and the prompt. The sound calls were dropped just before, so a
    // giveup sound heard afterwards comes from the choice itself.
    setState(P::STATE_QUESTION_ASK);
    stepFrames(1);
  }
};

TEST_F(UnlockTest, EverythingMetAtTheEighthQuestionOfStageEightAsksTheFirstTrueEndQuestion) {
  chooseAt(35, 3298);
  EXPECT_EQ(PlayLayerMousoProbe::questionId(play()), 126);
  EXPECT_EQ(mouso().finalQuestion, 1);
  EXPECT_EQ(mouso().questionAsked[126], 1);
  EXPECT_TRUE(played(audioCalls(), "Sound/giveup.mp3"));
}

struct BrokenCase {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing. Cases that fail by
  // place alone leave it empty and change the level or the growth instead.
  void (*breakIt)(DataPlayerMouso&, DataPlayer&);
  int level, growth;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenUnlockTest : public UnlockTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenUnlockTest, OneUnmetConditionAsksAQuestionOfTheStagesGroup) {
  const BrokenCase& c = GetParam();
  // Spoils one condition of the complete record from SetUp before the level opens, so the other
  // conditions can't be what stops the true-end question.
  c.breakIt(mouso(), player());
  chooseAt(c.level, c.growth);
  const int id = PlayLayerMousoProbe::questionId(play());
  // The draw isn't scripted, so any id will do as long as its group is the current stage.
  EXPECT_EQ(QuestionDataMouso::getInstance()->GetQuestionInfo(id).group, mouso().stage) << id;
  EXPECT_EQ(mouso().finalQuestion, 0);
  EXPECT_FALSE(played(audioCalls(), "Sound/giveup.mp3"));
}

// Several cases sit right at a limit: a curse of 8 against the passing 7, level 31 in stage 7 (31
// / 4), and entries 35 and 179, the last that SetUp fills in their lists. Growth 2910 of 3500 is
// 83 percent, while 3298 is 94.
INSTANTIATE_TEST_SUITE_P(
    Conditions, BrokenUnlockTest,
    ::testing::Values(
        BrokenCase{"CurseAtTheTolerance", [](DataPlayerMouso& m, DataPlayer&) { m.curseScore = 8; }, 35, 3298},
        BrokenCase{"StageSeven", [](DataPlayerMouso&, DataPlayer&) {}, 31, 3298},
        BrokenCase{"GrowthBelowNinetyPercent", [](DataPlayerMouso&, DataPlayer&) {}, 35, 2910},
        BrokenCase{"OneBranchNotRare", [](DataPlayerMouso& m, DataPlayer&) { m.destinyBranches[4] = 2; }, 35, 3298},
        BrokenCase{"AnEndingNotSeen", [](DataPlayerMouso& m, DataPlayer&) { m.endingSeen[3] = 0; }, 35, 3298},
        BrokenCase{"AFormNotReached", [](DataPlayerMouso& m, DataPlayer&) { m.levelReached[35] = 0; }, 35, 3298},
        BrokenCase{"AWillNotCollected", [](DataPlayerMouso& m, DataPlayer&) { m.willFlags[0] = 0; }, 35, 3298},
        BrokenCase{"ADelusionTreasureMissing", [](DataPlayerMouso& m, DataPlayer&) { m.archiveFlags[179] = 0; }, 35,
                   3298},
        BrokenCase{"ANormalTreasureMissing", [](DataPlayerMouso&, DataPlayer& p) { p.archiveFlags[309] = 0; }, 35,
                   3298}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(UnlockTest, TheSpecialFormsTenthQuestionIsTheSecondTrueEndQuestion) {
  mouso().levelReached[36] = 0;  // the special form's own entries are not asked for
  mouso().willFlags[36] = 0;
  // Stands for a record in which the first true-end question has been asked; choosing the second
  // must move the value on to 2.
  mouso().finalQuestion = 1;
  chooseAt(36, 4767);
  EXPECT_EQ(mouso().stage, 9);
  EXPECT_EQ(PlayLayerMousoProbe::questionId(play()), 127);
  EXPECT_EQ(mouso().finalQuestion, 2);
  EXPECT_EQ(mouso().questionAsked[127], 1);
  EXPECT_TRUE(played(audioCalls(), "Sound/giveup.mp3"));
}

TEST_F(UnlockTest, TheSecondTrueEndQuestionAlsoWantsTheCurseBelowTheTolerance) {
  mouso().curseScore = 8;
  chooseAt(36, 4767);
  EXPECT_NE(PlayLayerMousoProbe::questionId(play()), 127);
  // The value was never set in this test, so 0 shows that choosing another question leaves it
  // alone.
  EXPECT_EQ(mouso().finalQuestion, 0);
}

}  // namespace
}  // namespace kztest
