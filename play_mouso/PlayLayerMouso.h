#pragma once

#include <string>
#include <vector>

#include "app/NodeTagAdmin.h"
#include "engine/Types.h"
#include "helpers/TextureLoadHelper.h"
#include "play/FeedingRoad.h"
#include "play/IdleScreen.h"
#include "play_mouso/BasePlayLayerMouso.h"

namespace engine {
class Action;
class Event;
class Sprite;
class Touch;
}  // namespace engine

class DataPlayer;
class DataPlayerMouso;

// The whole delusion-mode play screen. Every child is built once by initLocal and found again
// by its tag; one per-frame state machine (updateGame over m_game_state) drives the screen,
// and touch handlers and action callbacks only set members or the next state.
class PlayLayerMouso : public BasePlayLayerMouso {
 public:
  // States of m_game_state. Only the states this screen's core runs are named; the others
  // (tutorial 5 to 18, ending monologue 23 to 28, play mode 30 to 45, poltergeist events 46 to
  // 61, stage end 67 to 96, destiny 97 to 121, question 122 to 143) keep their numbers.
  enum State {
    STATE_CONSTRUCTED = 0,
    STATE_WAIT_ENTRY = 1,
    STATE_START = 2,
    STATE_TUTORIAL = 5,
    STATE_IDLE_ENTRY = 19,
    STATE_IDLE = 20,
    STATE_DOLL_TOUCHED = 21,
    STATE_DOLL_SHAKING = 22,
    STATE_ENDING_REACHED = 29,
    STATE_PLAY_ENTRY = 30,
    STATE_POLTERGEIST = 46,
    STATE_DOLL_POLTERGEIST = 48,
    STATE_FARM_HANDOFF = 62,
    STATE_FARM_OPEN = 63,
    STATE_FARM_RETURN = 64,
    STATE_ALBUM_EXIT = 65,
    STATE_ALBUM_REQUESTED = 66,
    STATE_STAGE_END = 67,
    STATE_QUESTION = 122,
    STATE_LEAVING_TITLE = 144,
    STATE_TITLE_REQUESTED = 145,
  };

  // Child tags; each child's z order is its tag.
  enum Tag {
    TAG_BG_GRID = 0,
    TAG_BG = 1,  // child of TAG_BG_GRID
    TAG_BTN_ALBUM = 2,
    TAG_BTN_FARM = 3,
    TAG_BTN_PLAY = 4,
    TAG_DOLL_GRID = 5,
    TAG_DOLL = 6,  // child of TAG_DOLL_GRID
    TAG_HEADER = 7,
    TAG_FOOTER = 8,
    TAG_DARK = 9,
    TAG_BTN_FOOD = 10,
    TAG_FOOD_FIRE = 11,
    TAG_STOCK = 12,
    TAG_HEART = 13,
    TAG_FOOD_POOL = 14,  // 14 to 63
    TAG_GAUGE_FRAME = 66,
    TAG_GAUGE_BAR = 67,
    TAG_GAUGE_ICON = 68,
    TAG_BTN_MENU = 70,
    TAG_LOVE_GAUGE = 75,  // built by the play mode
    TAG_FLASH = 95,
    TAG_CURSE_GRID = 97,   // 97 to 99
    TAG_CURSE_WORD = 101,  // 101 to 103, each a child of its grid
    TAG_WHITE = 106,
    TAG_BTN_PRAY = 109,
    TAG_TREASURE_PANEL = 113,
    TAG_TREASURE_TITLE = 114,
    TAG_TREASURE_OK = 118,
    TAG_CAPTION = 119,
    TAG_LETTER = 120,
    TAG_BACK = 134,
    TAG_CHOICE_BG = 138,
    TAG_MONOLOGUE = 180,
  };

  static constexpr unsigned int kFoodPoolSize = FeedingRoad::kPoolSize;
  static constexpr int kCurseWordCount = 3;

  PlayLayerMouso();
  ~PlayLayerMouso() override;

  bool init() override;
  void initLocal();
  void updateGame(float dt);

