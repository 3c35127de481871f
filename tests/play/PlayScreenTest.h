#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "engine/Sprite.h"
#include "play/GameScene.h"
#include "play/PlayLayer.h"
#include "tests/support/SceneTest.h"

// Reads and sets the play layer's private state for the tests.
class PlayLayerProbe {
 public:
  static void setState(PlayLayer* play, int state) { play->m_state = state; }
  static int expInFlight(const PlayLayer* play) { return play->m_exp_in_flight; }
  static bool feeding(const PlayLayer* play) { return play->m_feeding; }
  static int foodTouchId(const PlayLayer* play) { return play->m_food_touch_id; }
  static int needExp(const PlayLayer* play) { return play->m_need_exp; }
  static int level(const PlayLayer* play) { return play->m_level; }
  static float timer(const PlayLayer* play) { return play->m_timer; }
  static void setTimer(PlayLayer* play, float seconds) { play->m_timer = seconds; }
  static bool dollChanging(const PlayLayer* play) { return play->m_doll_changing; }
  static float dollChangeTimer(const PlayLayer* play) { return play->m_doll_change_timer; }
  static float dollChangeInterval(const PlayLayer* play) { return play->m_doll_change_interval; }
  static void setForcePoltergeist(PlayLayer* play) { play->m_force_poltergeist = true; }
  static int foodEffectId(const PlayLayer* play) { return play->m_food_effect_id; }
  static NodeTagAdmin& foodPool(PlayLayer* play) { return play->m_food_pool; }
  static engine::Action* growAction(const PlayLayer* play) { return play->m_grow_action; }
  static engine::Action* swayAction(const PlayLayer* play) { return play->m_sway_action; }
};

namespace kztest {

// A random-engine output that converts to the given fraction of [0, 1).
inline uint32_t drawFor(double fraction) { return static_cast<uint32_t>(fraction * 4294967296.0); }

// Drives the normal-mode play screen over the play fixture atlases, with the save-file layer
// registered as the launch does.
class PlayScreenTest : public SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DataPlayer& record();
  // The record as a player past the tutorial has it.
  void skipTutorial() { record().tutorialPending = 0; }
  // Runs the play screen as the first scene (no entry fade) and steps until the idle screen
  // (or the tutorial's first page) has been reached.
  void openPlayScreen();
  PlayLayer* play() const;
  GameScene* host() const;
  engine::Node* child(int tag) const;

  void pressNode(int tag, int id);
  void releaseNode(int tag, int id);
  void tapTag(int tag, int id = 0) { tapNode(child(tag), id); }

  // The audio calls since the last take.
  std::vector<std::string> audioCalls();
  bool saveFileExists() const;
  int candlesFlying() const;
};

}  // namespace kztest
