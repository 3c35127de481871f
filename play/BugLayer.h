#pragma once

#include <vector>

#include "engine/Layer.h"
#include "helpers/TextureLoadHelper.h"
#include "play/CandleFarm.h"
#include "play/CandleFarmVisit.h"

namespace engine {
class Action;
class Event;
class Node;
class Touch;
}  // namespace engine

class DataPlayer;
class DataSystem;

// The candle farm of the normal mode: 84 candle slots that regrow one per 4 s of wall-clock
// time and are collected into foodStock, its own two-page tutorial on the first visit, the
// rewarded-video offer, the fever and the interstitial on leaving. The play layer's farm
// hand-off creates it, calls BugLayerEnter and adds it to the host layer; the farm hands
// control back through close(). Its data lives in DataPlayer (farmSlots, foodStock,
// lastSpawnTime); a farm is built anew for every visit.
class BugLayer : public engine::Layer {
 public:
  // States of m_state; where a step runs on into the next state's step in the same frame,
  // that state never lasts to the end of a frame (10, 12 and 20).
  enum State {
    STATE_CONSTRUCTED = 0,
    STATE_VIDEO_REQUEST = 1,
    STATE_MAIN = 2,
    STATE_TUTORIAL_PAGE1_BUILD = 3,
    STATE_TUTORIAL_PAGE1 = 4,
    STATE_TUTORIAL_PAGE1_CLOSE = 5,
    STATE_TUTORIAL_COLLECT = 6,
    STATE_TUTORIAL_PAGE2_BUILD = 7,
    STATE_TUTORIAL_PAGE2 = 8,
    STATE_OFFER_TOUCHED = 9,
    STATE_OFFER_PASS = 10,
    STATE_OFFER_WAIT = 11,
    STATE_OFFER_PASS2 = 12,
    STATE_LETTER_OPEN = 13,
    STATE_LETTER = 14,
    STATE_VIDEO_START = 15,
    STATE_VIDEO = 16,
    STATE_VIDEO_PAID = 17,
    STATE_FEVER_WAIT = 18,
    STATE_LEAVE = 19,
    STATE_LEAVE_PASS = 20,
    STATE_INTERSTITIAL = 21,
    STATE_INTERSTITIAL_WAIT = 22,
    STATE_RESUME = 23,
    STATE_CLOSED = 24,
  };

  // Child tags; every child's z order is its tag, except the candles (all at z 7 until their
  // first flight).
  enum Tag {
    TAG_BG = 0,
    TAG_HEADER = 1,
    TAG_FOOTER = 2,
    TAG_PROMO_FRAME = 3,
    TAG_FEVER_DOLL = 4,
    TAG_FEVER_BLINK = 5,
    TAG_STOCK_PANEL = 6,
    TAG_CANDLE = 7,  // 7 to 90, slot i at 7 + i
    TAG_FEVER_SIGN = 93,
    TAG_COUNTER = 94,
    TAG_TUTORIAL_ARROW = 95,
    TAG_TUTORIAL_BG = 96,
    TAG_TUTORIAL_OK = 97,
    TAG_TUTORIAL_LINE1 = 98,
    TAG_TUTORIAL_LINE2 = 99,
    TAG_TUTORIAL_LINE3 = 100,
    TAG_BACK = 101,
    TAG_LETTER_DIMMER = 102,
    TAG_LETTER_PAPER = 103,
    TAG_LETTER_LINE = 104,  // 104 to 112
    TAG_LETTER_YES = 114,
    TAG_LETTER_NO = 115,
    TAG_OFFER = 116,
    TAG_COVER = 117,
  };

  // An autoreleased farm, or null when its initialisation fails.
  static BugLayer* create();

  bool init() override;
  // Called once, right after create and before the farm is added to the host layer, with the
  // doll's level, whether the play layer shows its blink overlay and whether the tutorial
  // runs. Saves outside the tutorial; a full love meter starts the fever.
  void BugLayerEnter(int level, bool hasBlink, bool isTutorial);
  void updateGame(float dt);
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

  void createRose();
  void completeRose();
  void completedRose(void* slot);
  void getRose(int slot);
  void runRose(engine::Node* candle, void* slot);
  void startThankYou();
  void replaceScene();

  // The one way out: hands control back to the live play layer, which removes the farm.
  void close();

  int getLevel() const { return m_level; }
  bool hasBlink() const { return m_has_blink; }
  bool isTutorial() const { return m_state >= STATE_TUTORIAL_PAGE1_BUILD && m_state <= STATE_TUTORIAL_PAGE2; }
  int getState() const { return m_state; }

 protected:
  BugLayer();
  ~BugLayer() override;

 private:
  template <class T>
  friend T* engine::createAutoreleased();
  friend class BugLayerProbe;  // tests read the state members through it

  CandleFarmVisit visit();
  // The states that only this farm has.
  void stepOwnState(float dt);
  void saveData();
  void buildTutorialPage(int page);
  void closeTutorialPage1();
  void touchBeganTutorialPage2(const std::vector<engine::Touch*>& touches);

  int m_state = STATE_CONSTRUCTED;
  float m_timer = 0.0f;
  DataPlayer* m_data_player = nullptr;
  DataSystem* m_data_system = nullptr;
  int m_level = 0;
  bool m_has_blink = false;
  int m_slot_index[CandleFarm::kSlotCount];
  engine::Action* m_flame_actions[CandleFarm::kSlotCount] = {};
  TextureLoadHelper m_texture_helper;
  bool m_get_sound_ready = false;
  float m_get_sound_timer = 0.0f;
  bool m_fever = false;
  int m_fever_count = 0;
  bool m_reward_offered = false;
  bool m_leaving = false;
};