  // BasePlayLayerMouso
  bool IsFinishGame() override { return m_game_state == STATE_TITLE_REQUESTED; }
  bool IsThumbnailGame() override { return m_game_state == STATE_ALBUM_REQUESTED; }
  bool IsEndingGame() override { return m_game_state == STATE_ENDING_REACHED; }
  void ResumeGameFromFarm() override;
  void ReturnTitle() override;
  GameSceneMousoMode getMode() override { return GAME_SCENE_MOUSO_MODE_NORMAL; }
  BouzuDataMouso* getBouzuData() override;
  const char* getBouzuClear() override { return "game_clear.png"; }

  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

  void loadBouzu(int level);
  void releaseBouzu(int level);
  engine::Sprite* getBodySprite() const;
  engine::Sprite* getBgSprite() const;
  engine::Sprite* getCurseWordSprite(int i) const;
  void CB_doll_change();
  void CB_doll_animation();
  void CB_doll_change_end();
  // The normal record first, then the delusion record.
  void saveData();
  void bugAppear();

  void feed();
  void CB_food(void* slot);
  void updateGauge();
  void updatePlayGauge();

  // The growth at which the current level's next question comes.
  int getNextQuestion();
  // The same from its inputs: the level's need, its number of questions and the growth so far;
  // need + 1000, which feeding never reaches, once every question of the level was asked.
  static int nextQuestionAt(int need, int questions, int growth);
  // The rare-destiny roll, made once a level: nothing while `rareDestinyRoll` is 0 or 1.
  void rare();
  // The curse score at which a stage end kills the doll: survivalRate x 8 / 100.
  int curseTolerance() const;

  int getState() const { return m_game_state; }

 private:
  IdleScreen idleScreen();
  FeedingRoad feedingRoad();
  void buildLayout();
  void enterIdle();
  void stepIdle(float dt);
  void shakeTouchedDoll();
  void handOffToFarm();
  void returnFromFarm();
  void stopFeeding();
  bool touchBeganIdle(const engine::Vec2& point, int touchId);
  void showStock();
  int candleAmount() const;

  float m_timer = 0.0f;
  float m_change_timer = 0.0f;
  float m_change_interval = 0.0f;
  float m_neglect_tick = 0.0f;
  float m_poltergeist_delay = 0.0f;
  float m_feed_timer = 0.0f;
  int m_need_growth = 0;
  int m_next_question_growth = 0;
  int m_level = -1;
  int m_old_level = -1;
  int m_food_slots[kFoodPoolSize];
  engine::Rect m_growth_gauge_rect;
  engine::Rect m_love_gauge_rect;
  int m_game_state = STATE_CONSTRUCTED;
  engine::Action* m_grow_animation = nullptr;
  engine::Action* m_food_fire_animation = nullptr;
  NodeTagAdmin m_food_tags{kFoodPoolSize};
  engine::Action* m_food_pulse = nullptr;
  DataPlayerMouso* m_mouso_data = nullptr;
  DataPlayer* m_player_data = nullptr;
  int m_growth_in_flight = 0;
  int m_food_touch_id = -1;
  bool m_feeding = false;
  bool m_diary_skipped = false;
  int m_tap_count = 0;
  int m_holding = 0;
  int m_play_touch_id = -1;
  int m_praise_count = 0;
  int m_repay_ticks = 0;
  int m_anger_count = 0;
  float m_stroke_length = 0.0f;
  float m_play_idle_timer = 0.0f;
  bool m_praying = false;
  int m_pray_touch_id = -1;
  float m_pray_timer = 0.0f;
  bool m_forced_poltergeist = false;
  bool m_doll_changing = false;
  int m_destiny_choice = -1;
  int m_answer_choice = 0;
  int m_line_index = 0;
  const std::string* m_ending_lines = nullptr;
  float m_request_timer = 0.0f;
  float m_question_wait = 0.0f;
  int m_food_sound_id = -1;
  int m_question_id = 0;
  engine::Vec2 m_touch_start;
  TextureLoadHelper m_textures;
  int m_play_request = 0;
  int m_poltergeist_kind = 0;

  friend class PlayLayerMousoProbe;  // tests read and set the state members through it
};
