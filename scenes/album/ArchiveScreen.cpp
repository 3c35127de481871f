/*
 * Runs the treasure collection for both modes: it builds the screen, draws a page of 25 cells, and
 * handles page turns, selection and the way back. init makes the fixed nodes once, while
 * updatePageInfo makes the dolls and medals anew for each page. The current page, selection and
 * loaded atlas are kept in the twin and reached through self(). A touch changes that state first
 * and then redraws from it through updatePageInfo and updateInfo. Seen flags are changed in the
 * live record and saved in replaceThumbnailScene.
 */
#include "scenes/album/ArchiveScreen.h"

#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "data/RecordList.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "platform/ExitAdDispatcher.h"
#include "play/PlayNodes.h"
#include "scenes/album/ArchiveScene.h"
#include "scenes/album/ArchiveSceneMouso.h"

namespace {

constexpr const char* kSelectEffect = "Sound/select.mp3";
constexpr float kFadeSeconds = 0.5f;
constexpr float kPictureScale = 1.25f;
constexpr float kNewMarkRise = 30.0f;  // the "new" mark sits this far above the cell's centre
const engine::Color3B kUnfoundTint(10, 10, 10);

}  // namespace

template <class Twin>
float ArchiveScreen<Twin>::cellX(int cell) {
  // Cell 7 is column 2 of row 1, so its centre is x = 36 + 62 * 2 = 160 and y = 95 + 60 = 155 from
  // the top.
  return 36.0f + 62.0f * static_cast<float>(cell % kColumns);
}

template <class Twin>
float ArchiveScreen<Twin>::cellY(int cell) {
  return 95.0f + 60.0f * static_cast<float>(cell / kColumns);
}

template <class Twin>
bool ArchiveScreen<Twin>::init() {
  Twin& t = self();
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_ARCHIVE))) return false;
  setPositionY(kLayerY);
  t.m_scene_state = STATE_START;
  t.m_leaving = false;
  t.m_page = 0;
  // -1 means that no treasure is selected, as 0 is a real one.
  t.m_selected = -1;
  // -1 means that no page atlas is loaded yet, so the first updatePageInfo has nothing to release.
  t.m_atlas_page = -1;

  AudioHelper::getInstance()->PreloadEffect(kSelectEffect);
  scheduleUpdate();
  listenToScreenInput(this);

  // The atlases are loaded before the sprites below ask for their frames by name.
  t.m_textures.Load("common", "common1", false, false);
  t.m_textures.Load("treasure", "treasure", false, false);
  t.m_textures.Load("lo_common", "lo_common1", true, false);

  const PlayLayout place = layout();
  place.sprite(TAG_BG, "bg_treasure.png", 160, 240, 1.0f, true);
  place.sprite(TAG_HEADER, "bg_ending_header.png", 160, -40, kPictureScale, true);
  place.sprite(TAG_FOOTER, "bg_ending_footer.png", 160, 529, kPictureScale, true);
  place.sprite(TAG_PREV, "btn_treasure_prev.png", 50, 455, 1.0f, true);
  place.sprite(TAG_NEXT, "btn_treasure_next.png", 270, 455, 1.0f, true);
  place.sprite(TAG_BACK, "btn_back.png", 160, 455, 1.0f, true);
  place.sprite(TAG_CURSOR, "select_cursor.png", 30, 95, 1.0f, false);
  place.label(TAG_NAME, "", 21, engine::Color3B(0, 0, 0), 160, 393, false);
  // The marks are made once and hidden; a page turn only shows or hides them, unlike the dolls and
  // medals.
  for (int i = 0; i < kCellCount; ++i) {
    place.sprite(TAG_NEW + i, "new_treasure.png", cellX(i), cellY(i) - kNewMarkRise, 1.0f, false);
  }

  updateInfo();
  updatePageInfo();
  return true;
}

template <class Twin>
int32_t ArchiveScreen<Twin>::flag(int index) {
  return RecordList::at(self().archiveFlags(), index);
}

template <class Twin>
std::string ArchiveScreen<Twin>::pageAtlas(int number) const {
  return PlayLayout::format(Twin::kConstants.atlasFormat, number + 1);
}

template <class Twin>
void ArchiveScreen<Twin>::updatePageInfo() {
  Twin& t = self();
  // The old page's sprites go before their atlas is released, and before new ones take the same
  // tags. A sprite left behind would also still answer touchCell through its tag.
  for (int i = 0; i < kCellCount; ++i) {
    if (getChildByTag(TAG_MEDAL + i) != nullptr) removeChildByTag(TAG_MEDAL + i);
    if (getChildByTag(TAG_DOLL + i) != nullptr) removeChildByTag(TAG_DOLL + i);
  }

  const int number = Twin::atlasNumber(t.m_page);
  // In delusion mode a turn from page 0 to 1 keeps atlas 0, while 3 to 4 loads atlas 1 and 7 to 0
  // goes back to atlas 0.
  if (Twin::kConstants.swapEveryTurn || number != t.m_atlas_page) {
    const char* folder = Twin::kConstants.atlasFolder;
    // The old number names the atlas to release, so this comes before m_atlas_page is overwritten.
    if (t.m_atlas_page >= 0) t.m_textures.Release(folder, pageAtlas(t.m_atlas_page), false, false);
    t.m_atlas_page = number;
    t.m_textures.Load(folder, pageAtlas(number), false, false);
  }

  // All marks are hidden first, because the loop below never reaches the cells past the last
  // treasure and skips those without a name.
  for (int i = 0; i < kCellCount; ++i) {
    if (engine::Node* mark = getChildByTag(TAG_NEW + i)) mark->setVisible(false);
  }
  const PlayLayout place = layout();
  for (int i = 0; i < kCellCount; ++i) {
    const int e = kCellCount * t.m_page + i;
    // On page 12 of the normal mode, cell 9 is treasure 309 and cell 10 ends the loop.
    if (e > Twin::kConstants.lastIndex) break;
    // Such a cell stays empty, and without a doll it cannot be selected either.
    if (Twin::treasureName(e) == nullptr) continue;
    engine::Sprite* doll = place.sprite(TAG_DOLL + i, Twin::dollFrame(e), cellX(i), cellY(i), kPictureScale, true);
    engine::Sprite* medal = place.sprite(TAG_MEDAL + i, PlayLayout::format("treasure_medal_%d.png", e % 5), cellX(i),
                                         cellY(i), kPictureScale, true);
    const int32_t state = flag(e);
    if (state == kUnfound) {
      doll->setColor(kUnfoundTint);
      medal->setColor(kUnfoundTint);
    } else if (state == kNew) {
      if (engine::Node* mark = getChildByTag(TAG_NEW + i)) mark->setVisible(true);
    }
  }
}

