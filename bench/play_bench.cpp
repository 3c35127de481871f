// Frames of the normal-mode play screen, engine update included: its idle screen with a burst of
// candles in the air (the food button held), and a poltergeist event at its busiest, the prayer
// held while the doll's grid and the background's grid both shake.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchScreen.h"
#include "data/DataPlayerManager.h"
#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "play/GameScene.h"
#include "play/PlayLayer.h"

// Holds the prayer open: the bench puts its timer back every frame.
class PlayLayerProbe {
 public:
  static void setPrayTimer(PlayLayer* play, float seconds) { play->m_pray_timer = seconds; }
};

namespace {

uint32_t drawFor(double fraction) { return static_cast<uint32_t>(fraction * 4294967296.0); }

// The play screen past the tutorial on its idle screen; null when it could not be built.
PlayLayer* openPlayScreen(DataPlayer* record) {
  record->tutorialPending = 0;
  engine::Director::getInstance()->runWithScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
  BenchScreen::step(3);
  GameScene* host = GameScene::m_g_GameSceneInstance;
  return host ? dynamic_cast<PlayLayer*>(host->getPlayLayer()) : nullptr;
}

bool gridShakes(const PlayLayer* play, int tag) {
  const auto* grid = dynamic_cast<const engine::NodeGrid*>(play->getChildByTag(tag));
  return grid != nullptr && grid->isGridActive();
}

void BM_PlayLayerIdleFrameWithCandlesInFlight(benchmark::State& state) {
  BenchScreen screen;
  DataPlayer* record = DataPlayerManager::getInstance()->getData(0);
  record->neglect = -1000000000;  // no poltergeist event in the run
  record->foodStock = 1000;
  PlayLayer* play = screen.ready() ? openPlayScreen(record) : nullptr;
  if (play == nullptr || play->getState() != PlayLayer::STATE_IDLE) {
    state.SkipWithError("the idle screen did not open");
    return;
  }
  BenchScreen::press(play->getChildByTag(PlayLayer::TAG_BTN_FOOD), 1);
  BenchScreen::step(30);
  for (auto _ : state) {
    // Keep the burst going: the level is never reached and the stock never runs out.
    record->exp = 0;
    record->foodStock = 1000;
    BenchScreen::step();
  }
  int flying = 0;
  for (unsigned int i = 0; i < PlayLayer::kFoodPoolSize; ++i) {
    if (play->getChildByTag(PlayLayer::TAG_FOOD_POOL + static_cast<int>(i))->isVisible()) ++flying;
  }
  state.counters["candles_in_flight"] = flying;
  state.counters["idle"] = play->getState() == PlayLayer::STATE_IDLE;
}
BENCHMARK(BM_PlayLayerIdleFrameWithCandlesInFlight)->Unit(benchmark::kMicrosecond);

void BM_PlayLayerPoltergeistFrameWithThePrayerHeld(benchmark::State& state) {
  BenchScreen screen;
  DataPlayer* record = DataPlayerManager::getInstance()->getData(0);
  record->exp = 3500;
  record->neglect = 2600;  // above 3000 once open: the event starts after a second
  // The idle entry's doll change waits long; then the draws of kind 2, which shakes hard.
  engine::RandomEngine::shared().script({drawFor(0.9), drawFor(0.5), drawFor(0.6)});
  PlayLayer* play = screen.ready() ? openPlayScreen(record) : nullptr;
  for (int frame = 0; play != nullptr && play->getState() != PlayLayer::STATE_PRAYER_HOLD && frame < 600; ++frame)
    BenchScreen::step();
  if (play == nullptr || play->getState() != PlayLayer::STATE_PRAYER_HOLD) {
    state.SkipWithError("the prayer did not come");
    return;
  }
  BenchScreen::press(play->getChildByTag(PlayLayer::TAG_BTN_PRAY), 5);
  BenchScreen::step(2);
  for (auto _ : state) {
    PlayLayerProbe::setPrayTimer(play, 0.0f);  // the hold never completes
    BenchScreen::step();
  }
  state.counters["prayer"] = play->getState() == PlayLayer::STATE_PRAYER_HOLD;
  state.counters["both_grids_shake"] =
      gridShakes(play, PlayLayer::TAG_DOLL_GRID) && gridShakes(play, PlayLayer::TAG_BG_GRID);
}
BENCHMARK(BM_PlayLayerPoltergeistFrameWithThePrayerHeld)->Unit(benchmark::kMicrosecond);

}  // namespace
