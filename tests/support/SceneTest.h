#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "tests/support/GameTest.h"

namespace kztest {

// Fixture for tests that run frames: GameTest plus a view and the helpers below. SetUp gives
// a 640 x 1136 frame with the 320 x 568 design screen (show-all); launch() runs the game's real
// launch on the device set with setDevice() instead. TearDown resets the director, so every
// scene, action and listener is gone before the next test.
// A node that sets a flag when it is destroyed, to see when the engine lets it go.
struct DestructionWatch : engine::Node {
  static DestructionWatch* create(bool* destroyed) {
    auto* node = engine::newAutoreleased<DestructionWatch>();
    node->m_destroyed = destroyed;
    return node;
  }
  ~DestructionWatch() override { *m_destroyed = true; }
  bool* m_destroyed = nullptr;
};

// Records the scene replacements and transition starts from the moment it is attached.
struct SceneChangeRecorder {
  std::vector<engine::Director::SceneChange> starts;
  void attach() {
    engine::Director::getInstance()->setSceneChangeObserver([this](const engine::Director::SceneChange& change) {
      if (change.kind == engine::Director::SceneChange::Kind::Replace ||
          change.kind == engine::Director::SceneChange::Kind::TransitionStart) {
        starts.push_back(change);
      }
    });
  }
};

class SceneTest : public GameTest {
 protected:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  // The device for launch(): frame size in pixels and safe-area insets (no cut-out when all 0).
  void setDevice(float width, float height, int top = 0, int bottom = 0, int left = 0, int right = 0);
  // The application-init hook, the context attributes and the whole launch, as on the phone.
  void launch();

  // Frames of 1/60 s.
  void stepFrames(int count);
  // From now on every frame also moves the audio engine's time on by the frame time, so that
  // pieces of a set length end (SimpleAudioEngine::setLength).
  void runAudioWithFrames() { m_audio_clock = true; }
  // Steps until the condition holds (checked before each frame); the frames stepped, or -1
  // when it still does not hold after maxFrames.
  int stepUntil(const std::function<bool()>& condition, int maxFrames);
  uint64_t frame() const { return engine::Director::getInstance()->getTotalFrames(); }

  // Input at design coordinates given from the top of the 320 x 640 screen, as the screens
  // place their nodes: the world point is (x, m_cppy + 640 - y). Queued for the next frame.
  static engine::Vec2 worldFromTop(float x, float y);
  void press(float x, float y, int id = 0);
  void move(float x, float y, int id = 0);
  void release(float x, float y, int id = 0);
  void cancel(float x, float y, int id = 0);
  // press, one frame, release, one frame: the whole tap has been handled on return.
  void tap(float x, float y, int id = 0);
  // A tap at the node's world centre (its content centre, wherever its anchor is).
  void tapNode(const engine::Node* node, int id = 0);
  // Several fingers in one event, in the order given, with ids 0, 1, ...: pressAll queues
  // the press for the next frame; tapAll presses, steps a frame, releases them together and
  // steps another. The node forms use each node's world centre.
  struct Point {
    float x, y;  // from the top, as press() takes them
  };
  void pressAll(const std::vector<Point>& points);
  void tapAll(const std::vector<Point>& points);
  void pressNodes(const std::vector<const engine::Node*>& nodes);
  void tapNodes(const std::vector<const engine::Node*>& nodes);
  static engine::Vec2 worldCentre(const engine::Node* node);
  // The back key pressed and released, then one frame.
  void pressBack();

  // The node reached from root through children with these tags in turn (first match at each
  // level); null when one is missing. Without a root, from the current scene.
  static engine::Node* findByTags(engine::Node* root, std::initializer_list<int> tags);
  static engine::Node* findByTags(std::initializer_list<int> tags);
  // The current scene (a transition's incoming scene while one runs) and its root layer.
  static engine::Scene* currentScene();
  static engine::Node* currentRoot();
  template <class T>
  static T* currentRootAs() {
    return dynamic_cast<T*>(currentRoot());
  }
  // The demangled class name of the current root layer ("" without one).
  static std::string currentRootType();
  static bool inTransition() { return engine::Director::getInstance()->isInTransition(); }
  // The node is a sprite showing this frame of the sprite-frame cache.
  static bool shows(const engine::Node* node, const std::string& frame);
  // The process-wide count of one atlas path ("Image/title/title1@2x").
  static int atlasCount(const std::string& path);

  // The folder of the test assets (tests/fixtures/, laid out like the asset root); ends in "/".
  static std::string fixtureRoot();
  // Makes the test assets the asset root.
  static void useFixtureAssets();

 private:
  void queue(engine::TouchPhase phase, float x, float y, int id);
  static void queueAll(engine::TouchPhase phase, const std::vector<engine::Vec2>& world);
  void tapWorld(const std::vector<engine::Vec2>& world);
  static std::vector<engine::Vec2> worldOf(const std::vector<Point>& points);
  static std::vector<engine::Vec2> worldOf(const std::vector<const engine::Node*>& nodes);
  void stepFrame();

  bool m_audio_clock = false;
};

}  // namespace kztest
