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
class DataPlayerMouso;

// The candle farm of the delusion mode, over the same farm data as the normal one (farmSlots,
// foodStock and lastSpawnTime of DataPlayer): 84 slots that regrow one per 4 s of wall-clock
// time, collected into the shared stock, the rewarded-video offer, the fever of a full love
// gauge (the delusion record's) and the interstitial on leaving. The delusion play layer
// creates it, calls BugLayerEnter and adds it to the host; it hands control back through the
// live host's play layer. Every save writes the normal record, then the delusion record.
class BugLayerMouso : public engine::Layer {
 public:
  // States of m_game_state; where a step runs on into the next state's step in the same
  // frame, that state never lasts to the end of a frame (10 and 14).
  enum State {
    STATE_CONSTRUCTED = 0,
    STATE_VIDEO_REQUEST = 1,
    STATE_MAIN = 2,
    STATE_OFFER_TOUCHED = 3,
    STATE_OFFER_UNUSED = 4,  // not entered
    STATE_OFFER_PASS = 5,
    STATE_LETTER_UNUSED = 6,  // not entered
    STATE_LETTER_OPEN = 7,
    STATE_LETTER = 8,
    STATE_VIDEO_START = 9,
    STATE_VIDEO = 10,
    STATE_VIDEO_PAID = 11,
    STATE_FEVER_WAIT = 12,
    STATE_LEAVE = 13,
    STATE_LEAVE_COUNT = 14,
    STATE_INTERSTITIAL = 15,
    STATE_INTERSTITIAL_WAIT = 16,
    STATE_RESUME = 17,
    STATE_CLOSED = 18,
  };

  // Child tags; every child's z order is its tag, except the candles (all at z 6 until their
  // first flight).
  enum Tag {
    TAG_BG = 0,
    TAG_HEADER = 1,
    TAG_FOOTER = 2,
    TAG_PROMO_FRAME = 3,
    TAG_FEVER_DOLL = 4,
    TAG_STOCK_PANEL = 5,
    TAG_CANDLE = 6,  // 6 to 89, slot i at 6 + i
    TAG_FEVER_SIGN = 92,
    TAG_COUNTER = 93,
    TAG_BACK = 100,
    TAG_LETTER_DIMMER = 101,
    TAG_LETTER_PAPER = 102,
    TAG_LETTER_LINE = 103,  // 103 to 111
    TAG_LETTER_YES = 113,
    TAG_LETTER_NO = 114,
    TAG_OFFER = 115,
    TAG_COVER = 116,
  };

  // An autoreleased farm, or null when its initialisation fails.
  static BugLayerMouso* create();

  bool init() override;
  // Called once, right after create and before the farm is added to the host layer, with the
  // doll's level (for the fever doll); hasBlink is not read, and the delusion play layer never
  // asks for the tutorial. Saves outside the tutorial; a full love gauge starts the fever.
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

  // The one way out: hands control back to the live host's play layer, which removes the
  // farm. Nothing without a host or a play layer.
  void close();

  int getLevel() const { return m_doll_level; }
  int getState() const { return m_game_state; }

 protected:
  BugLayerMouso();
  ~BugLayerMouso() override;

 private:
  template <class T>
  friend T* engine::createAutoreleased();
  friend class BugLayerMousoProbe;  // tests read the state members through it

  CandleFarmVisit visit();
  // The states that only this farm has.
  void stepOwnState(float dt);
  void saveData();

  DataPlayer* m_player_data = nullptr;
  DataPlayerMouso* m_mouso_data = nullptr;
  TextureLoadHelper m_textures;
  int m_game_state = STATE_CONSTRUCTED;
  float m_timer = 0.0f;
  int m_doll_level = 0;
  int m_slot_ids[CandleFarm::kSlotCount];
  engine::Action* m_flame_animations[CandleFarm::kSlotCount] = {};
  bool m_fever = false;
  int m_fever_count = 0;
  bool m_offer_shown = false;
  bool m_get_sound_ready = false;
  float m_get_sound_timer = 0.0f;
  bool m_replace_requested = false;
};
