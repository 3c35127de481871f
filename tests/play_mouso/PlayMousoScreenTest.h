#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "engine/Sprite.h"
#include "play_mouso/BugLayerMouso.h"
#include "play_mouso/GameSceneMouso.h"
#include "play_mouso/PlayLayerMouso.h"
#include "tests/support/SceneTest.h"

// Reads and sets the delusion play layer's private state for the tests.
class PlayLayerMousoProbe {
 public:
  static void setState(PlayLayerMouso* play, int state) { play->m_game_state = state; }
  static int growthInFlight(const PlayLayerMouso* play) { return play->m_growth_in_flight; }
  static bool feeding(const PlayLayerMouso* play) { return play->m_feeding; }
  static int foodTouchId(const PlayLayerMouso* play) { return play->m_food_touch_id; }
  static int needGrowth(const PlayLayerMouso* play) { return play->m_need_growth; }
  static int nextQuestionGrowth(const PlayLayerMouso* play) { return play->m_next_question_growth; }
  static void setNextQuestionGrowth(PlayLayerMouso* play, int growth) { play->m_next_question_growth = growth; }
  static int level(const PlayLayerMouso* play) { return play->m_level; }
  static float timer(const PlayLayerMouso* play) { return play->m_timer; }
  static bool dollChanging(const PlayLayerMouso* play) { return play->m_doll_changing; }
  static float changeTimer(const PlayLayerMouso* play) { return play->m_change_timer; }
  static float changeInterval(const PlayLayerMouso* play) { return play->m_change_interval; }
  static float neglectTick(const PlayLayerMouso* play) { return play->m_neglect_tick; }
  static void setForcedPoltergeist(PlayLayerMouso* play) { play->m_forced_poltergeist = true; }
  static int foodSoundId(const PlayLayerMouso* play) { return play->m_food_sound_id; }
  static NodeTagAdmin& foodTags(PlayLayerMouso* play) { return play->m_food_tags; }
  static void setLoveGaugeRect(PlayLayerMouso* play, const engine::Rect& rect) { play->m_love_gauge_rect = rect; }
  static engine::Action* growAnimation(const PlayLayerMouso* play) { return play->m_grow_animation; }
  static int questionId(const PlayLayerMouso* play) { return play->m_question_id; }
  static float questionWait(const PlayLayerMouso* play) { return play->m_question_wait; }
  static int answerChoice(const PlayLayerMouso* play) { return play->m_answer_choice; }
  static int destinyChoice(const PlayLayerMouso* play) { return play->m_destiny_choice; }
  static int oldLevel(const PlayLayerMouso* play) { return play->m_old_level; }
  static bool diarySkipped(const PlayLayerMouso* play) { return play->m_diary_skipped; }
  static int lineIndex(const PlayLayerMouso* play) { return play->m_line_index; }
  static const std::string* endingLines(const PlayLayerMouso* play) { return play->m_ending_lines; }
  static const TextureLoadHelper& textures(const PlayLayerMouso* play) { return play->m_textures; }

  // The play mode.
  static int playRequest(const PlayLayerMouso* play) { return play->m_play_request; }
  static int praiseCount(const PlayLayerMouso* play) { return play->m_praise_count; }
  static int tapCount(const PlayLayerMouso* play) { return play->m_tap_count; }
  static float strokeLength(const PlayLayerMouso* play) { return play->m_stroke_length; }
  static bool holding(const PlayLayerMouso* play) { return play->m_holding; }
  static int playTouchId(const PlayLayerMouso* play) { return play->m_play_touch_id; }
  static float playIdleTimer(const PlayLayerMouso* play) { return play->m_play_idle_timer; }
  static int angerCount(const PlayLayerMouso* play) { return play->m_anger_count; }
  static int repayTicks(const PlayLayerMouso* play) { return play->m_repay_ticks; }
  static bool forcedPoltergeist(const PlayLayerMouso* play) { return play->m_forced_poltergeist; }

  // The poltergeist events.
  static int poltergeistKind(const PlayLayerMouso* play) { return play->m_poltergeist_kind; }
  static bool praying(const PlayLayerMouso* play) { return play->m_praying; }
  static int prayTouchId(const PlayLayerMouso* play) { return play->m_pray_touch_id; }
  static float prayTimer(const PlayLayerMouso* play) { return play->m_pray_timer; }
};

// Reads and sets the delusion farm's private state for the tests.
class BugLayerMousoProbe {
 public:
  static void setState(BugLayerMouso* farm, int state) { farm->m_game_state = state; }
  static bool fever(const BugLayerMouso* farm) { return farm->m_fever; }
  static int feverCount(const BugLayerMouso* farm) { return farm->m_fever_count; }
  static void setFeverCount(BugLayerMouso* farm, int count) { farm->m_fever_count = count; }
  static bool offerShown(const BugLayerMouso* farm) { return farm->m_offer_shown; }
  static bool soundReady(const BugLayerMouso* farm) { return farm->m_get_sound_ready; }
  static bool replaceRequested(const BugLayerMouso* farm) { return farm->m_replace_requested; }
};

namespace kztest {

// A random-engine output that converts to the given fraction of [0, 1).
inline uint32_t drawFor(double fraction) { return static_cast<uint32_t>(fraction * 4294967296.0); }

// Drives the delusion play screen over the play fixture atlases, with every save recorded by
// file name. The records start as a player past the tutorial at level 5 has them, with the
// stage's rare-destiny roll already made, so that no draw or save comes from it.
class PlayMousoScreenTest : public SceneTest {
 protected:
  void SetUp() override;

  DataPlayerMouso& mouso();
  DataPlayer& player();
  // Runs the screen as the first scene (no entry fade) and steps until the idle screen (or the
  // state the start leads to) has been reached.
  void openPlayScreen();
  // The screen entered with a fade from an empty first screen, as the other screens enter it.
  void enterWithFade(float seconds);
  PlayLayerMouso* play() const;
  GameSceneMouso* host() const;
  int state() const { return play()->getState(); }
  // Steps until the play layer is in the state; the frames stepped, or -1.
  int stepUntilState(int state, int maxFrames = 3000);
  engine::Node* child(int tag) const;
  engine::Sprite* sprite(int tag) const;
  static engine::SpriteFrame* frame(const std::string& name);

  void pressNode(int tag, int id);
  void releaseNode(int tag, int id);
  void tapTag(int tag, int id = 0) { tapNode(child(tag), id); }

  // The candle farm while it is open (the host's child tag 1), and its children.
  BugLayerMouso* farm() const;
  engine::Node* farmChild(int tag) const;
  engine::Node* candle(int slot) const { return farmChild(BugLayerMouso::TAG_CANDLE + slot); }
  // From the idle screen: presses the farm button; the farm has been entered when this
  // returns and runs its first frame in the next one.
  void openFarm();
  // The world point whose touch hits slot i's candle only: its home, 80 points lower with the
  // farm layer and 10 points higher because the farm lowers every touch before its test.
  static engine::Vec2 slotPoint(int slot);
  void setAllSlots(FarmSlotState state);
  FarmSlotState slot(int i) { return static_cast<FarmSlotState>(player().farmSlots[static_cast<size_t>(i)]); }

  // The audio calls since the last take.
  std::vector<std::string> audioCalls();
  // The names of the files written since the last take, in order.
  std::vector<std::string> takeWrites();
  int candlesFlying() const;
};

}  // namespace kztest
