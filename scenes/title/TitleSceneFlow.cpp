// The hub's behaviour: the per-frame states, the visit decision with its ads, touches, the
// fan-out menu, the panels, the variant switch, the delusion unlock and the scene changes.
#include <cstdio>
#include <string>

#include "app/BuildSettings.h"
#include "app/CommonGlobal.h"
#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "data/DataPlayerMousoManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "helpers/htmlIcon.h"
#include "platform/BannerAdDispatcher.h"
#include "platform/CommonDispatcher.h"
#include "platform/ExitAdDispatcher.h"
#include "platform/GDPRDispatcher.h"
#include "platform/InterstitialDispatcher.h"
#include "platform/ShareDispatcher.h"
#include "play/GameScene.h"
#include "play_mouso/GameSceneMouso.h"
#include "scenes/album/EndingSceneMouso.h"
#include "scenes/title/DevelopLayer.h"
#include "scenes/title/LangLayer.h"
#include "scenes/title/OpeningMousoScene.h"
#include "scenes/title/OpeningScene.h"
#include "scenes/title/ProductionLayer.h"
#include "scenes/title/SoundLayer.h"
#include "scenes/title/TitleScene.h"

// Lives as long as the process, not the scene, so a hub built later still sees that an earlier
// visit raised it.
int s_title_shown_count = 0;
char g_message[4096];
char g_message_twitter[4096];

namespace {

constexpr const char* kDecideSound = "Sound/decide.mp3";
constexpr const char* kLonelySound = "Sound/lonley.mp3";
constexpr const char* kMenuCloseSound = "Sound/menu_close.mp3";
constexpr const char* kTitleMusic = "Sound/bgm_title.mp3";
constexpr const char* kPromotionMusic = "Sound/poltergeist.mp3";
constexpr const char* kMakerMusic = "Sound/bgm_develop.mp3";
constexpr const char* kProductTitle = "ミナモリ";

// The count goes up once per visit that reaches the ad decision and is capped here. Visits one and
// two leave it at 1 and 2; the third makes it 3 and the ad is due.
constexpr int kInterstitialVisits = 3;  // ordinary visits per interstitial
// Because of the double step, at 60 frames a second each waiting frame adds 1/30 instead of 1/60,
// so 3.0 is passed after about 1.5 real seconds and the 4.0 below after about 2.
constexpr float kUnlockSoundAfter = 3.0f;  // both unlock waits add the frame time twice
constexpr float kUnlockLeaveAfter = 4.0f;
constexpr float kSceneFadeSeconds = 0.5f;

constexpr float kToDelusionFlashIn = 0.5f;
constexpr float kToDelusionHold = 0.1f;
constexpr float kToDelusionFlashOut = 0.4f;
constexpr float kDollTintSeconds = 0.1f;
constexpr float kToNormalFlash = 0.2f;

constexpr float kMenuMoveSeconds = 0.1f;
constexpr float kMenuGrowSeconds = 0.2f;
constexpr float kMenuSettleSeconds = 0.05f;
constexpr float kMenuItemX = 30.0f;
constexpr float kMenuItemStep = 50.0f;
constexpr float kMenuItemY = 470.0f;
// The order here is the order on screen from the left: x runs 30, 80, 130, 180, 230.
constexpr int kMenuItems[] = {TitleScene::TAG_MENU_LANGUAGE, TitleScene::TAG_MENU_SOUND, TitleScene::TAG_MENU_TUTORIAL,
                              TitleScene::TAG_MENU_REVIEW, TitleScene::TAG_MENU_SHARE};

AudioHelper* audio() { return AudioHelper::getInstance(); }
htmlIcon* icon() { return htmlIcon::getInstance(); }
void playEffect(const char* name) { audio()->PlayEffect(name, false); }

// The menu button's press: up to 1.1 at once, back to 1.0.
void pulse(engine::Node* button) {
  button->runAction(engine::Sequence::create(engine::ScaleTo::create(0, 1.1f),
                                             engine::ScaleTo::create(kMenuSettleSeconds, 1.0f), nullptr));
}

}  // namespace

