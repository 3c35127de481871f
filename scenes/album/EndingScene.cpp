#include "scenes/album/EndingScene.h"

#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"

engine::Scene* EndingScene::scene() { return makeScreenScene<EndingScene>(); }

bool EndingScene::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  return initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_ENDING));
}
