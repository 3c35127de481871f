#include "play/GameScene.h"

#include <new>

#include "app/ScreenScene.h"
#include "play/PlayHost.h"
#include "play/PlayLayer.h"
#include "scenes/album/EndingScene.h"
#include "scenes/album/ThumbnailScene.h"
#include "scenes/title/TitleScene.h"

GameScene* GameScene::m_g_GameSceneInstance = nullptr;

engine::Scene* GameScene::scene(GameSceneMode mode) {
  return makeScreenScene<GameScene>([mode](GameScene* host) { host->initWithMode(mode); });
}

bool GameScene::init() { return PlayHost::init(this); }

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
  if (play->IsFinishGame()) {
    PlayHost::leave(m_leaving, 0.6f, [] { return TitleScene::scene(false, false); });
  } else if (play->IsThumbnailGame()) {
    PlayHost::leave(m_leaving, 0.1f, [] { return ThumbnailScene::scene(); });
  } else if (play->IsEndingGame()) {
    PlayHost::leave(m_leaving, 2.3f, [] { return EndingScene::scene(); });
  }
}

void GameScene::onKeyPressed(engine::KeyCode key, engine::Event*) { PlayHost::answerKey(key); }

GameScene::~GameScene() {
  // A refused second host never became the live one and must not clear its pointer.
  if (m_g_GameSceneInstance == this) m_g_GameSceneInstance = nullptr;
}
