#include "scenes/title/OpeningMousoScene.h"

#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"

engine::Scene* OpeningMousoScene::scene() { return makeScreenScene<OpeningMousoScene>(); }

bool OpeningMousoScene::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_OPENING))) return false;
  setPositionY(-80.0f);  // the screen's layout sits 80 points lower than from the top
  return true;
}
