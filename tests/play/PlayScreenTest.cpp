#include "tests/play/PlayScreenTest.h"

#include <filesystem>

#include "data/DataPlayerManager.h"
#include "engine/FileUtils.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {

void PlayScreenTest::SetUp() {
  SceneTest::SetUp();
  SaveRecorder::install();
  PlatformRecorder::install();
  engine::FileUtils::shared().setOlderDataRoot(writableDir() + "older/");
  engine::FileUtils::shared().setAssetRoot(fixtureRoot() + "play/");
  audioCalls();
}

void PlayScreenTest::TearDown() { SceneTest::TearDown(); }

DataPlayer& PlayScreenTest::record() { return *DataPlayerManager::getInstance()->getData(0); }

void PlayScreenTest::openPlayScreen() {
  engine::Director::getInstance()->runWithScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
  ASSERT_NE(play(), nullptr);
  stepFrames(2);
}

GameScene* PlayScreenTest::host() const { return GameScene::m_g_GameSceneInstance; }

PlayLayer* PlayScreenTest::play() const { return host() ? dynamic_cast<PlayLayer*>(host()->getPlayLayer()) : nullptr; }

engine::Node* PlayScreenTest::child(int tag) const { return play() ? play()->getChildByTag(tag) : nullptr; }

void PlayScreenTest::pressNode(int tag, int id) {
  const engine::Vec2 at = worldCentre(child(tag));
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, at);
}

void PlayScreenTest::releaseNode(int tag, int id) {
  const engine::Vec2 at = worldCentre(child(tag));
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, id, at);
}

std::vector<std::string> PlayScreenTest::audioCalls() { return engine::SimpleAudioEngine::getInstance()->takeCalls(); }

bool PlayScreenTest::saveFileExists() const {
  return std::filesystem::exists(writableDir() + DataPlayerManager::fileName(DataPlayerManager::DATA_KIND_DEFAULT));
}

int PlayScreenTest::candlesFlying() const {
  int flying = 0;
  for (unsigned int i = 0; i < PlayLayer::kFoodPoolSize; ++i) {
    engine::Node* candle = child(PlayLayer::TAG_FOOD_POOL + static_cast<int>(i));
    if (candle && candle->isVisible()) ++flying;
  }
  return flying;
}

}  // namespace kztest