void TitleScene::update(float dt) {
  // The timer is shared by all states, so a state that measures time must reset it on entry, and
  // the value it then reads already includes the current frame.
  m_timer += dt;
  switch (m_scene_state) {
    case STATE_START:
      m_timer = 0;
      m_scene_state = STATE_DECIDE;
      // Each path through decideVisit() moves on to another state, so the counters it raises go up
      // once per visit.
      decideVisit();
      break;
    case STATE_DECIDE:
      decideVisit();
      break;
    case STATE_PROMOTION_OPEN:
      openPromotion();
      m_scene_state = STATE_PROMOTION;
      [[fallthrough]];
    case STATE_PROMOTION:
      if (m_opener.isClosed()) m_scene_state = STATE_PROMOTION_CLOSE;
      break;
    case STATE_PROMOTION_CLOSE:
      closePromotion();
      break;
    case STATE_LANGUAGE:
      if (!m_opener.isClosed()) break;
      // Set before the closing calls so that a closed panel is handled once; startMain() then
      // replaces it within the same frame.
      m_scene_state = STATE_LANGUAGE_CLOSING;
      endLangSetting();
      // The hub returns to an idle state while the panel may still be sliding out. Touches stay
      // off through m_touch_enabled until the closing call-back, not through the state.
      startMain();
      break;
    case STATE_SOUND:
      if (!m_opener.isClosed()) break;
      m_scene_state = STATE_SOUND_CLOSING;
      endSoundSelect();
      startMain();
      break;
    case STATE_MAKER:
      if (!m_opener.isClosed()) break;
      m_scene_state = STATE_MAKER_CLOSING;
      // No startMain() here, unlike the language and sound panels: the state stays at closing
      // until the call-back in endDevelop() runs it.
      endDevelop();
      break;
    case STATE_INTERSTITIAL:
      showInterstitial();
      waitInterstitial();
      break;
    case STATE_INTERSTITIAL_WAIT:
      waitInterstitial();
      break;
    case STATE_INTERSTITIAL_DONE:
      // The ad just shown is used up, so the next one is requested now for a later visit.
      InterstitialDispatcher::getInstance()->Load();
      startMain();
      break;
    case STATE_ENTERING:
      // touchAt() acts in the two idle states alone, so holding back startMain() also keeps the
      // buttons dead until the scene has finished coming in.
      if (isEnterTransitionFinished()) startMain();
      break;
    case STATE_NORMAL_IDLE_START:
      m_timer = 0;
      m_scene_state = STATE_NORMAL_IDLE;
      // Settled here, after the fade, rather than at the touch that began the switch. startMain()
      // reads the flag to choose the idle state to return to.
      isMouso = false;
      stepIconStrip();
      break;
    case STATE_DELUSION_IDLE_START:
      m_scene_state = STATE_DELUSION_IDLE;
      isMouso = true;
      stepIconStrip();
      break;
    case STATE_NORMAL_IDLE:
    case STATE_DELUSION_IDLE:
      stepIconStrip();
      break;
    case STATE_TO_DELUSION:
      startSwitchToDelusion();
      break;
    case STATE_TO_DELUSION_SHOW:
      showDelusion();
      break;
    case STATE_TO_NORMAL:
      startSwitchToNormal();
      break;
    case STATE_TO_NORMAL_SHOW:
      showNormal();
      break;
    case STATE_UNLOCK:
      m_scene_state = STATE_UNLOCK_WAIT;
      m_timer = 0;
      audio()->StopBGM(false);
      [[fallthrough]];
    case STATE_UNLOCK_WAIT:
      m_timer += dt;
      if (m_timer > kUnlockSoundAfter) {
        playEffect(kLonelySound);
        m_scene_state = STATE_UNLOCK_SOUND;
      }
      break;
    case STATE_UNLOCK_SOUND:
      m_timer = 0;
      m_scene_state = STATE_UNLOCK_LEAVE;
      [[fallthrough]];
    case STATE_UNLOCK_LEAVE:
      m_timer += dt;
      // Leaving sets STATE_LEFT, so this case does not run again during the transition.
      if (m_timer > kUnlockLeaveAfter) replaceHowtoMousoScene();
      break;
    default:  // waits for a panel, a flash or an action's call-back; 35 has left
      break;
  }
}

