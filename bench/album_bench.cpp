// Frames of the album's screens, engine update included: the normal ending's staff roll with its
// slides fading in, and the normal album's doll viewer with its idle blinks and zoom.
#include <benchmark/benchmark.h>

#include "bench/BenchScreen.h"
#include "data/DataPlayerManager.h"
#include "engine/Scene.h"
#include "scenes/album/EndingScene.h"
#include "scenes/album/EndingSequence.h"
#include "scenes/album/ThumbnailScene.h"

class AlbumProbe {
 public:
  static int state(const ThumbnailScene* album) { return album->m_scene_state; }
};

namespace {

template <class T>
T* currentRoot() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().front()) : nullptr;
}

// The roll's slides come every 2.5 s after the first second; 25 s of frames stay among them.
constexpr int kRollFrames = 1500;

void BM_EndingSceneStaffRollFrame(benchmark::State& state) {
  BenchScreen screen("ending");
  DataPlayer* record = DataPlayerManager::getInstance()->getData(0);
  record->tutorialPending = 0;
  record->destiny = 0;
  engine::Director::getInstance()->runWithScene(EndingScene::scene());
  EndingScene* ending = currentRoot<EndingScene>();
  for (int frame = 0; ending != nullptr && ending->getState() != ENDING_ROLL_SLIDES && frame < 300; ++frame)
    BenchScreen::step();
  if (!screen.ready() || ending == nullptr || ending->getState() != ENDING_ROLL_SLIDES) {
    state.SkipWithError("the staff roll did not start");
    return;
  }
  for (auto _ : state) BenchScreen::step();
  state.counters["roll"] = ending->getState() == ENDING_ROLL_SLIDES;
  int last = -1;  // the latest slide on screen, to show that the roll went on
  for (int i = 0; i < EndingScene::kSlideCount; ++i) {
    const engine::Node* slide = ending->getChildByTag(EndingScene::TAG_SLIDE + i);
    if (slide != nullptr && slide->isVisible() && slide->getOpacity() > 0) last = i;
  }
  state.counters["slide"] = last;
}
BENCHMARK(BM_EndingSceneStaffRollFrame)->Iterations(kRollFrames)->Unit(benchmark::kMicrosecond);

void BM_ThumbnailSceneDollViewerFrame(benchmark::State& state) {
  BenchScreen screen("album");
  DataPlayer* record = DataPlayerManager::getInstance()->getData(0);
  record->levelReached[5] = 1;  // level 5 has the blinking eye
  engine::Director::getInstance()->runWithScene(ThumbnailScene::scene());
  BenchScreen::step(2);
  ThumbnailScene* album = currentRoot<ThumbnailScene>();
  if (!screen.ready() || album == nullptr) {
    state.SkipWithError("the album did not open");
    return;
  }
  engine::Node* thumb = album->getChildByTag(ThumbnailScene::TAG_THUMB + 5);
  BenchScreen::press(thumb, 1);
  BenchScreen::step();
  BenchScreen::release(thumb, 1);
  BenchScreen::step(2);
  if (AlbumProbe::state(album) != ThumbnailScene::STATE_VIEWER) {
    state.SkipWithError("the viewer did not open");
    return;
  }
  for (auto _ : state) BenchScreen::step();
  state.counters["viewer"] = AlbumProbe::state(album) == ThumbnailScene::STATE_VIEWER;
}
BENCHMARK(BM_ThumbnailSceneDollViewerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
