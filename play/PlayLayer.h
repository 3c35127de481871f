#pragma once

#include <string>
#include <vector>

#include "app/NodeTagAdmin.h"
#include "engine/Types.h"
#include "helpers/TextureLoadHelper.h"
#include "play/BasePlayLayer.h"
#include "play/FeedingRoad.h"
#include "play/IdleScreen.h"
#include "play/PlayModeRules.h"
#include "play/PoltergeistRules.h"

namespace engine {
class Action;
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class DataPlayer;
class DataSystem;
class PlayLayout;

// The whole normal-mode play screen. Every child is built once by initLocal and found again by
// its tag; one per-frame state machine (updateGame over m_state) drives the screen, and touch
// handlers and action callbacks only set members or the next state.
class PlayLayer : public BasePlayLayer {
 public:
  // States of m_state (the steps of the states not listed here belong to the play mode and the
  // poltergeist events).
  enum State {
    STATE_CONSTRUCTED = 0,
    STATE_WAIT_ENTRY = 1,
    STATE_START = 2,
    STATE_TUTORIAL_PAGE1_BUILD = 3,
    STATE_TUTORIAL_PAGE1 = 4,
    STATE_TUTORIAL_PAGE2_BUILD = 5,
    STATE_TUTORIAL_PAGE2 = 6,
    STATE_TUTORIAL_PAGE3_BUILD = 7,
    STATE_TUTORIAL_FEEDING = 8,
    STATE_TUTORIAL_PAGE4_BUILD = 9,
    STATE_TUTORIAL_PAGE4 = 10,
    STATE_TUTORIAL_PAGE5_BUILD = 11,
    STATE_TUTORIAL_PAGE5 = 12,
    STATE_TUTORIAL_PAGE6_BUILD = 13,
    STATE_TUTORIAL_PAGE6 = 14,
    STATE_TUTORIAL_PAGE7_BUILD = 15,
    STATE_TUTORIAL_PAGE7 = 16,
    STATE_IDLE_ENTRY = 17,
    STATE_IDLE = 18,
    STATE_DOLL_TOUCHED = 19,
    STATE_MONOLOGUE_START = 21,
    STATE_MONOLOGUE_LINES = 22,
    STATE_MONOLOGUE_CLOSE = 23,
    STATE_MONOLOGUE_CLOSE_WAIT = 24,
    STATE_ENDING_REACHED = 25,
    STATE_PLAY_ENTRY = 26,
    STATE_PLAY_REQUEST = 29,
    STATE_PLAY_LEAVE = 40,
    STATE_POLTERGEIST = 42,
    STATE_POLTERGEIST_FLASH = 43,
    STATE_PRAYER_HOLD = 49,
    STATE_TREASURE_PANEL = 55,
    STATE_TREASURE_CLOSED = 56,
    STATE_FARM_HANDOFF = 58,
    STATE_FARM_OPEN = 59,
    STATE_FARM_RETURN = 60,
    STATE_ALBUM_EXIT = 61,
    STATE_ALBUM_REQUESTED = 62,
    STATE_LEVEL_UP = 63,
    STATE_LEVEL_UP_WAIT = 64,
    STATE_GROWTH = 65,
    STATE_NEW_LEVEL = 66,
    STATE_PAUSE_START = 67,
    STATE_PAUSE = 68,
    STATE_CAPTION_START = 69,
    STATE_CAPTION = 70,
    STATE_DIARY_BUILD = 71,
    STATE_DIARY_OPEN = 72,
    STATE_DIARY_CLOSED = 73,
    STATE_HAND_OVER = 74,
    STATE_DESTINY_RESET = 75,
    STATE_DESTINY_CHOICE = 76,
    STATE_DESTINY_PICKED = 77,
    STATE_DESTINY_PICK_WAIT = 78,
    STATE_DESTINY_PICK_END = 79,
    STATE_DESTINY_CONFIRM = 80,
    STATE_DESTINY_NO = 81,
    STATE_DESTINY_UNDO_WAIT = 82,
    STATE_DESTINY_YES = 83,
    STATE_DESTINY_EVOLUTION = 84,
    STATE_LEAVING_TITLE = 87,
    STATE_TITLE_REQUESTED = 88,

