/*
 * Shows the grid of normal-mode endings and supplies the parts of a pick that differ from one
 * ending to another. A touch only records m_selected and the new state; the work follows in
 * update, which keeps the grid state to itself and passes the other states to
 * EndingGallery::stepPick. That shared code works on this class's members and hooks, from
 * buildPick through the monologue to closeEnding or, after the stop button, endStop. m_selected
 * must stay unchanged throughout a pick, as the doll's level, its atlas, the lines and the music
 * are derived from it.
 */
#include "scenes/album/EndingSelectScene.h"

#include "app/ScreenScene.h"
#include "data/BouzuData.h"
#include "data/DataPlayer.h"
#include "data/DataPlayerManager.h"
#include "data/MessageData.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/NodeGrid.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/GameSceneMode.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"
#include "scenes/album/EndingGallery.h"
#include "scenes/album/EndingScene.h"
#include "scenes/album/ThumbnailScene.h"

namespace {

constexpr const char* kEndingMusic = "Sound/ending.mp3";
constexpr const char* kTrueMusic = "Sound/bgm_shinka.mp3";
constexpr int kTrueRoute = 3;
constexpr float kZoomScale = 5.0f;
constexpr float kZoomSeconds = 0.3f;
// Fits inside the usual wait before the replay: from kReplayWait, -3.0, past kReplaySeconds, 0.34,
// is 3.34 s.
constexpr float kCloseSeconds = 3.0f;

}  // namespace

engine::Scene* EndingSelectScene::scene() { return makeScreenScene<EndingSelectScene>(); }

EndingSelectScene::~EndingSelectScene() { removeAllChildrenWithCleanup(true); }

bool EndingSelectScene::init() {
  if (!EndingGallery::initScreen(this, m_textures)) return false;
  m_scene_state = STATE_START;
  m_timer = 0.0f;

  // A copy of the record, so the grid shows the endings seen when init ran and nothing here can
  // change the live one.
  const DataPlayer record(*DataPlayerManager::getInstance()->getData(0));
  EndingGallery::addFrame(this, TAG_BG, TAG_BACK, TAG_HEADER, TAG_FOOTER);
  EndingGallery::addGrid(this, {TAG_PHOTO, TAG_DOLL, TAG_NAME_FRAME, TAG_NAME}, "ending_doll_%d.png",
                         "ending_name_%d.png", record.endingSeen);
  EndingGallery::addStopAndLabel(this, TAG_STOP, TAG_LINE);
  return true;
}

int EndingSelectScene::finalLevel() const {
  // Before a first pick m_selected is -1; route 0 then stands in, which keeps the table index in
  // range.
  const int route = m_selected >= 0 && m_selected < kEndingCount ? m_selected : 0;
  return BouzuData::m_destiny_info[static_cast<size_t>(route)].lastLevel;
}

std::string EndingSelectScene::dollAtlas() const { return PlayLayout::format("doll%d", finalLevel()); }

engine::Sprite* EndingSelectScene::getBodySprite() const {
  // The doll is a child of the grid node, not of this layer, so it has to be looked up through
  // TAG_DOLL_GRID.
  return PlayLayout::gridSprite(this, TAG_DOLL_GRID, TAG_FINAL_DOLL);
}

void EndingSelectScene::update(float dt) {
  switch (m_scene_state) {
    case STATE_START:
      // endStop also sets STATE_START, so the way back from a stopped pick passes through here.
      m_scene_state = STATE_GRID;
      [[fallthrough]];
    case STATE_GRID:
      m_timer += dt;
      return;
    default:
      EndingGallery::stepPick(*this, dt);
      return;
  }
}

engine::Scene* EndingSelectScene::sequenceScene() { return EndingScene::scene(); }

engine::Scene* EndingSelectScene::albumScene() { return ThumbnailScene::scene(); }

engine::Node* EndingSelectScene::pickDoll() const { return getBodySprite(); }

void EndingSelectScene::buildPick() {
  const int level = finalLevel();
  AudioHelper::getInstance()->StopBGM(false);
  // Loaded before the doll and eye sprites are created from its frames.
  m_textures.Load("doll", dollAtlas(), false, false);
  EndingGallery::addBackdrop(this, TAG_BACKDROP);
  // The doll sits in a grid node so that the route's shake can bend it; the eye overlay does not.
  engine::NodeGrid* grid = engine::NodeGrid::create();
  EndingGallery::addFinalDoll(grid, TAG_FINAL_DOLL, PlayLayout::format("game_doll_%d.png", level));
  addChild(grid, TAG_DOLL_GRID, TAG_DOLL_GRID);
  const BouzuData::_levelInfo info =
      BouzuData::getInstance()->GetLevelInfo(GAME_SCENE_MODE_NORMAL, static_cast<unsigned int>(level));
  // Only some dolls have this overlay, so closeEnding and endStop test for it. It hangs on the
  // layer itself, and whatever is done to the doll has to be done to it separately.
  if (info.hasBlink >= 1) EndingGallery::addFinalDoll(this, TAG_EYE, PlayLayout::format("doll_blink_%d_0.png", level));
  EndingGallery::fadeInStop(this, TAG_STOP);
}

