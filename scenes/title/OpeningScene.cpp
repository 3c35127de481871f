/*
 * Shows three stacked full-screen pages and turns them by toggling visibility. A touch only moves
 * m_scene_state to a turning state and plays the sound; the next updateGame swaps the pages and
 * settles on the following page state. m_timer measures the time since the last accepted touch, or
 * since creation, and holds back touches that come too soon. The touch on the third page leaves
 * for the title.
 */
#include "scenes/title/OpeningScene.h"

#include "app/ScreenScene.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "platform/ExitAdDispatcher.h"
#include "scenes/title/OpeningMusic.h"
#include "scenes/title/TitleScene.h"

namespace {

const char* const kDecide = "Sound/decide.mp3";

}  // namespace

engine::Scene* OpeningScene::scene() { return makeScreenScene<OpeningScene>(); }

OpeningScene* OpeningScene::create() { return engine::createAutoreleased<OpeningScene>(); }

OpeningScene::~OpeningScene() {
  // The atlases go only after the pages that draw from them.
  removeAllChildren();
}

bool OpeningScene::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_OPENING))) return false;
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA4444);

  schedule(&OpeningScene::updateGame);
  listenToScreenInput(this);

  m_timer = 0.0f;
  m_textures.Load("lo_opening", "lo_opening1", true, false);
  m_textures.Load("lo_opening", "lo_opening2", true, false);

  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const char* const pages[] = {"bg_op_1.png", "bg_op_2.png", "bg_op_3.png"};
  // Page tags start at 0 and index pages directly, so tags and list must stay in step. A page
  // whose sprite can't be made is left out, and the turns check for that.
  for (int tag = TAG_PAGE1; tag <= TAG_PAGE3; ++tag) {
    engine::Sprite* page = engine::Sprite::createWithSpriteFrameName(pages[tag]);
    if (!page) continue;
    page->setPosition(win.width / 2.0f, win.height / 2.0f);
    page->setScale(1.25f);
    page->setVisible(tag == TAG_PAGE1);
    addChild(page, tag, tag);
  }
  m_scene_state = STATE_START;

  startOpeningMusic();
  return true;
}

void OpeningScene::updateGame(float dt) {
  m_timer += dt;
  switch (m_scene_state) {
    case STATE_START: m_scene_state = STATE_PAGE1; break;
    case STATE_TURN_TO_PAGE2:
      if (engine::Node* page = getChildByTag(TAG_PAGE1)) page->setVisible(false);
      if (engine::Node* page = getChildByTag(TAG_PAGE2)) page->setVisible(true);
      m_scene_state = STATE_PAGE2;
      break;
    case STATE_TURN_TO_PAGE3:
      if (engine::Node* page = getChildByTag(TAG_PAGE2)) page->setVisible(false);
      if (engine::Node* page = getChildByTag(TAG_PAGE3)) page->setVisible(true);
      m_scene_state = STATE_PAGE3;
      break;
    default: break;
  }
}

void OpeningScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  // Keeps one tap from turning two pages: after a turn resets the timer, a touch at 0.3 s is
  // dropped and one at 0.5 s counts.
  if (m_timer < kTouchDelay) return;
  for (size_t i = 0; i < touches.size(); ++i) {
    switch (m_scene_state) {
      case STATE_PAGE1:
      case STATE_PAGE2:
        m_timer = 0.0f;
        m_scene_state = m_scene_state == STATE_PAGE1 ? STATE_TURN_TO_PAGE2 : STATE_TURN_TO_PAGE3;
        AudioHelper::getInstance()->PlayEffect(kDecide, false);
        // Returning after the first touch makes several fingers landing together turn a single
        // page.
        return;
      case STATE_PAGE3:
        m_timer = 0.0f;
        // No case handles this state in either switch, so further touches and updates do nothing
        // while the transition runs.
        m_scene_state = STATE_LEAVING;
        replaceScene();
        // Played after replaceScene, which has just stopped the music.
        AudioHelper::getInstance()->PlayEffect(kDecide, false);
        return;
      default: break;
    }
  }
}

void OpeningScene::onKeyPressed(engine::KeyCode key, engine::Event*) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}

void OpeningScene::replaceScene() {
  if (m_leaving) return;
  m_leaving = true;
  AudioHelper::getInstance()->StopBGM(false);
  // Any non-zero tutorialPending makes the title scene start with its ads suppressed.
  const bool suppressAds = DataPlayerManager::getInstance()->getData()->tutorialPending != 0;
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, TitleScene::scene(suppressAds, false)));
}
