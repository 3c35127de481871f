/*
 * Offers English and Japanese as two buttons and stores the one picked. build fills m_buttons in
 * language order, onTouchesBegan turns the index of the touched button into a language id, and
 * pick closes the panel, saves where needed and leaves m_lang_changed and m_prev_lang for the
 * opener.
 */
#include "scenes/title/LangLayer.h"

#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "data/LangData.h"
#include "helpers/AudioHelper.h"

namespace {

constexpr int kEnglish = 0;
constexpr int kJapanese = 1;
constexpr const char* kDecideSound = "Sound/decide.mp3";

}  // namespace

bool LangLayer::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_LANG))) return false;
  initOverlay();
  return true;
}

void LangLayer::build() {
  m_textures.Load("language", "language1", false, false);
  const int device = LangData::GetSystemLanguage();
  engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("bg_language.png");
  background->setPosition(fromTop(160.0f, 350.0f));
  addChild(background, 0, TAG_BACKGROUND);
  // The device's language is drawn in the top row.
  for (int lang : {kEnglish, kJapanese}) {
    const int row = lang == device ? 0 : 1;
    // The top row is at y 138.5 and the other at 68.5; only the row depends on the device, not the
    // order of m_buttons.
    const engine::Vec2 at(145.0f, 138.5f - 70.0f * static_cast<float>(row));
    engine::Sprite* button = engine::Sprite::createWithSpriteFrameName("btn_language.png");
    button->setPosition(at);
    background->addChild(button, 1, TAG_BUTTON);
    engine::Sprite* label = engine::Sprite::createWithSpriteFrameName(lang == kEnglish ? "english.png" : "japanese.png");
    label->setPosition(at);
    background->addChild(label, 2, TAG_LABEL);
    m_buttons.push_back(button);
  }
}

// Relies on the background being unscaled and anchored at its centre. For example, a background
// 300 wide at x 160 shifts boxes by 160 - 150 = 10, so a button centred at 145 is tested around
// 155.
engine::Rect LangLayer::hitBox(const engine::Sprite* button) const {
  const engine::Node* background = getChildByTag(TAG_BACKGROUND);
  engine::Rect box = button->getBoundingBox();
  const engine::Size size = background->getContentSize();
  box.origin.x += background->getPositionX() - size.width / 2;
  box.origin.y += background->getPositionY() - size.height / 2;
  return box;
}

void LangLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  for (engine::Touch* touch : touches) {
    if (!touchGateOpen()) return;
    const engine::Vec2 at = toPanel(touch);
    for (size_t lang = 0; lang < m_buttons.size(); ++lang) {
      if (hitBox(m_buttons[lang]).containsPoint(at)) {
        pick(static_cast<int>(lang));
        break;
      }
    }
  }
}

void LangLayer::pick(int lang) {
  m_state = OverlayState::Closed;
  DataSystem* settings = DataSystemManager::getInstance()->getData();
  // Must be read before SetLang, or the old language would be lost and no change would be seen.
  m_prev_lang = settings->GetLang();  // stores the device language when none was stored
  const bool differs = lang != m_prev_lang;
  if (differs) {
    settings->SetLang(lang);
    m_lang_changed = true;
  }
  // The first pick is saved even when it keeps the language, so that langChosen is kept.
  if (!settings->langChosen || differs) {
    settings->langChosen = true;
    DataSystemManager::getInstance()->Save();
  }
  AudioHelper::getInstance()->PlayEffect(kDecideSound, false);
}
