#pragma once

#include <string>
#include <vector>

#include "app/NodeTagAdmin.h"
#include "engine/Types.h"
#include "helpers/TextureLoadHelper.h"
#include "play/FeedingRoad.h"
#include "play/IdleScreen.h"
#include "play/PlayModeRules.h"
#include "play/PoltergeistRules.h"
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
  // States of m_game_state; those of the ending monologue, the stage end, the destiny choice and
  // the questions follow in StageFlowState.
  enum State {
    STATE_CONSTRUCTED = 0,
    STATE_WAIT_ENTRY = 1,
    STATE_START = 2,
    STATE_TUTORIAL = 5,  // pages built in 5, 7, ... 17, each shown in the state after
    STATE_TUTORIAL_LAST_PAGE = 18,
    STATE_IDLE_ENTRY = 19,
    STATE_IDLE = 20,
    STATE_DOLL_TOUCHED = 21,
    STATE_DOLL_SHAKING = 22,
    STATE_ENDING_REACHED = 29,
    STATE_PLAY_ENTRY = 30,
    STATE_PLAY_OPENING = 31,
    STATE_PLAY_NEXT_REQUEST = 32,
    STATE_PLAY_REQUEST = 33,
    STATE_PLAY_TURN_PAUSE = 34,
    STATE_PLAY_TURN_COMPLETE = 35,
    STATE_PLAY_REPAY_START = 36,
    STATE_PLAY_REPAY = 37,
    STATE_PLAY_NEXT_DELAY = 38,
    STATE_PLAY_NEXT_WAIT = 39,
    STATE_PLAY_FULL = 40,
    STATE_PLAY_FULL_WAIT = 41,
    STATE_PLAY_LEAVE_DELAY = 42,
    STATE_PLAY_LEAVE_WAIT = 43,
    STATE_PLAY_LEAVE = 44,
    STATE_PLAY_BACK = 45,
    STATE_POLTERGEIST = 46,
    STATE_POLTERGEIST_FLASH = 47,
    STATE_DOLL_POLTERGEIST = 48,
    STATE_DOLL_LUNGE = 49,
    STATE_HAUNTING = 50,
    STATE_HAUNTING_WAIT = 51,
    STATE_PRAYER_SETUP = 52,
    STATE_PRAYER_HOLD = 53,
    STATE_EVENT_END = 54,
    STATE_TREASURE_CHECK = 55,
    STATE_TREASURE_SHOWN = 56,
    STATE_TREASURE_WAIT = 57,
    STATE_TREASURE_READY = 58,
    STATE_TREASURE_PANEL = 59,
    STATE_TREASURE_CLOSED = 60,
    STATE_EVENT_BACK_TO_IDLE = 61,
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

  // States of the ending monologue (23 to 29), the stage end (67 to 96), the rare destiny and
  // destiny choice (97 to 121) and the questions (122 to 143).
  enum StageFlowState {
    STATE_ENDING_DARKEN = 23,
    STATE_ENDING_WAIT = 24,
    STATE_ENDING_BEGIN = 25,
    STATE_ENDING_LINES = 26,
    STATE_ENDING_CLOSE = 27,
    STATE_ENDING_CLOSE_WAIT = 28,
    STATE_STAGE_END_WAIT = 68,
    STATE_LEVEL_CHANGE = 69,
    STATE_LEVEL_GROWING = 70,
    STATE_PAUSE_START = 71,
    STATE_PAUSE = 72,
    STATE_CAPTION_START = 73,
    STATE_CAPTION = 74,
    STATE_DIARY_BUILD = 75,
    STATE_DIARY_OPEN = 76,
    STATE_DIARY_CLOSED = 77,
    STATE_DIARY_UNUSED = 78,
    STATE_FIRST_DOLL = 79,
    STATE_FIRST_DOLL_WAIT = 80,
    STATE_DEATH = 81,
    STATE_DEATH_DOLL = 82,
    STATE_DEATH_DOLL_OUT = 83,
    STATE_DEATH_DOLL_OUT_WAIT = 84,
    STATE_DEATH_STILL = 85,
    STATE_DEATH_STILL_WAIT = 86,
    STATE_DEATH_WORDS = 87,
    STATE_DEATH_WORDS_WAIT = 88,
    STATE_WILL_CAPTION_START = 89,
    STATE_WILL_CAPTION = 90,
    STATE_WILL_BUILD = 91,
    STATE_WILL_OPEN = 92,
    STATE_WILL_CLOSED = 93,
    STATE_WILL_CLOSE_WAIT = 94,
    STATE_DEATH_RISE = 95,
    STATE_DEATH_RISE_WAIT = 96,
    STATE_DESTINY = 97,
    STATE_REVEAL = 98,
    STATE_REVEAL_DARKEN = 99,
    STATE_REVEAL_GOOD = 100,
    STATE_REVEAL_GOOD_WAIT = 101,
    STATE_REVEAL_NEW = 102,
    STATE_REVEAL_NEW_WAIT = 103,
    STATE_REVEAL_END = 104,
    STATE_REVEAL_END_WAIT = 105,
    STATE_NO_REVEAL = 106,
    STATE_NO_REVEAL_WAIT = 107,
    STATE_CHOICE_BUILD = 108,
    STATE_CHOICE_UNUSED = 109,
    STATE_CHOICE_RESET = 112,
    STATE_CHOICE = 113,
    STATE_CHOICE_PICKED = 114,
    STATE_CHOICE_PICK_WAIT = 115,
    STATE_CHOICE_PICK_END = 116,
    STATE_CHOICE_CONFIRM = 117,
    STATE_CHOICE_NO = 118,
    STATE_CHOICE_UNDO_WAIT = 119,
    STATE_CHOICE_YES = 120,
    STATE_CHOICE_END = 121,
    STATE_QUESTION_DARKEN = 123,
    STATE_QUESTION_PROMPT = 124,
    STATE_QUESTION_PROMPT_WAIT = 125,
    STATE_QUESTION_ASK = 126,
    STATE_QUESTION_LINES = 127,
    STATE_ANSWERS = 128,
    STATE_ANSWERS_WAIT = 129,
    STATE_ANSWER_RESET = 130,
    STATE_ANSWER = 131,
    STATE_ANSWER_PICKED = 132,
    STATE_ANSWER_PICK_WAIT = 133,
    STATE_ANSWER_PICK_END = 134,
    STATE_ANSWER_CONFIRM = 135,
    STATE_ANSWER_NO = 136,
    STATE_ANSWER_UNDO_WAIT = 137,
    STATE_ANSWER_YES = 138,
    STATE_ANSWER_YES_WAIT = 139,
    STATE_ANSWER_CLOSE = 140,
    STATE_ANSWER_CLOSE_WAIT = 141,
  };

  // Child tags of the same flow; each child's z order is its tag.
  enum StageFlowTag {
    TAG_DEAD_DOLL = 105,
    TAG_DIARY_LINE = 121,  // 121 to 132
    TAG_REVEAL_GOOD = 140,
    TAG_REVEAL_NEW = 141,
    TAG_CHOICE_TITLE = 142,
    TAG_CHOICE_BUTTON = 143,  // 143 to 146
    TAG_CHOICE_WORD = 148,    // 148 to 151
    TAG_CHOICE_MARK = 153,    // 153 to 156
    TAG_CHOICE_PROMPT = 158,
    TAG_CHOICE_YES = 159,
    TAG_CHOICE_NO = 160,
    TAG_QUESTION_BLACK = 161,
    TAG_QUESTION_PROMPT = 163,
    TAG_QUESTION_LETTER = 164,
    TAG_ANSWER_BUTTON = 165,  // 165 to 167
    TAG_ANSWER_LABEL = 169,   // 169 to 171
    TAG_QUESTION_LINE = 173,  // 173 to 175
    TAG_ANSWER_PROMPT = 177,
    TAG_ANSWER_YES = 178,
    TAG_ANSWER_NO = 179,
  };

  // The first and second true-end questions.
  static constexpr int kTrueEndQuestion = 126;
  static constexpr int kTrueEndQuestion2 = 127;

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
    TAG_LOVE_GAUGE = PlayModeRules::TAG_METER,  // the play mode's nodes 71 to 94 (PlayModeRules)
    TAG_FLASH = 95,
    TAG_CURSE_GRID = 97,   // 97 to 99
    TAG_CURSE_WORD = 101,  // 101 to 103, each a child of its grid
    TAG_WHITE = 106,
    TAG_BTN_PRAY = 109,
    TAG_FLICKER = 110,  // the poltergeist's black flash, added while it runs
    TAG_PRAY_WHITE = 111,
    TAG_TREASURE_DIM = 112,
    TAG_TREASURE_PANEL = 113,
    TAG_TREASURE_TITLE = 114,
    TAG_TREASURE_MEDAL = 115,
    TAG_TREASURE_PICTURE = 116,
    TAG_TREASURE_NAME = 117,
    TAG_TREASURE_OK = 118,
    TAG_CAPTION = 119,
    TAG_LETTER = 120,
    TAG_BACK = 134,
    TAG_CHOICE_BG = 138,
    TAG_MONOLOGUE = 180,
    TAG_TUTORIAL_PAGE = 182,
    TAG_TUTORIAL_OK = 183,
    TAG_TUTORIAL_LINE = 184,  // 184 to 187
  };

  static constexpr unsigned int kFoodPoolSize = FeedingRoad::kPoolSize;
  static constexpr int kCurseWordCount = 3;
  static constexpr PoltergeistRules::PrayerTags kPrayerTags{TAG_BG_GRID, TAG_BG, TAG_BTN_PRAY, TAG_PRAY_WHITE};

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
  void praise();
  void angry();

  // The growth at which the current level's next question comes.
  int getNextQuestion();
  // The same from its inputs: the level's need, its number of questions and the growth so far;
  // need + 1000, which feeding never reaches, once every question of the level was asked.
  static int nextQuestionAt(int need, int questions, int growth);
  // The rare-destiny roll, made once a level: nothing while `rareDestinyRoll` is 0 or 1.
  void rare();
  // The curse score at which a stage end kills the doll: survivalRate x 8 / 100.
  int curseTolerance() const;

  // Builds the labels of lines 0 to 2 of question id; how long their entrance takes.
  float updateQuestion(int id);
  bool is_true_end_question_unlock();
  bool is_true_end_question_2_unlock();
  // The diary of m_level, its letter or, for a will, its last words; skipDialy shows it whole.
  void updateDialy(bool isWill);
  void skipDialy();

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
  // The ending monologue, the stage end, the destiny choice and the questions, by state.
  void stepStageFlow(float dt);
  bool touchBeganStageFlow(const std::vector<engine::Touch*>& touches);
  bool waited(float dt, float seconds);
  static void playMusic(const char* name, bool loop);
  // The questions (PlayLayerMousoQuestion.cpp).
  void stepQuestion(float dt);
  void openQuestion();
  void askQuestion();
  int chooseQuestion();
  void confirmAnswer();
  void closeQuestion();
  void applyAnswer();
  bool touchBeganQuestion(const std::vector<engine::Vec2>& points);
  // The stage end (PlayLayerMousoStage.cpp).
  void stepStageEnd(float dt);
  void decideStageEnd(float dt);
  void waitStageEnd(float dt);
  void fadeToBlack();
  void changeLevel();
  void showNewLevel();
  void buildFirstDoll();
  void startLevel(int level);
  void buildDoll(int level);
  void buildGrowAnimation();
  void closeDiary();
  void stepDeath(float dt);
  void startDeath();
  bool touchBeganStage(const std::vector<engine::Vec2>& points);
  // The rare destiny and the destiny choice (PlayLayerMousoDestiny.cpp).
  void stepDestiny(float dt);
  void stepReveal(float dt);
  int choiceStage() const;
  void revealOrNot();
  void darken();
  void buildChoice();
  void confirmChoice();
  void endChoice();
  bool touchBeganDestiny(const std::vector<engine::Vec2>& points);
  // The ending monologue (PlayLayerMousoEnding.cpp).
  void stepEnding(float dt);
  void beginEnding();
  void stepEndingLines(float dt);
  const std::string* endingMonologue() const;
  // The tutorial pages (PlayLayerMousoTutorial.cpp).
  void buildTutorialPage();
  bool onTutorialPage() const;
  bool touchBeganTutorial(const engine::Vec2& point);
  // The play mode (PlayLayerMousoPlay.cpp).
  PlayModeRules::Turn playTurn();
  PlayModeRules::Visit playVisit();
  void stepPlayMode(float dt);
  bool touchBeganPlay(const engine::Vec2& point, int touchId);
  // The poltergeist events, the curse words and the treasures (PlayLayerMousoPoltergeist.cpp).
  PoltergeistRules::Prayer prayer();
  void stepPoltergeist(float dt);
  int curseWordCount() const;
  void haunt(int words);
  void restoreByKind();
  bool checkTreasure();
  void closeTreasure();
  std::string treasureAtlas() const;
  PoltergeistRules::Event poltergeistEvent();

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
  bool m_holding = false;  // a finger that began on the doll is down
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
