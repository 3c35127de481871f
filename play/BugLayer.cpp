#include "play/BugLayer.h"

#include "data/DataPlayer.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "platform/InterstitialDispatcher.h"
#include "platform/MovieRewardDispatcher.h"
#include "play/BasePlayLayer.h"
#include "play/CandleFarmScreen.h"
#include "play/GameScene.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"

namespace {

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
constexpr float kFeverDelaySeconds = 0.1f;

struct TutorialLine {
  int page;
  int tag;
  float y;
  const char* english;
  const char* japanese;
};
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
  layer->addChild(item, tag, tag);
  return item;
}

}  // namespace

BugLayer* BugLayer::create() { return engine::createAutoreleased<BugLayer>(); }

BugLayer::BugLayer()
    : m_data_player(DataPlayerManager::getInstance()->getData(0)),
      m_data_system(DataSystemManager::getInstance()->getData()) {
  CandleFarm::restoreInterrupted(m_data_player->farmSlots);
}

BugLayer::~BugLayer() {
  for (engine::Action*& flame : m_flame_actions) {
    if (flame) flame->release();
    flame = nullptr;
  }
}

bool BugLayer::init() {
  if (!engine::Layer::init()) return false;
  setPosition(0.0f, CandleFarmScreen::kLayerY);
  schedule(&BugLayer::updateGame);
  auto* listener = engine::EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
  listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  CandleFarmScreen::loadAtlases(m_texture_helper);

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
  m_state = isTutorial ? STATE_TUTORIAL_PAGE1_BUILD : STATE_VIDEO_REQUEST;
}

void BugLayer::saveData() { DataPlayerManager::getInstance()->Save(0); }

void BugLayer::updateGame(float dt) {
  if (!isVisible()) return;
  switch (m_state) {
    case STATE_VIDEO_REQUEST:
      MovieRewardDispatcher::getInstance()->Load();
      m_timer = 0.0f;
      m_state = STATE_MAIN;
      [[fallthrough]];
    case STATE_MAIN:
      m_timer += dt;
      createRose();
      completeRose();
      if (m_fever) {
        CandleFarmScreen::stepFever(this, kLook, m_fever, m_fever_count);
        m_timer = 0.0f;
      } else {
        CandleFarmScreen::showIconStripWhenLoaded();
        CandleFarmScreen::offerCheck(this, kLook, m_timer, m_reward_offered);
      }
      break;
    case STATE_TUTORIAL_PAGE1_BUILD:
      buildTutorialPage(1);
      m_state = STATE_TUTORIAL_PAGE1;
      break;
    case STATE_TUTORIAL_PAGE1_CLOSE:
      closeTutorialPage1();
      m_state = STATE_TUTORIAL_COLLECT;
      [[fallthrough]];
    case STATE_TUTORIAL_COLLECT:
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
    case STATE_VIDEO_START:
      if (!CandleFarm::startVideo()) {
        m_state = STATE_VIDEO_REQUEST;
        break;
      }
      m_timer = 0.0f;
      m_state = STATE_VIDEO;
      [[fallthrough]];
    case STATE_VIDEO:
      m_timer += dt;
      m_state = CandleFarm::pollVideo(m_state, STATE_VIDEO_PAID, STATE_VIDEO_REQUEST);
      break;
    case STATE_VIDEO_PAID:
      m_timer = 0.0f;
      CandleFarmScreen::quietForFever();
      m_state = STATE_FEVER_WAIT;
      [[fallthrough]];
    case STATE_FEVER_WAIT:
      m_timer += dt;
      if (m_timer > kFeverDelaySeconds) {
        startThankYou();
        m_state = STATE_VIDEO_REQUEST;
      }
      break;
    case STATE_LEAVE:
    case STATE_LEAVE_PASS:
      m_state = CandleFarm::countExitTowardAd() ? STATE_INTERSTITIAL : STATE_RESUME;
      break;
    case STATE_INTERSTITIAL:
      m_timer = 0.0f;
      CandleFarmScreen::showInterstitial(this, kLook);
      m_state = STATE_INTERSTITIAL_WAIT;
      [[fallthrough]];
    case STATE_INTERSTITIAL_WAIT:
      if (InterstitialDispatcher::getInstance()->IsClose()) m_state = STATE_RESUME;
      break;
    case STATE_RESUME:
      m_timer = 0.0f;
      m_state = STATE_CLOSED;
      close();
      break;
    default:
      // 0 before the entry, the tutorial's two waits for a touch and the closed farm.
      break;
  }
  CandleFarm::stepSoundGate(m_get_sound_ready, m_get_sound_timer, dt, CandleFarm::SoundGateOrder::TestThenAdd);
}

