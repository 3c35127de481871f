/*
 * Runs the candle farm screen as a state machine kept in m_state. init builds the nodes, then
 * BugLayerEnter must choose the opening state before updateGame has anything to advance. Each
 * frame goes first to a CandleFarmVisit made from the layer's fields, and states it does not
 * handle, such as the tutorial and the letter, are stepped here. Touches collect candles or move
 * the state on, and close gives control back to the play layer.
 */
#include "play/BugLayer.h"

#include "data/DataPlayer.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "play/BasePlayLayer.h"
#include "play/CandleFarmScreen.h"
#include "play/CandleFarmVisit.h"
#include "play/GameScene.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"

namespace {

// The entries are matched to the fields of CandleFarmLook by position, so their order must follow
// that struct. The two image names are patterns that take a number.
const CandleFarmLook kLook = {
    BugLayer::TAG_CANDLE,
    BugLayer::TAG_STOCK_PANEL,
    BugLayer::TAG_FEVER_SIGN,
    BugLayer::TAG_COUNTER,
    BugLayer::TAG_BACK,
    BugLayer::TAG_LETTER_DIMMER,
    BugLayer::TAG_OFFER,
    BugLayer::TAG_COVER,
    92,  // a flying candle passes under the fever sign and the counter it lands in
    "game_doll_%d.png",
    "doll_blink_%d_0.png",
    true,
    false,
    true,
    1.0f,
};

constexpr const char* kTutorialFont = "Arial-BoldMT";
constexpr float kPageFadeSeconds = 0.1f;
// Tells the shared visit which of this layer's state numbers to use for each of its steps. The
// match is by position here too.
const CandleFarmVisit::States kStates = {
    BugLayer::STATE_VIDEO_REQUEST, BugLayer::STATE_MAIN,       BugLayer::STATE_VIDEO_START,
    BugLayer::STATE_VIDEO,         BugLayer::STATE_VIDEO_PAID, BugLayer::STATE_FEVER_WAIT,
    BugLayer::STATE_LEAVE,         BugLayer::STATE_LEAVE_PASS, BugLayer::STATE_INTERSTITIAL,
    BugLayer::STATE_INTERSTITIAL_WAIT, BugLayer::STATE_RESUME, BugLayer::STATE_CLOSED,
};

// One line of tutorial text; y is measured from the top of the screen.
struct TutorialLine {
  int page;
  int tag;
  float y;
  const char* english;
  const char* japanese;
};
// TAG_TUTORIAL_LINE1 serves both pages, which works because building page 2 first removes the
// nodes of page 1.
constexpr TutorialLine kTutorialLines[] = {
    {1, BugLayer::TAG_TUTORIAL_LINE1, 203, "Swipe candles to collect them.", "灯をスワイプして集めよう"},
    {2, BugLayer::TAG_TUTORIAL_LINE1, 203, "Candles will appear in about 5min.", "灯は５分ぐらいで復活するよ"},
    {2, BugLayer::TAG_TUTORIAL_LINE2, 238, "Don't forget to collect them.", "ちゃんと忘れず集めよう。"},
    {2, BugLayer::TAG_TUTORIAL_LINE3, 273, "Touch the back button.", "戻るボタンをタッチしてね。"},
};

// Every page item starts transparent and fades in.
engine::Node* addPageItem(engine::Node* layer, engine::Node* item, int tag, float x, float y) {
  item->setPosition(PlayLayout::fromTop(x, y));
  item->setOpacity(0);
  item->runAction(engine::FadeIn::create(kPageFadeSeconds));
  // The tag number is passed twice, first as the drawing order, so changing a tag also changes
  // what covers what.
  layer->addChild(item, tag, tag);
  return item;
}

}  // namespace

BugLayer* BugLayer::create() { return engine::createAutoreleased<BugLayer>(); }

