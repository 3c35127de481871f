/*
 * Gives both play hosts their setup, their back key and their way out, where leave marks the host
 * so that poll makes no second scene change.
 */
#include "play/PlayHost.h"

#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "platform/ExitAdDispatcher.h"

bool PlayHost::init(engine::LayerColor* host) {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  // A host that fails here gets no key listener.
  if (!host->initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_GAME))) return false;
  auto* listener = engine::EventListenerKeyboard::create();
  listener->onKeyPressed = [host](engine::KeyCode key, engine::Event* event) { host->onKeyPressed(key, event); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, host);
  return true;
}

void PlayHost::answerKey(engine::KeyCode key) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}

void PlayHost::leave(bool& leaving, float fadeSeconds, engine::Scene* (*target)()) {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->StopBGM(false);
  // The new scene is built before StopAllEffects runs, so an effect started while building it is
  // silenced too, whereas music it starts is not stopped here.
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(fadeSeconds, target()));
  audio->StopAllEffects();
  leaving = true;
}
