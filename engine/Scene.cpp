/*
 * Gives a new scene the window size the director reports while init() runs.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene() { setIgnoreAnchorPointForPosition(true); }
Scene* Scene::create() { return createAutoreleased<Scene>(); }
bool Scene::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