BugLayer::BugLayer()
    : m_data_player(DataPlayerManager::getInstance()->getData(0)),
      m_data_system(DataSystemManager::getInstance()->getData()) {
  // Done before init passes the same player data to CandleFarmScreen::build.
  CandleFarm::restoreInterrupted(m_data_player->farmSlots);
}

BugLayer::~BugLayer() { CandleFarmVisit::releaseFlames(m_flame_actions); }

// Made anew for each call, so whatever must last between calls lives in the layer's fields.
CandleFarmVisit BugLayer::visit() {
  return CandleFarmVisit{this,    kLook,   kStates,       *m_data_player,   m_slot_index,     m_state,
                         m_timer, m_fever, m_fever_count, m_reward_offered, m_get_sound_ready};
}

bool BugLayer::init() {
  if (!engine::Layer::init()) return false;
  CandleFarmVisit::prepare(this);
  // The atlases come before build, because sprites are created by frame name and the frames must
  // be loaded by then.
  CandleFarmScreen::loadAtlases(m_texture_helper);

  // Neither the visit nor the tutorial starts from this state; it lasts until BugLayerEnter.
  m_state = STATE_CONSTRUCTED;
  m_timer = 0.0f;
  m_level = 0;
  m_has_blink = false;
  for (int i = 0; i < CandleFarm::kSlotCount; ++i) m_slot_index[i] = i;
  m_get_sound_ready = true;
  m_get_sound_timer = 0.0f;
  m_fever = false;
  m_fever_count = 0;
  m_reward_offered = false;
  m_leaving = false;

  CandleFarmScreen::build(this, kLook, *m_data_player, m_flame_actions);
  return true;
}

// Call after init. The level and blink flag are stored first because startThankYou reads them, and
// the candles are relit before the save so that it includes them. A tutorial entry skips this
// save.
void BugLayer::BugLayerEnter(int level, bool hasBlink, bool isTutorial) {
  m_level = level;
  m_has_blink = hasBlink;
  CandleFarmScreen::relightOnEntry(this, kLook, m_data_player->farmSlots, isTutorial);
  CandleFarmScreen::showStock(this, kLook, m_data_player->foodStock);
  if (!isTutorial) saveData();
  if (CandleFarm::feverOnEntry(m_data_player->love)) {
    startThankYou();
  } else {
    m_fever = false;
  }
  // Assigned last, so this choice stands even when a fever has just been started above.
  m_state = isTutorial ? STATE_TUTORIAL_PAGE1_BUILD : STATE_VIDEO_REQUEST;
}

void BugLayer::saveData() { DataPlayerManager::getInstance()->Save(0); }

void BugLayer::updateGame(float dt) {
  // A hidden layer stands still: no state advances and the sound gate's timer does not run.
  if (!isVisible()) return;
  // step answers whether it dealt with the current state; only when it did not does the layer's
  // own switch run.
  if (!visit().step(this, dt)) stepOwnState(dt);
  CandleFarm::stepSoundGate(m_get_sound_ready, m_get_sound_timer, dt, CandleFarm::SoundGateOrder::TestThenAdd);
}

