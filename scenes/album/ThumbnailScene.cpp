/*
 * Supplies the normal-mode half of the album: AlbumScreen, which takes this class as its template
 * argument, reads names and limits from kConstants and asks for the rest through the small hooks
 * below. Progress comes from slot 0 of the normal record, fetched once in the constructor. m_level
 * then picks the doll's blink overlay and diary text. What addViewerExtras puts into the viewer,
 * removeViewerExtras takes out again.
 */
#include "scenes/album/ThumbnailScene.h"

#include "app/ScreenScene.h"
#include "data/BouzuData.h"
#include "data/DataPlayerManager.h"
#include "data/DialyData.h"
#include "engine/Sprite.h"
#include "play/GameScene.h"
#include "scenes/album/ArchiveScene.h"
#include "scenes/album/EndingSelectScene.h"

// Both divisors are 1, so the level number goes into the names undivided: level 7 uses the atlas
// doll7.
const AlbumTwinConstants ThumbnailScene::kConstants = {
    61,                       // lastLevel
    5,                        // lastPage
    "thumbnail_doll_%d.png",  // thumbnailFormat
    "thumbnail",              // thumbnailFolder
    "thumbnail2",             // thumbnailAtlas
    "doll",                   // viewerFolder
    "doll%d",                 // viewerAtlasFormat
    1,                        // viewerDivisor
    "game_doll_%d.png",       // bodyFormat
    "doll_instant_%d.png",    // instantFormat
    1,                        // instantDivisor
    TAG_EYE_GRID,             // eyeGridTag
    TAG_EYE,                  // eyeTag
};

engine::Scene* ThumbnailScene::scene() { return makeScreenScene<ThumbnailScene>(); }

ThumbnailScene::ThumbnailScene() : m_player_data(DataPlayerManager::getInstance()->getData(0)) {}

ThumbnailScene::~ThumbnailScene() { removeAllChildrenWithCleanup(true); }

const std::vector<int32_t>& ThumbnailScene::reachedLevels() const { return m_player_data->levelReached; }

int32_t ThumbnailScene::generation() const { return m_player_data->generation; }

engine::Scene* ThumbnailScene::playScene() { return GameScene::scene(GAME_SCENE_MODE_NORMAL); }

engine::Scene* ThumbnailScene::archiveScene() { return ArchiveScene::scene(); }

engine::Scene* ThumbnailScene::galleryScene() { return EndingSelectScene::scene(); }

void ThumbnailScene::addLetterButtons() {
  layout().sprite(TAG_LETTER_BUTTON, "btn_memory_look.png", 160, 414, 1.0f, false);
}

// The button appears from level 1 up; level 0 leaves it hidden.
void ThumbnailScene::showLetterButtons() { setShown(TAG_LETTER_BUTTON, m_level > 0); }

void ThumbnailScene::addViewerExtras() {
  const BouzuData::_levelInfo info =
      BouzuData::getInstance()->GetLevelInfo(GAME_SCENE_MODE_NORMAL, static_cast<unsigned int>(m_level));
  // A level without the blink flag gets no eye grid, so removeViewerExtras has to allow for both
  // nodes being absent.
  if (info.hasBlink >= 1) {
    layout().grid(TAG_EYE_GRID, TAG_EYE, PlayLayout::format("doll_blink_%d_0.png", m_level), kBodyScale);
  }
}

bool ThumbnailScene::touchLetterButtons(const engine::Vec2& point) {
  if (!hits(TAG_LETTER_BUTTON, point)) return false;
  m_scene_state = STATE_LETTER_OPEN;
  return true;
}

std::array<std::string, ThumbnailScene::kLetterLines> ThumbnailScene::letterLines() const {
  return DialyData::getInstance()->GetDialyInfo(GAME_SCENE_MODE_NORMAL, static_cast<unsigned int>(m_level)).lines;
}

void ThumbnailScene::hideLetterButtons() { setShown(TAG_LETTER_BUTTON, false); }

void ThumbnailScene::removeViewerExtras() {
  // The eye is a child of the grid, so it is detached first, while its parent still exists.
  if (engine::Sprite* eye = getEyeSprite()) {
    eye->setVisible(false);
    eye->removeFromParent();
  }
  if (getChildByTag(TAG_EYE_GRID) != nullptr) removeChildByTag(TAG_EYE_GRID);
}
