/*
 * Runs the album as a state machine: touch handlers mostly just record a new m_scene_state, and
 * update does the matching work on a later frame. A touch on a reached doll leads from the grid to
 * the viewer, where a random timer starts blinks and zooms, a finger can hold the doll, and a
 * letter can cover it. Closing the viewer goes back to the grid through STATE_GRID_ENTRY. The
 * state, page, level and hold fields live in the twin and are reached through self(). Two flags
 * keep animations apart: m_shaking marks the idle zoom, m_holding the finger's hold.
 */
#include "scenes/album/AlbumScreen.h"

#include "app/ApplicationConfig.h"
#include "app/CommonGlobal.h"
#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "platform/ExitAdDispatcher.h"
#include "platform/InterstitialDispatcher.h"
#include "play/PlayLayout.h"
#include "scenes/album/ThumbnailScene.h"
#include "scenes/album/ThumbnailSceneMouso.h"

namespace {

constexpr const char* kMusic = "Sound/bgm_opening.mp3";
constexpr const char* kHoldMusic = "Sound/poltergeist.mp3";
constexpr const char* kPageEffect = "Sound/select.mp3";
constexpr float kPlayFadeSeconds = 0.1f;
constexpr float kFadeSeconds = 0.5f;
constexpr int kAdEvery = 2;  // returns to play with an ad loaded, counted toward one shown
constexpr float kZoomScale = 5.0f;
constexpr int kShakeColumns = 10;
constexpr int kIdleShakeRange = 7;
constexpr int kHoldShakeRange = 10;

// Switches the node's grid effect off and stops what runs on it.
void stopGrid(engine::Node* node) {
  // The cast gives null for a missing node as well as for one of another type, so callers pass the
  // result of a tag lookup unchecked.
  auto* grid = dynamic_cast<engine::NodeGrid*>(node);
  if (grid == nullptr) return;
  // Stopping the actions alone would end the shake but leave the grid effect switched on, so it is
  // deactivated first.
  if (grid->getGrid() != nullptr) grid->getGrid()->setActive(false);
  grid->stopAllActions();
}

}  // namespace

// Cells run left to right, then down: cell 7 is column 3 of row 1, so its centre is at x = 50 + 75
// * 3 = 275 and y = 160 + 83 * 1 = 243.
template <class Twin>
float AlbumScreen<Twin>::cellX(int cell) {
  return 50.0f + 75.0f * static_cast<float>(cell % kColumns);
}

template <class Twin>
float AlbumScreen<Twin>::cellY(int cell) {
  return 160.0f + 83.0f * static_cast<float>(cell / kColumns);
}

// Spans x from 70 to 250 and a height of 230 starting 250 above m_cppy. It is a fixed area, so it
// does not follow the doll when the zoom moves or scales it.
template <class Twin>
engine::Rect AlbumScreen<Twin>::holdArea() {
  return engine::Rect(70.0f, ApplicationConfig::getInstance()->m_cppy + 250.0f, 180.0f, 230.0f);
}

// The order matters: the share in m_percent is computed before addChildren prints it, the atlases
// are loaded before the sprites that name their pictures, and reloadImg comes last because it
// shows or hides the photo frames that addChildren made.
template <class Twin>
bool AlbumScreen<Twin>::init() {
  Twin& t = self();
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_THUMBNAIL))) return false;

  setPositionY(kLayerY);
  t.m_scene_state = STATE_START;
  t.m_page = 0;
  t.m_level = 0;
  t.m_leaving = false;
  t.resetLetterChoice();

  AudioHelper* audio = AudioHelper::getInstance();
  // Music that is already playing carries on without a restart when the album opens.
  if (!audio->IsPlayBGM()) {
    audio->PreloadAndPlayBGM(kMusic, true);
  }
  audio->PreloadEffect(kPageEffect);

  InterstitialDispatcher::getInstance()->Load();

  // Levels (forms) from 1 count; the share is taken in single precision and truncated.
  int count = 0;
  for (int level = 1; level <= Twin::kConstants.lastLevel; ++level) {
    if (isReached(t.reachedLevels(), level)) ++count;
  }
  // With a lastLevel of 24 and 23 levels reached, 95.83 becomes 95; 100 appears only once every
  // level from 1 up is reached.
  t.m_percent = static_cast<int>(static_cast<float>(count) / static_cast<float>(Twin::kConstants.lastLevel) * 100.0f);

  scheduleUpdate();
  listenToScreenInput(this, TouchPhases::BeganEndedCancelled);

  t.m_textures.Load("thumbnail", "thumbnail1", false, false);
  t.m_textures.Load(Twin::kConstants.thumbnailFolder, Twin::kConstants.thumbnailAtlas, false, false);
  t.m_textures.Load("memory", "memory", false, false);
  t.m_textures.Load("common", "common1", false, false);
  t.m_textures.Load("lo_common", "lo_common1", true, false);
  addChildren();

  reloadImg();
  return true;
}

