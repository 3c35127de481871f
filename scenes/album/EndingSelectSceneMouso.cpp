/*
 * Runs a two-page picker over the ending photos and supplies the hooks with which
 * EndingGallery::stepPick plays a picked ending. init builds the nodes of both pages at once, and
 * the page states in update merely switch their visibility. A touch on a page sets m_selected and
 * m_scene_state; from STATE_PICK on, update hands each frame to stepPick, which works on this
 * object's private members. m_selected must keep its value from buildPick to endStop, since both
 * derive the doll's atlas name from it.
 */
#include "scenes/album/EndingSelectSceneMouso.h"

#include "app/ScreenScene.h"
#include "data/DataPlayerMouso.h"
#include "data/DataPlayerMousoManager.h"
#include "data/EndingMousoData.h"
#include "data/RecordList.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/EndingMonologue.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"
#include "scenes/album/EndingGallery.h"
#include "scenes/album/EndingSceneMouso.h"
#include "scenes/album/ThumbnailSceneMouso.h"

namespace {

constexpr const char* kGrowthMusic = "Sound/bgm_shinka.mp3";
constexpr const char* kEndingMusic = "Sound/ending.mp3";
constexpr int kLastStageForm = 32;  // the first form of stage 8; + j for ending j, 36 the special form
constexpr int kFormsPerStage = 4;
constexpr int kLinesBeforeEndingMusic = 12;
constexpr float kDarkenSeconds = 3.0f;
constexpr float kSpecialScale = 2.0f;

// Gives a borrowed pointer to the first line of the text, which stays owned by the data tables.
// Ending 0 has no case of its own: it shares the default with any unlisted value, so the -1 that
// m_selected starts with would give its lines too.
const std::string* monologueOf(int ending) {
  switch (ending) {
    case 1:
      return ending_mouso_1.data();
    case 2:
      return ending_mouso_2.data();
    case 3:
      return ending_mouso_3.data();
    case EndingSelectSceneMouso::kSpecialEnding:
      return ending_mouso_true.data();
    default:
      return ending_mouso_0.data();
  }
}

}  // namespace

engine::Scene* EndingSelectSceneMouso::scene() { return makeScreenScene<EndingSelectSceneMouso>(); }

// This body runs before the members are destroyed, so the sprites go while m_textures still
// exists. Left to the base class, the children would outlive the helper that loaded their atlases.
EndingSelectSceneMouso::~EndingSelectSceneMouso() { removeAllChildrenWithCleanup(true); }

bool EndingSelectSceneMouso::init() {
  if (!EndingGallery::initScreen(this, m_textures)) return false;
  EndingGallery::preloadSelect();
  // The first update then runs showPage(false), so page 0 comes up whatever visibility the nodes
  // below are built with.
  m_scene_state = STATE_PAGE0_SHOW;
  m_timer = 0.0f;

  const DataPlayerMouso record(*DataPlayerMousoManager::getInstance()->getData(0));
  const PlayLayout place(this, EndingGallery::kLayerY);
  EndingGallery::addFrame(this, TAG_BG, TAG_BACK, TAG_HEADER, TAG_FOOTER);
  // endingSeen is indexed by ending number. Without the arrows no touch leads to page 1, and
  // touchPage looks for both nodes before it tests them.
  if (RecordList::at(record.endingSeen, kSpecialEnding) != 0) {
    place.sprite(TAG_PREV, "btn_ending_prev.png", 50, 455, 1.0f, true);
    place.sprite(TAG_NEXT, "btn_ending_next.png", 270, 455, 1.0f, true);
  }
  EndingGallery::addGrid(this, {TAG_PHOTO, TAG_DOLL, TAG_NAME_FRAME, TAG_NAME}, "ending_doll_delusion_%d.png",
                         "ending_name_delusion_%d.png", record.endingSeen);
  place.sprite(TAG_SPECIAL_PHOTO, "bg_ending_photo.png", 160, 223, kSpecialScale, false);
  place.sprite(TAG_SPECIAL_DOLL, "ending_doll_delusion_4.png", 160, 223, kSpecialScale, false);
  place.sprite(TAG_SPECIAL_NAME_FRAME, "bg_ending_name.png", 160, 350, kSpecialScale, false);
  place.sprite(TAG_SPECIAL_NAME, "ending_name_delusion_4.png", 160, 350, kSpecialScale, false);
  EndingGallery::addStopAndLabel(this, TAG_STOP, TAG_LINE);
  return true;
}

// Switches pages by visibility alone; nothing is added or removed. Unseen endings have no doll or
// name node, hence the null checks.
void EndingSelectSceneMouso::showPage(bool special) {
  for (int j = 0; j < kEndingCount; ++j) {
    for (int tag : {TAG_PHOTO + j, TAG_DOLL + j, TAG_NAME_FRAME + j, TAG_NAME + j}) {
      if (engine::Node* node = getChildByTag(tag)) node->setVisible(!special);
    }
  }
  // Relies on the four special tags being consecutive, 26 to 29; a tag put between them would be
  // switched too.
  for (int tag = TAG_SPECIAL_PHOTO; tag <= TAG_SPECIAL_NAME; ++tag) {
    if (engine::Node* node = getChildByTag(tag)) node->setVisible(special);
  }
}

// Integer division turns a form into its atlas number: endings 0 to 3 are forms 32 to 35 and give
// doll_delusion8, while the special ending is form 36 and gives doll_delusion9.
std::string EndingSelectSceneMouso::dollAtlas() const {
  return PlayLayout::format("doll_delusion%d", (kLastStageForm + m_selected) / kFormsPerStage);
}

