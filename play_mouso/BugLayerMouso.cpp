/*
 * Connects the delusion mode's farm to the shared candle farm code: this class owns the state,
 * timers and slot arrays, while CandleFarmVisit and CandleFarmScreen work on them. Each frame
 * updateGame offers the current state to the visit first and handles it here only if the visit
 * declines, which is how the offer and letter states are run. Touches pick the next state or
 * collect candles, and the following frames act on that. The calls must come in the order create,
 * BugLayerEnter, then updateGame, since the entry moves the farm out of its constructed state.
 */
#include "play_mouso/BugLayerMouso.h"

#include "data/DataPlayer.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMouso.h"
#include "data/DataPlayerMousoManager.h"
#include "play/CandleFarmScreen.h"
#include "play/CandleFarmVisit.h"
#include "play_mouso/BasePlayLayerMouso.h"
#include "play_mouso/GameSceneMouso.h"

namespace {

const CandleFarmLook kLook = {
    BugLayerMouso::TAG_CANDLE,
    BugLayerMouso::TAG_STOCK_PANEL,
    BugLayerMouso::TAG_FEVER_SIGN,
    BugLayerMouso::TAG_COUNTER,
    BugLayerMouso::TAG_BACK,
    BugLayerMouso::TAG_LETTER_DIMMER,
    BugLayerMouso::TAG_OFFER,
    BugLayerMouso::TAG_COVER,
    91,  // a flying candle passes under the fever sign and the counter it lands in
    "doll_delusion_%d.png",
    nullptr,  // the delusion dolls have no blink overlay
    false,    // the icon-strip frame stays in the fever
    true,
    false,  // a swipe collects one candle per move event
    1.25f,
};

// The offer and letter states are absent from this list, so stepOwnState has to move them on. The
// entries are matched by position, and as they are all plain numbers a swapped pair would still
// compile.
const CandleFarmVisit::States kStates = {
    BugLayerMouso::STATE_VIDEO_REQUEST, BugLayerMouso::STATE_MAIN,
    BugLayerMouso::STATE_VIDEO_START,   BugLayerMouso::STATE_VIDEO,
    BugLayerMouso::STATE_VIDEO_PAID,    BugLayerMouso::STATE_FEVER_WAIT,
    BugLayerMouso::STATE_LEAVE,         BugLayerMouso::STATE_LEAVE_COUNT,
    BugLayerMouso::STATE_INTERSTITIAL,  BugLayerMouso::STATE_INTERSTITIAL_WAIT,
    BugLayerMouso::STATE_RESUME,        BugLayerMouso::STATE_CLOSED,
};

}  // namespace

BugLayerMouso* BugLayerMouso::create() { return engine::createAutoreleased<BugLayerMouso>(); }

BugLayerMouso::BugLayerMouso()
    : m_player_data(DataPlayerManager::getInstance()->getData(0)),
      m_mouso_data(DataPlayerMousoManager::getInstance()->getData(0)) {
  // Runs before init builds the candles from the same player data.
  CandleFarm::restoreInterrupted(m_player_data->farmSlots);
}

// If init returned early, the array still holds the nulls it was initialised with.
BugLayerMouso::~BugLayerMouso() { CandleFarmVisit::releaseFlames(m_flame_animations); }

// Made anew for each call from the farm's current members. The values are matched by position:
// m_fever, m_offer_shown and m_get_sound_ready share a type, so a mix-up would not be caught by
// the compiler.
CandleFarmVisit BugLayerMouso::visit() {
  return CandleFarmVisit{this,    kLook,   kStates,       *m_player_data, m_slot_ids,       m_game_state,
                         m_timer, m_fever, m_fever_count, m_offer_shown,  m_get_sound_ready};
}

bool BugLayerMouso::init() {
  if (!engine::Layer::init()) return false;
  CandleFarmVisit::prepare(this);
  CandleFarmScreen::loadAtlases(m_textures);

  m_game_state = STATE_CONSTRUCTED;
  m_timer = 0.0f;
  m_doll_level = 0;
  // Entry i holds i; slot 7, for example, has the number 7 and its candle the tag 6 + 7 = 13.
  for (int i = 0; i < CandleFarm::kSlotCount; ++i) m_slot_ids[i] = i;
  m_fever = false;
  m_fever_count = 0;
  m_offer_shown = false;
  m_get_sound_ready = true;
  m_get_sound_timer = 0.0f;
  m_replace_requested = false;

  CandleFarmScreen::build(this, kLook, *m_player_data, m_flame_animations);
  return true;
}

