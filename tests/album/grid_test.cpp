// The album's grid: completion percentage, generation, pages of thumbnails and the cells.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "tests/album/AlbumTest.h"

namespace kztest {
namespace {

using Album = ThumbnailScene;

// One row is a record state and the text the label must then show. The shown value is the floor of
// the share: 30 of 61 levels is 49.18, so "49", and 1 of 36 forms is 2.78, so "2".
struct PercentCase {
  bool mouso;
  int count;  // levels (forms) 1 to count reached
  const char* shown;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PercentCase. Without it a failed case would be printed as raw bytes.
void PrintTo(const PercentCase& c, std::ostream* os) { *os << (c.mouso ? "delusion " : "normal ") << c.count; }

class PercentTest : public AlbumTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentTest, CountsTheReachedLevelsFromOne) {
  const PercentCase& c = GetParam();
  // A reference is needed here: the flags must land in the record itself, and before openAlbum,
  // because the label is read straight after the album opens.
  std::vector<int32_t>& reached = c.mouso ? mouso().levelReached : normal().levelReached;
  reached[0] = 1;  // level and form 0 never count
  for (int level = 1; level <= c.count; ++level) reached[static_cast<size_t>(level)] = 1;
  openAlbum(c.mouso);
  // The cast gives null both for a missing node and for a node of another type, so the assertion
  // below covers both before the label is used.
  auto* label = dynamic_cast<engine::Label*>(child(Album::TAG_PERCENT));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), c.shown);
  EXPECT_EQ(label->getSystemFontName(), "Arial-BoldMT");
  EXPECT_EQ(label->getSystemFontSize(), 28.0f);
  EXPECT_EQ(label->getColor(), engine::Color3B(0, 0, 0));
  // Layout heights count down from 640 while the engine counts up, so 92 from the top is y 548.
  EXPECT_EQ(label->getPosition(), engine::Vec2(142, 640 - 92));
}

INSTANTIATE_TEST_SUITE_P(Counts, PercentTest,
                         ::testing::Values(PercentCase{false, 0, "0"}, PercentCase{false, 1, "1"},
                                           PercentCase{false, 30, "49"}, PercentCase{false, 61, "100"},
                                           PercentCase{true, 0, "0"}, PercentCase{true, 1, "2"},
                                           PercentCase{true, 18, "50"}, PercentCase{true, 36, "100"}));

// The share is taken in single precision; for every count it must still be the exact floor.
TEST_F(AlbumTest, EveryCountOfBothAlbumsShowsTheFloorOfItsShare) {
  for (const bool isMouso : {false, true}) {
    // The highest index is also the number of counted entries, because entry 0 is left out.
    const int last = isMouso ? 36 : 61;
    std::vector<int32_t>& reached = isMouso ? mouso().levelReached : normal().levelReached;
    for (int count = 0; count <= last; ++count) {
      // Entries 1 to last are all rewritten on each pass, so no count inherits flags from the one
      // before.
      for (int level = 1; level <= last; ++level) reached[static_cast<size_t>(level)] = level <= count ? 1 : 0;
      // The scene is only built, not run by the director, so the label is looked up through the
      // scene's first child instead of through child().
      engine::Scene* scene = isMouso ? ThumbnailSceneMouso::scene() : ThumbnailScene::scene();
      ASSERT_FALSE(scene->getChildren().empty());
      auto* label = dynamic_cast<engine::Label*>(scene->getChildren().front()->getChildByTag(Album::TAG_PERCENT));
      ASSERT_NE(label, nullptr);
      // Multiplying before the integer division gives the floor: 100 * 30 / 61 is 3000 / 61, which
      // is 49, while 30 / 61 alone would be 0.
      EXPECT_EQ(label->getString(), std::to_string(100 * count / last)) << "count " << count << " of " << last;
      // Empties the pool after each of the 99 scenes (62 normal counts, 37 delusion). The scene
      // and label pointers must not be used past this point.
      engine::AutoreleasePool::shared().drain();
    }
  }
}

TEST_F(AlbumTest, TheGenerationLabelShowsTheRecordsGeneration) {
  // The two records get different numbers so that an album reading the other one's record fails.
  normal().generation = 7;
  mouso().generation = 4;
  for (const bool isMouso : {false, true}) {
    openAlbum(isMouso);
    auto* label = dynamic_cast<engine::Label*>(child(Album::TAG_GENERATION));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), isMouso ? "4" : "7");
    EXPECT_EQ(label->getPosition(), engine::Vec2(224, 640 - 92));
  }
}

