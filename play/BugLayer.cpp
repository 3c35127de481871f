#include "play/BugLayer.h"

#include "play/BasePlayLayer.h"
#include "play/GameScene.h"

BugLayer* BugLayer::create() { return engine::createAutoreleased<BugLayer>(); }

bool BugLayer::init() {
  if (!engine::Layer::init()) return false;
  setPosition(0.0f, -80.0f);  // like the play layer, 80 points below the host's origin
  return true;
}

void BugLayer::BugLayerEnter(int level, bool hasBlink, bool isTutorial) {
  m_level = level;
  m_has_blink = hasBlink;
  m_is_tutorial = isTutorial;
}

void BugLayer::close() {
  GameScene* host = GameScene::m_g_GameSceneInstance;
  if (host == nullptr) return;
  if (BasePlayLayer* play = host->getPlayLayer()) play->ResumeGameFromFarm();
}
