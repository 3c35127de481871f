/*
 * Supplies the delusion-mode half of the album to AlbumScreen, through kConstants and the hooks
 * below. Progress and collected wills come from slot 0 of the delusion record. A form number is
 * split by kFormsPerStage into a stage, which names the artwork, and a place within the stage,
 * which picks the destiny word. Two letters can belong to a form, so a touch records its choice in
 * m_show_will, and letterLines later reads that choice to fetch the matching text.
 */
#include "scenes/album/ThumbnailSceneMouso.h"

#include "app/ScreenScene.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DestinyDataMouso.h"
#include "data/DialyDataMouso.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "play_mouso/GameSceneMouso.h"
#include "scenes/album/ArchiveSceneMouso.h"
#include "scenes/album/EndingSelectSceneMouso.h"

namespace {

// Forms come in fours: form 7 belongs to stage 1 (7 / 4) and takes word 3 of that stage (7 % 4).
constexpr int kFormsPerStage = 4;

}  // namespace

// The viewer's atlas and blink frame are the stage's: form / 4.
const AlbumTwinConstants ThumbnailSceneMouso::kConstants = {
    36,                                // lastLevel
    3,                                 // lastPage
    "thumbnail_delusion_doll_%d.png",  // thumbnailFormat
    "thumbnail_delusion",              // thumbnailFolder
    "thumbnail_delusion1",             // thumbnailAtlas
    "doll_delusion",                   // viewerFolder
    "doll_delusion%d",                 // viewerAtlasFormat
    kFormsPerStage,                    // viewerDivisor
    "doll_delusion_%d.png",            // bodyFormat
    "doll_delusion_instant_%d.png",    // instantFormat
    kFormsPerStage,                    // instantDivisor
    -1,                                // eyeGridTag: no eye overlay
    -1,                                // eyeTag
};

engine::Scene* ThumbnailSceneMouso::scene() { return makeScreenScene<ThumbnailSceneMouso>(); }

ThumbnailSceneMouso::ThumbnailSceneMouso() : m_mouso_data(DataPlayerMousoManager::getInstance()->getData(0)) {}

ThumbnailSceneMouso::~ThumbnailSceneMouso() { removeAllChildrenWithCleanup(true); }

const std::vector<int32_t>& ThumbnailSceneMouso::reachedLevels() const { return m_mouso_data->levelReached; }

int32_t ThumbnailSceneMouso::generation() const { return m_mouso_data->generation; }

engine::Scene* ThumbnailSceneMouso::playScene() { return GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL); }

engine::Scene* ThumbnailSceneMouso::archiveScene() { return ArchiveSceneMouso::scene(); }

engine::Scene* ThumbnailSceneMouso::galleryScene() { return EndingSelectSceneMouso::scene(); }

// Both buttons use the same image, so the tint tells them apart: bluish for the diary, reddish for
// the will.
void ThumbnailSceneMouso::addLetterButtons() {
  const PlayLayout place = layout();
  engine::Sprite* diary = place.sprite(TAG_DIARY_BUTTON, "btn_memory_look.png", 100, 414, 1.0f, false);
  diary->setColor(engine::Color3B(180, 180, 255));
  engine::Sprite* will = place.sprite(TAG_WILL_BUTTON, "btn_memory_look.png", 220, 414, 1.0f, false);
  will->setColor(engine::Color3B(255, 180, 180));
}

// The diary button is shown whatever the form; the will button depends on the form being marked in
// willFlags.
void ThumbnailSceneMouso::showLetterButtons() {
  setShown(TAG_DIARY_BUTTON, true);
  setShown(TAG_WILL_BUTTON, isReached(m_mouso_data->willFlags, m_level));
}

void ThumbnailSceneMouso::addViewerExtras() {
  // Form 36 is stage 9, which takes the closing row of destiny words.
  const DestinyDataMouso::_destinyInfo words =
      DestinyDataMouso::getInstance()->GetDestinyInfo(m_level / kFormsPerStage);
  engine::Label* word = engine::Label::createWithSystemFont(words.words[static_cast<size_t>(m_level % kFormsPerStage)],
                                                            "HiraKakuProN-W3", 20, engine::Size(),
                                                            engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  // Without a label nothing is added, and removeViewerExtras then finds no child under TAG_DESTINY
  // and does nothing.
  if (word == nullptr) return;
  word->setColor(engine::Color3B(0, 0, 0));
  word->setPosition(PlayLayout::fromTop(56, 74));
  addChild(word, TAG_DESTINY, TAG_DESTINY);
}

// The choice is stored along with the move to STATE_LETTER_OPEN, because letterLines has only
// m_show_will to tell which letter was asked for. A touch that hits neither button returns false
// and leaves both the choice and the state as they were.
bool ThumbnailSceneMouso::touchLetterButtons(const engine::Vec2& point) {
  if (hits(TAG_DIARY_BUTTON, point)) {
    m_show_will = false;
  } else if (hits(TAG_WILL_BUTTON, point)) {
    m_show_will = true;
  } else {
    return false;
  }
  m_scene_state = STATE_LETTER_OPEN;
  return true;
}

// Diary and will are looked up with the same form number, and the lines are returned by value, so
// the caller holds its own strings.
std::array<std::string, ThumbnailSceneMouso::kLetterLines> ThumbnailSceneMouso::letterLines() const {
  const DialyDataMouso* letters = DialyDataMouso::getInstance();
  const unsigned int form = static_cast<unsigned int>(m_level);
  return (m_show_will ? letters->GetDeadDialyInfo(GAME_SCENE_MOUSO_MODE_NORMAL, form)
                      : letters->GetDialyInfo(GAME_SCENE_MOUSO_MODE_NORMAL, form))
      .lines;
}

void ThumbnailSceneMouso::hideLetterButtons() {
  setShown(TAG_DIARY_BUTTON, false);
  setShown(TAG_WILL_BUTTON, false);
}

void ThumbnailSceneMouso::removeViewerExtras() {
  if (engine::Node* word = getChildByTag(TAG_DESTINY)) {
    word->setVisible(false);
    word->removeFromParent();
  }
}