// A touched offer takes three calls to open the letter: the first falls through to
// STATE_OFFER_WAIT, the second to STATE_LETTER_OPEN, and the third opens it and enters
// STATE_LETTER.
void BugLayer::stepOwnState(float dt) {
  switch (m_state) {
    case STATE_TUTORIAL_PAGE1_BUILD:
      buildTutorialPage(1);
      m_state = STATE_TUTORIAL_PAGE1;
      break;
    case STATE_TUTORIAL_PAGE1_CLOSE:
      closeTutorialPage1();
      m_state = STATE_TUTORIAL_COLLECT;
      [[fallthrough]];
    case STATE_TUTORIAL_COLLECT:
      // Tested every frame, and already in the frame that closes page 1, so page 2 follows as soon
      // as the last candle is collected.
      if (CandleFarm::allCollected(m_data_player->farmSlots)) m_state = STATE_TUTORIAL_PAGE2_BUILD;
      break;
    case STATE_TUTORIAL_PAGE2_BUILD:
      buildTutorialPage(2);
      m_state = STATE_TUTORIAL_PAGE2;
      break;
    case STATE_OFFER_TOUCHED:
      m_timer = 0.0f;
      m_state = STATE_OFFER_PASS;
      [[fallthrough]];
    case STATE_OFFER_PASS:
      m_state = STATE_OFFER_WAIT;
      break;
    case STATE_OFFER_WAIT:
      m_timer = 0.0f;
      m_state = STATE_OFFER_PASS2;
      [[fallthrough]];
    case STATE_OFFER_PASS2:
      m_state = STATE_LETTER_OPEN;
      break;
    case STATE_LETTER_OPEN:
      m_timer = 0.0f;
      CandleFarmScreen::openLetter(this, kLook);
      m_state = STATE_LETTER;
      [[fallthrough]];
    case STATE_LETTER:
      m_timer += dt;
      break;
    default:
      // 0 before the entry and the tutorial's two waits for a touch.
      break;
  }
}

void BugLayer::createRose() {
  // Saves only when spawn reports a change, so the other calls cost no write to storage.
  if (visit().spawn(CandleFarm::PickRule::GuardedTwoDraws)) saveData();
}

void BugLayer::completeRose() { visit().appear(this); }

void BugLayer::completedRose(void* slot) { CandleFarm::lightAppeared(m_data_player->farmSlots, slot); }

// Collecting has two halves: this starts it, and runRose completes it with the candle node. The
// save belongs to the second half and happens only when land returns true.
void BugLayer::getRose(int slot) { visit().collect(this, slot); }

void BugLayer::runRose(engine::Node* candle, void* slot) {
  if (visit().land(candle, slot)) saveData();
}

void BugLayer::startThankYou() { visit().startFever(m_level, m_has_blink); }

void BugLayer::replaceScene() {
  if (!m_leaving) m_leaving = true;
}

// Does not remove this layer or change its state; the play layer takes over in ResumeGameFromFarm.
// Without a host or a play layer nothing happens.
void BugLayer::close() {
  GameScene* host = GameScene::m_g_GameSceneInstance;
  if (host == nullptr) return;
  if (BasePlayLayer* play = host->getPlayLayer()) play->ResumeGameFromFarm();
}

void BugLayer::buildTutorialPage(int page) {
  // closeTutorialPage1 only fades its nodes, so they are still children here. Left in place, they
  // would share tags with the new ones and a lookup by tag could find the old node.
  if (page == 2) PlayNodes::remove(this, {TAG_TUTORIAL_BG, TAG_TUTORIAL_OK, TAG_TUTORIAL_LINE1, TAG_TUTORIAL_LINE2});
  // Language 1 is Japanese; every other value gets the English text.
  const bool japanese = m_data_system->GetLang() == 1;
  engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("bg_tutorial.png");
  bg->setScale(1.25f);
  // Must follow setScale, which sets both axes: English ends with 1.5 across and 1.25 down.
  if (!japanese) bg->setScaleX(1.5f);  // the English lines are longer
  addPageItem(this, bg, TAG_TUTORIAL_BG, 160, 240);
  for (const TutorialLine& line : kTutorialLines) {
    if (line.page != page) continue;
    engine::Label* label = engine::Label::createWithSystemFont(japanese ? line.japanese : line.english, kTutorialFont,
                                                               15, engine::Size(), engine::TextHAlignment::CENTER);
    label->setColor(engine::Color3B(255, 255, 255));
    addPageItem(this, label, line.tag, 160, line.y);
  }
  // Page 1 is left through its OK button; page 2 has none and gets an arrow instead, since it is
  // left through the back button.
  if (page == 1) {
    addPageItem(this, engine::Sprite::createWithSpriteFrameName("btn_ok_tutorial.png"), TAG_TUTORIAL_OK, 160, 260);
    return;
  }
  engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("arrow_tutorial.png");
  arrow->setScale(1.5f);
  arrow->setRotation(180.0f);
  addPageItem(this, arrow, TAG_TUTORIAL_ARROW, 295, 143);
  // Distances count from the top of the screen, so the arrow starts at 143 and moves to 123, which
  // is 20 units higher.
  const engine::Vec2 top = PlayLayout::fromTop(295, 143);
  const engine::Vec2 bottom = PlayLayout::fromTop(295, 123);
  // The endless movement is started from a callback because a sequence cannot contain an action
  // that never ends. The lambda copies both points, as it runs after this method has returned.
  arrow->runAction(engine::Sequence::create(
      engine::DelayTime::create(kPageFadeSeconds), engine::CallFuncN::create([top, bottom](engine::Node* node) {
        // Place jumps straight back, so the arrow glides one way for 0.7 seconds and then
        // restarts.
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(0.7f, bottom), engine::Place::create(top))));
      })));
}

