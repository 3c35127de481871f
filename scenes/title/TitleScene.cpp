#include "scenes/title/TitleScene.h"

#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"

engine::Scene* TitleScene::scene(bool suppressAds, bool isMouso) {
  return makeScreenScene<TitleScene>([=](TitleScene* title) {
    title->m_suppress_ads = suppressAds;
    title->m_is_mouso = isMouso;
  });
}

bool TitleScene::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  return initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_TITLE));
}
