// The diary letter: its lines appear one after another, the back button shows it whole or
// closes it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/DataSystemManager.h"
#include "data/DialyData.h"
#include "engine/Label.h"
#include "play/DiaryLetter.h"
#include "tests/play/GrowthTest.h"

namespace kztest {
namespace {

using P = PlayLayer;

class DiaryTest : public GrowthTest {
 protected:
  // The diary of the level opened at this experience, built through state 71.
  void openDiaryAt(int exp) {
    openAt(exp);
    PlayLayerProbe::setState(play(), P::STATE_DIARY_BUILD);
    stepFrames(1);
    ASSERT_EQ(state(), P::STATE_DIARY_OPEN);
  }
  engine::Label* line(int i) const { return dynamic_cast<engine::Label*>(child(P::TAG_DIARY_LINE + i)); }
  bool allAtFullOpacity() const {
    bool full = child(P::TAG_LETTER)->getOpacity() == 255 && child(P::TAG_DIARY_BACK)->getOpacity() == 255;
    for (int i = 0; i < 12; ++i) full = full && line(i)->getOpacity() == 255;
    return full;
  }
};

TEST_F(DiaryTest, LinesAppearOneSecondApartAndBlankLinesTakeNoTime) {
  openDiaryAt(2100);  // level 3: English row 3 has 9 lines and blanks at 2, 6 and 9
  ASSERT_EQ(PlayLayerProbe::level(play()), 3);
  const DialyData::_dialyInfo letter = DialyData::getInstance()->GetDialyInfo(GAME_SCENE_MODE_NORMAL, 3);
  std::vector<int> fadeFrame(12, -1);
  int flagFrame = -1;
  for (int f = 1; f <= 700; ++f) {
    stepFrames(1);
    for (int i = 0; i < 12; ++i) {
      if (fadeFrame[i] < 0 && line(i)->getOpacity() > 0) fadeFrame[i] = f;
    }
    if (flagFrame < 0 && PlayLayerProbe::dialyShown(play())) flagFrame = f;
  }
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(line(i)->getString(), letter.lines[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(line(i)->getColor(), engine::Color3B(0, 0, 0)) << i;
    EXPECT_FLOAT_EQ(line(i)->getSystemFontSize(), 13.0f) << i;
    EXPECT_EQ(line(i)->getPosition(), worldFromTop(160, 115 + 24 * i)) << i;  // the layer's own space
  }
  // The k-th line with text waits k s (60 k frames) and shows in the next frame; a blank line
  // waits as long as the line after it.
  EXPECT_EQ(fadeFrame, (std::vector<int>{61, 121, 181, 181, 241, 301, 361, 361, 421, 481, 481, 541}));
  // The end call-back 9.4 s in (564 frames), when the last line has faded in.
  EXPECT_EQ(flagFrame, 564);
  EXPECT_EQ(line(11)->getOpacity(), 255);
}

TEST_F(DiaryTest, AnAllEmptyLetterIsShownAfter0_4Seconds) {
  openDiaryAt(0);  // level 0: row 0 is twelve empty lines
  ASSERT_EQ(PlayLayerProbe::level(play()), 0);
  // 24 frames of 1/60 s after the letter was built reach 0.4 s.
  EXPECT_EQ(stepUntil([this] { return PlayLayerProbe::dialyShown(play()); }, 100), 24);
  tapTag(P::TAG_DIARY_BACK);
  EXPECT_EQ(state(), P::STATE_IDLE_ENTRY);
}

TEST_F(DiaryTest, TheBackButtonFirstShowsTheWholeLetterThenCloses) {
  openDiaryAt(2100);
  stepFrames(90);
  ASSERT_FALSE(PlayLayerProbe::dialyShown(play()));
  ASSERT_FALSE(allAtFullOpacity());

  tapTag(P::TAG_FOOTER);  // elsewhere: nothing
  EXPECT_EQ(state(), P::STATE_DIARY_OPEN);
  EXPECT_FALSE(PlayLayerProbe::dialyShown(play()));
  EXPECT_FALSE(allAtFullOpacity());

  pressNode(P::TAG_DIARY_BACK, 1);
  stepFrames(1);
  EXPECT_TRUE(PlayLayerProbe::dialyShown(play()));
  EXPECT_TRUE(allAtFullOpacity());
  EXPECT_EQ(state(), P::STATE_DIARY_OPEN);
  releaseNode(P::TAG_DIARY_BACK, 1);
  stepFrames(60);
  EXPECT_TRUE(allAtFullOpacity());  // nothing fades in again

  tapTag(P::TAG_DIARY_BACK);
  EXPECT_EQ(state(), P::STATE_IDLE_ENTRY);
  EXPECT_EQ(writes(), 1);
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(line(i)->isVisible()) << i;
}

TEST_F(DiaryTest, AnEarlierLettersPendingEndDoesNotMarkTheNextOneShown) {
  openDiaryAt(2100);
  tapTag(P::TAG_DIARY_BACK);  // shown at once
  tapTag(P::TAG_DIARY_BACK);  // closed; its end call-back would still come 9.4 s after it opened
  ASSERT_EQ(state(), P::STATE_IDLE_ENTRY);
  stepFrames(120);
  PlayLayerProbe::setState(play(), P::STATE_DIARY_BUILD);
  stepFrames(1);
  ASSERT_FALSE(PlayLayerProbe::dialyShown(play()));
  EXPECT_EQ(stepUntil([this] { return PlayLayerProbe::dialyShown(play()); }, 1000), 564);
}

struct LetterCase {
  const char* name;
  std::vector<int> blanks;
  std::vector<int> fadeFrames;  // the first frame in which each line is no longer transparent
  int shownFrame;
};
void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

class DiaryLetterTest : public DiaryTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(DiaryLetterTest, EachLineWithTextTakesASecondAndTheLetterIsShownWhenTheLastHasFadedIn) {
  const LetterCase& c = GetParam();
  openAt(0);
  DiaryLetter::Lines lines;
  for (int i = 0; i < DiaryLetter::kLines; ++i) lines[static_cast<size_t>(i)] = "line " + std::to_string(i);
  for (int i : c.blanks) lines[static_cast<size_t>(i)].clear();
  int shownFrame = -1;
  int frame = -1;  // written between frames: the letter's actions take their first step in frame 0
  const DiaryLetter letter(P::TAG_LETTER, P::TAG_DIARY_BACK, P::TAG_DIARY_LINE,
                           {P::TAG_CAPTION, P::TAG_FLASH, P::TAG_DOLL_GRID});
  letter.write(play(), lines, [&] { shownFrame = frame; });
  std::vector<int> fadeFrame(12, -1);
  while (frame < 800) {
    ++frame;
    stepFrames(1);
    for (int i = 0; i < 12; ++i) {
      if (fadeFrame[i] < 0 && line(i)->getOpacity() > 0) fadeFrame[i] = frame;
    }
  }
  EXPECT_EQ(fadeFrame, c.fadeFrames);
  EXPECT_EQ(shownFrame, c.shownFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, DiaryLetterTest,
    ::testing::Values(
        // A trailing blank line waits as long as the letter's end and adds nothing.
        LetterCase{"BlanksAt2_6And11", {2, 6, 11}, {61, 121, 181, 181, 241, 301, 361, 361, 421, 481, 541, 601}, 564},
        LetterCase{"NoBlankLine", {}, {61, 121, 181, 241, 301, 361, 421, 481, 541, 601, 661, 721}, 744},
        LetterCase{"OnlyTheLastLine", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                   {61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 61}, 84}),
    [](const ::testing::TestParamInfo<LetterCase>& info) { return std::string(info.param.name); });

struct LanguageCase {
  int lang;
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << (c.lang == 1 ? "Japanese" : "English"); }

class DiaryLanguageTest : public DiaryTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DiaryLanguageTest, TheLetterIsTheLevelsRowInTheLanguage) {
  DataSystemManager::getInstance()->getData()->SetLang(GetParam().lang);
  openDiaryAt(1400);  // level 2
  const DialyData::_dialyInfo& row =
      (GetParam().lang == 1 ? DialyData::m_info_jp : DialyData::m_info_en)[2];
  for (int i = 0; i < 12; ++i) EXPECT_EQ(line(i)->getString(), row.lines[static_cast<size_t>(i)]) << i;
}

INSTANTIATE_TEST_SUITE_P(Languages, DiaryLanguageTest, ::testing::Values(LanguageCase{0}, LanguageCase{1}));

}  // namespace
}  // namespace kztest