void TitleScene::decideVisit() {
  // isReady is asked first: it also asks again for a page that failed.
  const bool promotion = s_title_shown_count == 0 && ProductionLayer::isReady() && !suppressAds;
  // The size is tested first because a record may hold a list with fewer than four entries.
  const bool trueEndingSeen = m_player_data->endingSeen.size() > 3 && m_player_data->endingSeen[3] != 0;
  // Tested ahead of the promotion, so a visit that qualifies for both goes to the unlock. Raising
  // the counter then also rules out the panel for the rest of the process.
  if (m_mouso_data->tutorialStep == 0 && trueEndingSeen) {
    ++s_title_shown_count;
    m_scene_state = STATE_UNLOCK;
    return;
  }
  if (promotion) {
    ++s_title_shown_count;
    m_scene_state = STATE_PROMOTION_OPEN;
    return;
  }
  BannerAdDispatcher::getInstance()->SetVisible(1);
  // The default outcome, replaced below when an interstitial is due. The unlock and promotion
  // paths have returned by now and leave the interstitial count alone.
  m_scene_state = STATE_ENTERING;
  int& count = CommonGlobal::getInstance()->m_interstitial_count;
  // The cap keeps a due ad due: if the third visit is quiet or has no ad loaded, the count stays
  // at 3 and the next visit that can show one does so at once.
  if (count < kInterstitialVisits) ++count;
  // IsLoaded is asked on quiet visits too.
  if (InterstitialDispatcher::getInstance()->IsLoaded() && !suppressAds && count >= kInterstitialVisits) {
    count = 0;
    m_scene_state = STATE_INTERSTITIAL;
  }
}

// The ad goes over a screen that shows nothing of the previous one; a hub already on show
// needs no ad, and this visit's count stays spent.
void TitleScene::showInterstitial() {
  engine::Director* director = engine::Director::getInstance();
  bool hubShown = false;
  // During a transition the incoming scene is the hub's. If it is already visible the moment for
  // an ad has passed; otherwise the outgoing scene is hidden so that it does not show around the
  // ad.
  if (engine::TransitionScene* transition = director->getRunningTransition()) {
    if (transition->getInScene()->isVisible()) {
      hubShown = true;
    } else if (engine::Scene* out = transition->getOutScene()) {
      out->setVisible(false);
    }
  } else if (engine::Scene* running = director->getRunningScene()) {
    // Without a transition the running scene may be the hub's own. The tag finds the layer and the
    // cast confirms its type, as another scene could use the same tag.
    if (dynamic_cast<TitleScene*>(running->getChildByTag(kLayerTag))) {
      hubShown = true;
    } else {
      running->setVisible(false);
    }
  }
  if (hubShown) {
    startMain();
    return;
  }
  m_scene_state = STATE_INTERSTITIAL_WAIT;
  InterstitialDispatcher::getInstance()->Display();
  CommonGlobal::getInstance()->m_interstitial_count = 0;
}

void TitleScene::waitInterstitial() {
  // Polled from update() each frame; nothing else moves the hub out of the waiting state.
  if (!InterstitialDispatcher::getInstance()->IsClose()) return;
  playEffect(kDecideSound);
  m_scene_state = STATE_INTERSTITIAL_DONE;
}

// A failed page is asked for again at most once a second: m_timer counts up from -1.
void TitleScene::stepIconStrip() {
  // The variant switches and the maker panel hide the strip. The first idle frame after them gets
  // past this line and shows it again if its page is loaded.
  if (icon()->isVisible()) return;
  if (icon()->isLoadSuccess()) {
    icon()->setVisible(true);
    getChildByTag(TAG_AD_LOADING)->setVisible(false);
  } else if (icon()->isLoadFinish() && m_timer > 0) {
    m_timer = -1;
    icon()->load(CommonGlobal::getInstance()->m_icon_url.c_str());
  }
}

void TitleScene::startMain() {
  // Starts the title music only into silence. It plays on unbroken through the language and sound
  // panels, while closePromotion() and endDevelop() must stop their own music first or it would
  // stay on in the hub.
  if (!audio()->IsPlayBGM()) audio()->PreloadAndPlayBGM(kTitleMusic, true);
  m_scene_state = isMouso ? STATE_DELUSION_IDLE_START : STATE_NORMAL_IDLE_START;
}

void TitleScene::openPromotion() {
  BannerAdDispatcher::getInstance()->SetVisible(0);
  audio()->PreloadAndPlayBGM(kPromotionMusic, true);
  m_timer = 0;
  m_opener.open<ProductionLayer>(this, TAG_PANEL_PROMOTION, OverlayEntry::InPlace, true);
  m_touch_enabled = false;
}

