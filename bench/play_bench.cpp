// One frame of the normal-mode play screen on its idle screen with a burst of candles in the
// air (the food button held), engine update included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DataPlayerManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "play/GameScene.h"
#include "play/PlayLayer.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

std::string sourceRoot() {
  const std::string file = __FILE__;
  return file.substr(0, file.rfind("bench/"));
}

void BM_PlayLayerIdleFrameWithCandlesInFlight(benchmark::State& state) {
  engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  char folder[] = "/tmp/kzbench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  engine::FileUtils::shared().setWritablePath(std::string(folder) + "/");
  engine::FileUtils::shared().setOlderDataRoot(std::string(folder) + "/older/");
  engine::FileUtils::shared().setAssetRoot(sourceRoot() + "tests/fixtures/play/");

  engine::Director* director = engine::Director::getInstance();
  engine::GLView::setDeviceFrameSize(engine::Size(640, 1136));
  engine::GLView* view = engine::GLView::create("bench");
  view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::SHOW_ALL);
  director->setOpenGLView(view);

  DataPlayer* record = DataPlayerManager::getInstance()->getData(0);
  record->tutorialPending = 0;
  record->neglect = -1000000000;  // no poltergeist event in the run
  record->foodStock = 1000;
  director->runWithScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
  for (int i = 0; i < 3; ++i) director->stepFrame(kFrameTime);

  PlayLayer* play = dynamic_cast<PlayLayer*>(GameScene::m_g_GameSceneInstance->getPlayLayer());
  engine::Node* food = play->getChildByTag(PlayLayer::TAG_BTN_FOOD);
  const engine::Size size = food->getContentSize();
  director->queueTouch(engine::TouchPhase::Began, 1,
                       food->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  for (int i = 0; i < 30; ++i) director->stepFrame(kFrameTime);

  for (auto _ : state) {
    // Keep the burst going: the level is never reached and the stock never runs out.
    record->exp = 0;
    record->foodStock = 1000;
    director->stepFrame(kFrameTime);
  }
  int flying = 0;
  for (unsigned int i = 0; i < PlayLayer::kFoodPoolSize; ++i) {
    if (play->getChildByTag(PlayLayer::TAG_FOOD_POOL + static_cast<int>(i))->isVisible()) ++flying;
  }
  state.counters["candles_in_flight"] = flying;
  state.counters["idle"] = play->getState() == PlayLayer::STATE_IDLE;
  director->reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  engine::setLogSink(nullptr);
}
BENCHMARK(BM_PlayLayerIdleFrameWithCandlesInFlight);

}  // namespace
