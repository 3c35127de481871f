// The treasure collections of both modes: pages, pictures, page atlases, the three flag values,
// the selection, and the one save on the way back to the album.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/ArchiveData.h"
#include "data/ArchiveDataMouso.h"
#include "data/MessagepackUtil.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionScene.h"
#include "play/PlayLayout.h"
#include "scenes/album/ArchiveScene.h"
#include "scenes/album/ArchiveSceneMouso.h"
#include "tests/album/AlbumTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using Normal = ArchiveScene;
using Delusion = ArchiveSceneMouso;
// Page starts are written as plain numbers in the tests below and rest on 25 cells a page: page 1
// begins at entry 25, page 12 at 300.
constexpr int kCells = Normal::kCellCount;

// Serves both modes with Normal's tags, states and cell positions, so the two scenes must keep
// these values equal. Its stateOf() and page() hide the album fixture's, which look for an album
// as the root and would report a failure here.
class ArchiveTest : public AlbumTest {
 protected:
  void open(bool delusion) {
    engine::Director::getInstance()->runWithScene(delusion ? Delusion::scene() : Normal::scene());
    // Two frames are needed because a collection ignores touches until its second update has run.
    stepFrames(2);
    ASSERT_EQ(stateOf(), Normal::STATE_IDLE);
  }
  int stateOf() const {
    if (auto* d = currentRootAs<Delusion>()) return AlbumProbe::state(d);
    auto* n = currentRootAs<Normal>();
    return n ? AlbumProbe::state(n) : -1;
  }
  int page() const {
    if (auto* d = currentRootAs<Delusion>()) return AlbumProbe::page(d);
    return AlbumProbe::page(currentRootAs<Normal>());
  }
  int selected() const {
    if (auto* d = currentRootAs<Delusion>()) return AlbumProbe::selected(d);
    return AlbumProbe::selected(currentRootAs<Normal>());
  }
  // Refers into the live record, so a test can seed flags before opening and later see what the
  // scene changed.
  std::vector<int32_t>& flags(bool delusion) { return delusion ? mouso().archiveFlags : normal().archiveFlags; }
  // Taps by position rather than by node, so it can also hit a cell that has no doll.
  void tapCell(int cell) { tapLayout(Normal::cellX(cell), Normal::cellY(cell)); }
  void turnTo(int target, int lastPage) {
    // Turns forwards only and gives up after one full round, leaving the assertion below to report
    // a page that was not reached.
    for (int turns = 0; page() != target && turns <= lastPage; ++turns) tapTag(Normal::TAG_NEXT);
    ASSERT_EQ(page(), target);
  }
  std::string nameShown() const {
    auto* label = dynamic_cast<engine::Label*>(child(Normal::TAG_NAME));
    return label != nullptr && label->isVisible() ? label->getString() : "(hidden)";
  }
  // For "treasure" and 13 this gives "Image/treasure/treasure13@2x".
  static std::string atlas(const char* folder, int number) {
    return std::string("Image/") + folder + "/" + folder + std::to_string(number) + "@2x";
  }
};