void TitleScene::closePromotion() {
  m_opener.close(nullptr, nullptr);  // an in-place panel goes at once
  BannerAdDispatcher* banner = BannerAdDispatcher::getInstance();
  banner->SetVisible(1);
  banner->Load();
  audio()->StopBGM(true);
  m_touch_enabled = true;
  startMain();
}

void TitleScene::startLangSetting() {
  m_scene_state = STATE_LANGUAGE;
  m_opener.open<LangLayer>(this, TAG_PANEL_LANGUAGE, OverlayEntry::FromAbove, true);
  // The flag is needed besides the state, because the state is idle again before the panel has
  // finished closing.
  m_touch_enabled = false;
}

void TitleScene::endLangSetting() {
  m_timer = 0;
  // The first call-back still needs the panel, to read whether the language changed and what it
  // was before; the second one gives touches back.
  m_opener.close(
      [this] {
        const LangLayer* panel = m_opener.panelAs<LangLayer>();
        if (!panel || !panel->m_lang_changed) return;
        // The order matters: old atlases out under the previous language, new ones in, then
        // updateImage(), because the rebuilt delusion button starts hidden and would otherwise
        // stay so.
        releaseLocalizeImg(panel->m_prev_lang);
        loadLocalizeImg();
        updateImage(isMouso);
      },
      [this] { m_touch_enabled = true; });
}

void TitleScene::startSoundSelect() {
  m_scene_state = STATE_SOUND;
  m_opener.open<SoundLayer>(this, TAG_PANEL_SOUND, OverlayEntry::FromAbove, true);
  m_touch_enabled = false;
}

void TitleScene::endSoundSelect() {
  m_timer = 0;
  m_opener.close(nullptr, [this] { m_touch_enabled = true; });
}

void TitleScene::startDevelop() {
  icon()->setVisible(false);
  audio()->StopBGM(false);
  audio()->PreloadAndPlayBGM(kMakerMusic, true);
  m_touch_enabled = false;
  m_scene_state = STATE_MAKER;
  m_opener.open<DevelopLayer>(this, TAG_PANEL_MAKER, OverlayEntry::FromBelow, true);
}

void TitleScene::endDevelop() {
  audio()->StopBGM(false);
  m_timer = 0;
  // The hub resumes here, so the title music and the icon strip come back with the end of the
  // close and not at its start.
  m_opener.close(nullptr, [this] {
    m_touch_enabled = true;
    startMain();
  });
}

void TitleScene::startSwitchToDelusion() {
  icon()->setVisible(false);
  playEffect(kLonelySound);
  engine::Node* flash = getChildByTag(TAG_FLASH);
  flash->setColor(engine::Color3B(255, 255, 255));
  // The call-back merely advances the state. The next update() sees it and runs showDelusion(),
  // which keeps the change of look out of the action itself.
  flash->runAction(engine::Sequence::create(engine::FadeIn::create(kToDelusionFlashIn),
                                            engine::CallFunc::create([this] { m_scene_state = STATE_TO_DELUSION_SHOW; }),
                                            nullptr));
  // Black after 0.1 of the flash's 0.5 seconds, so the doll darkens before the white covers it.
  // The tint outlasts the switch and is undone by updateImage(false).
  getChildByTag(TAG_DOLL)->runAction(engine::TintTo::create(kDollTintSeconds, 0, 0, 0));
  // Must be left behind in the same frame: in STATE_TO_DELUSION, update() would start the whole
  // switch again on each frame.
  m_scene_state = STATE_TO_DELUSION_FLASH;
}

void TitleScene::showDelusion() {
  getChildByTag(TAG_FLASH)->runAction(
      engine::Sequence::create(engine::DelayTime::create(kToDelusionHold), engine::FadeOut::create(kToDelusionFlashOut),
                               engine::CallFunc::create([this] { m_scene_state = STATE_DELUSION_IDLE_START; }), nullptr));
  // The flash is fully opaque at this point and holds for another 0.1 seconds, so the exchange of
  // children is not seen.
  updateImage(true);
  m_scene_state = STATE_TO_DELUSION_FADE;
}

