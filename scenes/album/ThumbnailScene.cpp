#include "scenes/album/ThumbnailScene.h"

#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"

engine::Scene* ThumbnailScene::scene() { return makeScreenScene<ThumbnailScene>(); }

bool ThumbnailScene::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  return initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_THUMBNAIL));
}
