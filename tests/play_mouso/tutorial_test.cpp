// The delusion tutorial: seven pages of four Japanese lines, each closed by its OK button, and
// the end that saves and starts the screen again.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "data/DataSystemManager.h"
#include "engine/Label.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;
using Names = std::vector<std::string>;

constexpr int kPageTags[] = {P::TAG_TUTORIAL_PAGE, P::TAG_TUTORIAL_OK, P::TAG_TUTORIAL_LINE,
                             P::TAG_TUTORIAL_LINE + 1, P::TAG_TUTORIAL_LINE + 2, P::TAG_TUTORIAL_LINE + 3};

class TutorialTest : public PlayMousoScreenTest {
 protected:
  // The first page is built in the third frame: state 1, then 2, then 5.
  void openTutorial() {
    mouso().tutorialStep = 1;
    openPlayScreen();
    ASSERT_EQ(state(), 6);
  }
  engine::Label* line(int i) const { return dynamic_cast<engine::Label*>(child(P::TAG_TUTORIAL_LINE + i)); }
  void pressOk() { tapTag(P::TAG_TUTORIAL_OK, 3); }
};

TEST_F(TutorialTest, EachPageFadesInItsPanelButtonAndFourLines) {
  DataSystemManager::getInstance()->getData()->SetLang(0);  // English: the lines stay Japanese
  openTutorial();
  std::vector<std::string> seen;
  for (int page = 0; page < 7; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    ASSERT_EQ(state(), 6 + 2 * page);
    engine::Sprite* panel = sprite(P::TAG_TUTORIAL_PAGE);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSpriteFrame(), frame("bg_tutorial.png"));
    EXPECT_EQ(panel->getPosition(), worldFromTop(160, 240));
    EXPECT_FLOAT_EQ(panel->getScale(), 1.5f);
    engine::Sprite* ok = sprite(P::TAG_TUTORIAL_OK);
    EXPECT_EQ(ok->getSpriteFrame(), frame("btn_ok_tutorial.png"));
    EXPECT_EQ(ok->getPosition(), worldFromTop(160, 290));
    EXPECT_FLOAT_EQ(ok->getScale(), 1.0f);
    const float firstY = page == 0 ? 190.0f : 193.0f;
    const float ys[] = {firstY, 216, 239, 262};
    for (int i = 0; i < 4; ++i) {
      engine::Label* text = line(i);
      ASSERT_NE(text, nullptr) << i;
      EXPECT_EQ(text->getPosition(), worldFromTop(160, ys[i])) << i;
      EXPECT_EQ(text->getSystemFontName(), "Arial-BoldMT");
      EXPECT_FLOAT_EQ(text->getSystemFontSize(), 15.0f);
      EXPECT_EQ(text->getColor(), engine::Color3B(255, 255, 255));
      EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
      // Japanese: every line has characters beyond ASCII.
      const std::string& s = text->getString();
      EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) << s;
      seen.push_back(s);
    }
    // Built at opacity 0 in the last frame, in over 0.1 s from the next.
    for (int tag : kPageTags) {
      EXPECT_EQ(child(tag)->getLocalZOrder(), tag);
      EXPECT_TRUE(child(tag)->isVisible());
      EXPECT_EQ(child(tag)->getOpacity(), 0) << tag;
    }
    stepFrames(5);
    for (int tag : kPageTags) EXPECT_LT(child(tag)->getOpacity(), 255) << tag;
    stepFrames(1);
    for (int tag : kPageTags) EXPECT_EQ(child(tag)->getOpacity(), 255) << tag;
    if (page < 6) {
      // The touch's frame removes the page and builds the next one.
      pressNode(P::TAG_TUTORIAL_OK, 3);
      stepFrames(1);
      releaseNode(P::TAG_TUTORIAL_OK, 3);
      EXPECT_EQ(state(), 6 + 2 * page + 2);
    }
  }
  // 28 lines, no two pages alike.
  EXPECT_EQ(seen.size(), 28u);
  for (size_t i = 0; i + 4 < seen.size(); i += 4) EXPECT_NE(seen[i], seen[i + 4]) << i;
}

TEST_F(TutorialTest, TouchesOffTheOkButtonDoNothing) {
  openTutorial();
  stepFrames(10);
  const engine::Vec2 ok = worldCentre(child(P::TAG_TUTORIAL_OK));
  for (auto [x, y] : std::vector<std::pair<float, float>>{{160, 300 - 60}, {160, 414}, {275, 435}, {45, 435},
                                                          {295, 75}, {280, 125}, {10, 10}}) {
    tap(x, y, 4);
    EXPECT_EQ(state(), 6) << x << "," << y;
  }
  stepFrames(120);  // a page waits for ever
  EXPECT_EQ(state(), 6);
  EXPECT_NE(child(P::TAG_TUTORIAL_PAGE), nullptr);
  EXPECT_EQ(worldCentre(child(P::TAG_TUTORIAL_OK)), ok);
  EXPECT_EQ(mouso().tutorialStep, 1);
  EXPECT_TRUE(takeWrites().empty());
}

struct EndCase {
  const char* name;
  int level;
  int after;  // the state the start leads to with the tutorial done
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TutorialEndTest : public TutorialTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TutorialEndTest, TheLastOkSavesOnceAndStartsAgain) {
  const EndCase& c = GetParam();
  mouso().level = c.level;
  openTutorial();
  const int neglect = mouso().neglect;
  takeWrites();
  for (int page = 0; page < 6; ++page) pressOk();
  ASSERT_EQ(state(), P::STATE_TUTORIAL_LAST_PAGE);
  EXPECT_TRUE(takeWrites().empty());
  EXPECT_EQ(mouso().tutorialStep, 1);

  // The touch sets state 1, whose step runs in the same frame.
  pressNode(P::TAG_TUTORIAL_OK, 3);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_START);
  EXPECT_EQ(mouso().tutorialStep, 2);
  EXPECT_EQ(takeWrites(), (Names{"PlayLayer_0", "PlayLayerMouso_0"}));
  for (int tag : kPageTags) EXPECT_EQ(child(tag), nullptr) << tag;
  DataPlayerMouso stored;
  ASSERT_TRUE(MessagepackUtil<DataPlayerMouso>().Load(pathInWritable("PlayLayerMouso_0").c_str(), stored));
  EXPECT_EQ(stored.tutorialStep, 2);

  stepFrames(1);
  EXPECT_EQ(state(), c.after);
  EXPECT_EQ(mouso().neglect, neglect);
  EXPECT_TRUE(takeWrites().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialEndTest,
                         ::testing::Values(EndCase{"ToTheIdleScreen", 5, P::STATE_IDLE_ENTRY},
                                           EndCase{"ToTheFirstChoice", -1, P::STATE_STAGE_END}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kztest