    // The play mode (26 to 41) and the poltergeist events with their treasures (19, 20, 42 to 57).
    STATE_DOLL_EVENT = 20,
    STATE_PLAY_OPENING = 27,
    STATE_PLAY_NEXT_REQUEST = 28,
    STATE_PLAY_TURN_PAUSE = 30,
    STATE_PLAY_TURN_COMPLETE = 31,
    STATE_PLAY_REPAY_START = 32,
    STATE_PLAY_REPAY = 33,
    STATE_PLAY_NEXT_DELAY = 34,
    STATE_PLAY_NEXT_WAIT = 35,
    STATE_PLAY_FULL = 36,
    STATE_PLAY_FULL_WAIT = 37,
    STATE_PLAY_LEAVE_DELAY = 38,
    STATE_PLAY_LEAVE_WAIT = 39,
    STATE_PLAY_BACK = 41,
    STATE_DOLL_EVENT_SETUP = 44,
    STATE_DOLL_EVENT_LUNGE = 45,
    STATE_POLTERGEIST_PLACE = 46,
    STATE_POLTERGEIST_PLACE_WAIT = 47,
    STATE_PRAYER_SETUP = 48,
    STATE_EVENT_END = 50,
    STATE_TREASURE_CHECK = 51,
    STATE_TREASURE_SHOWN = 52,
    STATE_TREASURE_WAIT = 53,
    STATE_TREASURE_READY = 54,
    STATE_EVENT_BACK_TO_IDLE = 57,
  };

  // Child tags.
  enum Tag {
    TAG_BG_GRID = 0,
    TAG_BG = 1,  // child of TAG_BG_GRID
    TAG_BTN_ALBUM = 2,
    TAG_BTN_FARM = 3,
    TAG_BTN_PLAY = 4,
    TAG_DOLL_GRID = 5,
    TAG_DOLL = 6,  // child of TAG_DOLL_GRID
    TAG_BLINK = 7,
    TAG_HEADER = 8,
    TAG_FOOTER = 9,
    TAG_DARK = 10,
    TAG_BTN_FOOD = 11,
    TAG_FOOD_FIRE = 12,
    TAG_STOCK = 13,
    TAG_HEART = 14,
    TAG_FOOD_POOL = 15,  // 15 to 64
    TAG_GAUGE_FRAME = 67,
    TAG_GAUGE_BAR = 68,
    TAG_GAUGE_ICON = 69,
    TAG_BTN_MENU = 70,
    TAG_PLAY_BACK = 94,
    TAG_FLASH = 95,
    TAG_BTN_PRAY = 98,
    TAG_FLICKER = 99,
    TAG_PRAY_WHITE = 100,
    TAG_TREASURE_DIM = 101,
    TAG_TREASURE_PANEL = 102,
    TAG_TREASURE_TITLE = 103,
    TAG_TREASURE_MEDAL = 104,
    TAG_TREASURE_DOLL = 105,
    TAG_TREASURE_NAME = 106,
    TAG_TREASURE_OK = 107,
    TAG_CAPTION = 108,
    TAG_LETTER = 109,
    TAG_DIARY_LINE = 110,  // 110 to 121
    TAG_DIARY_BACK = 123,
    TAG_DESTINY_BLACK = 127,
    TAG_DESTINY_TITLE = 129,
    TAG_DESTINY_BUTTON = 130,  // 130 to 133
    TAG_DESTINY_BADGE = 135,   // 135 to 138
    TAG_DESTINY_PROMPT = 140,
    TAG_DESTINY_YES = 141,
    TAG_DESTINY_NO = 142,
    TAG_MONOLOGUE = 143,
    TAG_TUTORIAL_ARROW = 144,
    TAG_TUTORIAL_PANEL = 145,
    TAG_TUTORIAL_OK = 146,
    TAG_TUTORIAL_LINE1 = 147,
    TAG_TUTORIAL_LINE2 = 148,
    TAG_TUTORIAL_LINE3 = 149,
  };

  static constexpr unsigned int kFoodPoolSize = FeedingRoad::kPoolSize;
  static constexpr PoltergeistRules::PrayerTags kPrayerTags{TAG_BG_GRID, TAG_BG, TAG_BTN_PRAY, TAG_PRAY_WHITE};

  PlayLayer();
  ~PlayLayer() override;

  bool init() override;
  void initLocal();
  void updateGame(float dt);

  // BasePlayLayer
  bool IsFinishGame() override { return m_state == STATE_TITLE_REQUESTED; }
  bool IsThumbnailGame() override { return m_state == STATE_ALBUM_REQUESTED; }
  bool IsEndingGame() override { return m_state == STATE_ENDING_REACHED; }
  void ResumeGameFromFarm() override;
  void ReturnTitle() override;
  GameSceneMode getMode() override { return GAME_SCENE_MODE_NORMAL; }
  BouzuData* getBouzuData() override;
  const char* getBouzuClear() override { return "game_clear.png"; }
  void resumeGame();

  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

  void loadBouzu(int level);
  void releaseBouzu(int level);
  engine::Sprite* getBodySprite() const;
  engine::Sprite* getBgSprite() const;
  void CB_doll_change();
  void CB_doll_animation();
  void CB_doll_change_end();
  void saveData();

  void updateGauge();
  void feed();
  void CB_food(void* slot);