void TitleScene::startSwitchToNormal() {
  icon()->setVisible(false);
  engine::Node* flash = getChildByTag(TAG_FLASH);
  // The same layer serves both directions, so its colour has to be set each time: black here,
  // white towards the delusion look.
  flash->setColor(engine::Color3B(0, 0, 0));
  flash->runAction(engine::Sequence::create(engine::FadeIn::create(kToNormalFlash),
                                            engine::CallFunc::create([this] { m_scene_state = STATE_TO_NORMAL_SHOW; }),
                                            nullptr));
  m_scene_state = STATE_TO_NORMAL_FLASH;
  m_timer = 0;
}

void TitleScene::showNormal() {
  getChildByTag(TAG_FLASH)->runAction(
      engine::Sequence::create(engine::FadeOut::create(kToNormalFlash),
                               engine::CallFunc::create([this] { m_scene_state = STATE_NORMAL_IDLE_START; }), nullptr));
  // Done under the opaque black, before the fade-out has advanced.
  updateImage(false);
  m_scene_state = STATE_TO_NORMAL_FADE;
  m_timer = 0;
}

void TitleScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  if (!m_touch_enabled || m_leaving) return;
  // Points are taken into the layer's space, where the children's bounding boxes live. With
  // several touches at once, the first that changes the state makes touchAt() ignore the rest.
  for (engine::Touch* touch : touches) touchAt(convertToNodeSpace(touch->getLocation()));
}

bool TitleScene::hits(int tag, const engine::Vec2& point) const {
  // Visibility is not considered, so a hidden child can be hit. Callers have to rule that out
  // themselves wherever a button may be hidden.
  const engine::Node* child = getChildByTag(tag);
  return child && child->getBoundingBox().containsPoint(point);
}

// The first button the point hits acts.
void TitleScene::touchAt(const engine::Vec2& point) {
  const bool normal = m_scene_state == STATE_NORMAL_IDLE;
  // Drops touches during entering, flashes, panels and leaving, whatever m_touch_enabled says.
  if (!normal && m_scene_state != STATE_DELUSION_IDLE) return;
  if (hits(TAG_BTN_START, point)) {
    playEffect(kDecideSound);
    replaceGameScene(!normal);
    return;
  }
  const int variant = normal ? TAG_BTN_DELUSION : TAG_BTN_RETURN;
  // The visibility test keeps the delusion button dead until it has been unlocked. The direct
  // dereference relies on both variant buttons existing whenever the hub is idle.
  if (getChildByTag(variant)->isVisible() && hits(variant, point)) {
    playEffect(kDecideSound);
    m_scene_state = normal ? STATE_TO_DELUSION : STATE_TO_NORMAL;
    return;
  }
  if (hits(TAG_BTN_MAKER, point)) {
    playEffect(kDecideSound);
    startDevelop();
    return;
  }
  if (hits(TAG_BTN_MENU, point)) {
    touchMenu();
    return;
  }
  // Closed items keep their last position near the menu button and hits() would still find them,
  // so this flag is what disables them. It drops as soon as closing begins.
  if (m_menu_open) {
    if (hits(TAG_MENU_LANGUAGE, point)) {
      playEffect(kDecideSound);
      startLangSetting();
      return;
    }
    if (hits(TAG_MENU_SOUND, point)) {
      playEffect(kDecideSound);
      startSoundSelect();
      return;
    }
    if (hits(TAG_MENU_TUTORIAL, point)) {
      playEffect(kDecideSound);
      normal ? replaceHowtoScene() : replaceHowtoMousoScene();
      return;
    }
    if (hits(TAG_MENU_SHARE, point)) {
      playEffect(kDecideSound);
      share();
      return;
    }
    if (hits(TAG_MENU_REVIEW, point)) {
      playEffect(kDecideSound);
      CommonDispatcher::getInstance()->UrlOpen(BuildSettings::kStorePage);
      return;
    }
  }
  if (hits(TAG_BTN_CONSENT, point)) GDPRDispatcher::getInstance()->ShowConsentForm();
}

void TitleScene::onKeyPressed(engine::KeyCode key, engine::Event*) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}

void TitleScene::touchMenu() {
  if (m_menu_open) {
    closeMenu();
    playEffect(kMenuCloseSound);
  } else {
    openMenu();
    playEffect(kDecideSound);
  }
}

