#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "engine/NodeGrid.h"
#include "engine/Sprite.h"
#include "scenes/album/ThumbnailScene.h"
#include "scenes/album/ThumbnailSceneMouso.h"
#include "tests/support/SceneTest.h"

// Reads the private state of the albums and the treasure collections for the tests.
class AlbumProbe {
 public:
  template <class A>
  static int state(const A* a) {
    return a->m_scene_state;
  }
  template <class A>
  static int page(const A* a) {
    return a->m_page;
  }
  template <class A>
  static int level(const A* a) {
    return a->m_level;
  }
  template <class A>
  static bool shaking(const A* a) {
    return a->m_shaking;
  }
  template <class A>
  static bool holding(const A* a) {
    return a->m_holding;
  }
  template <class A>
  static int holdTouchId(const A* a) {
    return a->m_hold_touch_id;
  }
  template <class A>
  static float idleTimer(const A* a) {
    return a->m_idle_timer;
  }
  template <class A>
  static float idleInterval(const A* a) {
    return a->m_idle_interval;
  }
  static bool showWill(const ThumbnailSceneMouso* a) { return a->m_show_will; }
  // The treasure collections' selection.
  template <class A>
  static int selected(const A* a) {
    return a->m_selected;
  }
};

namespace kztest {

// A random-engine output that converts to the given fraction of [0, 1).
inline uint32_t drawFor(double fraction) { return static_cast<uint32_t>(fraction * 4294967296.0); }

// Drives the albums over the album fixture atlases, with the recording file layer and platform
// services. Positions "from the top" are the album layout's: the layer sits 80 points low, so
// the kit is given y + 80.
class AlbumTest : public SceneTest {
 protected:
  static constexpr float kLayerDrop = 80.0f;

  void SetUp() override;

  DataPlayer& normal();
  DataPlayerMouso& mouso();

  // Runs the album as the first scene (no entry fade) and steps to the grid.
  ThumbnailScene* openNormal();
  ThumbnailSceneMouso* openMouso();
  engine::Node* openAlbum(bool isMouso) {
    return isMouso ? static_cast<engine::Node*>(openMouso()) : static_cast<engine::Node*>(openNormal());
  }

  // The album's state members, whichever twin runs.
  static int stateOf(engine::Node* album);
  int state() const { return stateOf(currentRoot()); }
  int page() const;
  int level() const;
  bool shaking() const;
  bool holding() const;
  float idleTimer() const;

  engine::Node* child(int tag) const;
  bool shown(int tag) const;
  engine::Sprite* body() const;
  engine::Sprite* eye() const;

  void pressLayout(float x, float y, int id = 0) { press(x, y + kLayerDrop, id); }
  void releaseLayout(float x, float y, int id = 0) { release(x, y + kLayerDrop, id); }
  void cancelLayout(float x, float y, int id = 0) { cancel(x, y + kLayerDrop, id); }
  void tapLayout(float x, float y, int id = 0) { tap(x, y + kLayerDrop, id); }
  void pressTag(int tag, int id = 0);
  void releaseTag(int tag, int id = 0);
  void tapTag(int tag, int id = 0) { tapNode(child(tag), id); }
  // A child's centre as the kit's several-finger helpers take points.
  Point pointOf(int tag) const;
  // Grid to viewer: taps the thumbnail of the level on the page it is shown on.
  void openViewer(int level);

  // The frame the sprite shows, by name ("" for one the cache does not hold).
  static std::string frameName(const engine::Sprite* sprite, const std::vector<std::string>& candidates);
  static bool showsFrame(const engine::Sprite* sprite, const std::string& name);
  // How far the grid's vertices have been moved in x or y, at most (0 without a grid).
  static float shakeReach(const engine::Node* gridNode);

  std::vector<std::string> audioCalls();
  int countCalls(const std::vector<std::string>& calls, const std::string& prefix) const;
};

}  // namespace kztest