template <class Twin>
void ArchiveScreen<Twin>::updateInfo() {
  auto* name = dynamic_cast<engine::Label*>(getChildByTag(TAG_NAME));
  if (name == nullptr) return;
  const int selected = self().m_selected;
  // After a page turn the selection is -1, so hiding the old name rests on treasureName giving
  // null for that index.
  const std::string* text = Twin::treasureName(selected);
  if (text == nullptr) {
    name->setVisible(false);
    return;
  }
  // An unfound treasure can be selected too, but shows question marks in place of its name.
  name->setString(flag(selected) != kUnfound ? *text : "？？？");
  name->setVisible(true);
}

template <class Twin>
void ArchiveScreen<Twin>::update(float) {
  Twin& t = self();
  switch (t.m_scene_state) {
    case STATE_START:
    // The first call moves to STATE_ENTRY and the second to STATE_IDLE, so touches are ignored
    // until two updates have run.
    case STATE_START + 1:
      t.m_scene_state = STATE_ENTRY;
      return;
    case STATE_ENTRY:
      t.m_scene_state = STATE_IDLE;
      return;
    default:
      return;
  }
}

template <class Twin>
void ArchiveScreen<Twin>::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  Twin& t = self();
  // Touches that arrive during the fade to the album are dropped here.
  if (t.m_leaving) return;
  const int lastPage = Twin::kConstants.lastPage;
  // The first touch that hits something ends the event; one that misses passes to the next.
  for (engine::Touch* touch : touches) {
    if (t.m_scene_state != STATE_IDLE) return;
    // The layer itself is shifted by kLayerY, so the point is brought into the layer's space,
    // where its children's boxes lie.
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (PlayNodes::hits(this, TAG_BACK, point)) {
      replaceThumbnailScene();
      return;
    }
    if (PlayNodes::hits(this, TAG_PREV, point)) {
      // The pages form a ring: in normal mode, back from page 0 leads to 12 and forward from 12 to
      // 0.
      turnPage(t.m_page < 1 ? lastPage : t.m_page - 1);
      return;
    }
    if (PlayNodes::hits(this, TAG_NEXT, point)) {
      turnPage(t.m_page < lastPage ? t.m_page + 1 : 0);
      return;
    }
    if (touchCell(point)) return;
  }
}

template <class Twin>
void ArchiveScreen<Twin>::turnPage(int page) {
  Twin& t = self();
  AudioHelper::getInstance()->PlayEffect(kSelectEffect, false);
  // Both values are set before the two updates below, which draw from them. Clearing the selection
  // keeps the name of a treasure on another page from staying up.
  t.m_page = page;
  t.m_selected = -1;
  if (engine::Node* cursor = getChildByTag(TAG_CURSOR)) cursor->setVisible(false);
  updatePageInfo();
  updateInfo();
}

template <class Twin>
bool ArchiveScreen<Twin>::touchCell(const engine::Vec2& point) {
  Twin& t = self();
  for (int i = 0; i < kCellCount; ++i) {
    const int e = kCellCount * t.m_page + i;
    if (e > Twin::kConstants.lastIndex) break;
    const engine::Node* doll = getChildByTag(TAG_DOLL + i);
    // The doll's box is the touch area of the cell, and the first one that holds the point wins.
    if (doll == nullptr || !doll->getBoundingBox().containsPoint(point)) continue;
    AudioHelper::getInstance()->PlayEffect(kSelectEffect, false);
    t.m_selected = e;
    // Only a new treasure becomes seen; an unfound one keeps 0, since any other value would count
    // it as found.
    if (flag(e) == kNew) {
      if (engine::Node* mark = getChildByTag(TAG_NEW + i)) mark->setVisible(false);
      RecordList::set(t.archiveFlags(), e, kSeen);
    }
    updateInfo();
    if (engine::Node* cursor = getChildByTag(TAG_CURSOR)) {
      cursor->setPosition(PlayLayout::fromTop(cellX(i), cellY(i)));
      cursor->setVisible(true);
    }
    return true;
  }
  return false;
}

template <class Twin>
void ArchiveScreen<Twin>::replaceThumbnailScene() {
  Twin& t = self();
  if (t.m_leaving) return;
  // Set before the save and the scene change, so a second call neither saves again nor starts
  // another transition.
  t.m_leaving = true;
  Twin::saveRecord();
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, Twin::albumScene()));
}

// The back key asks for the exit ad display and does not itself leave the screen or save.
template <class Twin>
void ArchiveScreen<Twin>::onKeyPressed(engine::KeyCode key, engine::Event*) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}

// The template's bodies are in this source file, so each twin has to be instantiated here for its
// calls to link.
template class ArchiveScreen<ArchiveScene>;
template class ArchiveScreen<ArchiveSceneMouso>;