template <class Twin>
PlayLayout AlbumScreen<Twin>::layout() {
  return PlayLayout(this, kLayerY);
}

// Builds the nodes that stay for the life of the screen. Sprites whose last argument is false
// start hidden, and openViewer or openLetter shows them later. The tag is also the z order, so a
// node's tag decides what it covers.
template <class Twin>
void AlbumScreen<Twin>::addChildren() {
  const PlayLayout place = layout();
  place.sprite(TAG_BG, "bg_thumbnail.png", 160, 240, 1.25f, true);
  place.sprite(TAG_PLAY_TITLE, "thumbnail_play.png", 265, 92.5f, 1.0f, true);
  place.sprite(TAG_DOLL_TITLE, "thumbnail_doll.png", 67, 92.5f, 1.0f, true);
  place.sprite(TAG_HEADER, "bg_thumbnail_header.png", 160, -40, 1.25f, true);
  place.sprite(TAG_FOOTER, "bg_thumbnail_footer.png", 160, 529, 1.25f, true);
  place.sprite(TAG_VIEWER_BG, "bg_game.png", 160, 240, 1.0f, false);
  place.sprite(TAG_BTN_PLAY, "btn_close_thumbnail.png", 160, 390, 1.0f, true);
  place.sprite(TAG_BTN_PREV, "btn_prev_thumbnail.png", 55, 390, 1.0f, true);
  place.sprite(TAG_BTN_NEXT, "btn_next_thumbnail.png", 265, 390, 1.0f, true);
  place.sprite(TAG_BTN_ENDING, "btn_ending.png", 240, 455, 1.0f, true);
  place.sprite(TAG_BTN_TREASURE, "btn_treasure.png", 80, 455, 1.0f, true);
  self().addLetterButtons();
  place.sprite(TAG_VIEWER_CLOSE, "btn_menu_game.png", 295, 75, 1.0f, false);
  place.sprite(TAG_LETTER, "bg_letter.png", 160, 240, 1.25f, false);
  place.sprite(TAG_LETTER_CLOSE, "btn_back_game.png", 160, 450, 1.0f, false);
  for (int i = 0; i < kCellCount; ++i) {
    place.sprite(TAG_PHOTO + i, PlayLayout::format("thumbnail_photo_%d.png", i), cellX(i), cellY(i), 1.0f, true);
  }
  place.windowLayer(TAG_DIM, engine::Color4B(0, 0, 0, 240));
  const engine::Color3B black(0, 0, 0);
  place.label(TAG_PERCENT, std::to_string(self().m_percent), 28, black, 142, 92, true);
  place.label(TAG_GENERATION, std::to_string(self().generation()), 28, black, 224, 92, true);
}

template <class Twin>
void AlbumScreen<Twin>::setShown(int tag, bool shown) {
  if (engine::Node* node = getChildByTag(tag)) node->setVisible(shown);
}

// A hidden child never counts as hit, so the buttons of a closed viewer or letter take no touches
// although their nodes still exist.
template <class Twin>
bool AlbumScreen<Twin>::hits(int tag, const engine::Vec2& point) const {
  const engine::Node* node = getChildByTag(tag);
  return node != nullptr && node->isVisible() && node->getBoundingBox().containsPoint(point);
}