TEST_F(ArchiveTest, TheLastNormalPageHoldsTheLastTenTreasures) {
  normal().archiveFlags.assign(DataPlayer::kArchiveCount, 2);
  open(false);
  // Going back from page 0 wraps round to the last page, which saves twelve turns forwards.
  tapTag(Normal::TAG_PREV);
  ASSERT_EQ(page(), 12);
  for (int i = 0; i < 10; ++i) {
    // Five entries share a doll and differ by medal: entry 307 shows doll 61 (307 / 5) and medal 2
    // (307 % 5).
    const int e = 300 + i;
    auto* doll = dynamic_cast<engine::Sprite*>(child(Normal::TAG_DOLL + i));
    auto* medal = dynamic_cast<engine::Sprite*>(child(Normal::TAG_MEDAL + i));
    EXPECT_TRUE(showsFrame(doll, "treasure_doll_" + std::to_string(e / 5) + ".png")) << e;
    EXPECT_TRUE(showsFrame(medal, "treasure_medal_" + std::to_string(e % 5) + ".png")) << e;
    EXPECT_FLOAT_EQ(doll->getScale(), 1.25f);
    EXPECT_EQ(doll->getPosition(), PlayLayout::fromTop(Normal::cellX(i), Normal::cellY(i)));
  }
  // Cells 10 to 24 have no entry behind them, so a tap there must not select 310 or above, which
  // would lie past the end of the flags.
  for (int i = 10; i < kCells; ++i) {
    EXPECT_EQ(child(Normal::TAG_DOLL + i), nullptr) << i;
    EXPECT_EQ(child(Normal::TAG_MEDAL + i), nullptr) << i;
    tapCell(i);
    EXPECT_EQ(selected(), -1) << i;
    EXPECT_FALSE(shown(Normal::TAG_CURSOR)) << i;
  }
  // Shows that the last filled cell does answer a tap, so the empty cells above were not ignored
  // merely because the page took no touches.
  tapCell(9);
  EXPECT_EQ(selected(), 309);
  EXPECT_EQ(nameShown(), *ArchiveData::getInstance()->GetInfo(309));
  tapTag(Normal::TAG_NEXT);
  EXPECT_EQ(page(), 0);
}

TEST_F(ArchiveTest, TheLastDelusionPageEndsWithTheSpecialTreasure) {
  mouso().archiveFlags.assign(DataPlayerMouso::kArchiveCount, 2);
  open(true);
  tapTag(Normal::TAG_PREV);
  ASSERT_EQ(page(), 7);
  for (int i = 0; i < 10; ++i) {
    // Page 7 starts at 7 * 25 = 175, and its ten entries end at 184.
    const int e = 175 + i;
    EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(child(Normal::TAG_DOLL + i)),
                           "treasure_doll_delusion_" + std::to_string(treasureDollNumberMouso(e)) + ".png"))
        << e;
    EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(child(Normal::TAG_MEDAL + i)),
                           "treasure_medal_" + std::to_string(e % 5) + ".png"))
        << e;
  }
  // Names the last entry's frames outright, so this check does not lean on
  // treasureDollNumberMouso() as the loop does: 184 has doll 46 and medal 184 % 5 = 4.
  EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(child(Normal::TAG_DOLL + 9)), "treasure_doll_delusion_46.png"));
  EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(child(Normal::TAG_MEDAL + 9)), "treasure_medal_4.png"));
  EXPECT_EQ(child(Normal::TAG_DOLL + 10), nullptr);
  tapCell(12);
  EXPECT_EQ(selected(), -1);
  tapTag(Normal::TAG_NEXT);
  EXPECT_EQ(page(), 0);
}

TEST(TreasureDollNumberMousoTest, FormsTakeTheirGroupsNumbersAndKindFourSharesOne) {
  // The cases fit blocks of 20 entries with five numbers each: e / 20 * 5, plus e % 20 / 5, or
  // plus 4 when e % 5 is 4. So 175 gives 40 + 3 and 179 gives 40 + 4. Entry 184 stands apart with
  // 46, where the pattern would give 49.
  const int cases[][2] = {{0, 0},   {4, 4},   {15, 3},  {19, 4},  {20, 5},
                          {24, 9},  {175, 43}, {179, 44}, {180, 45}, {184, 46}};
  for (const auto& c : cases) EXPECT_EQ(treasureDollNumberMouso(c[0]), c[1]) << c[0];
}

TEST_F(ArchiveTest, EveryNormalTurnSwapsThePageAtlas) {
  open(false);
  EXPECT_EQ(atlasCount(atlas("treasure", 1)), 1);
  // Atlas numbers run one ahead of page numbers, so the wrap from page 0 to page 12 swaps atlas 1
  // for atlas 13.
  tapTag(Normal::TAG_PREV);
  EXPECT_EQ(atlasCount(atlas("treasure", 1)), 0);
  EXPECT_EQ(atlasCount(atlas("treasure", 13)), 1);
  tapTag(Normal::TAG_NEXT);
  EXPECT_EQ(atlasCount(atlas("treasure", 13)), 0);
  EXPECT_EQ(atlasCount(atlas("treasure", 1)), 1);
  tapTag(Normal::TAG_NEXT);
  EXPECT_EQ(atlasCount(atlas("treasure", 1)), 0);
  EXPECT_EQ(atlasCount(atlas("treasure", 2)), 1);
  // Page 1 starts at entry 25, whose doll is 25 / 5 = 5; this proves the new atlas is in use as
  // well as loaded.
  EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(child(Normal::TAG_DOLL)), "treasure_doll_5.png"));
  // The atlas without a number is common to the pages and must survive the swaps.
  EXPECT_EQ(atlasCount("Image/treasure/treasure@2x"), 1);
}

