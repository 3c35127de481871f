/*
 * Drives the game's scenes without a device: it sets up a view, queues touches and keys with the
 * director, and moves time on one fixed frame at a time. Input only waits in the director until a
 * frame is stepped, so press, move, release and cancel need a stepFrames call after them, while
 * the tap helpers and pressBack step their own. The remaining functions look up nodes in the
 * running scene and inspect what they show. A test that needs the whole application calls launch()
 * after SetUp.
 */
#include "tests/support/SceneTest.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "app/ApplicationConfig.h"
#include "app/GameApplication.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/JavaHelper.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "helpers/TLHelperLoader.h"

namespace kztest {

void SceneTest::SetUp() {
  GameTest::SetUp();
  engine::Director* director = engine::Director::getInstance();
  // The frame is exactly twice the design size in both directions (640 / 320 and 1136 / 568), so
  // SHOW_ALL scales by 2 and leaves no borders.
  engine::GLView::setDeviceFrameSize(engine::Size(640, 1136));
  engine::GLView* view = engine::GLView::create("test");
  view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::SHOW_ALL);
  director->setOpenGLView(view);
}

void SceneTest::TearDown() {
  engine::Director::getInstance()->reset();
  GameTest::TearDown();
}

void SceneTest::setDevice(float width, float height, int top, int bottom, int left, int right) {
  engine::GLView::setDeviceFrameSize(engine::Size(width, height));
  const bool cutout = top || bottom || left || right;
  // The list's order is bottom, left, right, top, which differs from the parameters' order. Four
  // zero insets mean no cutout and pass an empty list.
  engine::JavaHelper::setDeviceCutout(cutout, cutout ? std::vector<int>{bottom, left, right, top} : std::vector<int>{});
}

void SceneTest::launch() {
  engine::Director::getInstance()->setOpenGLView(nullptr);  // the launch makes the device's view
  applicationInitHook();
  engine::Application::getInstance()->initGLContextAttrs();
  engine::Application::getInstance()->applicationDidFinishLaunching();
}

void SceneTest::stepFrame() {
  engine::Director::getInstance()->stepFrame(kFrameTime);
  // Audio time moves only when m_audio_clock is set, and then after the director's frame, by the
  // same amount, so both clocks keep step.
  if (m_audio_clock) engine::SimpleAudioEngine::getInstance()->advance(kFrameTime);
}

void SceneTest::stepFrames(int count) {
  for (int i = 0; i < count; ++i) stepFrame();
}

// Returns how many frames were stepped before the condition held, or -1 if it never did. It is
// tested before each frame and once more after the last: with maxFrames 3 the result can be 0, 1,
// 2 or 3, and 0 means that it held already and no frame ran.
int SceneTest::stepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return i;
    stepFrame();
  }
  return condition() ? maxFrames : -1;
}

engine::Vec2 SceneTest::worldFromTop(float x, float y) {
  // Test coordinates count y downwards from the top of a 640-point-high area, while world y grows
  // upwards from m_cppy. With m_cppy at 0, y = 300 becomes 340; a larger m_cppy shifts the point
  // up by the same amount.
  return engine::Vec2(x, ApplicationConfig::getInstance()->m_cppy + 640.0f - y);
}

void SceneTest::queue(engine::TouchPhase phase, float x, float y, int id) {
  engine::Director::getInstance()->queueTouch(phase, id, worldFromTop(x, y));
}

void SceneTest::press(float x, float y, int id) { queue(engine::TouchPhase::Began, x, y, id); }
void SceneTest::move(float x, float y, int id) { queue(engine::TouchPhase::Moved, x, y, id); }
void SceneTest::release(float x, float y, int id) { queue(engine::TouchPhase::Ended, x, y, id); }
void SceneTest::cancel(float x, float y, int id) { queue(engine::TouchPhase::Cancelled, x, y, id); }

void SceneTest::tap(float x, float y, int id) {
  press(x, y, id);
  // The frame between the two touches lets the game handle the press before the release arrives.
  stepFrames(1);
  release(x, y, id);
  stepFrames(1);
}

engine::Vec2 SceneTest::worldCentre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  // The middle is computed in the node's own space, (50, 20) for a 100 by 40 node, and then
  // converted, so the position and scale of its parents are accounted for.
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void SceneTest::tapNode(const engine::Node* node, int id) {
  if (!node) {
    ADD_FAILURE() << "tapNode without a node";
    return;
  }
  // The point is taken once, before the press. The release lands on the same spot even if the
  // press moves the node, and the node is not touched again in case the press removed it.
  const engine::Vec2 at = worldCentre(node);
  engine::Director* director = engine::Director::getInstance();
  director->queueTouch(engine::TouchPhase::Began, id, at);
  stepFrames(1);
  director->queueTouch(engine::TouchPhase::Ended, id, at);
  stepFrames(1);
}

