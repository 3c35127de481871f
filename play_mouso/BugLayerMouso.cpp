#include "play_mouso/BugLayerMouso.h"

#include "play_mouso/BasePlayLayerMouso.h"
#include "play_mouso/GameSceneMouso.h"

BugLayerMouso* BugLayerMouso::create() { return engine::createAutoreleased<BugLayerMouso>(); }

bool BugLayerMouso::init() {
  if (!engine::Layer::init()) return false;
  setPosition(0.0f, -80.0f);  // like the play layer, 80 points below the host's origin
  return true;
}

void BugLayerMouso::BugLayerEnter(int level, bool, bool) { m_doll_level = level; }

void BugLayerMouso::close() {
  GameSceneMouso* host = GameSceneMouso::m_g_GameSceneMousoInstance;
  if (host == nullptr) return;
  if (BasePlayLayerMouso* play = host->getPlayLayerMouso()) play->ResumeGameFromFarm();
}
