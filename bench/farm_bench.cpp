// Frames of the candle farm over the normal-mode play screen, engine update included: the main
// state with 84 lit candles and no spawn period due, and a fever frame with its five spawns and
// its save of the whole record.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DataPlayerManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"
#include "play/BugLayer.h"
#include "play/GameScene.h"
#include "play/PlayLayer.h"

// Holds the fever open: the bench puts its count back every frame.
class BugLayerProbe {
 public:
  static void setFeverCount(BugLayer* farm, int count) { farm->m_fever_count = count; }
  static bool fever(const BugLayer* farm) { return farm->m_fever; }
};

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

std::string sourceRoot() {
  const std::string file = __FILE__;
  return file.substr(0, file.rfind("bench/"));
}

// The play screen past the tutorial with the farm open; null when it could not be built.
class OpenFarm {
 public:
  explicit OpenFarm(int love) {
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    char pattern[] = "/tmp/kzbench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    m_folder = pattern;
    engine::FileUtils::shared().setWritablePath(m_folder + "/");
    engine::FileUtils::shared().setOlderDataRoot(m_folder + "/older/");
    engine::FileUtils::shared().setAssetRoot(sourceRoot() + "tests/fixtures/play/");
    static FileInterfaceEngine* const files = new FileInterfaceEngine;
    FileDispatcher::getInstance()->SetInterface(files);

    engine::Director* director = engine::Director::getInstance();
    engine::GLView::setDeviceFrameSize(engine::Size(640, 1136));
    engine::GLView* view = engine::GLView::create("bench");
    view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);

    record = DataPlayerManager::getInstance()->getData(0);
    record->tutorialPending = 0;
    record->neglect = -1000000000;
    record->love = love;
    record->lastSpawnTime = engine::wallClockSeconds() + 1000000;  // no period comes due in the run
    for (size_t i = 0; i < DataPlayer::kFarmSlotCount; ++i) record->farmSlots[i] = DataPlayer::kFarmSlotLit;
    director->runWithScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
    for (int i = 0; i < 3; ++i) director->stepFrame(kFrameTime);

    PlayLayer* play = dynamic_cast<PlayLayer*>(GameScene::m_g_GameSceneInstance->getPlayLayer());
    engine::Node* button = play->getChildByTag(PlayLayer::TAG_BTN_FARM);
    const engine::Size size = button->getContentSize();
    director->queueTouch(engine::TouchPhase::Began, 1,
                         button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    for (int i = 0; i < 3; ++i) director->stepFrame(kFrameTime);
    farm = dynamic_cast<BugLayer*>(GameScene::m_g_GameSceneInstance->getChildByTag(GameScene::kFarmTag));
  }
  ~OpenFarm() {
    engine::Director::getInstance()->reset();
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    engine::setLogSink(nullptr);
  }

  DataPlayer* record = nullptr;
  BugLayer* farm = nullptr;

 private:
  std::string m_folder;
};

void BM_FarmMainFrameWith84LitCandles(benchmark::State& state) {
  OpenFarm open(0);
  if (open.farm == nullptr || open.farm->getState() != BugLayer::STATE_MAIN) {
    state.SkipWithError("the farm did not open");
    return;
  }
  for (auto _ : state) engine::Director::getInstance()->stepFrame(kFrameTime);
  state.counters["main"] = open.farm->getState() == BugLayer::STATE_MAIN;
}
BENCHMARK(BM_FarmMainFrameWith84LitCandles);

void BM_FarmFeverFrameWithItsSave(benchmark::State& state) {
  OpenFarm open(2500);
  if (open.farm == nullptr || !BugLayerProbe::fever(open.farm)) {
    state.SkipWithError("the fever did not start");
    return;
  }
  int freed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Five free slots and a count that never ends the fever: every frame spawns five and saves.
    for (size_t i = 0; i < 5; ++i) open.record->farmSlots[(static_cast<size_t>(freed) + i) % 84] = 0;
    freed = (freed + 5) % 84;
    BugLayerProbe::setFeverCount(open.farm, 0);
    state.ResumeTiming();
    engine::Director::getInstance()->stepFrame(kFrameTime);
  }
  state.counters["fever"] = BugLayerProbe::fever(open.farm);
}
BENCHMARK(BM_FarmFeverFrameWithItsSave);

}  // namespace
