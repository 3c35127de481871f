/*
 * Hosts the normal play screen: scene builds the host with a mode, init sets its colour and key
 * listener, and initWithMode puts the play layer inside. update then polls that layer for an end
 * state and changes the scene. A static pointer marks the live host, so a second one cannot open a
 * play layer meanwhile.
 */
#include "play/GameScene.h"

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
  return PlayHost::open<PlayLayer>(this, m_g_GameSceneInstance, m_leaving, mode == GAME_SCENE_MODE_NORMAL);
}

BasePlayLayer* GameScene::getPlayLayer() const { return dynamic_cast<BasePlayLayer*>(getChildByTag(kPlayLayerTag)); }

void GameScene::update(float) {
  // The entries follow the order finish, album, ending; the lambdas capture nothing, so they
  // convert to the plain function pointers Exit holds.
  static constexpr PlayHost::Exits kExits{{[] { return TitleScene::scene(false, false); }, 0.6f},
                                          {[] { return ThumbnailScene::scene(); }, 0.1f},
                                          {[] { return EndingScene::scene(); }, 2.3f}};
  PlayHost::poll(getPlayLayer(), m_leaving, kExits);
}

void GameScene::onKeyPressed(engine::KeyCode key, engine::Event*) { PlayHost::answerKey(key); }

GameScene::~GameScene() {
  // A refused second host never became the live one and must not clear its pointer.
  if (m_g_GameSceneInstance == this) m_g_GameSceneInstance = nullptr;
}
