#include "scenes/title/LogoScene.h"

#include "app/ApplicationConfig.h"

engine::Scene* LogoScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (LogoScene* layer = LogoScene::create()) {
    const ApplicationConfig* config = ApplicationConfig::getInstance();
    const float y = config->m_aspect_kind == ApplicationConfig::ASPECT_IPHONE_X ? config->m_iphone_x_adjust_y : 0.0f;
    layer->setPosition(0.0f, y);
    scene->addChild(layer);
  }
  return scene;
}

LogoScene* LogoScene::create() { return engine::createAutoreleased<LogoScene>(); }

bool LogoScene::init() { return engine::Layer::init(); }
