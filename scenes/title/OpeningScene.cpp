#include "scenes/title/OpeningScene.h"

#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"

engine::Scene* OpeningScene::scene() { return makeScreenScene<OpeningScene>(); }

bool OpeningScene::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_OPENING))) return false;
  return true;
}
