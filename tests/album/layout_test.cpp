// The album's layout: the root layer, the pictures and buttons init makes, and the dimmer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/ApplicationConfig.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Label.h"
#include "scenes/album/ArchiveScene.h"
#include "scenes/album/ArchiveSceneMouso.h"
#include "scenes/album/EndingSelectScene.h"
#include "scenes/album/EndingSelectSceneMouso.h"
#include "tests/album/AlbumTest.h"

namespace kztest {
namespace {

using Album = ThumbnailScene;
using Mouso = ThumbnailSceneMouso;

// One expected sprite, found by its tag. Its coordinates are layout values with y growing
// downwards, and expectPictures converts them.
struct Picture {
  int tag;
  std::string frame;
  float x, y;  // from the top of the layout
  float scale;
  bool visible;
  engine::Color3B tint;
  // The default lets the tables leave this out. Only the stop buttons of the two galleries give a
  // value, 0: they count as visible but are fully transparent.
  int opacity = 255;
};

// Has to stay above the tables that copy it, because globals in one source file are initialised in
// the order of their definitions.
const engine::Color3B kWhite(255, 255, 255);

// Both albums make these, in this place, before any touch.
const std::vector<Picture> kShared = {
    {Album::TAG_BG, "bg_thumbnail.png", 160, 240, 1.25f, true, kWhite},
    {Album::TAG_PLAY_TITLE, "thumbnail_play.png", 265, 92.5f, 1.0f, true, kWhite},
    {Album::TAG_DOLL_TITLE, "thumbnail_doll.png", 67, 92.5f, 1.0f, true, kWhite},
    {Album::TAG_HEADER, "bg_thumbnail_header.png", 160, -40, 1.25f, true, kWhite},
    {Album::TAG_FOOTER, "bg_thumbnail_footer.png", 160, 529, 1.25f, true, kWhite},
    {Album::TAG_VIEWER_BG, "bg_game.png", 160, 240, 1.0f, false, kWhite},
    {Album::TAG_BTN_PLAY, "btn_close_thumbnail.png", 160, 390, 1.0f, true, kWhite},
    {Album::TAG_BTN_PREV, "btn_prev_thumbnail.png", 55, 390, 1.0f, true, kWhite},
    {Album::TAG_BTN_NEXT, "btn_next_thumbnail.png", 265, 390, 1.0f, true, kWhite},
    {Album::TAG_BTN_ENDING, "btn_ending.png", 240, 455, 1.0f, true, kWhite},
    {Album::TAG_BTN_TREASURE, "btn_treasure.png", 80, 455, 1.0f, true, kWhite},
    {Album::TAG_VIEWER_CLOSE, "btn_menu_game.png", 295, 75, 1.0f, false, kWhite},
    {Album::TAG_LETTER, "bg_letter.png", 160, 240, 1.25f, false, kWhite},
    {Album::TAG_LETTER_CLOSE, "btn_back_game.png", 160, 450, 1.0f, false, kWhite},
};

// Kept out of kShared because the delusion album has no node with this tag after init.
const std::vector<Picture> kNormalButtons = {
    {Album::TAG_LETTER_BUTTON, "btn_memory_look.png", 160, 414, 1.0f, false, kWhite},
};

// Both buttons use the same frame, so only tint and place tell them apart: they stand 60 to either
// side of x 160, where the normal album has its single button.
const std::vector<Picture> kDelusionButtons = {
    {Mouso::TAG_DIARY_BUTTON, "btn_memory_look.png", 100, 414, 1.0f, false, engine::Color3B(180, 180, 255)},
    {Mouso::TAG_WILL_BUTTON, "btn_memory_look.png", 220, 414, 1.0f, false, engine::Color3B(255, 180, 180)},
};

// Common base of the album suite and the screen suite, so that both compare their tables through
// one helper.
class PictureTest : public AlbumTest {
 protected:
  // Checks the nodes of the running scene against a table. The first missing sprite ends the
  // helper, so later rows go unchecked in that run, while wrong values are all reported.
  void expectPictures(const std::vector<Picture>& pictures) {
    for (const Picture& p : pictures) {
      // A frame can occur in several rows, so the trace adds the tag to show which one failed.
      SCOPED_TRACE(p.frame + (" tag " + std::to_string(p.tag)));
      auto* sprite = dynamic_cast<engine::Sprite*>(child(p.tag));
      ASSERT_NE(sprite, nullptr);
      EXPECT_TRUE(showsFrame(sprite, p.frame));
      // Turns the distance from the top into the engine's upward y. The header at -40 lands at
      // 680, above the 640 of the layout, and the footer at 529 lands at 111.
      EXPECT_EQ(sprite->getPosition(), engine::Vec2(p.x, 640.0f - p.y));
      EXPECT_FLOAT_EQ(sprite->getScale(), p.scale);
      EXPECT_EQ(sprite->isVisible(), p.visible);
      EXPECT_EQ(sprite->getColor(), p.tint);
      EXPECT_EQ(sprite->getOpacity(), p.opacity);
    }
  }
};

// The parameter chooses the album: true is the delusion one, false the normal one.
class LayoutTest : public PictureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LayoutTest, InitPlacesTheAlbumsPicturesAndButtons) {
  const bool isMouso = GetParam();
  engine::Node* album = openAlbum(isMouso);
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->getPosition(), engine::Vec2(0, -80));
  // The cast also proves the kind of the root: a plain layer would give null here, and it could
  // not fill the background with opaque black.
  auto* root = dynamic_cast<engine::LayerColor*>(album);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(root->getOpacity(), 255);

