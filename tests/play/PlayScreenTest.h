#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "play/BugLayer.h"
#include "play/CandleFarmScreen.h"
#include "play/GameScene.h"
#include "play/PlayLayer.h"
#include "play/PlayLayout.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"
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
  static bool forcePoltergeist(const PlayLayer* play) { return play->m_force_poltergeist; }

  // The play mode.
  static int playRequest(const PlayLayer* play) { return play->m_play_request; }
  static float requestTimer(const PlayLayer* play) { return play->m_request_timer; }
  static int praiseCount(const PlayLayer* play) { return play->m_praise_count; }
  static int tapCount(const PlayLayer* play) { return play->m_tap_count; }
  static float strokeDistance(const PlayLayer* play) { return play->m_stroke_distance; }
  static bool dollTouching(const PlayLayer* play) { return play->m_doll_touching; }
  static int dollTouchId(const PlayLayer* play) { return play->m_doll_touch_id; }
  static engine::Vec2 lastTouchPoint(const PlayLayer* play) { return play->m_last_touch_point; }
  static float playIdleTimer(const PlayLayer* play) { return play->m_play_idle_timer; }
  static int angerCount(const PlayLayer* play) { return play->m_anger_count; }
  static int repayTicks(const PlayLayer* play) { return play->m_repay_ticks; }

  // The poltergeist events.
  static int poltergeistKind(const PlayLayer* play) { return play->m_poltergeist_kind; }
  static bool prayHeld(const PlayLayer* play) { return play->m_pray_held; }
  static int prayTouchId(const PlayLayer* play) { return play->m_pray_touch_id; }
  static float prayTimer(const PlayLayer* play) { return play->m_pray_timer; }

  static bool dialyShown(const PlayLayer* play) { return play->m_dialy_shown; }
  static int monologueLine(const PlayLayer* play) { return play->m_monologue_line; }
  static const std::string* monologueLines(const PlayLayer* play) { return play->m_monologue_lines; }
  static int oldLevel(const PlayLayer* play) { return play->m_old_level; }
  static int destinyChoice(const PlayLayer* play) { return play->m_destiny_choice; }
  static const TextureLoadHelper& textures(const PlayLayer* play) { return play->m_texture_helper; }
};

// Reads and sets the candle farm's private state for the tests.
class BugLayerProbe {
 public:
  static void setState(BugLayer* farm, int state) { farm->m_state = state; }
  static float timer(const BugLayer* farm) { return farm->m_timer; }
  static bool fever(const BugLayer* farm) { return farm->m_fever; }
  static int feverCount(const BugLayer* farm) { return farm->m_fever_count; }
  static void setFeverCount(BugLayer* farm, int count) { farm->m_fever_count = count; }
  static bool rewardOffered(const BugLayer* farm) { return farm->m_reward_offered; }
  static bool soundReady(const BugLayer* farm) { return farm->m_get_sound_ready; }
  static engine::Action* flame(const BugLayer* farm, int slot) { return farm->m_flame_actions[slot]; }
};

namespace kztest {

// A random-engine output that converts to the given fraction of [0, 1).
inline uint32_t drawFor(double fraction) { return static_cast<uint32_t>(fraction * 4294967296.0); }

// The scene replacements and transition starts from attach() on.
struct SceneChangeLog {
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
  engine::Sprite* sprite(int tag) const { return dynamic_cast<engine::Sprite*>(child(tag)); }
  // Steps until the play layer is in the state; the frames stepped, or -1.
  int stepUntilState(int state, int maxFrames = 3000);
  // The design point from the top that a node's position stands for (the inverse of the
  // layout's placement), in the play layer's own coordinates.
  static engine::Vec2 layoutPoint(const engine::Node* node);
  // Where the layout puts a node given at (x, y) from the top, in the play layer's coordinates.
  static engine::Vec2 layoutAt(float x, float y);

  void pressNode(int tag, int id);
  void releaseNode(int tag, int id);
  void tapTag(int tag, int id = 0) { tapNode(child(tag), id); }

  // The candle farm while it is open (the host's child tag 1), and its children.
  BugLayer* farm() const;
  engine::Node* farmChild(int tag) const;
  engine::Node* candle(int slot) const { return farmChild(BugLayer::TAG_CANDLE + slot); }
  // From the idle screen (or the tutorial's farm page): touches the farm button; the farm has
  // been entered when this returns and runs its first frame in the next one.
  void openFarm();
  // The world point whose touch hits slot i's candle only: its home, 80 points lower with the
  // farm layer and 10 points higher because the farm lowers every touch before its test.
  static engine::Vec2 slotPoint(int slot);
  // Taken in the next frame.
  void pressSlot(int slot, int id = 0);
  void moveOverSlots(std::initializer_list<int> slots, int id = 0);
  void pressFarmNode(int tag, int id = 0);
  // The slot states of the live record.
  int slotState(int slot) { return record().farmSlots[static_cast<size_t>(slot)]; }
  void setAllSlots(int state) {
    for (int i = 0; i < 84; ++i) record().farmSlots[static_cast<size_t>(i)] = state;
  }

  // Successful writes of the normal record.
  static int normalWrites() { return SaveRecorder::get().count("PlayLayer_0"); }
  static PlatformRecorder& platform() { return PlatformRecorder::get(); }

  // The audio calls since the last take.
  std::vector<std::string> audioCalls();
  bool saveFileExists() const;
  // The normal-mode record as the save file holds it now.
  DataPlayer savedRecord() const;
  // The writes of the normal-mode record since the last take, by frame.
  std::vector<uint64_t> takeRecordWrites();
  int candlesFlying() const;
};

// The candle farm over a play screen past the tutorial, with every slot as the record holds it
// (all lit by default).
class FarmScreenTest : public PlayScreenTest {
 protected:
  static constexpr int kEmpty = 0, kSpawned = 1, kAppearing = 2, kLit = 3, kCollecting = 4, kCollected = 5;

  void SetUp() override {
    PlayScreenTest::SetUp();
    skipTutorial();
    record().neglect = -1000000;  // no poltergeist event between visits
  }
  // Opens the play screen, forgets its writes and opens the farm: the entry (and its save)
  // ran in the last frame, the farm's first frame is the next.
  void enterFarm();
  // The slots in a state.
  int countSlots(int state);
  BugLayer::State farmState() const { return static_cast<BugLayer::State>(farm()->getState()); }
  // How often a call starts with text among the audio calls since the last take.
  int audioCount(const std::string& text);
  std::string counterText() const;
};

}  // namespace kztest