void BugLayer::createRose() {
  if (CandleFarm::spawnPass(m_data_player->farmSlots, m_data_player->lastSpawnTime, engine::wallClockSeconds(), m_fever,
                            m_fever_count, CandleFarm::PickRule::GuardedTwoDraws)) {
    saveData();
  }
}

void BugLayer::completeRose() {
  CandleFarmScreen::startAppearances(this, kLook, m_data_player->farmSlots, m_slot_index,
                                     [this](void* slot) { completedRose(slot); });
}

void BugLayer::completedRose(void* slot) { CandleFarm::lightAppeared(m_data_player->farmSlots, slot); }

void BugLayer::getRose(int slot) {
  CandleFarmScreen::collect(this, kLook, m_data_player->farmSlots, slot, m_get_sound_ready, m_slot_index,
                            [this](engine::Node* candle, void* id) { runRose(candle, id); });
}

void BugLayer::runRose(engine::Node* candle, void* slot) {
  // During the farm tutorial the play layer saves the candles with the rest of the tutorial.
  if (CandleFarmScreen::land(this, kLook, candle, slot, *m_data_player) >= 0 && m_data_player->tutorialPending == 0) {
    saveData();
  }
}

void BugLayer::startThankYou() {
  CandleFarmScreen::startFever(this, kLook, m_level, m_has_blink, m_fever, m_fever_count);
}

void BugLayer::replaceScene() {
  if (!m_leaving) m_leaving = true;
}

void BugLayer::close() {
  GameScene* host = GameScene::m_g_GameSceneInstance;
  if (host == nullptr) return;
  if (BasePlayLayer* play = host->getPlayLayer()) play->ResumeGameFromFarm();
}

void BugLayer::buildTutorialPage(int page) {
  if (page == 2) PlayNodes::remove(this, {TAG_TUTORIAL_BG, TAG_TUTORIAL_OK, TAG_TUTORIAL_LINE1, TAG_TUTORIAL_LINE2});
  const bool japanese = m_data_system->GetLang() == 1;
  engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("bg_tutorial.png");
  bg->setScale(1.25f);
  if (!japanese) bg->setScaleX(1.5f);  // the English lines are longer
  addPageItem(this, bg, TAG_TUTORIAL_BG, 160, 240);
  for (const TutorialLine& line : kTutorialLines) {
    if (line.page != page) continue;
    engine::Label* label = engine::Label::createWithSystemFont(japanese ? line.japanese : line.english, kTutorialFont,
                                                               15, engine::Size(), engine::TextHAlignment::CENTER);
    label->setColor(engine::Color3B(255, 255, 255));
    addPageItem(this, label, line.tag, 160, line.y);
  }
  if (page == 1) {
    addPageItem(this, engine::Sprite::createWithSpriteFrameName("btn_ok_tutorial.png"), TAG_TUTORIAL_OK, 160, 260);
    return;
  }
  engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("arrow_tutorial.png");
  arrow->setScale(1.5f);
  arrow->setRotation(180.0f);
  addPageItem(this, arrow, TAG_TUTORIAL_ARROW, 295, 143);
  const engine::Vec2 top = PlayLayout::fromTop(295, 143);
  const engine::Vec2 bottom = PlayLayout::fromTop(295, 123);
  arrow->runAction(engine::Sequence::create(
      engine::DelayTime::create(kPageFadeSeconds), engine::CallFuncN::create([top, bottom](engine::Node* node) {
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(0.7f, bottom), engine::Place::create(top))));
      })));
}

void BugLayer::closeTutorialPage1() {
  PlayNodes::fadeTo(this, {TAG_TUTORIAL_BG, TAG_TUTORIAL_OK, TAG_TUTORIAL_LINE1}, kPageFadeSeconds, 0);
}

void BugLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isVisible()) return;
  switch (m_state) {
    case STATE_MAIN:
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
    CandleFarmScreen::hideIconStrip();
    if (CandleFarmScreen::buttonAt(this, TAG_BACK, convertToNodeSpace(touch->getLocation()))) {
      close();
      return;
    }
  }
}

void BugLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!isVisible() || (m_state != STATE_MAIN && m_state != STATE_TUTORIAL_COLLECT)) return;
  for (int slot : CandleFarmScreen::swipeTargets(this, kLook, m_data_player->farmSlots, touches)) getRose(slot);
}