void BugLayerMouso::BugLayerEnter(int level, bool, bool isTutorial) {
  // The level is stored first because startThankYou below passes it on to the fever.
  m_doll_level = level;
  CandleFarmScreen::relightOnEntry(this, kLook, m_player_data->farmSlots, isTutorial);
  CandleFarmScreen::showStock(this, kLook, m_player_data->foodStock);
  if (!isTutorial) saveData();
  // The file keeps the full gauge until the next save: the entry save came first.
  if (CandleFarm::feverOnEntry(m_mouso_data->love)) {
    startThankYou();
  } else {
    m_fever = false;
  }
  m_game_state = STATE_VIDEO_REQUEST;
}

void BugLayerMouso::saveData() {
  DataPlayerManager::getInstance()->Save(0);
  DataPlayerMousoManager::getInstance()->Save(0);
}

void BugLayerMouso::updateGame(float dt) {
  // While the farm is hidden nothing advances, neither the timers nor the sound gate. When it is
  // visible the gate runs in every state.
  if (!isVisible()) return;
  if (!visit().step(this, dt)) stepOwnState(dt);
  CandleFarm::stepSoundGate(m_get_sound_ready, m_get_sound_timer, dt, CandleFarm::SoundGateOrder::AddThenTest);
}

// Each case handles one state and leaves, so a touched offer takes three of these steps: to the
// pass state, to the opening state, then the letter itself opens.
void BugLayerMouso::stepOwnState(float dt) {
  switch (m_game_state) {
    case STATE_OFFER_TOUCHED:
      m_timer = 0.0f;
      m_game_state = STATE_OFFER_PASS;
      break;
    case STATE_OFFER_UNUSED:
      m_game_state = STATE_OFFER_PASS;
      break;
    case STATE_OFFER_PASS:
      m_timer = 0.0f;
      m_game_state = STATE_LETTER_OPEN;
      break;
    case STATE_LETTER_UNUSED:
      m_game_state = STATE_LETTER_OPEN;
      break;
    case STATE_LETTER_OPEN:
      m_timer = 0.0f;
      m_game_state = STATE_LETTER;
      CandleFarmScreen::openLetter(this, kLook);  // the offer starts counting again
      // The opening frame counts towards the letter's time: with a dt of 0.02 the timer is 0.02
      // after this step, not 0. No time limit ends the letter here; a touch does.
      m_timer += dt;
      break;
    case STATE_LETTER:
      m_timer += dt;
      break;
    default:
      // 0 before the entry.
      break;
  }
}

void BugLayerMouso::createRose() {
  // Writes the records only when the spawn reports success, so calls that spawn nothing cost no
  // save.
  if (visit().spawn(CandleFarm::PickRule::OneDraw)) saveData();
}

void BugLayerMouso::completeRose() { visit().appear(this); }

void BugLayerMouso::completedRose(void* slot) { CandleFarm::lightAppeared(m_player_data->farmSlots, slot); }

// Collecting does not save by itself; runRose does so when the landing reports success.
void BugLayerMouso::getRose(int slot) { visit().collect(this, slot); }

void BugLayerMouso::runRose(engine::Node* candle, void* slot) {
  if (visit().land(candle, slot)) saveData();
}

void BugLayerMouso::startThankYou() { visit().startFever(m_doll_level, false); }

void BugLayerMouso::replaceScene() { m_replace_requested = true; }

void BugLayerMouso::close() {
  // A host refused as a second one never held the pointer; the live one may have no play layer.
  GameSceneMouso* host = GameSceneMouso::m_g_GameSceneMousoInstance;
  if (host == nullptr) return;
  // The play layer removes the farm in answer to this call, so it must stay the last statement: no
  // member may be used after it.
  if (BasePlayLayerMouso* play = host->getPlayLayerMouso()) play->ResumeGameFromFarm();
}

void BugLayerMouso::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isVisible()) return;
  switch (m_game_state) {
    case STATE_MAIN:
      // The returned state is stored after the callback has run, so a state change made inside
      // getRose would be overwritten.
      m_game_state = CandleFarmScreen::mainTouch(this, kLook, touches, m_game_state, STATE_LEAVE, STATE_OFFER_TOUCHED,
                                                 [this](int slot) { getRose(slot); });
      return;
    case STATE_LETTER:
      // Both targets are listed in kStates, so leaving the letter hands the following frames back
      // to the visit.
      m_game_state =
          CandleFarmScreen::letterTouch(this, kLook, touches, m_game_state, STATE_VIDEO_START, STATE_VIDEO_REQUEST);
      return;
    default:
      return;
  }
}

void BugLayerMouso::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isVisible() || m_game_state != STATE_MAIN) return;
  // The list of slots is made once, before the first getRose, so collecting one candle does not
  // change which others this move collects.
  for (int slot : CandleFarmScreen::swipeTargets(this, kLook, m_player_data->farmSlots, touches)) getRose(slot);
}