// A level outside the list, negative or past its end, counts as not reached, so a record shorter
// than lastLevel + 1 entries can be asked about any level.
template <class Twin>
bool AlbumScreen<Twin>::isReached(const std::vector<int32_t>& list, int level) {
  return level >= 0 && static_cast<size_t>(level) < list.size() && list[static_cast<size_t>(level)] != 0;
}

// Rebuilds the thumbnails for m_page. The old ones are removed first, because the new ones reuse
// the same tags and a leftover would be found by tag in their place.
template <class Twin>
void AlbumScreen<Twin>::reloadImg() {
  const Twin& t = self();
  for (int i = 0; i < kCellCount; ++i) {
    if (getChildByTag(TAG_THUMB + i) != nullptr) removeChildByTag(TAG_THUMB + i);
  }
  for (int i = 0; i < kCellCount; ++i) {
    // Cell 3 of page 1 shows level 1 * 12 + 3 = 15. Page 0 begins at level 0, which can be shown
    // here although the percentage counts from 1.
    const int level = t.m_page * kCellCount + i;
    if (level <= Twin::kConstants.lastLevel && isReached(t.reachedLevels(), level)) {
      layout().sprite(TAG_THUMB + i, PlayLayout::format(Twin::kConstants.thumbnailFormat, level), cellX(i), cellY(i),
                      1.0f, true);
    }
    // On the last page the frames past lastLevel are hidden; a frame without a thumbnail marks a
    // level that exists but is not yet reached.
    setShown(TAG_PHOTO + i, level <= Twin::kConstants.lastLevel);
  }
}

// Sets m_leaving, which the three replace methods test first. They are public, so this keeps a
// second call during the fade from replacing the scene again.
template <class Twin>
void AlbumScreen<Twin>::leaveTo(engine::Scene* next, float fadeSeconds) {
  self().m_leaving = true;
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(fadeSeconds, next));
}

template <class Twin>
void AlbumScreen<Twin>::replaceGameScene() {
  Twin& t = self();
  if (t.m_leaving) return;
  t.m_scene_state = STATE_LEAVING;
  AudioHelper::getInstance()->StopBGM(false);
  InterstitialDispatcher* ads = InterstitialDispatcher::getInstance();
  if (ads->IsLoaded()) {
    // The count lives in CommonGlobal, so it outlasts this screen. With kAdEvery at 2, the first
    // return with an ad loaded makes it 1, and the second makes it 2, resets it to 0 and shows the
    // ad. A return without a loaded ad leaves it unchanged.
    int32_t& count = CommonGlobal::getInstance()->m_interstitial_count;
    count += 1;
    if (count >= kAdEvery) {
      count = 0;
      ads->Display();
      setVisible(false);
    }
  }
  leaveTo(Twin::playScene(), kPlayFadeSeconds);
}

// Unlike the way back to play, this exit and the ending exit leave the music running.
template <class Twin>
void AlbumScreen<Twin>::replaceArchiveScene() {
  if (self().m_leaving) return;
  self().m_scene_state = STATE_LEAVING;
  leaveTo(Twin::archiveScene(), kFadeSeconds);
}

template <class Twin>
void AlbumScreen<Twin>::replaceEndingScene() {
  if (self().m_leaving) return;
  self().m_scene_state = STATE_LEAVING;
  leaveTo(Twin::galleryScene(), kFadeSeconds);
}

// Each call handles one state. Opening the viewer falls through to its first step in the same
// frame, while the other changes take effect on the next call.
template <class Twin>
void AlbumScreen<Twin>::update(float dt) {
  Twin& t = self();
  switch (t.m_scene_state) {
    case STATE_START:
      t.m_scene_state = STATE_WAIT_PLAY_END;
      [[fallthrough]];
    // Touches are ignored until the previous play layer is gone, since onTouchesBegan returns at
    // once in this state.
    case STATE_WAIT_PLAY_END:
      // The play layer under the entry fade clears the level in its destructor.
      if (CommonGlobal::getInstance()->m_play_level == -1) t.m_scene_state = STATE_GRID_ENTRY;
      return;
    // Spends one frame between the viewer or the entry and the grid, during which touches are
    // still ignored.
    case STATE_GRID_ENTRY:
      t.m_scene_state = STATE_GRID;
      return;
    case STATE_VIEWER_OPEN:
      openViewer();
      [[fallthrough]];
    case STATE_VIEWER:
      stepViewer(dt);
      return;
    case STATE_LETTER_OPEN:
      openLetter();
      return;
    case STATE_LETTER_CLOSE:
      closeLetter();
      return;
    case STATE_VIEWER_CLOSE:
      closeViewer();
      return;
    default:  // the grid and the letter wait for touches; leaving waits for the fade
      return;
  }
}