void EndingSelectScene::startMonologue() {
  const unsigned int route = static_cast<unsigned int>(m_selected);
  // Points into MessageData's own lines and carries no count; it holds only as long as that
  // container is left unchanged.
  m_ending_lines = MessageData::getInstance()->GetBreedEnd(route)->lines.data();
  engine::Node* grid = getChildByTag(TAG_DOLL_GRID);
  switch (m_selected) {
    case 0:
      AudioHelper::getInstance()->PreloadAndPlayBGM(kEndingMusic, true);
      if (grid != nullptr) grid->runAction(PlayLayout::shakeForever(10, 2));
      break;
    case 1:
      AudioHelper::getInstance()->PreloadAndPlayBGM(kEndingMusic, true);
      if (grid != nullptr) grid->runAction(PlayLayout::shakeForever(100, 3));
      break;
    case kTrueRoute:
      // Started with false where the other endings pass true: monologueMusic waits for this track
      // to come to an end.
      AudioHelper::getInstance()->PreloadAndPlayBGM(kTrueMusic, false);
      break;
    default:
      AudioHelper::getInstance()->PreloadAndPlayBGM(kEndingMusic, true);
      break;
  }
}

void EndingSelectScene::monologueMusic(EndingMonologue::Step step) {
  // The true route's growth music is followed once by the ending music, noticed at a line.
  if (step == EndingMonologue::Step::LineShown && m_selected == kTrueRoute &&
      !AudioHelper::getInstance()->IsPlayBGM()) {
    AudioHelper::getInstance()->PreloadAndPlayBGM(kEndingMusic, false);
  }
}

void EndingSelectScene::closeEnding() {
  engine::Sprite* doll = getBodySprite();
  engine::Node* eye = getChildByTag(TAG_EYE);
  switch (m_selected) {
    case 1:
      if (doll != nullptr) doll->runAction(engine::ScaleTo::create(kZoomSeconds, kZoomScale));
      if (eye != nullptr) eye->runAction(engine::ScaleTo::create(kZoomSeconds, kZoomScale));
      // Cuts the wait to the 0.34 s of kReplaySeconds, just enough for the 0.3 s zoom. The other
      // endings leave the timer alone.
      m_timer = 0.0f;
      break;
    case 2:
      if (doll != nullptr) doll->runAction(engine::FadeOut::create(kCloseSeconds));
      break;
    case kTrueRoute:
      // The eye is not faded with the doll: it stays and turns blue over the same 3 s.
      if (eye != nullptr) eye->runAction(engine::TintTo::create(kCloseSeconds, 0, 0, 255));
      if (doll != nullptr) doll->runAction(engine::FadeOut::create(kCloseSeconds));
      break;
    default:
      break;
  }
}

void EndingSelectScene::endStop() {
  if (engine::Sprite* doll = getBodySprite()) doll->removeFromParent();
  if (getChildByTag(TAG_DOLL_GRID) != nullptr) removeChildByTag(TAG_DOLL_GRID);
  if (getChildByTag(TAG_EYE) != nullptr) removeChildByTag(TAG_EYE);
  // Released after the sprites that use it are gone. dollAtlas() derives the name from m_selected,
  // so this matches the load in buildPick only while the pick is unchanged.
  m_textures.Release("doll", dollAtlas(), false, false);
  m_scene_state = STATE_START;
}

void EndingSelectScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (m_scene_state == STATE_GRID) {
      if (PlayNodes::hits(this, TAG_BACK, point)) {
        m_scene_state = STATE_BACK;
        return;
      }
      for (int j = 0; j < kEndingCount; ++j) {
        // Tests the doll, not the photo, and addGrid gives a doll only to endings already seen.
        if (PlayNodes::hits(this, TAG_DOLL + j, point)) {
          m_selected = j;
          m_scene_state = STATE_PICK;
          // Leaves the loop, so that further touches of the same event aren't tried against the
          // new state.
          return;
        }
      }
    } else if (m_scene_state == STATE_MONOLOGUE) {
      if (EndingGallery::touchStop(*this, point)) return;
    } else {
      // In the other states touches are ignored, so a pick can't be restarted while it is being
      // built, replayed or faded out.
      return;
    }
  }
}

void EndingSelectScene::onKeyPressed(engine::KeyCode key, engine::Event*) { EndingGallery::keyPressed(key); }