class PagesTest : public AlbumTest, public ::testing::WithParamInterface<bool> {
 protected:
  int last() const { return GetParam() ? 36 : 61; }
  // Pages hold 12 cells and start at level 0, so 61 / 12 gives page 5 and 36 / 12 gives page 3.
  int lastPage() const { return GetParam() ? 3 : 5; }
  std::string thumbnailName(int level) const {
    return (GetParam() ? "thumbnail_delusion_doll_" : "thumbnail_doll_") + std::to_string(level) + ".png";
  }
  std::vector<int32_t>& reached() { return GetParam() ? mouso().levelReached : normal().levelReached; }
  // Each of the 12 frames must exist on every page and is merely hidden past the last level,
  // whereas a thumbnail exists only for a reached level. A failed ASSERT leaves this helper, not
  // the calling test.
  void expectPage(int shownPage) {
    ASSERT_EQ(page(), shownPage);
    for (int cell = 0; cell < 12; ++cell) {
      const int level = shownPage * 12 + cell;
      const bool exists = level <= last();
      // The cells run in rows of four, and cell / 4 is meant as an integer division: cell 5 is
      // column 1, row 1, so x is 125 and y is 640 - 243 = 397.
      const engine::Vec2 at(50.0f + 75.0f * static_cast<float>(cell % 4), 640 - (160.0f + 83.0f * (cell / 4)));
      SCOPED_TRACE("page " + std::to_string(shownPage) + " cell " + std::to_string(cell));
      engine::Node* frame = child(Album::TAG_PHOTO + cell);
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->isVisible(), exists);
      EXPECT_EQ(frame->getPosition(), at);
      auto* thumb = dynamic_cast<engine::Sprite*>(child(Album::TAG_THUMB + cell));
      // Testing exists first keeps a level above last() from being looked up in the record.
      const bool wanted = exists && reached()[static_cast<size_t>(level)] != 0;
      ASSERT_EQ(thumb != nullptr, wanted);
      if (thumb == nullptr) continue;
      EXPECT_TRUE(showsFrame(thumb, thumbnailName(level)));
      EXPECT_EQ(thumb->getPosition(), at);
      EXPECT_EQ(thumb->getLocalZOrder(), Album::TAG_THUMB + cell);
    }
  }
};

TEST_P(PagesTest, EveryPageShowsItsReachedLevelsAndTheFramesOfItsLevels) {
  // Every third level is reached, so each full page mixes cells with and without a thumbnail. The
  // last level is set separately because 61 is not a multiple of 3.
  for (int level = 0; level <= last(); ++level) reached()[static_cast<size_t>(level)] = level % 3 == 0 ? 1 : 0;
  reached()[static_cast<size_t>(last())] = 1;
  openAlbum(GetParam());
  for (int p = 0; p <= lastPage(); ++p) {
    expectPage(p);
    // Reading the log also empties it; the count of exactly one after each tap depends on that.
    audioCalls();
    tapTag(Album::TAG_BTN_NEXT);
    EXPECT_EQ(countCalls(audioCalls(), "playEffect Sound/select.mp3 once"), 1);
  }
  expectPage(0);  // next on the last page wraps to the first
  tapTag(Album::TAG_BTN_PREV);
  EXPECT_EQ(countCalls(audioCalls(), "playEffect Sound/select.mp3 once"), 1);
  expectPage(lastPage());
  tapTag(Album::TAG_BTN_PREV);
  expectPage(lastPage() - 1);
}

INSTANTIATE_TEST_SUITE_P(BothAlbums, PagesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Delusion" : "Normal"; });

TEST_F(AlbumTest, OnlyAReachedThumbnailOpensTheViewerOnTheNextFrame) {
  normal().levelReached[0] = 1;
  normal().levelReached[1] = 0;
  // Level 61 sits on page 5 in cell 1, since 5 * 12 + 1 = 61; cell 2 beside it would be level 62.
  normal().levelReached[61] = 1;
  openNormal();
  ASSERT_EQ(child(Album::TAG_THUMB + 1), nullptr);
  tapNode(child(Album::TAG_PHOTO + 1));  // unreached level 1
  EXPECT_EQ(state(), Album::STATE_GRID);
  for (int i = 0; i < 5; ++i) tapTag(Album::TAG_BTN_NEXT);
  ASSERT_EQ(page(), 5);
  tapNode(child(Album::TAG_PHOTO + 2));  // hidden frame: no level 62
  EXPECT_EQ(state(), Album::STATE_GRID);
  EXPECT_EQ(body(), nullptr);

  pressTag(Album::TAG_THUMB + 1);  // level 61
  // The state is read before and after a single frame, which pins the opening to the frame after
  // the press.
  EXPECT_EQ(state(), Album::STATE_GRID);
  stepFrames(1);
  EXPECT_EQ(state(), Album::STATE_VIEWER);
  EXPECT_EQ(level(), 61);
  EXPECT_NE(body(), nullptr);
}

}  // namespace
}  // namespace kztest
