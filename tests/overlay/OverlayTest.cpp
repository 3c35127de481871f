/*
 * Hosts one overlay panel in a plain layer and provides the fixture that the panel tests share. A
 * test sets m_open; the host's next update runs it, then polls the opener each frame until it
 * reports closed and calls its close, whose two callbacks log "step" and "gone". The host ignores
 * touches from the opening until that second callback, and m_own_touches counts those it took
 * outside that span.
 */
#include "tests/overlay/OverlayTest.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {

bool TestOpener::init() {
  if (!engine::Layer::init()) return false;
  schedule(&TestOpener::updateGame);
  auto* touches = engine::EventListenerTouchAllAtOnce::create();
  touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
  return true;
}

void TestOpener::updateGame(float) {
  const uint64_t now = engine::Director::getInstance()->getTotalFrames();
  if (m_open) {
    // The request is taken out and nulled before it runs, so one request opens one panel. A
    // moved-from std::function has no specified content, hence the explicit null.
    auto open = std::move(m_open);
    m_open = nullptr;
    m_touch_enabled = false;
    m_panel_open = true;
    m_opened_frame = now;
    open(this);
    m_events.push_back("opened");
  }
  if (m_panel_open && m_opener.isClosed()) {
    // Cleared before close is called, so one opening leads to one close although this update runs
    // every frame.
    m_panel_open = false;
    m_closed_frame = now;
    m_events.push_back("closed");
    m_opener.close(
        [this] {
          m_events.push_back("step");
          if (m_step) m_step();
        },
        [this] {
          // The frame count is read afresh, since this callback can run in a later frame than the
          // update that asked for the close.
          m_gone_frame = engine::Director::getInstance()->getTotalFrames();
          m_touch_enabled = true;
          m_events.push_back("gone");
        });
  }
}

void TestOpener::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {
  if (m_touch_enabled) ++m_own_touches;
}

void OverlayTest::SetUp() {
  SceneTest::SetUp();
  engine::FileUtils::shared().setAssetRoot(fixtureRoot() + "title/");
  PlatformRecorder::install();
  SaveRecorder::install();
  m_opener = engine::createAutoreleased<TestOpener>();
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(m_opener);
  engine::Director::getInstance()->runWithScene(scene);
}

void OverlayTest::tapButtons(std::initializer_list<int> tags) {
  std::vector<const engine::Node*> nodes;
  for (int tag : tags) nodes.push_back(child(tag));
  tapNodes(nodes);
}

std::vector<std::string> OverlayTest::audioCalls() { return engine::SimpleAudioEngine::getInstance()->takeCalls(); }

int OverlayTest::decideSounds(const std::vector<std::string>& calls) {
  int n = 0;
  // rfind from position 0 matches at the start only, so whatever follows "once" in the logged call
  // is ignored.
  for (const std::string& call : calls) n += call.rfind("playEffect Sound/decide.mp3 once", 0) == 0 ? 1 : 0;
  return n;
}

}  // namespace kztest
