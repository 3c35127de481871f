/*
 * Lets the player set music and effect volumes as whole levels from 0 to 10. init turns the stored
 * volumes into levels, build draws them, and each press changes a level, its label and the live
 * audio at once. The settings record is written only by back, which also sets Closed so that the
 * opener removes the panel. Touches pass through buttonAt to find the button and press to act on
 * it.
 */
#include "scenes/title/SoundLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/BuildSettings.h"
#include "data/DataSystemManager.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "platform/CommonDispatcher.h"

namespace {

// Tied to the factor 10 in volumeOf and levelOf; changing one alone would push volumes past 1 or
// leave part of the range out of reach.
constexpr int kMaxLevel = 10;
constexpr uint8_t kDimmerOpacity = 230;
constexpr float kDimmerInSeconds = 0.3f;
constexpr float kDimmerOutSeconds = 0.1f;
constexpr const char* kDecideSound = "Sound/decide.mp3";
constexpr const char* kLevelFont = "Image/font/score.fnt";
constexpr const char* kCreditFont = "Arial-BoldMT";

float volumeOf(int level) { return static_cast<float>(level) / 10.0f; }

}  // namespace

// Rounds down to a whole level: 0.75 gives 7, and anything above 1 gives 10. Tenths written by
// volumeOf survive the trip, since 0.7 times 10 rounds to 7 in single precision.
int SoundLayer::levelOf(float volume) {
  // int() of a NaN, an infinity or a huge value is undefined: clamp first, NaN as silence.
  const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  return static_cast<int>(v * 10.0f);
}

bool SoundLayer::init() {
  if (!engine::Layer::init()) return false;
  initOverlay();
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  // Read here because build, which runs in the first update, puts these levels straight into the
  // labels.
  m_se_level = levelOf(settings->seVolume);
  m_bgm_level = levelOf(settings->bgmVolume);
  return true;
}

void SoundLayer::addTextureAtlas() {
  m_textures.Load("common", "common1", false, false);
  m_textures.Load("sound", "sound1", false, false);
  m_textures.Load("lo_common", "lo_common1", true, false);
}

void SoundLayer::build() {
  addTextureAtlas();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Starts fully transparent so that the fade below darkens the screen gradually.
  engine::LayerColor* dimmer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), window.width, window.height);
  addChild(dimmer, TAG_DIMMER, TAG_DIMMER);
  dimmer->runAction(engine::FadeTo::create(kDimmerInSeconds, kDimmerOpacity));

  // Around the middle of the window, not from the top like the other screens.
  const float middle = window.height / 2;
  // Offsets count upward from the middle: in a window 640 high, 45 lands at y 365. The tag doubles
  // as z order, so renumbering tags also changes what is drawn on top.
  auto add = [this, middle](engine::Node* node, int tag, float x, float offset) {
    node->setPosition(x, middle + offset);
    addChild(node, tag, tag);
    return node;
  };
  auto sprite = [&](int tag, const char* frame, float x, float offset) {
    return add(engine::Sprite::createWithSpriteFrameName(frame), tag, x, offset);
  };
  sprite(TAG_BG, "bg_sound.png", 160, 0)->setScale(1.25f);
  sprite(TAG_TITLE, "sound_title.png", 160, 151);
  sprite(TAG_SE_UP, "btn_soundup.png", 260, 45);
  sprite(TAG_SE_DOWN, "btn_sounddown.png", 60, 45);
  sprite(TAG_BGM_UP, "btn_soundup.png", 260, -90);
  sprite(TAG_BGM_DOWN, "btn_sounddown.png", 60, -90);
  sprite(TAG_BACK, "btn_back.png", 160, -166);
  sprite(TAG_PRIVACY, "btn_privacy_sound.png", 52, -173);
  auto level = [&](int tag, int value, float offset) {
    engine::Label* label = engine::Label::createWithBMFont(kLevelFont, std::to_string(value));
    label->setScale(1.25f);
    label->setColor(engine::Color3B(0, 0, 0));
    add(label, tag, 160, offset);
  };
  level(TAG_SE_LEVEL, m_se_level, 46);
  level(TAG_BGM_LEVEL, m_bgm_level, -89);
  auto credit = [&](int tag, const char* text, float offset) {
    engine::Label* label = engine::Label::createWithSystemFont(text, kCreditFont, 10);
    // Anchored at the left edge, so both credits start at x 10 whatever their length.
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    add(label, tag, 10, offset);
  };
  credit(TAG_SE_CREDIT, "SE:モーレーン素材館", 223);
  credit(TAG_BGM_CREDIT, "BGM:モーレーン素材館", 208);

  AudioHelper::getInstance()->PreloadEffect(kDecideSound);
}