  expectPictures(kShared);
  expectPictures(isMouso ? kDelusionButtons : kNormalButtons);
  // The tags of the other twin's buttons are the viewer's own nodes, made only when it opens.
  for (int tag : isMouso ? std::vector<int>{Album::TAG_LETTER_BUTTON}
                         : std::vector<int>{Mouso::TAG_DIARY_BUTTON, Mouso::TAG_WILL_BUTTON})
    EXPECT_EQ(child(tag), nullptr) << tag;

  // The dimmer exists from init but stays hidden. At 240 of 255 it is almost opaque once shown.
  auto* dim = dynamic_cast<engine::LayerColor*>(child(Album::TAG_DIM));
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(dim->getOpacity(), 240);
  EXPECT_FALSE(dim->isVisible());
  // The root sits at y -80, so the dimmer needs an offset of its own that cancels this. Compared
  // in world space, the check holds whatever that offset is, provided the corner meets the
  // window's.
  EXPECT_EQ(dim->convertToWorldSpace(engine::Vec2(0, 0)), engine::Vec2(0, 0)) << "it covers the window exactly";
  EXPECT_EQ(dim->getContentSize(), engine::Director::getInstance()->getWinSize());

  // Tags double as drawing order, so giving a tag a new value also moves its node in front of or
  // behind others.
  for (engine::Node* node : album->getChildren()) EXPECT_EQ(node->getLocalZOrder(), node->getTag());
}

TEST_P(LayoutTest, OnAnIphoneXScreenTheSceneLowersTheLayerByItsAdjustment) {
  ApplicationConfig* config = ApplicationConfig::getInstance();
  // Both config fields are set before the album is built, because its position is checked as soon
  // as it is open. The expected y is -80 + 34 = -46.
  config->m_aspect_kind = ApplicationConfig::ASPECT_IPHONE_X;
  config->m_iphone_x_adjust_y = 34.0f;
  engine::Node* album = openAlbum(GetParam());
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->getPosition(), engine::Vec2(0, -80 + 34));
}