template <class Twin>
void AlbumScreen<Twin>::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  Twin& t = self();
  // The first touch that hits something ends the event; one that misses passes to the next.
  for (engine::Touch* touch : touches) {
    // The layer itself is shifted by kLayerY, so the screen position is converted to the layer's
    // space, in which the children's bounding boxes and holdArea are given.
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    switch (t.m_scene_state) {
      case STATE_GRID:
        if (touchGrid(point)) return;
        break;
      case STATE_VIEWER:
        // While one finger holds the doll, new touches do nothing. The viewer therefore cannot be
        // closed, nor a letter opened, before endHold has stopped the shaking and put the album's
        // music back.
        if (t.m_holding) return;
        if (touchViewer(point, touch->getID())) return;
        break;
      case STATE_LETTER:
        if (hits(TAG_LETTER_CLOSE, point)) {
          t.m_scene_state = STATE_LETTER_CLOSE;
          return;
        }
        break;
      default:
        return;
    }
  }
}

// Returns true when the point hit something, which ends the touch event. The buttons are tested
// before the cells.
template <class Twin>
bool AlbumScreen<Twin>::touchGrid(const engine::Vec2& point) {
  Twin& t = self();
  const int lastPage = Twin::kConstants.lastPage;
  if (hits(TAG_BTN_PLAY, point)) {
    replaceGameScene();
  } else if (hits(TAG_BTN_ENDING, point)) {
    replaceEndingScene();
  } else if (hits(TAG_BTN_TREASURE, point)) {
    replaceArchiveScene();
  } else if (hits(TAG_BTN_PREV, point)) {
    // Paging wraps round at both ends: back from page 0 goes to lastPage, and forward from
    // lastPage goes to 0.
    turnPage(t.m_page < 1 ? lastPage : t.m_page - 1);
  } else if (hits(TAG_BTN_NEXT, point)) {
    turnPage(t.m_page < lastPage ? t.m_page + 1 : 0);
  } else {
    for (int i = 0; i < kCellCount; ++i) {
      const int level = t.m_page * kCellCount + i;
      // Levels rise with the cell, so the first one past lastLevel ends the search.
      if (level > Twin::kConstants.lastLevel) break;
      if (isReached(t.reachedLevels(), level) && hits(TAG_THUMB + i, point)) {
        // m_level is picked only while the grid is up, so it stays fixed while the viewer is open;
        // closeViewer relies on that to name the atlas that openViewer loaded.
        t.m_level = level;
        t.m_scene_state = STATE_VIEWER_OPEN;
        return true;
      }
    }
    return false;
  }
  return true;
}

template <class Twin>
void AlbumScreen<Twin>::turnPage(int page) {
  AudioHelper::getInstance()->PlayEffect(kPageEffect, false);
  self().m_page = page;
  reloadImg();
}

// The close button and the letter buttons win over the hold area. A hold cannot begin during the
// idle zoom, because both run a shake on the doll's grid and actions on its body.
template <class Twin>
bool AlbumScreen<Twin>::touchViewer(const engine::Vec2& point, int touchId) {
  Twin& t = self();
  if (hits(TAG_VIEWER_CLOSE, point)) {
    t.m_scene_state = STATE_VIEWER_CLOSE;
    return true;
  }
  if (t.touchLetterButtons(point)) return true;
  if (!t.m_shaking && holdArea().containsPoint(point)) {
    startHold(touchId);
    return true;
  }
  return false;
}

template <class Twin>
void AlbumScreen<Twin>::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
  endHold(touches);
}

// A cancelled touch must end the hold just as a lifted finger does, or the doll would go on
// shaking to the hold music.
template <class Twin>
void AlbumScreen<Twin>::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event*) {
  endHold(touches);
}