void EndingSelectSceneMouso::update(float dt) {
  switch (m_scene_state) {
    case STATE_PAGE0_SHOW:
      showPage(false);
      m_scene_state = STATE_PAGE0;
      return;
    case STATE_PAGE1_SHOW:
      showPage(true);
      m_scene_state = STATE_PAGE1;
      return;
    case STATE_PAGE0:
    case STATE_PAGE1:
      m_timer += dt;
      return;
    default:
      EndingGallery::stepPick(*this, dt);
      return;
  }
}

engine::Scene* EndingSelectSceneMouso::sequenceScene() { return EndingSceneMouso::scene(); }

engine::Scene* EndingSelectSceneMouso::albumScene() { return ThumbnailSceneMouso::scene(); }

void EndingSelectSceneMouso::buildPick() {
  AudioHelper::getInstance()->StopBGM(false);
  // The atlas has to be there before the doll is created from a frame name. Ending 2, for example,
  // loads doll_delusion8 and shows doll_delusion_34.png.
  m_textures.Load("doll_delusion", dollAtlas(), false, false);
  EndingGallery::addBackdrop(this, TAG_BACKDROP);
  const std::string form = PlayLayout::format("doll_delusion_%d.png", kLastStageForm + m_selected);
  EndingGallery::addFinalDoll(this, TAG_FINAL_DOLL, form);
  EndingGallery::fadeInStop(this, TAG_STOP);
}

void EndingSelectSceneMouso::startMonologue() {
  m_ending_lines = monologueOf(m_selected);
  AudioHelper::getInstance()->PreloadAndPlayBGM(kGrowthMusic, false);
}

// Every frame of the monologue, whatever its step.
void EndingSelectSceneMouso::monologueMusic(EndingMonologue::Step) {
  // The growth music repeats until twelve lines were shown; then the ending music follows it.
  AudioHelper* audio = AudioHelper::getInstance();
  // A running track is never cut here: if the twelfth line comes in mid-track, the change waits
  // for the first call after the track has ended.
  if (audio->IsPlayBGM()) return;
  if (m_line_index >= kLinesBeforeEndingMusic) {
    AudioHelper::getInstance()->PreloadAndPlayBGM(kEndingMusic, false);
  } else {
    audio->PlayBGM(kGrowthMusic, false);
  }
}

// Only the special ending darkens its doll, turning it black and transparent at the same time over
// three seconds. For the other endings this does nothing and the doll stays until endStop.
void EndingSelectSceneMouso::closeEnding() {
  if (m_selected != kSpecialEnding) return;
  if (engine::Node* doll = getChildByTag(TAG_FINAL_DOLL)) {
    doll->runAction(engine::Spawn::create(engine::TintTo::create(kDarkenSeconds, 0, 0, 0),
                                          engine::FadeOut::create(kDarkenSeconds)));
  }
}

void EndingSelectSceneMouso::endStop() {
  // The doll goes before its atlas is released, as it draws from that atlas.
  if (getChildByTag(TAG_FINAL_DOLL) != nullptr) removeChildByTag(TAG_FINAL_DOLL);
  m_textures.Release("doll_delusion", dollAtlas(), false, false);
  // Returning through a SHOW state makes the next update call showPage again, on the page the pick
  // came from.
  m_scene_state = m_selected == kSpecialEnding ? STATE_PAGE1_SHOW : STATE_PAGE0_SHOW;
}

// Returns true when the touch was used, which also means that m_scene_state has changed; on false
// nothing was touched and the caller may try the next finger.
bool EndingSelectSceneMouso::touchPage(const engine::Vec2& point) {
  const bool special = m_scene_state == STATE_PAGE1;
  if (PlayNodes::hits(this, TAG_BACK, point)) {
    m_scene_state = STATE_BACK;
    return true;
  }
  if (getChildByTag(TAG_PREV) != nullptr && getChildByTag(TAG_NEXT) != nullptr &&
      (PlayNodes::hits(this, TAG_PREV, point) || PlayNodes::hits(this, TAG_NEXT, point))) {
    EndingGallery::playSelect();
    // With two pages, both arrows do the same: they lead to the other page.
    m_scene_state = special ? STATE_PAGE0_SHOW : STATE_PAGE1_SHOW;
    return true;
  }
  // Page 1 returns from this block in either case, so the dolls of the hidden page 0 are never
  // tested.
  if (special) {
    if (!PlayNodes::hits(this, TAG_SPECIAL_DOLL, point)) return false;
    m_selected = kSpecialEnding;
    m_scene_state = STATE_PICK;
    return true;
  }
  for (int j = 0; j < kEndingCount; ++j) {
    if (PlayNodes::hits(this, TAG_DOLL + j, point)) {
      m_selected = j;
      m_scene_state = STATE_PICK;
      return true;
    }
  }
  return false;
}

void EndingSelectSceneMouso::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // The SHOW states are not listed, so touches are ignored until update has set the page up. The
    // state is read again for each touch.
    if (m_scene_state == STATE_PAGE0 || m_scene_state == STATE_PAGE1) {
      if (touchPage(point)) return;
    } else if (m_scene_state == STATE_MONOLOGUE) {
      if (EndingGallery::touchStop(*this, point)) return;
    } else {
      return;
    }
  }
}

void EndingSelectSceneMouso::onKeyPressed(engine::KeyCode key, engine::Event*) { EndingGallery::keyPressed(key); }