// The lambda names the cases, so a failure reads Delusion or Normal instead of an index.
// GoogleTest requires these names to be unique.
INSTANTIATE_TEST_SUITE_P(BothAlbums, LayoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Delusion" : "Normal"; });


// The treasure collections and the ending galleries as init builds them, before any touch.
struct Text {
  // Describes the one label that is checked on each screen. It must exist after init, but empty
  // and hidden.
  int tag;
  float size;
  engine::Color3B color;
  float x, y;  // from the top of the layout
  bool leftTop;  // left and top alignment without fixed dimensions
};

// All that one screen should show after init. The fields are filled by position in the functions
// below, so a new field or another order has to be carried through each of them.
struct ScreenLayout {
  // Must equal the class name of the root node, since the test compares it with currentRootType().
  // It also serves as the suffix of the test name.
  const char* screen;
  // A pointer to the factory and not a finished scene: the parameters are made when the tests are
  // registered, while the scene must be built inside the test, after its records are set.
  engine::Scene* (*make)();
  std::vector<Picture> pictures;
  std::vector<int> absent;  // made only by a pick
  Text text;
  std::vector<std::string> atlases;  // loaded by init, once each
};
// Prints only the name of the screen, which keeps the long picture tables out of the failure
// output.
void PrintTo(const ScreenLayout& c, std::ostream* os) { *os << c.screen; }

const engine::Color3B kDark(10, 10, 10);  // an unfound treasure
// Indexed by ending, in two columns and two rows: ending 2 has its photo at (92, 309). The name
// heights lie 78 below the photo heights, as 215 - 137 and 387 - 309 show.
constexpr float kGridX[] = {92, 230, 92, 230};
constexpr float kGridY[] = {137, 137, 309, 309};
constexpr float kNameY[] = {215, 215, 387, 387};

// Both treasure screens share one table. They differ in class name, factory, last atlas and doll
// frame, and the tags of ArchiveScene are used for both.
ScreenLayout archiveLayout(bool delusion) {
  using A = ArchiveScene;
  ScreenLayout layout{delusion ? "ArchiveSceneMouso" : "ArchiveScene",
                      delusion ? &ArchiveSceneMouso::scene : &ArchiveScene::scene,
                      {
                          {A::TAG_BG, "bg_treasure.png", 160, 240, 1.0f, true, kWhite},
                          {A::TAG_HEADER, "bg_ending_header.png", 160, -40, 1.25f, true, kWhite},
                          {A::TAG_FOOTER, "bg_ending_footer.png", 160, 529, 1.25f, true, kWhite},
                          {A::TAG_PREV, "btn_treasure_prev.png", 50, 455, 1.0f, true, kWhite},
                          {A::TAG_NEXT, "btn_treasure_next.png", 270, 455, 1.0f, true, kWhite},
                          {A::TAG_BACK, "btn_back.png", 160, 455, 1.0f, true, kWhite},
                          {A::TAG_CURSOR, "select_cursor.png", 30, 95, 1.0f, false, kWhite},
                          {A::TAG_MEDAL + 24, "treasure_medal_4.png", 284, 335, 1.25f, true, kDark},
                      },
                      {},
                      {A::TAG_NAME, 21, engine::Color3B(0, 0, 0), 160, 393, false},
                      {"Image/common/common1@2x", "Image/treasure/treasure@2x",
                       "Image/localize/lo_common/en/lo_common1@2x",
                       delusion ? "Image/treasure_delusion/treasure_delusion1@2x" : "Image/treasure/treasure1@2x"}};
  // The cell positions come from the scene class, so these rows follow a change to its grid,
  // unlike the fixed numbers above. Heights count from the top, so - 30 puts the mark above the
  // centre of its cell.
  for (int i = 0; i < A::kCellCount; ++i) {
    layout.pictures.push_back({A::TAG_NEW + i, "new_treasure.png", A::cellX(i), A::cellY(i) - 30, 1.0f, false, kWhite});
  }
  // Expected in the dark tint, like the medal above. The row is added here because its frame
  // depends on the album.
  layout.pictures.push_back({A::TAG_DOLL, delusion ? "treasure_doll_delusion_0.png" : "treasure_doll_0.png", 36, 95,
                             1.25f, true, kDark});
  return layout;
}

// The frames, name frames and (all endings seen) dolls and names of the four-ending grid.
void addGrid(std::vector<Picture>& pictures, int photo, int doll, int nameFrame, int name, const char* suffix) {
  // Adds four rows for each ending, 16 in all. With the suffix "delusion_", ending 2 gives
  // "ending_doll_delusion_2.png" and "ending_name_delusion_2.png".
  for (int j = 0; j < 4; ++j) {
    const std::string n = std::to_string(j);
    const std::string dollFrame = std::string("ending_doll_") + suffix + n + ".png";
    const std::string nameText = std::string("ending_name_") + suffix + n + ".png";
    // The tags are a base plus the ending number, so each of the four bases needs four consecutive
    // values in the scene's enum.
    pictures.push_back({photo + j, "bg_ending_photo.png", kGridX[j], kGridY[j], 1.25f, true, kWhite});
    pictures.push_back({doll + j, dollFrame, kGridX[j], kGridY[j], 1.25f, true, kWhite});
    pictures.push_back({nameFrame + j, "bg_ending_name.png", kGridX[j], kNameY[j], 1.25f, true, kWhite});
    pictures.push_back({name + j, nameText, kGridX[j], kNameY[j], 1.25f, true, kWhite});
  }
}

const std::vector<std::string> kGalleryAtlases = {
    "Image/common/common1@2x", "Image/ending/ending1@2x", "Image/localize/lo_ending/en/lo_ending@2x",
    "Image/localize/lo_common/en/lo_common1@2x"};

// The rows in the braces are single nodes, and addGrid appends the repeating ones. The absent tags
// must find no node after init, which differs from being hidden.
ScreenLayout normalGalleryLayout() {
  using G = EndingSelectScene;
  ScreenLayout layout{"EndingSelectScene",
                      &EndingSelectScene::scene,
                      {
                          {G::TAG_BG, "bg_ending_look.png", 160, 240, 1.25f, true, kWhite},
                          {G::TAG_BACK, "btn_back.png", 160, 455, 1.0f, true, kWhite},
                          {G::TAG_HEADER, "bg_ending_header.png", 160, -40, 1.25f, true, kWhite},
                          {G::TAG_FOOTER, "bg_ending_footer.png", 160, 529, 1.25f, true, kWhite},
                          {G::TAG_STOP, "btn_back_game.png", 295, 75, 1.0f, true, kWhite, 0},
                      },
                      {G::TAG_BACKDROP, G::TAG_DOLL_GRID, G::TAG_FINAL_DOLL, G::TAG_EYE},
                      {G::TAG_LINE, 20, kWhite, 160, 400, true},
                      kGalleryAtlases};
  addGrid(layout.pictures, G::TAG_PHOTO, G::TAG_DOLL, G::TAG_NAME_FRAME, G::TAG_NAME, "");
  return layout;
}

// Besides the grid of endings 0 to 3, this gallery has a set for ending 4: photo, doll, name frame
// and name at scale 2, centred on x 160. Init must make them, but hidden.
ScreenLayout mousoGalleryLayout() {
  using G = EndingSelectSceneMouso;
  ScreenLayout layout{"EndingSelectSceneMouso",
                      &EndingSelectSceneMouso::scene,
                      {
                          {G::TAG_BG, "bg_ending_look.png", 160, 240, 1.25f, true, kWhite},
                          {G::TAG_BACK, "btn_back.png", 160, 455, 1.0f, true, kWhite},
                          {G::TAG_PREV, "btn_ending_prev.png", 50, 455, 1.0f, true, kWhite},
                          {G::TAG_NEXT, "btn_ending_next.png", 270, 455, 1.0f, true, kWhite},
                          {G::TAG_HEADER, "bg_ending_header.png", 160, -40, 1.25f, true, kWhite},
                          {G::TAG_FOOTER, "bg_ending_footer.png", 160, 529, 1.25f, true, kWhite},
                          {G::TAG_SPECIAL_PHOTO, "bg_ending_photo.png", 160, 223, 2.0f, false, kWhite},
                          {G::TAG_SPECIAL_DOLL, "ending_doll_delusion_4.png", 160, 223, 2.0f, false, kWhite},
                          {G::TAG_SPECIAL_NAME_FRAME, "bg_ending_name.png", 160, 350, 2.0f, false, kWhite},
                          {G::TAG_SPECIAL_NAME, "ending_name_delusion_4.png", 160, 350, 2.0f, false, kWhite},
                          {G::TAG_STOP, "btn_back_game.png", 295, 75, 1.0f, true, kWhite, 0},
                      },
                      {G::TAG_BACKDROP, G::TAG_FINAL_DOLL},
                      {G::TAG_LINE, 20, kWhite, 160, 400, true},
                      kGalleryAtlases};
  addGrid(layout.pictures, G::TAG_PHOTO, G::TAG_DOLL, G::TAG_NAME_FRAME, G::TAG_NAME, "delusion_");
  return layout;
}

// Runs once per ScreenLayout, so covering another screen takes a new table, not a new test.
class ScreenLayoutTest : public PictureTest, public ::testing::WithParamInterface<ScreenLayout> {};

TEST_P(ScreenLayoutTest, InitPlacesTheScreensPicturesTextAndAtlases) {
  const ScreenLayout& c = GetParam();
  // The galleries expect the dolls and names of their grids to be visible, so the endings have to
  // be marked as seen before make() builds the scene. The normal record has four endings, the
  // delusion record five.
  normal().endingSeen = {1, 1, 1, 1};
  mouso().endingSeen = {1, 1, 1, 1, 1};
  engine::Director::getInstance()->runWithScene(c.make());
  stepFrames(2);
  engine::Node* root = currentRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(currentRootType(), c.screen);
  EXPECT_EQ(root->getPosition(), engine::Vec2(0, -80));
  auto* layer = dynamic_cast<engine::LayerColor*>(root);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(layer->getOpacity(), 255);

  expectPictures(c.pictures);
  // Looks for any node with the tag, not just a sprite, so a hidden or differently typed node
  // fails as well.
  for (int tag : c.absent) EXPECT_EQ(child(tag), nullptr) << tag;
  auto* label = dynamic_cast<engine::Label*>(child(c.text.tag));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "");
  EXPECT_EQ(label->getSystemFontName(), "Arial-BoldMT");
  EXPECT_EQ(label->getSystemFontSize(), c.text.size);
  EXPECT_EQ(label->getColor(), c.text.color);
  EXPECT_EQ(label->getPosition(), engine::Vec2(c.text.x, 640 - c.text.y));
  EXPECT_FALSE(label->isVisible());
  // Only the galleries set this flag. For the treasure screens the alignment is deliberately left
  // unchecked, as their rows say nothing about it.
  if (c.text.leftTop) {
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
    // A default Size is zero by zero, meaning the label has no fixed box and grows with its text.
    EXPECT_EQ(label->getDimensions(), engine::Size());
  }
  // Exactly one: 0 would mean that init did not load the atlas, 2 that it was loaded twice.
  for (const std::string& atlas : c.atlases) EXPECT_EQ(atlasCount(atlas), 1) << atlas;
  for (engine::Node* node : root->getChildren()) EXPECT_EQ(node->getLocalZOrder(), node->getTag());
}

TEST_P(ScreenLayoutTest, OnAnIphoneXScreenTheSceneRaisesTheLayerByItsAdjustment) {
  ApplicationConfig* config = ApplicationConfig::getInstance();
  // As in the album's test, the config must be ready before make() runs, and the root then stands
  // at -46.
  config->m_aspect_kind = ApplicationConfig::ASPECT_IPHONE_X;
  config->m_iphone_x_adjust_y = 34.0f;
  engine::Director::getInstance()->runWithScene(GetParam().make());
  stepFrames(1);
  ASSERT_NE(currentRoot(), nullptr);
  EXPECT_EQ(currentRoot()->getPosition(), engine::Vec2(0, -80 + 34));
}

// The table functions run here, outside any test, so they may use only constants and static
// members and no fixture state.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Values(archiveLayout(false), archiveLayout(true), normalGalleryLayout(),
                                           mousoGalleryLayout()),
                         [](const ::testing::TestParamInfo<ScreenLayout>& info) {
                           // The screen name is used unchanged, so it may contain only letters,
                           // digits and underscores, and two layouts may not share it.
                           return std::string(info.param.screen);
                         });

}  // namespace
}  // namespace kztest
