// The ending monologue: which monologue, the line timing, the music and the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "data/EndingMousoData.h"
#include "engine/Label.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/play_mouso/StageFlowTest.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;

struct ChoiceCase {
  const char* name;
  int level;
  int lastBranch;  // entry 8 of destinyBranches
  const std::string* lines;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class EndingChoiceTest : public StageFlowTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EndingChoiceTest, TheMonologueFollowsTheLastBranchOrTheSpecialForm) {
  const ChoiceCase& c = GetParam();
  mouso().destinyBranches[8] = c.lastBranch;
  openAt(c.level, 0);
  setState(P::STATE_ENDING_BEGIN);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_ENDING_LINES);
  EXPECT_EQ(PlayLayerMousoProbe::endingLines(play()), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, EndingChoiceTest,
    ::testing::Values(ChoiceCase{"BranchZero", 32, 0, ending_mouso_0.data()},
                      ChoiceCase{"BranchOne", 33, 1, ending_mouso_1.data()},
                      ChoiceCase{"BranchTwo", 34, 2, ending_mouso_2.data()},
                      ChoiceCase{"BranchThree", 35, 3, ending_mouso_3.data()},
                      ChoiceCase{"ABranchOfFourTakesZero", 35, 4, ending_mouso_0.data()},
                      ChoiceCase{"ANegativeBranchTakesZero", 35, -1, ending_mouso_0.data()},
                      ChoiceCase{"TheSpecialFormWhateverTheBranch", 36, 2, ending_mouso_true.data()}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

class EndingTest : public StageFlowTest {
 protected:
  engine::Label* label() const { return dynamic_cast<engine::Label*>(child(P::TAG_MONOLOGUE)); }
  // From state 23 to the frame before state 25 runs; then the frames after it in which each
  // line came (the label showing it), the end marker (state 27) and state 29.
  struct Run {
    std::vector<int> lines;
    int marker = -1;
    int ended = -1;
  };
  Run runMonologue(int maxFrames) {
    setState(P::STATE_ENDING_DARKEN);
    EXPECT_GT(stepUntilState(P::STATE_ENDING_BEGIN, 100), 0);
    Run run;
    for (int f = 0; f <= maxFrames && run.ended < 0; ++f) {
      stepFrames(1);
      const int shown = PlayLayerMousoProbe::lineIndex(play());
      if (shown > static_cast<int>(run.lines.size())) {
        run.lines.push_back(f);
        EXPECT_EQ(label()->getString(), PlayLayerMousoProbe::endingLines(play())[shown - 1]) << shown;
        EXPECT_EQ(label()->getOpacity(), 0) << shown;  // fading in from nothing
      }
      if (run.marker < 0 && state() == P::STATE_ENDING_CLOSE) run.marker = f;
      if (state() == P::STATE_ENDING_REACHED) run.ended = f;
    }
    return run;
  }
  static std::vector<int> expectedLines(int count) {
    std::vector<int> frames;
    for (int k = 0; k < count; ++k) frames.push_back(30 + 211 * k);
    return frames;
  }
};

// The timer starts at 3 and a line comes when it passes 3.5: the first 30 frames after state
// 25's frame F, then every 211 frames (3.5 s summed in single precision at 1/60 s). Twenty
// lines and the marker at F + 4250; the close 3.34 s later, 202 frames.
TEST_F(EndingTest, ABranchMonologueShowsTwentyLinesThreeAndAHalfSecondsApart) {
  mouso().destinyBranches[8] = 1;
  openAt(33, 0);
  const Run run = runMonologue(4600);
  EXPECT_EQ(run.lines, expectedLines(20));
  EXPECT_EQ(run.marker, 4250);
  EXPECT_EQ(run.ended, 4250 + 202);
  EXPECT_EQ(label()->getString(), ending_mouso_1[19]);
  EXPECT_EQ(label()->getPosition(), worldFromTop(160, 400));
  EXPECT_EQ(play()->getBodySprite()->getOpacity(), 255);  // only the special form fades
}

TEST_F(EndingTest, TheSpecialMonologueShowsItsPausesAndTheDollFades) {
  openAt(36, 0);
  const Run run = runMonologue(6100);
  EXPECT_EQ(run.lines, expectedLines(27));
  EXPECT_EQ(run.marker, 5727);
  EXPECT_EQ(run.ended, 5727 + 202);
  EXPECT_EQ(play()->getBodySprite()->getOpacity(), 0);
  EXPECT_EQ(play()->getBodySprite()->getColor(), engine::Color3B(0, 0, 0));
}

TEST_F(EndingTest, TheScreenDarkensWithTheDollAboveForOneSecond) {
  openAt(33, 0);
  setState(P::STATE_ENDING_DARKEN);
  const auto seen = firstFrames(63);
  EXPECT_EQ(seen.at(P::STATE_ENDING_WAIT), 1);
  EXPECT_EQ(seen.at(P::STATE_ENDING_BEGIN), 62);  // 1 s: 61 steps from the second frame
  EXPECT_EQ(seen.at(P::STATE_ENDING_LINES), 63);
  EXPECT_TRUE(child(P::TAG_CHOICE_BG)->isVisible());
  EXPECT_EQ(child(P::TAG_CHOICE_BG)->getOpacity(), 255);
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 139);
}

// A 20 s growth music ends at 20 s, with six lines shown: it starts again; at 40 s twelve have
// shown, so the ending music follows and starts again each time it ends.
TEST_F(EndingTest, TheGrowthMusicRestartsUntilTwelveLinesThenTheEndingMusicRepeats) {
  engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
  audio->setLength("Sound/bgm_shinka.mp3", 20.0f);
  audio->setLength("Sound/ending.mp3", 10.0f);
  mouso().destinyBranches[8] = 2;
  openAt(34, 0);
  setState(P::STATE_ENDING_BEGIN);
  audioCalls();
  stepFrames(4300);
  std::vector<std::string> plays;
  for (const std::string& call : audioCalls()) {
    if (call.rfind("playBackgroundMusic", 0) == 0) plays.push_back(call);
  }
  ASSERT_GE(plays.size(), 4u);
  EXPECT_EQ(plays[0], "playBackgroundMusic Sound/bgm_shinka.mp3 once");
  EXPECT_EQ(plays[1], "playBackgroundMusic Sound/bgm_shinka.mp3 once");
  EXPECT_EQ(plays[2], "playBackgroundMusic Sound/ending.mp3 once");
  // From 40 s to 71.7 s the ending music (10 s) starts at about 40, 50, 60 and 70 s.
  EXPECT_EQ(std::count(plays.begin(), plays.end(), "playBackgroundMusic Sound/ending.mp3 once"), 4);
  EXPECT_EQ(plays.size(), 6u);
}

TEST_F(EndingTest, TheStageEndOfTheLastStageLeadsIntoTheMonologueAndTheHostLeaves) {
  openAt(35, 0);
  setState(P::STATE_STAGE_END);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_ENDING_DARKEN);
  SceneChangeRecorder changes;
  changes.attach();
  ASSERT_GT(stepUntilState(P::STATE_ENDING_REACHED, 4700), 0);
  stepFrames(1);
  EXPECT_EQ(changes.starts.size(), 1u);
  EXPECT_EQ(currentRootType(), "EndingSceneMouso");
}

}  // namespace
}  // namespace kztest