void TitleScene::openMenu() {
  if (m_menu_open) return;
  engine::Node* button = getChildByTag(TAG_BTN_MENU);
  button->setColor(engine::Color3B(150, 150, 150));
  pulse(button);
  float x = kMenuItemX;
  for (int tag : kMenuItems) {
    engine::Node* item = getChildByTag(tag);
    // A close may still be running, and its last step hides the item. Reopening 0.05 seconds after
    // closing would otherwise lose the item 0.05 seconds later.
    item->stopAllActions();
    item->setPosition(button->getPosition());
    item->setVisible(true);
    item->setScale(0.1f);
    // Move and growth run side by side: the item arrives after 0.1 seconds, reaches 1.2 at 0.2 and
    // settles to 1.0 at 0.25.
    item->runAction(engine::MoveTo::create(kMenuMoveSeconds, fromTop(x, kMenuItemY)));
    item->runAction(engine::Sequence::create(engine::ScaleTo::create(kMenuGrowSeconds, 1.2f),
                                             engine::ScaleTo::create(kMenuSettleSeconds, 1.0f), nullptr));
    x += kMenuItemStep;
  }
  m_menu_open = true;
}

void TitleScene::closeMenu() {
  if (!m_menu_open) return;
  engine::Node* button = getChildByTag(TAG_BTN_MENU);
  button->setColor(engine::Color3B(255, 255, 255));
  pulse(button);
  for (int tag : kMenuItems) {
    engine::Node* item = getChildByTag(tag);
    // Ends an opening still in progress, so its move and growth do not compete with the ones
    // started below.
    item->stopAllActions();
    item->setVisible(true);
    // Shrinking takes 0.2 seconds but the move ends and hides the item at 0.1, so a fully grown
    // item vanishes at a scale of about 0.55.
    item->runAction(engine::ScaleTo::create(kMenuGrowSeconds, 0.1f));
    item->runAction(engine::Sequence::create(engine::MoveTo::create(kMenuMoveSeconds, button->getPosition()),
                                             engine::Hide::create(), nullptr));
  }
  m_menu_open = false;
}

void TitleScene::share() { ShareDispatcher::getInstance()->Share(nullptr, getMessage(), nullptr); }

char* TitleScene::getMessage() {
  // Longer text is cut to fit and still terminated. The returned pointer is to the shared buffer,
  // so the next call overwrites what an earlier caller holds.
  std::snprintf(g_message, sizeof g_message, "%s : %s", kProductTitle, BuildSettings::kStorePage);
  return g_message;
}

char* TitleScene::getMessageTwitter() {
  // Builds the text in a string first, refilling g_message on the way, and then copies it to a
  // buffer of its own, so the two messages can be held together.
  const std::string text = std::string(getMessage()) + " #" + kProductTitle;
  std::snprintf(g_message_twitter, sizeof g_message_twitter, "%s", text.c_str());
  return g_message_twitter;
}

void TitleScene::replaceGameScene(bool mouso) {
  if (m_leaving) return;
  // Set before anything is built, so a second request during the transition returns above and no
  // further scene is created.
  m_leaving = true;
  icon()->setVisible(false);
  icon()->load(CommonGlobal::getInstance()->m_icon_url.c_str());
  audio()->StopBGM(false);
  m_scene_state = STATE_LEFT;
  engine::Scene* next = nullptr;
  if (!mouso) {
    next = GameScene::scene(GAME_SCENE_MODE_NORMAL);
  } else if (m_mouso_data->dollDied != 0) {
    next = EndingSceneMouso::scene();
  } else {
    next = GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL);
  }
  // Written for both variants, so starting the normal game clears the mark a delusion start left.
  // Slot 0 is the record the constructor fetched.
  m_mouso_data->lastModeDelusion = mouso ? 1 : 0;
  DataPlayerMousoManager::getInstance()->Save(0);
  engine::Director::getInstance()->replaceScene(engine::TransitionFadeTiles::create(kSceneFadeSeconds, next));
}

void TitleScene::replaceHowtoScene() { leaveForOpening(&OpeningScene::scene); }

void TitleScene::replaceHowtoMousoScene() { leaveForOpening(&OpeningMousoScene::scene); }

// Receives the factory rather than a finished scene, so the opening is built only once the
// m_leaving test has passed.
void TitleScene::leaveForOpening(engine::Scene* (*opening)()) {
  if (m_leaving) return;
  icon()->setVisible(false);
  m_scene_state = STATE_LEFT;
  m_leaving = true;
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeSeconds, opening()));
}
