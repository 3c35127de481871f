// The ending monologue at the last level of each route: music, shake, a line every 3.5 s,
// the closing effect and the hand-over to the ending screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "data/DataSystemManager.h"
#include "data/MessageData.h"
#include "engine/Label.h"
#include "engine/NodeGrid.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/play/GrowthTest.h"

namespace kztest {
namespace {

using P = PlayLayer;

struct MonologueCase {
  int route;
  int lang;
  int exp;          // one candle short of the route's end
  int lines;        // lines shown before the closing empty string
  bool looping;     // the ending music loops from the start
  int shakeGrid;    // 0: no shake
  int shakeRange;
  int closeFrames;  // from the closing line to state 25
  float dollScale;  // at the end
  int dollOpacity;
};
void PrintTo(const MonologueCase& c, std::ostream* os) {
  *os << "route " << c.route << (c.lang == 1 ? " Japanese" : " English");
}

class MonologueTest : public GrowthTest, public ::testing::WithParamInterface<MonologueCase> {};

constexpr float kGrowthMusicSeconds = 10.0f;

TEST_P(MonologueTest, TheDollSpeaksItsRoutesLinesThenTheEndingOpens) {
  const MonologueCase& c = GetParam();
  DataSystemManager::getInstance()->getData()->SetLang(c.lang);
  engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
  audio->setLength("Sound/bgm_shinka.mp3", kGrowthMusicSeconds);
  runAudioWithFrames();
  openAt(c.exp, c.route);
  reachLevel();
  SceneChangeLog changes;
  changes.attach();

  // 1.6 s after the level-up began: its own frame, then 97 frames of sum above 1.6 s.
  EXPECT_EQ(stepUntilState(P::STATE_MONOLOGUE_START), 98);
  stepFrames(1);
  ASSERT_EQ(state(), P::STATE_MONOLOGUE_LINES);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  if (c.route == 3) {
    EXPECT_EQ(audio->backgroundMusicPath(), "Sound/bgm_shinka.mp3");
    EXPECT_FALSE(audio->backgroundMusicLoops());
  } else {
    EXPECT_EQ(audio->backgroundMusicPath(), "Sound/ending.mp3");
    EXPECT_EQ(audio->backgroundMusicLoops(), c.looping);
  }
  auto* grid = static_cast<engine::NodeGrid*>(child(P::TAG_DOLL_GRID));
  float shaken = 0.0f;

  const engine::Label* label = static_cast<engine::Label*>(child(P::TAG_MONOLOGUE));
  const std::vector<std::string>& table =
      (c.lang == 1 ? MessageData::m_breed_finish_msg_jp : MessageData::m_breed_finish_msg_en)[c.route].lines;
  std::vector<int> lineFrames;
  std::vector<std::string> shown;
  int endingMusicFrame = -1;
  int frame = 0;
  while (state() == P::STATE_MONOLOGUE_LINES && frame < 6000) {
    const int before = PlayLayerProbe::monologueLine(play());
    stepFrames(1);
    ++frame;
    if (grid->getGrid() != nullptr) shaken = std::max(shaken, grid->getGrid()->maxDisplacement());
    if (PlayLayerProbe::monologueLine(play()) != before) {
      lineFrames.push_back(frame);
      shown.push_back(label->getString());
    }
    if (endingMusicFrame < 0 && audio->backgroundMusicPath() == "Sound/ending.mp3" &&
        audio->isBackgroundMusicPlaying()) {
      endingMusicFrame = frame;
    }
  }
  ASSERT_EQ(state(), P::STATE_MONOLOGUE_CLOSE);
  EXPECT_EQ(static_cast<int>(shown.size()), c.lines);
  EXPECT_EQ(shown, std::vector<std::string>(table.begin(), table.begin() + c.lines));
  // The first line 0.5 s in (31 frames from 3.0 s in single precision), each next 3.5 s
  // (211 frames) after the one before, and the closing empty line 3.5 s after the last.
  ASSERT_FALSE(lineFrames.empty());
  EXPECT_EQ(lineFrames[0], 31);
  for (size_t i = 1; i < lineFrames.size(); ++i) EXPECT_EQ(lineFrames[i] - lineFrames[i - 1], 211) << i;
  EXPECT_EQ(frame - lineFrames.back(), 211);

  if (c.shakeGrid > 0) {
    ASSERT_NE(grid->getGrid(), nullptr);
    EXPECT_EQ(grid->getGrid()->getColumns(), c.shakeGrid);
    EXPECT_EQ(grid->getGrid()->getRows(), c.shakeGrid);
    EXPECT_GT(shaken, 0.0f);
    EXPECT_LE(shaken, static_cast<float>(c.shakeRange) * 1.4143f);  // x and y each within the range
  } else {
    EXPECT_EQ(shaken, 0.0f);
  }
  if (c.route == 3) {
    // The growth music ends 10 s in; the ending music follows at the next line change, once.
    const int ended = static_cast<int>(kGrowthMusicSeconds * 60.0f);
    int firstAfter = -1;
    for (int f : lineFrames) {
      if (firstAfter < 0 && f >= ended) firstAfter = f;
    }
    EXPECT_EQ(endingMusicFrame, firstAfter);
    EXPECT_FALSE(audio->backgroundMusicLoops());
  } else {
    EXPECT_EQ(endingMusicFrame, 1);
  }

  EXPECT_EQ(stepUntilState(P::STATE_ENDING_REACHED, 400), c.closeFrames);
  engine::Sprite* doll = play()->getBodySprite();
  EXPECT_FLOAT_EQ(doll->getScale(), c.dollScale);
  EXPECT_EQ(doll->getOpacity(), c.dollOpacity);
  if (c.route == 3) {
    EXPECT_EQ(child(P::TAG_BLINK)->getColor(), engine::Color3B(0, 0, 255));
  }

  stepFrames(1);
  ASSERT_EQ(changes.starts.size(), 1u);
  auto* fade = dynamic_cast<engine::TransitionFade*>(changes.starts[0].transition);
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 2.3f);
  EXPECT_EQ(currentRootType(), "EndingScene");
  stepFrames(200);
  EXPECT_EQ(changes.starts.size(), 1u);
  EXPECT_EQ(writes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, MonologueTest,
    ::testing::Values(MonologueCase{0, 0, 51190, 15, true, 10, 2, 202, 1.25f, 255},
                      MonologueCase{0, 1, 51190, 14, true, 10, 2, 202, 1.25f, 255},
                      MonologueCase{1, 0, 51190, 18, true, 100, 3, 22, 5.0f, 255},
                      MonologueCase{1, 1, 51190, 16, true, 100, 3, 22, 5.0f, 255},
                      MonologueCase{2, 0, 51190, 15, true, 0, 0, 202, 1.25f, 0},
                      MonologueCase{2, 1, 51190, 14, true, 0, 0, 202, 1.25f, 0},
                      MonologueCase{3, 0, 129690, 16, false, 0, 0, 202, 1.25f, 0},
                      MonologueCase{3, 1, 129690, 16, false, 0, 0, 202, 1.25f, 0}));

}  // namespace
}  // namespace kztest
