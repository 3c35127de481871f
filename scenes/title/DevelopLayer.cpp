/*
 * Shows the maker's panel and turns touches into page openings or a close. build loads the atlas
 * and places the sprites under their tags; onTouchesBegan finds the touched tag and hands it to
 * press. Links leave m_state alone, so the panel stays open, while the close button sets it to
 * Closed.
 */
#include "scenes/title/DevelopLayer.h"

#include "app/BuildSettings.h"
#include "app/CommonGlobal.h"
#include "data/GameData.h"
#include "engine/Animation.h"
#include "engine/ActionInterval.h"
#include "engine/FlipBook.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "platform/CommonDispatcher.h"

namespace {

constexpr const char* kDecideSound = "Sound/decide.mp3";
constexpr float kCharacterFrameSeconds = 0.2f;
constexpr int kCharacterFrames = 4;

void openPage(const char* url) { CommonDispatcher::getInstance()->UrlOpen(url); }

}  // namespace

bool DevelopLayer::init() {
  if (!initWithColor(GameData::GetSceneColor(GameData::GAME_KIND_DEFAULT, GameData::GAME_SCENE_DEVELOP))) return false;
  initOverlay();
  return true;
}

void DevelopLayer::build() {
  m_textures.Load("lo_develop", "lo_develop", true, false);
  struct Child {
    int tag;
    const char* frame;
    float x, y;  // from the top
  };
  // The tag is also the drawing order, so the background (0) lies beneath the character (1)
  // although it is listed after it.
  static const Child kChildren[] = {
      {TAG_CHARACTER, "develop_m_0.png", 178, 356},       {TAG_BG, "bg_develop.png", 160, 336},
      {TAG_APPLIST, "btn_vantrel_app.png", 160, 518},     {TAG_CLOSE, "btn_develop_close.png", 296, 171},
      {TAG_HOMEPAGE, "btn_vantrel_hp.png", 279, 612},     {TAG_TWITTER, "btn_vantrel_twitter.png", 24, 618},
      {TAG_FACEBOOK, "btn_vantrel_face.png", 74, 618},    {TAG_INSTAGRAM, "btn_vantrel_insta.png", 124, 618},
  };
  for (const Child& c : kChildren) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(c.frame);
    sprite->setPosition(fromTop(c.x, c.y));
    addChild(sprite, c.tag, c.tag);
  }
  // Four frames of 0.2 s make a loop of 0.8 s; if no animation comes back, the character stays on
  // its first frame.
  engine::Animate* character =
      engine::createFlipBook("develop_m_%d.png", kCharacterFrames, kCharacterFrameSeconds, false, false);
  if (character) getChildByTag(TAG_CHARACTER)->runAction(engine::RepeatForever::create(character));
}

void DevelopLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    // The gate is asked again for each touch, because an earlier touch of the same batch may have
    // changed m_state through press.
    if (!touchGateOpen()) return;
    const engine::Vec2 at = toPanel(touch);
    for (int tag : {TAG_HOMEPAGE, TAG_APPLIST, TAG_TWITTER, TAG_INSTAGRAM, TAG_FACEBOOK, TAG_CLOSE}) {
      if (hits(tag, at)) {
        press(tag);
        // One touch presses at most one button; where boxes overlap, the earlier tag in the list
        // wins.
        break;
      }
    }
  }
}

void DevelopLayer::press(int button) {
  const CommonGlobal* global = CommonGlobal::getInstance();
  switch (button) {
    case TAG_HOMEPAGE:
      openPage(global->m_homepage_url.c_str());
      break;
    case TAG_APPLIST:
      AudioHelper::getInstance()->PlayEffect(kDecideSound, false);
      openPage(global->m_applist_url.c_str());
      break;
    case TAG_TWITTER:
      openPage(BuildSettings::kTwitterPage);
      break;
    case TAG_INSTAGRAM:
      openPage(BuildSettings::kInstagramPage);
      break;
    case TAG_FACEBOOK:
      openPage(BuildSettings::kFacebookPage);
      break;
    // Closing only marks the state; the panel is not removed here.
    case TAG_CLOSE:
      AudioHelper::getInstance()->PlayEffect(kDecideSound, false);
      m_state = OverlayState::Closed;
      break;
    default:
      break;
  }
}
