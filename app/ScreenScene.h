#pragma once

#include <new>
#include <vector>

#include "app/ApplicationConfig.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

// The scene of a full screen: a new scene holding a new root layer T (non-throwing allocation,
// its constructor and init(); released when init() fails), placed for the screen shape,
// readied by prepare before it is added. Without a layer the scene is returned empty; no
// failure is reported, as the callers' scene replacement expects a scene.
template <class T, class Prepare>
engine::Scene* makeScreenScene(Prepare prepare) {
  engine::Scene* scene = engine::Scene::create();
  T* layer = new (std::nothrow) T();
  if (layer == nullptr) return scene;
  if (!layer->init()) {
    layer->release();
    return scene;
  }
  const ApplicationConfig* config = ApplicationConfig::getInstance();
  if (config->m_aspect_kind == ApplicationConfig::ASPECT_IPHONE_X) {
    layer->setPositionY(layer->getPositionY() + config->m_iphone_x_adjust_y);
  }
  prepare(layer);
  scene->addChild(layer);
  layer->release();  // the scene's reference is the one that counts from here
  return scene;
}

template <class T>
engine::Scene* makeScreenScene() {
  return makeScreenScene<T>([](T*) {});
}

// Which phases of a touch a screen follows: most act on a touch's start only; screens that
// follow a held finger also need its end and cancellation.
enum class TouchPhases { BeganOnly, BeganEndedCancelled };

// A full screen's input: all touches at once to the layer's onTouchesBegan (and, when asked,
// onTouchesEnded and onTouchesCancelled) and key presses to its onKeyPressed, both at the
// layer's scene-graph priority.
inline void listenToScreenInput(engine::Layer* layer, TouchPhases phases = TouchPhases::BeganOnly) {
  using Touches = const std::vector<engine::Touch*>&;
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  auto* touches = engine::EventListenerTouchAllAtOnce::create();
  touches->onTouchesBegan = [layer](Touches all, engine::Event* e) { layer->onTouchesBegan(all, e); };
  if (phases == TouchPhases::BeganEndedCancelled) {
    touches->onTouchesEnded = [layer](Touches all, engine::Event* e) { layer->onTouchesEnded(all, e); };
    touches->onTouchesCancelled = [layer](Touches all, engine::Event* e) { layer->onTouchesCancelled(all, e); };
  }
  events->addEventListenerWithSceneGraphPriority(touches, layer);
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [layer](engine::KeyCode key, engine::Event* e) { layer->onKeyPressed(key, e); };
  events->addEventListenerWithSceneGraphPriority(keys, layer);
}
