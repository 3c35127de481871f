/*
 * Lays a dimmer, footer and close button around a promotion page held by the htmlProduction
 * singleton. The page loads independently of the panel, so init checks it first, and build makes
 * it visible only after the close button is in place. A touch on that button hides and destroys
 * the page, then reports Closed to the opener.
 */
#include "scenes/title/ProductionLayer.h"

#include "app/CommonGlobal.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "helpers/htmlProduction.h"

namespace {

constexpr const char* kDecideSound = "Sound/decide.mp3";
constexpr uint8_t kDimmerOpacity = 230;

htmlProduction* page() { return htmlProduction::getInstance(); }

// True when the page has loaded; a failed load that has finished is started again.
bool pageLoaded() {
  if (page()->isLoadSuccess()) return true;
  if (page()->isLoadFinish()) page()->load(CommonGlobal::getInstance()->m_production_url.c_str());
  return false;
}

}  // namespace

// Not a pure query: polling it is also what restarts a load that finished without success.
bool ProductionLayer::isReady() { return pageLoaded(); }

bool ProductionLayer::init() {
  if (!engine::Layer::init()) return false;
  initOverlay();
  // Must follow initOverlay, which sets Build. Starting at Closed means build never runs, so the
  // page stays unshown and the opener can take the panel away.
  m_state = pageLoaded() ? OverlayState::Build : OverlayState::Closed;
  AudioHelper::getInstance()->PreloadEffect(kDecideSound);
  return true;
}

void ProductionLayer::build() {
  m_textures.Load("production", "production1", false, false);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::LayerColor* dimmer =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimmerOpacity), window.width, window.height);
  dimmer->setPosition(0, -getPositionY());  // over the window wherever the panel sits
  addChild(dimmer, 0, TAG_DIMMER);
  // Hangs from 50 points above the bottom, below the page.
  engine::Sprite* footer = engine::Sprite::createWithSpriteFrameName("bg_vantrel_app_advert.png");
  footer->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  footer->setPosition(fromTop(160, 590));
  addChild(footer, 1, TAG_FOOTER);
  engine::Sprite* close = engine::Sprite::createWithSpriteFrameName("btn_advert_close.png");
  close->setPosition(fromTop(160, 617.5f));
  addChild(close, 2, TAG_CLOSE);
  engine::log("x = %f y = %f", static_cast<double>(close->getPositionX()), static_cast<double>(close->getPositionY()));
  page()->setVisible(true);
}

void ProductionLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    // Checked for each touch, because a hit sets Closed and a second finger on the button must not
    // destroy the page again.
    if (!touchGateOpen()) return;
    if (!hits(TAG_CLOSE, toPanel(touch))) continue;
    AudioHelper::getInstance()->PlayEffect(kDecideSound, false);
    page()->setVisible(false);
    page()->destroy();
    m_state = OverlayState::Closed;
  }
}