TEST_F(ArchiveTest, TheDelusionAtlasChangesOnlyBetweenItsTwoHalves) {
  open(true);
  const std::string first = atlas("treasure_delusion", 1), second = atlas("treasure_delusion", 2);
  // A reload would make the atlas's frames anew.
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  // Kept for a pointer comparison, as the atlas count would read 1 after a reload too.
  const engine::SpriteFrame* loaded = frames->getSpriteFrameByName("treasure_doll_delusion_0.png");
  ASSERT_NE(loaded, nullptr);
  for (int p = 1; p <= 3; ++p) {
    tapTag(Normal::TAG_NEXT);
    EXPECT_EQ(atlasCount(first), 1) << p;
    EXPECT_EQ(atlasCount(second), 0) << p;
    EXPECT_EQ(frames->getSpriteFrameByName("treasure_doll_delusion_0.png"), loaded) << p;
  }
  tapTag(Normal::TAG_NEXT);  // 3 to 4
  EXPECT_EQ(atlasCount(first), 0);
  EXPECT_EQ(atlasCount(second), 1);
  // Page 4 starts at entry 100, which falls on doll 100 / 20 * 5 = 25.
  EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(child(Normal::TAG_DOLL)), "treasure_doll_delusion_25.png"));
  turnTo(7, 7);
  EXPECT_EQ(atlasCount(second), 1);
  // The wrap crosses the halves as well, so it has to swap atlases in both directions.
  tapTag(Normal::TAG_NEXT);  // 7 to 0
  EXPECT_EQ(atlasCount(first), 1);
  EXPECT_EQ(atlasCount(second), 0);
  tapTag(Normal::TAG_PREV);  // 0 to 7
  EXPECT_EQ(atlasCount(first), 0);
  EXPECT_EQ(atlasCount(second), 1);
}

struct FlagCase {
  bool delusion;
  int32_t flag;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in FlagCase's namespace for
// failures to print the case in words.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << (c.delusion ? "delusion " : "normal ") << c.flag; }

class ArchiveFlagTest : public ArchiveTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ArchiveFlagTest, EachFlagShowsItsCellAndOnlyANewOneChangesWhenSelected) {
  const FlagCase& c = GetParam();
  // Entry 32 differs from its cell number 7, so code that forgot the page offset would read or
  // change the wrong flag.
  const int cell = 7, e = 25 + cell;  // page 1
  flags(c.delusion)[e] = c.flag;
  open(c.delusion);
  tapTag(Normal::TAG_NEXT);
  auto* doll = dynamic_cast<engine::Sprite*>(child(Normal::TAG_DOLL + cell));
  auto* medal = dynamic_cast<engine::Sprite*>(child(Normal::TAG_MEDAL + cell));
  // Flag 0 darkens both doll and medal; 1 and 2 leave them untinted.
  const engine::Color3B expectedTint = c.flag == 0 ? engine::Color3B(10, 10, 10) : engine::Color3B(255, 255, 255);
  EXPECT_EQ(doll->getColor(), expectedTint);
  EXPECT_EQ(medal->getColor(), expectedTint);
  EXPECT_EQ(shown(Normal::TAG_NEW + cell), c.flag == 1);
  // The mark must exist even while hidden, since its position is read for every flag. Subtracting
  // 30 from a y measured from the top puts it above the cell's centre.
  EXPECT_EQ(child(Normal::TAG_NEW + cell)->getPosition(),
            PlayLayout::fromTop(Normal::cellX(cell), Normal::cellY(cell) - 30));

