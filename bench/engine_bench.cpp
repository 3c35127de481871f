/*
 * Times a single random draw, one engine frame over a busy scene, and the launch up to its first
 * scene. The last two share the one director, so the frame benchmark resets it after its loop and
 * the launch benchmark after each iteration. Both silence the log while they run.
 */
#include <benchmark/benchmark.h>

#include "app/GameApplication.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

static void BM_Random0To1(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::random0To1());
}
BENCHMARK(BM_Random0To1);

// One frame of a screen whose 1,000 sprites each run an endless sequence of actions, with
// a per-frame update on the layer, as the play screens have.
static void BM_FrameOf1000NodesRunningSequences(benchmark::State& state) {
  engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = engine::GLView::create("bench");
  view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::SHOW_ALL);
  director->setOpenGLView(view);
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);
  int callbacks = 0;
  float summed = 0;
  layer->schedule([&](float dt) { summed += dt; }, "updateGame");
  for (int i = 0; i < 1000; ++i) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setPosition(static_cast<float>(i % 320), static_cast<float>(i % 568));
    layer->addChild(sprite, i % 7, i);
    // One round lasts 0.25 + 0.1 + 0.1 + 0.05 = 0.5 s, about 30 frames. The sprites start
    // together, so their callbacks fall due together too, and some frames cost more than others.
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.25f, engine::Vec2(1, 2)), engine::ScaleTo::create(0.25f, 1.2f)),
        engine::FadeTo::create(0.1f, 100), engine::TintTo::create(0.1f, 50, 50, 50), engine::DelayTime::create(0.05f),
        engine::Show::create(), engine::CallFunc::create([&] { ++callbacks; }), nullptr)));
  }
  director->runWithScene(scene);
  // One untimed frame, so that work done only on the first one stays out of the result.
  director->stepFrame(1.0f / 60.0f);
  for (auto _ : state) director->stepFrame(1.0f / 60.0f);
  benchmark::DoNotOptimize(callbacks);
  benchmark::DoNotOptimize(summed);
  // The scheduled update and the callbacks refer to locals of this function, so the scene must not
  // run past this point.
  director->reset();
  engine::setLogSink(nullptr);
}
BENCHMARK(BM_FrameOf1000NodesRunningSequences)->Unit(benchmark::kMicrosecond);

// The application-init hook and the whole launch up to the first scene.
static void BM_Launch(benchmark::State& state) {
  engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  // The aspect is 2160 / 1080 = 2 without insets, above 1.78, so the launch takes the ASPECT_LONG
  // branch.
  engine::GLView::setDeviceFrameSize(engine::Size(1080, 2160));
  for (auto _ : state) {
    applicationInitHook();
    engine::Application::getInstance()->applicationDidFinishLaunching();
    // The reset is left out of the timing. Singletons outlive it, so only the first iteration pays
    // for making them.
    state.PauseTiming();
    engine::Director::getInstance()->reset();
    state.ResumeTiming();
  }
  engine::setLogSink(nullptr);
}
BENCHMARK(BM_Launch)->Unit(benchmark::kMicrosecond);