template <class Twin>
void AlbumScreen<Twin>::onKeyPressed(engine::KeyCode key, engine::Event*) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}

// Gives null when no viewer is open, as the doll's grid exists only between openViewer and
// closeViewer; callers check for it.
template <class Twin>
engine::Sprite* AlbumScreen<Twin>::getBodySprite() const {
  engine::Node* grid = getChildByTag(TAG_DOLL_GRID);
  return grid ? dynamic_cast<engine::Sprite*>(grid->getChildByTag(TAG_DOLL)) : nullptr;
}

template <class Twin>
engine::NodeGrid* AlbumScreen<Twin>::eyeGrid() const {
  if (Twin::kConstants.eyeGridTag < 0) return nullptr;
  return dynamic_cast<engine::NodeGrid*>(getChildByTag(Twin::kConstants.eyeGridTag));
}

template <class Twin>
engine::Sprite* AlbumScreen<Twin>::eyeSprite() const {
  engine::NodeGrid* grid = eyeGrid();
  return grid ? dynamic_cast<engine::Sprite*>(grid->getChildByTag(Twin::kConstants.eyeTag)) : nullptr;
}

// Shows the blink frame. The integer division lets neighbouring levels share one: with a divisor
// of 3, levels 6 to 8 use frame 2. The eye overlay is hidden so that it does not lie over that
// frame.
template <class Twin>
void AlbumScreen<Twin>::CB_doll_change() {
  const int level = self().m_level;
  if (engine::Sprite* body = getBodySprite()) {
    body->setSpriteFrame(PlayLayout::format(Twin::kConstants.instantFormat, level / Twin::kConstants.instantDivisor));
  }
  if (engine::Sprite* eye = eyeSprite()) eye->setVisible(false);
}

template <class Twin>
void AlbumScreen<Twin>::CB_doll_animation() {
  if (engine::Sprite* body = getBodySprite()) {
    body->setSpriteFrame(PlayLayout::format(Twin::kConstants.bodyFormat, self().m_level));
  }
  if (engine::Sprite* eye = eyeSprite()) eye->setVisible(true);
}

// Runs as the last step of the zoom. Clearing m_shaking restarts the idle clock and allows a hold
// again. Only the doll's grid needs stopping, because startZoom does not shake the eye grid.
template <class Twin>
void AlbumScreen<Twin>::CB_doll_change_end() {
  stopGrid(getChildByTag(TAG_DOLL_GRID));
  if (engine::Sprite* body = getBodySprite()) body->stopAllActions();
  self().m_shaking = false;
}

template <class Twin>
std::string AlbumScreen<Twin>::viewerAtlas() const {
  return PlayLayout::format(Twin::kConstants.viewerAtlasFormat, self().m_level / Twin::kConstants.viewerDivisor);
}

template <class Twin>
void AlbumScreen<Twin>::openViewer() {
  Twin& t = self();
  // All viewer flags are reset here because closeViewer does not clear them: a viewer closed in
  // the middle of a zoom leaves m_shaking true, which would freeze the idle clock and block holds
  // for the next doll.
  t.m_idle_timer = 0.0f;
  const float u = engine::random0To1();
  t.m_shaking = false;
  t.m_holding = false;
  t.m_hold_touch_id = -1;
  t.m_scene_state = STATE_VIEWER;
  // The first idle animation comes after 1 to 4 seconds; later ones wait 2 to 6.
  t.m_idle_interval = 1.0f + 3.0f * u;

  setShown(TAG_VIEWER_BG, true);
  setShown(TAG_VIEWER_CLOSE, true);
  t.showLetterButtons();
  // closeViewer releases the atlas under the same condition, so each load has its release.
  if (t.m_level <= Twin::kConstants.lastLevel)
    t.m_textures.Load(Twin::kConstants.viewerFolder, viewerAtlas(), false, false);
  layout().grid(TAG_DOLL_GRID, TAG_DOLL, PlayLayout::format(Twin::kConstants.bodyFormat, t.m_level), kBodyScale);
  t.addViewerExtras();
}

