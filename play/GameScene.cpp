#include "play/GameScene.h"

#include <functional>
#include <new>

#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "platform/ExitAdDispatcher.h"
#include "play/PlayLayer.h"
#include "scenes/album/EndingScene.h"
#include "scenes/album/ThumbnailScene.h"
#include "scenes/title/TitleScene.h"

GameScene* GameScene::m_g_GameSceneInstance = nullptr;

engine::Scene* GameScene::scene(GameSceneMode mode) {
  return makeScreenScene<GameScene>([mode](GameScene* host) { host->initWithMode(mode); });
}

bool GameScene::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_GAME))) {
    return false;
  }
  auto* listener = engine::EventListenerKeyboard::create();
  listener->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

bool GameScene::initWithMode(GameSceneMode mode) {
  if (mode != GAME_SCENE_MODE_NORMAL || m_g_GameSceneInstance != nullptr) return false;
  PlayLayer* play = new (std::nothrow) PlayLayer();
  if (play != nullptr && !play->init()) {
    play->release();
    play = nullptr;
  }
  scheduleUpdate();
  m_leaving = false;
  m_g_GameSceneInstance = this;
  if (play != nullptr) {
    addChild(play, 0, kPlayLayerTag);
    play->release();  // the host's reference is the one that counts from here
  }
  return true;
}

BasePlayLayer* GameScene::getPlayLayer() const { return dynamic_cast<BasePlayLayer*>(getChildByTag(kPlayLayerTag)); }

void GameScene::update(float) {
  BasePlayLayer* play = getPlayLayer();
  if (play == nullptr || m_leaving) return;

  // The three end states are distinct values of the play layer's state, so at most one holds.
  std::function<engine::Scene*()> target;
  float fadeSeconds = 0.0f;
  if (play->IsFinishGame()) {
    target = [] { return TitleScene::scene(false, false); };
    fadeSeconds = 0.6f;
  } else if (play->IsThumbnailGame()) {
    target = [] { return ThumbnailScene::scene(); };
    fadeSeconds = 0.1f;
  } else if (play->IsEndingGame()) {
    target = [] { return EndingScene::scene(); };
    fadeSeconds = 2.3f;
  } else {
    return;
  }

  AudioHelper* audio = AudioHelper::getInstance();
  audio->StopBGM(false);
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(fadeSeconds, target()));
  audio->StopAllEffects();
  m_leaving = true;
}

void GameScene::onKeyPressed(engine::KeyCode key, engine::Event*) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}

GameScene::~GameScene() {
  // A refused second host never became the live one and must not clear its pointer.
  if (m_g_GameSceneInstance == this) m_g_GameSceneInstance = nullptr;
}