  // Drops the calls made by opening and turning the page, so that the count below covers this tap
  // alone.
  audioCalls();
  tapCell(cell);
  EXPECT_EQ(selected(), e);
  EXPECT_EQ(countCalls(audioCalls(), "playEffect Sound/select.mp3"), 1);
  EXPECT_FALSE(shown(Normal::TAG_NEW + cell));
  // Selecting moves 1 to 2 and leaves 0 and 2 as they were, so looking at an unfound treasure does
  // not mark it found.
  EXPECT_EQ(flags(c.delusion)[e], c.flag == 1 ? 2 : c.flag);
  const std::string* name =
      c.delusion ? ArchiveDataMouso::getInstance()->GetInfo(e) : ArchiveData::getInstance()->GetInfo(e);
  EXPECT_EQ(nameShown(), c.flag == 0 ? "？？？" : *name);
  EXPECT_TRUE(shown(Normal::TAG_CURSOR));
  EXPECT_EQ(child(Normal::TAG_CURSOR)->getPosition(), PlayLayout::fromTop(Normal::cellX(cell), Normal::cellY(cell)));

  tapCell(cell);  // again: the same name, no further change
  EXPECT_EQ(flags(c.delusion)[e], c.flag == 1 ? 2 : c.flag);
  EXPECT_EQ(nameShown(), c.flag == 0 ? "？？？" : *name);
  // Selecting changes the record in memory only; the write waits for the way back.
  EXPECT_TRUE(SaveRecorder::get().writes().empty());

  // A selection belongs to its page, so turning must clear the entry, the cursor and the name
  // together.
  tapTag(Normal::TAG_PREV);
  EXPECT_EQ(selected(), -1);
  EXPECT_FALSE(shown(Normal::TAG_CURSOR));
  EXPECT_EQ(nameShown(), "(hidden)");
}

INSTANTIATE_TEST_SUITE_P(Flags, ArchiveFlagTest,
                         ::testing::Values(FlagCase{false, 0}, FlagCase{false, 1}, FlagCase{false, 2},
                                           FlagCase{true, 0}, FlagCase{true, 1}, FlagCase{true, 2}));

TEST_F(ArchiveTest, AStoredFlagOutsideTheThreeValuesShowsAsFoundAndStays) {
  // 7 stands for any value other than 0, 1 and 2. The scene must neither treat it as unfound nor
  // rewrite it to a known value when it is selected.
  normal().archiveFlags[3] = 7;
  open(false);
  EXPECT_EQ(child(Normal::TAG_DOLL + 3)->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_FALSE(shown(Normal::TAG_NEW + 3));
  tapCell(3);
  EXPECT_EQ(nameShown(), *ArchiveData::getInstance()->GetInfo(3));
  EXPECT_EQ(normal().archiveFlags[3], 7);
}

TEST_F(ArchiveTest, TouchesBeforeTheSecondUpdateDoNothing) {
  normal().archiveFlags[0] = 1;
  engine::Director::getInstance()->runWithScene(Normal::scene());
  // Presses once ahead of each of the first two frames, to cover both updates in which the screen
  // is not ready yet.
  for (int frameNo = 0; frameNo < 2; ++frameNo) {
    pressLayout(Normal::cellX(0), Normal::cellY(0));
    stepFrames(1);
    releaseLayout(Normal::cellX(0), Normal::cellY(0));
    EXPECT_EQ(selected(), -1) << frameNo;
  }
  EXPECT_EQ(normal().archiveFlags[0], 1);
  EXPECT_EQ(stateOf(), Normal::STATE_IDLE);
  // The same cell answers now, so the earlier presses failed by their timing and not by their
  // position.
  tapCell(0);
  EXPECT_EQ(selected(), 0);
}

TEST_F(ArchiveTest, AMissPassesTheEventToTheNextFingerAndTheFirstHitEndsIt) {
  open(true);
  tapAll({{5, 85}, pointOf(Normal::TAG_NEXT)});  // (5, 5) of the layout is no child's
  EXPECT_EQ(page(), 1);
  // Both arrows are hit in one event. Only the first may count: 1 goes to 2, while handling both
  // would end on 1 again.
  tapNodes({child(Normal::TAG_NEXT), child(Normal::TAG_PREV)});
  EXPECT_EQ(page(), 2);
  tapAll({{5, 85}, pointOf(Normal::TAG_DOLL + 4), pointOf(Normal::TAG_DOLL + 5)});
  // The second finger's doll wins, giving 2 * 25 + 4 = 54; taking the last finger instead would
  // give 55.
  EXPECT_EQ(selected(), 2 * kCells + 4);
  // The back button comes second in the event, so the doll's hit must keep the screen from
  // leaving.
  tapNodes({child(Normal::TAG_DOLL + 6), child(Normal::TAG_BACK)});
  EXPECT_EQ(selected(), 2 * kCells + 6);
  EXPECT_FALSE(inTransition());
}

class ArchiveSaveTest : public ArchiveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ArchiveSaveTest, BackWritesTheModesRecordOnceInTheFrameOfTheTouch) {
  const bool delusion = GetParam();
  // Starts as new so that the tap turns it into 2; finding 2 in the stored file then proves the
  // save carries the change.
  flags(delusion)[2] = 1;
  open(delusion);
  tapCell(2);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
  SceneChangeRecorder changes;
  // Attached after opening, so the collection's own start is not among the recorded changes.
  changes.attach();

