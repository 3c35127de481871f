#include "play_mouso/GameSceneMouso.h"

#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"

engine::Scene* GameSceneMouso::scene(GameSceneMousoMode mode) {
  (void)mode;
  return makeScreenScene<GameSceneMouso>();
}

bool GameSceneMouso::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_GAME))) return false;
  return true;
}