// The clock runs only in the viewer state, so an open letter pauses it at its current value.
// During a hold it keeps counting but starts nothing, and endHold sets it back to 0.
template <class Twin>
void AlbumScreen<Twin>::stepViewer(float dt) {
  Twin& t = self();
  if (!t.m_shaking) t.m_idle_timer += dt;  // the idle zoom stops the clock
  if (t.m_idle_timer > t.m_idle_interval && !t.m_holding) startIdleAnimation();
}

template <class Twin>
void AlbumScreen<Twin>::startIdleAnimation() {
  Twin& t = self();
  t.m_idle_timer = 0.0f;
  // The longest blink takes 1.2 seconds, less than the shortest wait of 2, so one blink is over
  // before the next animation starts.
  t.m_idle_interval = 2.0f + 4.0f * engine::random0To1();
  // Two draws up to 100 pick the animation. For example, w = 50 and f = 30 zooms, w = 50 and f =
  // 80 blinks twice, w = 80 and f = 50 blinks once for 0.1 seconds, and w = 80 and f = 20 keeps
  // the blink frame for 0.3 to 1 second.
  const float w = 100.0f * engine::random0To1();
  const float f = 100.0f * engine::random0To1();
  if (w <= 60.0f && f <= 60.0f) {
    startZoom();
    return;
  }

  using engine::CallFunc;
  using engine::DelayTime;
  // Makes a new action on every call, since the double blink needs each step twice in one
  // sequence.
  auto change = [this] { return CallFunc::create(this, &AlbumScreen::CB_doll_change); };
  auto back = [this] { return CallFunc::create(this, &AlbumScreen::CB_doll_animation); };
  engine::Sequence* blink = nullptr;
  if (w <= 60.0f) {
    blink = engine::Sequence::create(change(), DelayTime::create(0.1f), back(), DelayTime::create(0.1f), change(),
                                     DelayTime::create(0.1f), back(), DelayTime::create(0.2f));
  } else {
    const float closed = f > 40.0f ? 0.1f : 0.3f + 0.7f * engine::random0To1();
    blink = engine::Sequence::create(change(), DelayTime::create(closed), back(), DelayTime::create(0.2f));
  }
  if (engine::Sprite* body = getBodySprite()) body->runAction(blink);
}

// Jumps close to the doll in 0.1 seconds, stays for 0.5 and eases back in 1, 1.6 seconds in all.
// m_shaking stays set until the body's closing callback.
template <class Twin>
void AlbumScreen<Twin>::startZoom() {
  self().m_shaking = true;
  if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) {
    grid->runAction(PlayLayout::shakeForever(kShakeColumns, kIdleShakeRange));
  }

  using engine::MoveTo;
  using engine::ScaleTo;
  using engine::Spawn;
  const engine::Vec2 near = PlayLayout::fromTop(160.0f, 290.0f), home = PlayLayout::fromTop(160.0f, 240.0f);
  if (engine::Sprite* body = getBodySprite()) {
    body->runAction(engine::Sequence::create(
        Spawn::create(MoveTo::create(0.1f, near), ScaleTo::create(0.1f, kZoomScale)), engine::DelayTime::create(0.5f),
        Spawn::create(MoveTo::create(1.0f, home), ScaleTo::create(1.0f, kBodyScale)),
        engine::CallFunc::create(this, &AlbumScreen::CB_doll_change_end)));
  }
  // The eye overlay follows the same path with the same timing so that it stays on the face,
  // turning black on the way in and regaining its own colours on the way out.
  if (engine::Sprite* eye = eyeSprite()) {
    using engine::TintTo;
    eye->runAction(engine::Sequence::create(
        Spawn::create(MoveTo::create(0.1f, near), ScaleTo::create(0.1f, kZoomScale), TintTo::create(0.1f, 0, 0, 0)),
        engine::DelayTime::create(0.5f),
        Spawn::create(MoveTo::create(1.0f, home), ScaleTo::create(1.0f, kBodyScale),
                      TintTo::create(1.0f, 255, 255, 255))));
  }
}

