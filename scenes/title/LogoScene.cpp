/*
 * Runs the start-up sequence as a state machine that updateGame advances frame by frame. init
 * migrates the volumes, then adds the logo and a hidden label; the states go through language,
 * consent and the promotion page before leave builds the next scene. Several states fall through
 * into their waiting state, so the set-up runs once and the first check comes in the same frame.
 * m_timer is shared by the two timed waits and reset before each.
 */
#include "scenes/title/LogoScene.h"

#include <algorithm>

#include "app/CommonGlobal.h"
#include "app/ScreenScene.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "data/DictSystem.h"
#include "data/GameData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TransitionScene.h"
#include "helpers/htmlIcon.h"
#include "helpers/htmlProduction.h"
#include "platform/ExitAdDispatcher.h"
#include "platform/GDPRDispatcher.h"
#include "platform/MovieRewardDispatcher.h"
#include "scenes/title/LangLayer.h"
#include "scenes/title/OpeningScene.h"
#include "scenes/title/TitleScene.h"

namespace {

constexpr float kCompletedSeconds = 0.4f;  // the completion text shows at least this long
constexpr float kFadeSeconds = 0.5f;

std::string systemText(const char* key) { return DictSystem::getInstance()->Find(key); }

}  // namespace

engine::Scene* LogoScene::scene() { return makeScreenScene<LogoScene>(); }

LogoScene::LogoScene() : m_score_request(false), m_system_data(DataSystemManager::getInstance()->getData()) {}

// m_next_scene is still set only if it was built but not handed to the director; its reference is
// then given back here. The logo's texture is dropped from the cache too, as the cache would
// otherwise keep it after this screen.
LogoScene::~LogoScene() {
  if (m_next_scene) m_next_scene->release();
  removeAllChildrenWithCleanup(true);
  engine::TextureCache::getInstance()->removeTextureForKey(kLogoImage);
}

// The settings are saved before the flag is set, so a run that ends between the two saves copies
// the old volumes again at the next start.
void LogoScene::migrateVolumes() {
  DataPlayer* normal = DataPlayerManager::getInstance()->getData(0);
  if (normal->volumeMigrated != 0) return;
  DataSystem* settings = DataSystemManager::getInstance()->getData();
  settings->seVolume = normal->oldSeVolume;
  settings->bgmVolume = normal->oldBgmVolume;
  DataSystemManager::getInstance()->Save();
  normal->volumeMigrated = 1;  // set even when a save failed: the migration is not retried
  DataPlayerManager::getInstance()->Save(0);
}

bool LogoScene::init() {
  // Comes before the colour layer is set up, so the migration takes place even when init then
  // fails.
  migrateVolumes();
  if (!initWithColor(GameData::GetSceneColor(m_system_data->gameKind, GameData::GAME_SCENE_LOGO))) return false;
  schedule(&LogoScene::updateGame);
  listenToScreenInput(this);
  addLogo();
  addLabel();
  return true;
}

void LogoScene::addLogo() {
  // The logo keeps its full colour depth; everything loaded after it is 16-bit.
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
  engine::Sprite* logo = engine::Sprite::create(kLogoImage);
  // The smaller ratio keeps the whole image on screen: 640 x 960 in a 320 x 568 window gives 0.5
  // and about 0.59, so the scale is 0.5.
  if (logo) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size image = logo->getContentSize();
    // Without an image the ratios would be infinite: the logo then keeps scale 1.
    if (image.width > 0 && image.height > 0) logo->setScale(std::min(win.width / image.width, win.height / image.height));
    logo->setPosition(win.width / 2.0f, win.height / 2.0f);
    addChild(logo, TAG_LOGO, TAG_LOGO);
  }
  // Stands outside the check on the logo, so the 16-bit default also applies when the image could
  // not be loaded.
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA4444);
}

void LogoScene::addLabel() {
  engine::Label* label = engine::Label::createWithSystemFont("", "Arial-BoldMT", 16.0f);
  if (!label) return;
  label->setPosition(engine::Vec2(120.0f, ApplicationConfig::getInstance()->m_cppy + 640.0f - 450.0f));
  label->setColor(engine::Color3B(0, 0, 0));
  label->setVisible(false);
  // Anchored at its left edge, so the text keeps its starting point while the loading strings
  // change in length.
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  addChild(label, TAG_LABEL, TAG_LABEL);
}

// Load1 .. Load4, 1.3 s a round, for ever until the completion text replaces it.
void LogoScene::startLabelCycle() {
  auto* label = static_cast<engine::Label*>(getChildByTag(TAG_LABEL));
  if (!label) return;
  label->setVisible(true);
  const struct {
    const char* key;
    float hold;
  } steps[] = {{"LogoSceneLoad1", 0.2f}, {"LogoSceneLoad2", 0.5f}, {"LogoSceneLoad3", 0.4f}, {"LogoSceneLoad4", 0.2f}};
  std::vector<engine::FiniteTimeAction*> round;
  for (const auto& step : steps) {
    const char* key = step.key;
    // The lambda copies the key pointer, which refers to a string literal and so outlives the
    // local steps table. The label pointer stays valid because the label itself runs the action.
    round.push_back(engine::CallFunc::create([label, key] { label->setString(systemText(key)); }));
    round.push_back(engine::DelayTime::create(step.hold));
  }
  label->runAction(engine::RepeatForever::create(engine::Sequence::create(round)));
}