// Takes a point in panel space and gives the tag of the button under it, or -1. Where boxes
// overlap the earlier tag in the list wins, so back comes first.
int SoundLayer::buttonAt(const engine::Vec2& point) const {
  for (int tag : {TAG_BACK, TAG_BGM_UP, TAG_BGM_DOWN, TAG_SE_DOWN, TAG_SE_UP, TAG_PRIVACY})
    if (hits(tag, point)) return tag;
  return -1;
}

void SoundLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    // Active too: after back nothing may change a level that is no longer saved.
    if (!isVisible() || !touchGateOpen()) return;
    const int button = buttonAt(toPanel(touch));
    // A touch that hits no button is passed over, so another finger in the same event can still
    // press one.
    if (button >= 0 && !press(button)) return;
  }
}

// Returns whether the remaining touches of the event may act too. Music buttons allow it, so two
// fingers on the up button raise the level by 2; the effect buttons, back and the privacy link end
// the event.
bool SoundLayer::press(int button) {
  switch (button) {
    case TAG_BACK:
      back();
      return false;
    case TAG_BGM_UP:
      changeMusic(+1);
      return true;
    case TAG_BGM_DOWN:
      changeMusic(-1);
      return true;
    case TAG_SE_DOWN:
      changeEffects(-1);
      return false;
    case TAG_SE_UP:
      changeEffects(+1);
      return false;
    case TAG_PRIVACY:
      // The joined string is a temporary that lives until the call returns, so its c_str pointer
      // is valid only during UrlOpen.
      CommonDispatcher::getInstance()->UrlOpen((std::string(BuildSettings::kMakerSite) + "/privacy").c_str());
      return false;
    default:
      return true;
  }
}

void SoundLayer::back() {
  // Shuts the touch gate at once; the panel itself stays until the opener next polls the state.
  m_state = OverlayState::Closed;
  DataSystem* settings = DataSystemManager::getInstance()->getData();
  // Written from the level even when nothing was pressed, so a stored 0.75 becomes 0.7.
  settings->seVolume = volumeOf(m_se_level);
  settings->bgmVolume = volumeOf(m_bgm_level);
  DataSystemManager::getInstance()->Save();
  if (engine::Node* dimmer = getChildByTag(TAG_DIMMER)) {
    dimmer->stopAllActions();  // one fade at a time: the way in must not outlast the way out
    dimmer->runAction(engine::FadeTo::create(kDimmerOutSeconds, 0));
  }
  AudioHelper::getInstance()->PlayEffect(kDecideSound, false);
}

void SoundLayer::changeMusic(int step) {
  // At either end the clamp holds the level, so a press at 10 stays at 10 and sets the same volume
  // again.
  m_bgm_level = std::clamp(m_bgm_level + step, 0, kMaxLevel);
  showLevel(TAG_BGM_LEVEL, m_bgm_level);
  AudioHelper::getInstance()->SetVolumeBGM(volumeOf(m_bgm_level));
}

void SoundLayer::changeEffects(int step) {
  m_se_level = std::clamp(m_se_level + step, 0, kMaxLevel);
  showLevel(TAG_SE_LEVEL, m_se_level);
  AudioHelper::getInstance()->SetVolumeSE(volumeOf(m_se_level));
  AudioHelper::getInstance()->PlayEffect(kDecideSound, false);  // heard at the new volume
}

void SoundLayer::showLevel(int tag, int level) {
  // A missing child or one that isn't a Label yields null, and the text is left alone.
  if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(tag))) label->setString(std::to_string(level));
}