void SceneTest::queueAll(engine::TouchPhase phase, const std::vector<engine::Vec2>& world) {
  std::vector<engine::Director::TouchPoint> points;
  // The index in the list becomes the touch id, starting at 0. A release must therefore pass the
  // points in the same order as the press, as tapWorld does by using one list for both.
  for (size_t i = 0; i < world.size(); ++i) points.push_back({static_cast<int>(i), world[i]});
  engine::Director::getInstance()->queueTouches(phase, points);
}

void SceneTest::tapWorld(const std::vector<engine::Vec2>& world) {
  queueAll(engine::TouchPhase::Began, world);
  stepFrames(1);
  queueAll(engine::TouchPhase::Ended, world);
  stepFrames(1);
}

std::vector<engine::Vec2> SceneTest::worldOf(const std::vector<Point>& points) {
  std::vector<engine::Vec2> world;
  for (const Point& p : points) world.push_back(worldFromTop(p.x, p.y));
  return world;
}

std::vector<engine::Vec2> SceneTest::worldOf(const std::vector<const engine::Node*>& nodes) {
  std::vector<engine::Vec2> world;
  for (const engine::Node* node : nodes) {
    if (!node) {
      ADD_FAILURE() << "a touch on a missing node";
      // A missing node fails the test but the others are still touched; those after it move down
      // one touch id.
      continue;
    }
    world.push_back(worldCentre(node));
  }
  return world;
}

void SceneTest::pressAll(const std::vector<Point>& points) { queueAll(engine::TouchPhase::Began, worldOf(points)); }
void SceneTest::tapAll(const std::vector<Point>& points) { tapWorld(worldOf(points)); }
void SceneTest::pressNodes(const std::vector<const engine::Node*>& nodes) {
  queueAll(engine::TouchPhase::Began, worldOf(nodes));
}
void SceneTest::tapNodes(const std::vector<const engine::Node*>& nodes) { tapWorld(worldOf(nodes)); }

void SceneTest::pressBack() {
  engine::Director* director = engine::Director::getInstance();
  director->queueKey(engine::KeyCode::KEY_BACK, true);
  director->queueKey(engine::KeyCode::KEY_BACK, false);
  stepFrames(1);
}

// Goes down one level per tag, so {3, 7} means the child tagged 7 of the child tagged 3. A missing
// step gives null, and an empty list gives the root itself.
engine::Node* SceneTest::findByTags(engine::Node* root, std::initializer_list<int> tags) {
  engine::Node* node = root;
  for (int tag : tags) {
    if (!node) return nullptr;
    node = node->getChildByTag(tag);
  }
  return node;
}

engine::Node* SceneTest::findByTags(std::initializer_list<int> tags) { return findByTags(currentScene(), tags); }

engine::Scene* SceneTest::currentScene() { return engine::Director::getInstance()->getCurrentScene(); }

engine::Node* SceneTest::currentRoot() {
  engine::Scene* scene = currentScene();
  return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

std::string SceneTest::currentRootType() {
  engine::Node* root = currentRoot();
  if (!root) return "";
  int status = 0;
  // typeid of the dereferenced pointer names the object's actual class rather than Node.
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; if it fails, the
  // mangled name is returned instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*root).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(*root).name();
}

std::string SceneTest::fixtureRoot() {
  const std::string here = __FILE__;  // .../tests/support/SceneTest.cpp
  // Cuts the path after the second-last slash: the inner rfind finds the one before the file name,
  // the outer one the slash before "support". "/a/tests/support/SceneTest.cpp" gives "/a/tests/".
  const std::string tests = here.substr(0, here.rfind('/', here.rfind('/') - 1) + 1);
  return tests + "fixtures/";
}

void SceneTest::useFixtureAssets() { engine::FileUtils::shared().setAssetRoot(fixtureRoot()); }

bool SceneTest::shows(const engine::Node* node, const std::string& frame) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  // Compares frame objects, not names. The check for a null frame comes first, so a sprite without
  // a frame cannot match a failed lookup that also gives null.
  return sprite && sprite->getSpriteFrame() &&
         sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

int SceneTest::atlasCount(const std::string& path) { return TLHelperLoader::getInstance()->GetCount(path); }

}  // namespace kztest
