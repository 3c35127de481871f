// The viewer's letters: the diary of a normal level, the diary or the will of a delusion form.
#include <gtest/gtest.h>

#include <string>

#include "data/DataSystemManager.h"
#include "data/DialyData.h"
#include "data/DialyDataMouso.h"
#include "engine/Label.h"
#include "tests/album/AlbumTest.h"

namespace kztest {
namespace {

using Album = ThumbnailScene;
using Mouso = ThumbnailSceneMouso;

class LetterTest : public AlbumTest {
 protected:
  // Counts the labels whose tag lies in the twelve values from TAG_LINE. Unlike a lookup by tag,
  // which yields one node, this also notices duplicates and leftovers of an earlier letter.
  int lineLabels() const {
    int count = 0;
    for (engine::Node* node : currentRoot()->getChildren()) {
      if (dynamic_cast<engine::Label*>(node) && node->getTag() >= Album::TAG_LINE &&
          node->getTag() < Album::TAG_LINE + 12)
        ++count;
    }
    return count;
  }
  void expectLines(const std::array<std::string, 12>& lines) {
    EXPECT_EQ(lineLabels(), 12);
    for (int i = 0; i < 12; ++i) {
      auto* label = dynamic_cast<engine::Label*>(child(Album::TAG_LINE + i));
      ASSERT_NE(label, nullptr) << "line " << i;
      EXPECT_EQ(label->getString(), lines[static_cast<size_t>(i)]) << "line " << i;
      EXPECT_EQ(label->getPosition(), engine::Vec2(160, 640 - (115 + 24 * i)));
      EXPECT_EQ(label->getSystemFontName(), "Arial-BoldMT");
      EXPECT_EQ(label->getSystemFontSize(), 13.0f);
      EXPECT_EQ(label->getColor(), engine::Color3B(0, 0, 0));
      EXPECT_TRUE(label->isVisible());
    }
  }
  // Paper, dimmer and close button have to appear and vanish together.
  void expectPaper(bool open) {
    for (int tag : {Album::TAG_LETTER, Album::TAG_DIM, Album::TAG_LETTER_CLOSE}) EXPECT_EQ(shown(tag), open) << tag;
  }
};

TEST_F(LetterTest, TheDiaryOpensAndClosesWithItsTwelveLinesInTheCurrentLanguage) {
  normal().levelReached[5] = 1;
  openNormal();
  openViewer(5);
  // The languages run 0, 1, 0, so the text must be looked up anew at each opening: a kept copy
  // would fail in round 1 or 2.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    DataSystemManager::getInstance()->getData()->SetLang(round == 1 ? 1 : 0);
    tapTag(Album::TAG_LETTER_BUTTON);
    ASSERT_EQ(state(), Album::STATE_LETTER);
    expectPaper(true);
    const DialyData::_dialyInfo diary = DialyData::getInstance()->GetDialyInfo(GAME_SCENE_MODE_NORMAL, 5);
    expectLines(diary.lines);
    // The lines above were compared with the result of GetDialyInfo; this goes to the language's
    // own table, so a lookup that ignores the language fails too.
    EXPECT_EQ(dynamic_cast<engine::Label*>(child(Album::TAG_LINE))->getString(),
              round == 1 ? DialyData::m_info_jp[5].lines[0] : DialyData::m_info_en[5].lines[0]);

    const float clock = idleTimer();
    stepFrames(6 * 60);
    // Exact equality is right for this float, since a clock that stands still is not added to at
    // all.
    EXPECT_EQ(idleTimer(), clock) << "the idle clock stands still while the letter is open";
    EXPECT_EQ(state(), Album::STATE_LETTER);

    tapTag(Album::TAG_LETTER_CLOSE);
    EXPECT_EQ(state(), Album::STATE_VIEWER);
    expectPaper(false);
    // The line labels must be removed, not just hidden, or the next opening would count 24.
    EXPECT_EQ(lineLabels(), 0);
  }
}

TEST_F(LetterTest, TheLetterTakesOnlyItsCloseButton) {
  normal().levelReached[5] = 1;
  openNormal();
  openViewer(5);
  tapTag(Album::TAG_LETTER_BUTTON);
  for (int tag : {Album::TAG_VIEWER_CLOSE, Album::TAG_LETTER_BUTTON}) tapTag(tag);
  tapLayout(160, 300);  // the doll's area
  EXPECT_EQ(state(), Album::STATE_LETTER);
  // The tap on the doll's area must not start a hold behind the open letter.
  EXPECT_FALSE(holding());
}

TEST_F(LetterTest, TheDelusionButtonsShowTheWillOrTheDiary) {
  mouso().levelReached[33] = 1;
  // The form is reached and has its will flag set, and both are written before the album opens.
  mouso().willFlags[33] = 1;
  ThumbnailSceneMouso* album = openMouso();
  openViewer(33);
  const DialyDataMouso* letters = DialyDataMouso::getInstance();

  tapTag(Mouso::TAG_WILL_BUTTON);
  ASSERT_EQ(state(), Album::STATE_LETTER);
  EXPECT_TRUE(AlbumProbe::showWill(album));
  expectLines(letters->GetDeadDialyInfo(GAME_SCENE_MOUSO_MODE_NORMAL, 33).lines);
  tapTag(Album::TAG_LETTER_CLOSE);
  EXPECT_EQ(lineLabels(), 0);

  tapTag(Mouso::TAG_DIARY_BUTTON);
  ASSERT_EQ(state(), Album::STATE_LETTER);
  // The will was opened first, so this shows that the choice is made again for each letter.
  EXPECT_FALSE(AlbumProbe::showWill(album));
  expectLines(letters->GetDialyInfo(GAME_SCENE_MOUSO_MODE_NORMAL, 33).lines);
  // Guards the test data: if both texts were equal, the line checks could not tell the two letters
  // apart.
  EXPECT_NE(letters->GetDialyInfo(GAME_SCENE_MOUSO_MODE_NORMAL, 33).lines,
            letters->GetDeadDialyInfo(GAME_SCENE_MOUSO_MODE_NORMAL, 33).lines);
  tapTag(Album::TAG_LETTER_CLOSE);
  expectPaper(false);
}

}  // namespace
}  // namespace kztest