// Leaves m_shaking false, so it is m_holding that keeps idle animations from starting. The touch's
// identifier is kept so that endHold can tell this finger from others.
template <class Twin>
void AlbumScreen<Twin>::startHold(int touchId) {
  Twin& t = self();
  t.m_holding = true;
  t.m_hold_touch_id = touchId;
  if (engine::Sprite* body = getBodySprite()) body->stopAllActions();  // a blink stays where it is
  if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) {
    grid->runAction(PlayLayout::shakeForever(kShakeColumns, kHoldShakeRange));
  }
  if (engine::NodeGrid* grid = eyeGrid()) grid->runAction(PlayLayout::shakeForever(kShakeColumns, kHoldShakeRange));
  AudioHelper* audio = AudioHelper::getInstance();
  audio->StopBGM(false);
  audio->PreloadAndPlayBGM(kHoldMusic, true);
}

template <class Twin>
void AlbumScreen<Twin>::endHold(const std::vector<engine::Touch*>& touches) {
  Twin& t = self();
  if (t.m_scene_state != STATE_VIEWER || !t.m_holding) return;
  for (engine::Touch* touch : touches) {
    // Other fingers may lift without ending the hold.
    if (touch->getID() != t.m_hold_touch_id) continue;
    stopGrid(getChildByTag(TAG_DOLL_GRID));
    if (engine::Sprite* body = getBodySprite()) body->stopAllActions();
    stopGrid(eyeGrid());
    if (engine::Sprite* eye = eyeSprite()) eye->stopAllActions();
    // The hold may have cut a blink short on its closed frame, so the normal frame and the eye
    // overlay are put back.
    CB_doll_animation();
    AudioHelper* audio = AudioHelper::getInstance();
    audio->StopBGM(true);
    audio->PreloadAndPlayBGM(kMusic, true);  // the album's music from its beginning
    t.m_holding = false;
    t.m_hold_touch_id = -1;
    t.m_idle_timer = 0.0f;
    return;
  }
}

template <class Twin>
void AlbumScreen<Twin>::openLetter() {
  self().m_scene_state = STATE_LETTER;
  setShown(TAG_LETTER, true);
  setShown(TAG_DIM, true);
  setShown(TAG_LETTER_CLOSE, true);
  removeLetterLines();
  const std::array<std::string, kLetterLines> lines = self().letterLines();
  const PlayLayout place = layout();
  for (int i = 0; i < kLetterLines; ++i) {
    place.label(TAG_LINE + i, lines[static_cast<size_t>(i)], 13, engine::Color3B(0, 0, 0), 160.0f,
                115.0f + 24.0f * static_cast<float>(i), true);
  }
}

template <class Twin>
void AlbumScreen<Twin>::removeLetterLines() {
  for (int i = 0; i < kLetterLines; ++i) {
    if (getChildByTag(TAG_LINE + i) != nullptr) removeChildByTag(TAG_LINE + i);
  }
}

// Returns to the viewer without running openViewer again, so the doll and its idle clock go on as
// they were.
template <class Twin>
void AlbumScreen<Twin>::closeLetter() {
  setShown(TAG_DIM, false);
  setShown(TAG_LETTER, false);
  setShown(TAG_LETTER_CLOSE, false);
  removeLetterLines();
  self().m_scene_state = STATE_VIEWER;
}

// Takes down what openViewer built. The doll and the twin's extra nodes are removed before the
// atlas that holds their pictures is released.
template <class Twin>
void AlbumScreen<Twin>::closeViewer() {
  Twin& t = self();
  setShown(TAG_VIEWER_BG, false);
  setShown(TAG_VIEWER_CLOSE, false);
  t.hideLetterButtons();
  if (engine::Sprite* body = getBodySprite()) {
    body->setVisible(false);
    body->removeFromParent();
  }
  if (getChildByTag(TAG_DOLL_GRID) != nullptr) removeChildByTag(TAG_DOLL_GRID);
  t.removeViewerExtras();
  if (t.m_level <= Twin::kConstants.lastLevel) {
    t.m_textures.Release(Twin::kConstants.viewerFolder, viewerAtlas(), false, false);
  }
  t.m_scene_state = STATE_GRID_ENTRY;
}

// The template's bodies are in this source file, so both twins are instantiated here for other
// files to link against. A further twin would need its own line and its header included above.
template class AlbumScreen<ThumbnailScene>;
template class AlbumScreen<ThumbnailSceneMouso>;
