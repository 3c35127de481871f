#include "scenes/album/ArchiveSceneMouso.h"

#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"

engine::Scene* ArchiveSceneMouso::scene() { return makeScreenScene<ArchiveSceneMouso>(); }

bool ArchiveSceneMouso::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_ARCHIVE))) return false;
  setPositionY(-80.0f);  // the screen's layout sits 80 points lower than from the top
  return true;
}
