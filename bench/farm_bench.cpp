// Frames of the candle farm over the normal-mode play screen, engine update included: the main
// state with 84 lit candles and no spawn period due, and a fever frame with its five spawns and
// its save of the whole record, with the save's sync to disk (sync:1, as the game runs) and
// without it (sync:0).
#include <benchmark/benchmark.h>

#include "bench/BenchScreen.h"
#include "data/DataPlayerManager.h"
#include "engine/Clock.h"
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

// The play screen past the tutorial with the farm open; null when it could not be built.
class OpenFarm {
 public:
  explicit OpenFarm(int love) {
    if (!m_screen.ready()) return;
    engine::Director* director = engine::Director::getInstance();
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

  DataPlayer* record = nullptr;
  BugLayer* farm = nullptr;

 private:
  BenchScreen m_screen;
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
  BenchScreen::files().setSyncToDisk(state.range(0) != 0);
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
BENCHMARK(BM_FarmFeverFrameWithItsSave)->ArgName("sync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