  void updatePlayGauge();
  void praise();
  void angry();

  void updateDialy();
  void skipDialy();
  void bugAppear();

  int getState() const { return m_state; }

 private:
  void addPoolAndLayout();
  void buildLongLivedActions();
  engine::Action* retainAction(engine::Action* action);
  static void releaseAction(engine::Action*& action);
  IdleScreen idleScreen();
  FeedingRoad feedingRoad();
  void rebuildLevelActions();
  void enterIdle();
  void stepIdle(float dt);
  void handOffToFarm();
  void returnFromFarm();
  bool touchBeganIdle(const engine::Vec2& point, int touchId);
  void startFeeding(int touchId);
  void removeTutorialPage();
  void showStock();
  void stopFoodEffect();
  // The experience one candle brings: growthRate percent of 10 points, truncated once so that
  // what a flight adds to the gauge is exactly what it took from the experience in flight.
  int candleAmount() const;
  // Tutorial pages (PlayLayerTutorial.cpp).
  void buildTutorialPage(int state);
  void stepTutorialFeeding(float dt);
  // Level-up, diary and ending monologue (PlayLayerGrowth.cpp).
  void stepGrowth(float dt);
  void startLevelUp();
  void takeNewLevel();
  void closeDiary();
  void stepMonologue(float dt);
  void startMonologue();
  void closeMonologue();
  // Destiny choice (PlayLayerDestiny.cpp).
  void buildDestinyScreen();
  void stepDestiny(float dt);
  void confirmDestiny();
  void finishEvolution();
  bool touchBeganDestiny(const engine::Vec2& point);

  PlayLayout layout();
  static void switchMusic(const char* name, bool loop);
  bool hits(int tag, const engine::Vec2& point) const;
  bool inDollArea(const engine::Vec2& point) const;
  static engine::Vec2 fromTop(float x, float y);

  // The play mode and the poltergeist events (PlayLayerPlay.cpp, PlayLayerPoltergeist.cpp).
  void stepPlayMode(float dt);
  PlayModeRules::Turn playTurn();
  PlayModeRules::Visit playVisit();
  bool touchBeganPlay(const engine::Vec2& point, int touchId);
  void stepPoltergeist(float dt);
  void placeByKind();
  void restoreByKind();
  bool checkTreasure();
  void closeTreasure();
  std::string treasureAtlas() const;
  PoltergeistRules::Prayer prayer();
  PoltergeistRules::Event poltergeistEvent();

  int m_state = STATE_CONSTRUCTED;
  float m_timer = 0.0f;
  float m_doll_change_timer = 0.0f;
  float m_doll_change_interval = 0.0f;
  float m_neglect_tick_timer = 0.0f;
  float m_poltergeist_delay = 0.0f;
  float m_feed_timer = 0.0f;
  int m_need_exp = 0;
  int m_level = 0;
  int m_food_slot_ids[kFoodPoolSize];
  engine::Rect m_growth_gauge_rect;
  engine::Rect m_love_gauge_rect;
  engine::Action* m_food_fire_action = nullptr;
  engine::Action* m_grow_action = nullptr;
  engine::Action* m_heart_pulse_action = nullptr;
  engine::Action* m_sway_action = nullptr;
  NodeTagAdmin m_food_pool{kFoodPoolSize};
  DataPlayer* m_data_player = nullptr;
  DataSystem* m_data_system = nullptr;
  int m_exp_in_flight = 0;
  int m_food_touch_id = -1;
  bool m_feeding = false;
  bool m_force_poltergeist = false;
  bool m_doll_changing = false;
  int m_food_effect_id = -1;
  TextureLoadHelper m_texture_helper;

  // The play mode.
  int m_play_request = 0;
  float m_request_timer = 0.0f;
  int m_praise_count = 0;
  int m_tap_count = 0;
  float m_stroke_distance = 0.0f;
  bool m_doll_touching = false;
  int m_doll_touch_id = -1;
  engine::Vec2 m_last_touch_point;
  float m_play_idle_timer = 0.0f;
  int m_anger_count = 0;
  int m_repay_ticks = 0;

  // The poltergeist events.
  int m_poltergeist_kind = 0;
  bool m_pray_held = false;
  int m_pray_touch_id = -1;
  float m_pray_timer = 0.0f;

  // Level-up, diary and ending monologue.
  bool m_dialy_shown = false;
  int m_monologue_line = 0;
  const std::string* m_monologue_lines = nullptr;  // a content table row, not owned
  // The level whose doll atlas the running level-up still has to give back, -1 once it has.
  int m_old_level = -1;
  // Destiny choice: the button picked, -1 while none.
  int m_destiny_choice = -1;

  friend class PlayLayerProbe;  // tests read and set the state members through it
};