void LogoScene::showCompleted() {
  auto* label = static_cast<engine::Label*>(getChildByTag(TAG_LABEL));
  if (!label) return;
  // The cycle has to stop first, or its next step would write a loading text over the completion
  // text.
  label->stopAllActions();
  // The loading texts were anchored at the left; this one is centred on x 160.
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPositionX(160.0f);
  label->setString(systemText("LogoSceneCompleted"));
}

void LogoScene::updateGame(float dt) {
  switch (m_scene_state) {
    case STATE_START: {
      m_scene_state = STATE_LANG_CHECK;
      const CommonGlobal* global = CommonGlobal::getInstance();
      // Both web views are created ahead of the language check, so they already exist when
      // STATE_PAGE_WAIT asks whether the page has loaded.
      htmlProduction::getInstance()->create(global->m_production_url.c_str());
      htmlIcon::getInstance()->create(global->m_icon_url.c_str());
    }
      [[fallthrough]];
    case STATE_LANG_CHECK:
      m_scene_state = m_system_data->langChosen ? STATE_LOADING : STATE_LANG_OPEN;
      break;
    case STATE_LANG_OPEN:
      m_scene_state = STATE_LANG_WAIT;
      m_opener.open<LangLayer>(this, TAG_LANG_PANEL, OverlayEntry::FromAbove, false);
      [[fallthrough]];
    // The state stays here until the callback given to close has run; that callback is what moves
    // on to STATE_LOADING.
    case STATE_LANG_WAIT:
      // A panel whose init failed was never added and reads as closed.
      if (m_opener.isClosed()) m_opener.close(nullptr, [this] { m_scene_state = STATE_LOADING; });
      break;
    case STATE_LOADING:
      startLabelCycle();
      m_scene_state = STATE_CONSENT;
      [[fallthrough]];
    case STATE_CONSENT: {
      const int status = GDPRDispatcher::getInstance()->GetPersonalizedAds();
      engine::log("GetPersonalizedAds %d ", status);
      // A status of -1 keeps the scene in this state and is asked for again at the next update;
      // this wait has no time limit of its own.
      if (status != -1) m_scene_state = STATE_PAGE_START;
      break;
    }
    case STATE_PAGE_START:
      m_timer = 0.0f;
      m_scene_state = STATE_PAGE_WAIT;
      [[fallthrough]];
    case STATE_PAGE_WAIT:
      m_timer += dt;
      // A pending tutorial, the time limit or a loaded page each end the wait. By time alone,
      // updates 0.2 s apart give 0.2, 0.4 and 0.6, so the third one passes the 0.5 s limit.
      if (DataPlayerManager::getInstance()->getData(0)->tutorialPending != 0 || m_timer > m_wait_limit ||
          htmlProduction::getInstance()->isLoadSuccess()) {
        m_scene_state = STATE_COMPLETED_START;
      }
      break;
    case STATE_COMPLETED_START:
      m_timer = 0.0f;
      m_scene_state = STATE_COMPLETED_WAIT;
      showCompleted();
      [[fallthrough]];
    case STATE_COMPLETED_WAIT:
      m_timer += dt;
      if (m_timer > kCompletedSeconds) m_scene_state = STATE_LEAVE;
      break;
    case STATE_LEAVE:
      // Set before leave, so later updates fall to the default case and the next scene is not
      // built twice.
      m_scene_state = STATE_LEFT;
      leave();
      break;
    default:
      break;
  }
}

// Loads the shared atlases before the next scene is built. The transition is retained because
// m_next_scene keeps it beyond this call's autorelease; replaceScene or the destructor gives that
// reference back.
void LogoScene::leave() {
  m_textures.Load("common", "common1", false, false);
  m_textures.Load("lo_common", "lo_common1", true, false);
  if (!m_next_scene) {
    engine::Scene* next = DataPlayerManager::getInstance()->getData(0)->tutorialPending != 0
                              ? OpeningScene::scene()
                              : TitleScene::scene(false, DataPlayerMousoManager::getInstance()->getData(0)->lastModeDelusion != 0);
    m_next_scene = engine::TransitionFade::create(kFadeSeconds, next);
    if (m_next_scene) m_next_scene->retain();
  }
  replaceScene();
}

void LogoScene::replaceScene() {
  // Makes a second call harmless, and a call that comes before leave has built a scene does
  // nothing.
  if (m_leaving || !m_next_scene) return;
  m_leaving = true;
  MovieRewardDispatcher::getInstance()->Load();  // a rewarded movie asked for in advance
  engine::Director::getInstance()->replaceScene(m_next_scene);
  // Our own reference is given up only after the director has taken the scene, and the pointer is
  // cleared so that the destructor does not release it again.
  m_next_scene->release();
  m_next_scene = nullptr;
}

// Touches on the start-up screen itself are ignored, so tapping does not shorten the sequence.
void LogoScene::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}

// The back key asks for the exit display and leaves the state machine untouched.
void LogoScene::onKeyPressed(engine::KeyCode key, engine::Event*) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}
