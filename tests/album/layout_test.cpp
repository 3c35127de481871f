// The album's layout: the root layer, the pictures and buttons init makes, and the dimmer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ApplicationConfig.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "tests/album/AlbumTest.h"

namespace kztest {
namespace {

using Album = ThumbnailScene;
using Mouso = ThumbnailSceneMouso;

struct Picture {
  int tag;
  const char* frame;
  float x, y;  // from the top of the layout
  float scale;
  bool visible;
  engine::Color3B tint;
};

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

const std::vector<Picture> kNormalButtons = {
    {Album::TAG_LETTER_BUTTON, "btn_memory_look.png", 160, 414, 1.0f, false, kWhite},
};

const std::vector<Picture> kDelusionButtons = {
    {Mouso::TAG_DIARY_BUTTON, "btn_memory_look.png", 100, 414, 1.0f, false, engine::Color3B(180, 180, 255)},
    {Mouso::TAG_WILL_BUTTON, "btn_memory_look.png", 220, 414, 1.0f, false, engine::Color3B(255, 180, 180)},
};

class LayoutTest : public AlbumTest, public ::testing::WithParamInterface<bool> {
 protected:
  void expectPictures(const std::vector<Picture>& pictures) {
    for (const Picture& p : pictures) {
      SCOPED_TRACE(p.frame + (" tag " + std::to_string(p.tag)));
      auto* sprite = dynamic_cast<engine::Sprite*>(child(p.tag));
      ASSERT_NE(sprite, nullptr);
      EXPECT_TRUE(showsFrame(sprite, p.frame));
      EXPECT_EQ(sprite->getPosition(), engine::Vec2(p.x, 640.0f - p.y));
      EXPECT_FLOAT_EQ(sprite->getScale(), p.scale);
      EXPECT_EQ(sprite->isVisible(), p.visible);
      EXPECT_EQ(sprite->getColor(), p.tint);
    }
  }
};

TEST_P(LayoutTest, InitPlacesTheAlbumsPicturesAndButtons) {
  const bool isMouso = GetParam();
  engine::Node* album = openAlbum(isMouso);
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->getPosition(), engine::Vec2(0, -80));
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

  auto* dim = dynamic_cast<engine::LayerColor*>(child(Album::TAG_DIM));
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(dim->getOpacity(), 240);
  EXPECT_FALSE(dim->isVisible());
  EXPECT_EQ(dim->convertToWorldSpace(engine::Vec2(0, 0)), engine::Vec2(0, 0)) << "it covers the window exactly";
  EXPECT_EQ(dim->getContentSize(), engine::Director::getInstance()->getWinSize());

  for (engine::Node* node : album->getChildren()) EXPECT_EQ(node->getLocalZOrder(), node->getTag());
}

TEST_P(LayoutTest, OnAnIphoneXScreenTheSceneLowersTheLayerByItsAdjustment) {
  ApplicationConfig* config = ApplicationConfig::getInstance();
  config->m_aspect_kind = ApplicationConfig::ASPECT_IPHONE_X;
  config->m_iphone_x_adjust_y = 34.0f;
  engine::Node* album = openAlbum(GetParam());
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->getPosition(), engine::Vec2(0, -80 + 34));
}

INSTANTIATE_TEST_SUITE_P(BothAlbums, LayoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Delusion" : "Normal"; });

}  // namespace
}  // namespace kztest
