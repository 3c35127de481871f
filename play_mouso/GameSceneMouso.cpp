/*
 * Runs the screen that holds the play layer. scene builds the host, and initWithMode opens a
 * PlayLayerMouso in it through PlayHost; update then polls that layer for its title, album or
 * ending exit. PlayHost holds the shared logic, working on this class's instance pointer, leaving
 * flag and exit table.
 */
#include "play_mouso/GameSceneMouso.h"

#include "app/ScreenScene.h"
#include "play/PlayHost.h"
#include "play_mouso/PlayLayerMouso.h"
#include "scenes/album/EndingSceneMouso.h"
#include "scenes/album/ThumbnailSceneMouso.h"
#include "scenes/title/TitleScene.h"

GameSceneMouso* GameSceneMouso::m_g_GameSceneMousoInstance = nullptr;

engine::Scene* GameSceneMouso::scene(GameSceneMousoMode mode) {
  return makeScreenScene<GameSceneMouso>([mode](GameSceneMouso* host) { host->initWithMode(mode); });
}

bool GameSceneMouso::init() { return PlayHost::init(this); }

bool GameSceneMouso::initWithMode(GameSceneMousoMode mode) {
  return PlayHost::open<PlayLayerMouso>(this, m_g_GameSceneMousoInstance, m_leaving,
                                        mode == GAME_SCENE_MOUSO_MODE_NORMAL);
}

// Looks the layer up by tag on each call instead of keeping a pointer that could outlive it.
BasePlayLayerMouso* GameSceneMouso::getPlayLayerMouso() const {
  return dynamic_cast<BasePlayLayerMouso*>(getChildByTag(kPlayLayerTag));
}

void GameSceneMouso::update(float) {
  // The entries are functions, so filling the table builds no scene.
  static constexpr PlayHost::Exits kExits{{[] { return TitleScene::scene(false, true); }, 0.6f},
                                          {[] { return ThumbnailSceneMouso::scene(); }, 0.1f},
                                          {[] { return EndingSceneMouso::scene(); }, 1.0f}};
  PlayHost::poll(getPlayLayerMouso(), m_leaving, kExits);
}

void GameSceneMouso::onKeyPressed(engine::KeyCode key, engine::Event*) { PlayHost::answerKey(key); }

GameSceneMouso::~GameSceneMouso() {
  // A refused second host never became the live one and must not clear its pointer.
  if (m_g_GameSceneMousoInstance == this) m_g_GameSceneMousoInstance = nullptr;
}
