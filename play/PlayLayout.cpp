#include "play/PlayLayout.h"

#include <cstdio>

#include "app/ApplicationConfig.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FlipBook.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/NodeGrid.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"

namespace {
constexpr const char* kFont = "Arial-BoldMT";
}  // namespace

engine::Vec2 PlayLayout::fromTop(float x, float y) {
  return engine::Vec2(x, ApplicationConfig::getInstance()->m_cppy + 640.0f - y);
}

std::string PlayLayout::format(const char* format, int value) {
  char text[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(text, sizeof(text), format, value);
#pragma GCC diagnostic pop
  return text;
}

engine::Sprite* PlayLayout::sprite(int tag, const std::string& frame, float x, float y, float scale,
                                   bool visible) const {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(fromTop(x, y));
  sprite->setScale(scale);
  sprite->setVisible(visible);
  m_layer->addChild(sprite, tag, tag);
  return sprite;
}

engine::LayerColor* PlayLayout::windowLayer(int tag, const engine::Color4B& color) const {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::LayerColor* layer = engine::LayerColor::create(color, window.width, window.height);
  layer->setPosition(0.0f, -m_layer_y);
  layer->setVisible(false);
  m_layer->addChild(layer, tag, tag);
  return layer;
}

engine::Label* PlayLayout::label(int tag, const std::string& text, float size, const engine::Color3B& color, float x,
                                 float y, bool visible) const {
  engine::Label* label = engine::Label::createWithSystemFont(text, kFont, size);
  if (label == nullptr) return nullptr;  // skipped; the screen places its other labels
  label->setColor(color);
  label->setPosition(fromTop(x, y));
  label->setVisible(visible);
  m_layer->addChild(label, tag, tag);
  return label;
}

engine::NodeGrid* PlayLayout::grid(int tag, int childTag, const std::string& frame, float scale) const {
  engine::NodeGrid* grid = engine::NodeGrid::create();
  grid->setPosition(0.0f, 0.0f);
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(fromTop(160.0f, 240.0f));
  sprite->setScale(scale);
  grid->addChild(sprite, childTag, childTag);
  m_layer->addChild(grid, tag, tag);
  return grid;
}

engine::Sprite* PlayLayout::gridSprite(const engine::Node* layer, int gridTag, int spriteTag) {
  const engine::Node* grid = layer->getChildByTag(gridTag);
  return grid ? dynamic_cast<engine::Sprite*>(grid->getChildByTag(spriteTag)) : nullptr;
}

engine::Action* PlayLayout::retain(engine::Action* action) {
  if (action) action->retain();
  return action;
}

void PlayLayout::release(engine::Action*& action) {
  if (action) action->release();
  action = nullptr;
}

engine::Action* PlayLayout::foodFire() {
  return engine::RepeatForever::create(engine::createFlipBook("btn_food_fire_%d.png", 4, 0.1f, false, false));
}

engine::Action* PlayLayout::heartPulse() {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(0.03f), engine::ScaleTo::create(0.0f, 1.65f, 1.62f),
                               engine::DelayTime::create(0.03f), engine::ScaleTo::create(0.0f, 1.44f, 1.5f),
                               engine::DelayTime::create(0.03f), engine::ScaleTo::create(0.0f, 1.5f, 1.5f)));
}

engine::Action* PlayLayout::shakeForever(int columns, int range) {
  const engine::Size grid(static_cast<float>(columns), static_cast<float>(columns));
  return engine::RepeatForever::create(engine::Shake3D::create(1.0f, grid, range, false));
}

void PlayLayout::listenForTouches(engine::Layer* layer) {
  auto* listener = engine::EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [layer](const std::vector<engine::Touch*>& t, engine::Event* e) {
    layer->onTouchesBegan(t, e);
  };
  listener->onTouchesMoved = [layer](const std::vector<engine::Touch*>& t, engine::Event* e) {
    layer->onTouchesMoved(t, e);
  };
  listener->onTouchesEnded = [layer](const std::vector<engine::Touch*>& t, engine::Event* e) {
    layer->onTouchesEnded(t, e);
  };
  listener->onTouchesCancelled = [layer](const std::vector<engine::Touch*>& t, engine::Event* e) {
    layer->onTouchesCancelled(t, e);
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

void PlayLayout::preloadSounds() {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->PreloadBGM("Sound/bgm.mp3");
  audio->PreloadEffect("Sound/correction.mp3");
  audio->PreloadEffect("Sound/food.mp3");
  audio->PreloadEffect("Sound/select_destiny_no.mp3");
  audio->PreloadEffect("Sound/select_destiny_yes.mp3");
}

void PlayLayout::cropGauge(engine::Sprite* bar, const engine::Rect& full, float fraction) {
  if (bar == nullptr) return;
  if (!(fraction >= 0.0f)) fraction = 0.0f;  // also catches NaN
  if (fraction > 1.0f) fraction = 1.0f;
  engine::Rect rect = full;
  rect.size.width *= fraction;
  bar->setTextureRect(rect, bar->isTextureRectRotated(), rect.size);
}
