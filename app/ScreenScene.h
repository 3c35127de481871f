#pragma once

#include <new>

#include "app/ApplicationConfig.h"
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