void BugLayer::closeTutorialPage1() {
  PlayNodes::fadeTo(this, {TAG_TUTORIAL_BG, TAG_TUTORIAL_OK, TAG_TUTORIAL_LINE1}, kPageFadeSeconds, 0);
}

// The state decides what a touch can do; in states without a case, such as the waits and fades, it
// is ignored.
void BugLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isVisible()) return;
  switch (m_state) {
    case STATE_MAIN:
      // mainTouch returns the state to continue with and collects candles through the callback.
      m_state = CandleFarmScreen::mainTouch(this, kLook, touches, m_state, STATE_LEAVE, STATE_OFFER_TOUCHED,
                                            [this](int slot) { getRose(slot); });
      return;
    case STATE_TUTORIAL_PAGE1:
      for (const engine::Touch* touch : touches) {
        if (CandleFarmScreen::buttonAt(this, TAG_TUTORIAL_OK, convertToNodeSpace(touch->getLocation()))) {
          m_state = STATE_TUTORIAL_PAGE1_CLOSE;
          return;
        }
      }
      return;
    case STATE_TUTORIAL_COLLECT:
      for (const engine::Touch* touch : touches) {
        // A negative slot means the touch missed every candle. The first hit ends the loop, so one
        // event takes at most one candle here, while a swipe can take several.
        const int slot = CandleFarmScreen::candleAt(this, kLook, convertToNodeSpace(touch->getLocation()));
        if (slot >= 0) {
          getRose(slot);
          return;
        }
      }
      return;
    case STATE_TUTORIAL_PAGE2:
      touchBeganTutorialPage2(touches);
      return;
    case STATE_LETTER:
      m_state = CandleFarmScreen::letterTouch(this, kLook, touches, m_state, STATE_VIDEO_START, STATE_VIDEO_REQUEST);
      return;
    default:
      return;
  }
}

void BugLayer::touchBeganTutorialPage2(const std::vector<engine::Touch*>& touches) {
  engine::Node* back = getChildByTag(TAG_BACK);
  for (const engine::Touch* touch : touches) {
    if (back == nullptr || !back->isVisible()) return;
    // Runs for a touch anywhere on the screen, not just on the button, as long as the back button
    // is showing.
    CandleFarmScreen::hideIconStrip();
    if (CandleFarmScreen::buttonAt(this, TAG_BACK, convertToNodeSpace(touch->getLocation()))) {
      close();
      return;
    }
  }
}

void BugLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isVisible() || (m_state != STATE_MAIN && m_state != STATE_TUTORIAL_COLLECT)) return;
  // The targets are worked out once, before getRose starts to change the slots they were chosen
  // from.
  for (int slot : CandleFarmScreen::swipeTargets(this, kLook, m_data_player->farmSlots, touches)) getRose(slot);
}