  audioCalls();
  pressTag(Normal::TAG_BACK);
  // Exactly one frame is stepped, which lets the checks below compare the save and the scene
  // change with the current frame().
  stepFrames(1);
  EXPECT_EQ(countCalls(audioCalls(), "playEffect"), 0) << "the way back plays no sound";
  const SaveRecorder& saves = SaveRecorder::get();
  ASSERT_EQ(saves.writes().size(), 1u);
  EXPECT_EQ(saves.writes()[0].name, delusion ? "PlayLayerMouso_0" : "PlayLayer_0");
  EXPECT_EQ(saves.writes()[0].frame, frame());
  ASSERT_EQ(changes.starts.size(), 1u);
  EXPECT_EQ(changes.starts[0].frame, frame());
  EXPECT_FLOAT_EQ(changes.starts[0].transition->getDuration(), 0.5f);
  EXPECT_EQ(currentRootType(), delusion ? "ThumbnailSceneMouso" : "ThumbnailScene");
  if (delusion) {
    DataPlayerMouso stored;
    // Reads the file back from disk, since the recorder shows that a write took place but not what
    // the record held.
    ASSERT_TRUE(MessagepackUtil<DataPlayerMouso>().Load(pathInWritable("PlayLayerMouso_0").c_str(), stored));
    EXPECT_EQ(stored.archiveFlags[2], 2);
  } else {
    DataPlayer stored;
    ASSERT_TRUE(MessagepackUtil<DataPlayer>().Load(pathInWritable("PlayLayer_0").c_str(), stored));
    EXPECT_EQ(stored.archiveFlags[2], 2);
  }

  // The leaving screen takes no more touches, and writes nothing more through the fade.
  engine::Node* archive = changes.starts[0].transition->getOutScene()->getChildren().front();
  engine::Touch touch(3, worldCentre(archive->getChildByTag(Normal::TAG_BACK)));
  // Calls the handler directly, bypassing the director's queue, so the test covers the screen's
  // own refusal of touches.
  static_cast<engine::Layer*>(archive)->onTouchesBegan({&touch}, nullptr);
  // The 0.5 s fade takes about 30 frames, so 60 leaves room and still bounds the wait.
  stepUntil([] { return !inTransition(); }, 60);
  stepFrames(3);
  EXPECT_EQ(saves.writes().size(), 1u);
  EXPECT_EQ(changes.starts.size(), 1u);
  // The collection gave its own atlases back when it went.
  EXPECT_EQ(atlasCount("Image/treasure/treasure@2x"), 0);
  // Entry 2 is on page 0, so atlas 1 is the one loaded in either mode when the screen leaves.
  EXPECT_EQ(atlasCount(delusion ? atlas("treasure_delusion", 1) : atlas("treasure", 1)), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ArchiveSaveTest, ::testing::Bool());

}  // namespace
}  // namespace kztest
