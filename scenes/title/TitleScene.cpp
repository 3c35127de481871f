// The hub's layout: its children, the two looks, the statistics and completion keys, and
// the language-dependent part rebuilt after a language change.
#include "scenes/title/TitleScene.h"

#include <cstdint>
#include <string>

#include "app/ApplicationConfig.h"
#include "app/ScreenScene.h"
#include "data/DataPlayer.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMouso.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "platform/GDPRDispatcher.h"
#include "platform/InterstitialDispatcher.h"

namespace {

constexpr float kBackgroundScale = 1.25f;
constexpr const char* kLabelFont = "Arial-BoldMT";
constexpr float kLabelSizeEnglish = 12.0f;
constexpr float kLabelSizeJapanese = 14.0f;
constexpr float kLabelX = 210.0f;
constexpr float kKeyY = 343.0f;
constexpr int kNormalTreasures = 310;
// Shared out evenly over the 310 normal treasures: 31 found add 100, 155 add 500 and the full set
// adds 1000.
constexpr float kAllTreasuresBonus = 1000.0f;  // rare rate added when all normal treasures are found

// A text per language id: English, Japanese.
using Texts = const char* const[2];
constexpr Texts kPlaythrough = {" Playthrough", "周目"};
constexpr Texts kGrowthRate = {"Growth Rate:", "成長率:"};
constexpr Texts kRepayRate = {"Repay Rate:", "恩返し率:"};
constexpr Texts kSurvivalRate = {"Survival Rate:", "生存率:"};
constexpr Texts kRareRate = {"Rare Rate:", "レア率:"};

// Any language id other than 1 falls back to 0, so the result is a valid index into the two-entry
// text tables whatever the settings hold.
int language() { return DataSystemManager::getInstance()->getData()->GetLang() == 1 ? 1 : 0; }

// Every one of the first count entries is non-zero (a short list is not complete).
bool complete(const std::vector<int32_t>& list, size_t count) {
  // This check also keeps the loop below inside the list, which indexes up to count without
  // looking at the size again.
  if (list.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (list[i] == 0) return false;
  return true;
}

// Unlike complete(), a list shorter than count is accepted: its absent entries simply count as not
// found.
int foundCount(const std::vector<int32_t>& list, size_t count) {
  int found = 0;
  for (size_t i = 0; i < count && i < list.size(); ++i) found += list[i] != 0 ? 1 : 0;
  return found;
}

std::string rate(const char* prefix, int64_t percent) { return prefix + std::to_string(percent) + "%"; }

}  // namespace

// The flags are stored on the layer before the first update() decides about ads from them.
// updateImage() reaches children by tag and skips absent ones, so the chosen look takes effect on
// those that init() has added by then.
engine::Scene* TitleScene::scene(bool suppressAds, bool isMouso) {
  return makeScreenScene<TitleScene>([=](TitleScene* title) {
    title->suppressAds = suppressAds;
    title->isMouso = isMouso;
    title->updateImage(isMouso);
    title->setTag(kLayerTag);
    title->setLocalZOrder(kLayerTag);
  });
}

engine::Vec2 TitleScene::fromTop(float x, float y) {
  // Node positions grow upwards while the layout is written from the top, so y is flipped and then
  // raised by m_cppy. The start button's 381, for example, becomes m_cppy + 259.
  return engine::Vec2(x, ApplicationConfig::getInstance()->m_cppy + 640.0f - y);
}

// Both records are fetched here, ahead of init(), because the completion keys, the labels and
// updateImage() read them without a null check.
TitleScene::TitleScene()
    : m_player_data(DataPlayerManager::getInstance()->getData(0)),
      m_mouso_data(DataPlayerMousoManager::getInstance()->getData(0)) {}

// Children go first, so that nothing shows an atlas once m_textures has released it.
TitleScene::~TitleScene() { removeAllChildrenWithCleanup(true); }

bool TitleScene::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_TITLE))) return false;
  // Asked for at the very start of the visit, since decideVisit() shows an ad only if IsLoaded()
  // already holds when it looks.
  InterstitialDispatcher::getInstance()->Load();

  // The visit itself is not decided here: the first update() finds this state and calls
  // decideVisit().
  m_scene_state = STATE_START;
  scheduleUpdate();
  listenToScreenInput(this);

  // Has to come before the first addSprite(), because sprites are created by frame name and the
  // frames come from the loaded atlases.
  addTextureAtlas(true);
  m_touch_enabled = true;
  m_leaving = false;
  m_menu_open = false;

  addSprite(TAG_BG_TOP, "bg_title_0.png", 160, 63);
  getChildByTag(TAG_BG_TOP)->setScale(kBackgroundScale);
  addSprite(TAG_BG_BOTTOM, "bg_title_1.png", 160, 451);
  getChildByTag(TAG_BG_BOTTOM)->setScale(kBackgroundScale);
  addSprite(TAG_AD_LOADING, "ad_loading.png", 160, 606);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Covers the window at opacity 0. The variant switches recolour this layer and fade it in and
  // out, so it lies above the hub's own children, and only the panels have higher tags.
  engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), window.width, window.height);
  flash->setAnchorPoint(engine::Vec2(0, 0));
  flash->setPosition(0, 0);
  addChild(flash, TAG_FLASH, TAG_FLASH);
  addSprite(TAG_DOLL, "title_doll_0.png", 160, 292);
  addSprite(TAG_DOLL_DELUSION, "title_doll_1.png", 160, 282);
  // Children that belong to the delusion look start hidden, so a fresh hub shows the normal look
  // until updateImage() is told otherwise.
  getChildByTag(TAG_DOLL_DELUSION)->setVisible(false);
  addSprite(TAG_BTN_RETURN, "btn_title_return.png", 60, 294);
  getChildByTag(TAG_BTN_RETURN)->setVisible(false);
  addSprite(TAG_LOGO_DELUSION, "title_logo_delusion.png", 260, 247);
  getChildByTag(TAG_LOGO_DELUSION)->setVisible(false);
  // The menu places its items when it opens.
  static const struct {
    int tag;
    const char* frame;
  } kMenuItems[] = {{TAG_MENU_LANGUAGE, "btn_title_language.png"},
                    {TAG_MENU_SOUND, "btn_sound.png"},
                    {TAG_MENU_TUTORIAL, "btn_tutorial.png"},
                    {TAG_MENU_REVIEW, "btn_review.png"},
                    {TAG_MENU_SHARE, "btn_share.png"}};
  for (const auto& item : kMenuItems) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(item.frame);
    sprite->setVisible(false);
    addChild(sprite, item.tag, item.tag);
  }
  // Outside that area the child does not exist at all. touchAt() still tests its tag, which is
  // fine because hits() returns false for a missing child.
  if (GDPRDispatcher::getInstance()->IsEEArea()) addSprite(TAG_BTN_CONSENT, "btn_gdpr.png", 130, 521);
  addCompletionKeys();

  loadLocalizeImg();

  AudioHelper* audio = AudioHelper::getInstance();
  // These are the three effects the hub plays on touches, on the variant switch and in the unlock
  // sequence.
  for (const char* effect : {"Sound/decide.mp3", "Sound/lonley.mp3", "Sound/menu_close.mp3"}) audio->PreloadEffect(effect);
  return true;
}

bool TitleScene::init(bool quiet, bool mouso) {
  suppressAds = quiet;
  isMouso = mouso;
  updateImage(isMouso);
  return true;
}

void TitleScene::addSprite(int tag, const char* frame, float x, float y) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(fromTop(x, y));
  addChild(sprite, tag, tag);
}

// Each key stands for one collection that was complete when the visit began.
void TitleScene::addCompletionKeys() {
  // The count is the number of leading entries that must be non-zero. With 4 endings, a list of 1,
  // 1, 0, 1 gives no key, and neither does a list of three ones.
  const struct {
    int tag;
    const char* frame;
    float x;
    const std::vector<int32_t>& list;
    size_t count;
  } kKeys[] = {
      {TAG_KEY_ENDINGS, "title_key_2.png", 100, m_mouso_data->endingSeen, 4},
      {TAG_KEY_LEVELS, "title_key_1.png", 130, m_mouso_data->levelReached, 36},
      {TAG_KEY_TREASURES, "title_key_0.png", 160, m_player_data->archiveFlags, kNormalTreasures},
      {TAG_KEY_WILLS, "title_key_4.png", 190, m_mouso_data->willFlags, 36},
      {TAG_KEY_TREASURES_DELUSION, "title_key_3.png", 220, m_mouso_data->archiveFlags, 180},
  };
  for (const auto& key : kKeys) {
    // An incomplete collection gets no child, so code that looks a key up by its tag has to expect
    // null.
    if (!complete(key.list, key.count)) continue;
    addSprite(key.tag, key.frame, key.x, kKeyY);
    getChildByTag(key.tag)->setVisible(false);
  }
}

void TitleScene::addTextureAtlas(bool withCommon) {
  m_textures.Load("title", "title1", false, false);
  if (withCommon) m_textures.Load("common", "common1", false, false);
}

void TitleScene::removeTextureAtlas(bool withCommon) {
  m_textures.Release("title", "title1", false, false);
  if (withCommon) m_textures.Release("common", "common1", false, false);
}

// Atlases first, then the sprites cut from them. The sprites are added without looking for
// existing ones, so a second call needs releaseLocalizeImg() before it, or two children would
// share each tag.
void TitleScene::loadLocalizeImg() {
  m_textures.Load("lo_common", "lo_common1", true, false);
  m_textures.Load("lo_title", "lo_title", true, false);
  addSprite(TAG_LOGO, "title_logo.png", 160, 185);
  getChildByTag(TAG_LOGO)->setScale(kBackgroundScale);
  addSprite(TAG_BTN_DELUSION, "btn_title_delusion.png", 60, 294);
  // Stays hidden until updateImage() shows it, so a rebuild after a language change must be
  // followed by that call.
  getChildByTag(TAG_BTN_DELUSION)->setVisible(false);
  addSprite(TAG_BTN_MAKER, "btn_vantrel.png", 278, 521);
  addSprite(TAG_BTN_START, "btn_gamestart.png", 160, 381);
  addSprite(TAG_BTN_MENU, "btn_menu_title.png", 45, 521);
  setStatisticsLabels();
}

void TitleScene::setStatisticsLabels() {
  const int lang = language();
  // On the first playthrough these three labels are never made, and updateImage() passes over
  // their tags. The delusion labels below are made regardless.
  if (m_player_data->generation > 1) {
    setLabel(TAG_GENERATION, 279, std::to_string(m_player_data->generation) + kPlaythrough[lang]);
    setLabel(TAG_GROWTH_RATE, 296, rate(kGrowthRate[lang], m_player_data->growthRate));
    setLabel(TAG_REPAY_RATE, 313, rate(kRepayRate[lang], m_player_data->repayRate));
  }
  setLabel(TAG_GENERATION_DELUSION, 279, std::to_string(m_mouso_data->generation) + kPlaythrough[lang]);
  setLabel(TAG_SURVIVAL_RATE, 296, rate(kSurvivalRate[lang], m_mouso_data->survivalRate));
  // Multiplied before dividing, in floating point, and cut to a whole number when added: one
  // treasure gives 1000 / 310, about 3.2, and so adds 3, while 155 give exactly 500.
  const float bonus =
      static_cast<float>(foundCount(m_player_data->archiveFlags, kNormalTreasures)) * kAllTreasuresBonus /
      static_cast<float>(kNormalTreasures);
  // In 64 bits: a damaged record's rate near the top of an int must not wrap.
  const int64_t rare = static_cast<int64_t>(m_mouso_data->rareRate) + static_cast<int64_t>(bonus);
  setLabel(TAG_RARE_RATE, 313, rate(kRareRate[lang], rare));
}

// An existing label gets the new text and size; a missing one is made, hidden.
void TitleScene::setLabel(int tag, float y, const std::string& text) {
  const float size = language() == 1 ? kLabelSizeJapanese : kLabelSizeEnglish;
  // The cast yields null for a missing child as well, so one test covers both cases. Reusing the
  // label also keeps its current visibility through a language change.
  if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(tag))) {
    label->setString(text);
    label->setSystemFontSize(size);
    return;
  }
  engine::Label* label = engine::Label::createWithSystemFont(text, kLabelFont, size);
  label->setTextColor(engine::Color4B(0, 0, 0, 255));
  // Anchored at the left edge, so texts of different length in the two languages all begin at the
  // same x.
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label->setPosition(fromTop(kLabelX, y));
  label->setVisible(false);
  addChild(label, tag, tag);
}

// Takes the language as an argument because the atlases must be released under the one they were
// loaded with, and after a change the settings no longer name it. The statistics labels are left
// in place, as setLabel() rewrites them.
void TitleScene::releaseLocalizeImg(int lang) {
  removeChildByTag(TAG_LOGO, true);
  m_textures.ReleaseManual("lo_common", "lo_common1", lang, -1);
  m_textures.ReleaseManual("lo_title", "lo_title", lang, -1);
  for (int tag : {TAG_BTN_DELUSION, TAG_BTN_MAKER, TAG_BTN_START, TAG_BTN_MENU}) removeChildByTag(tag, true);
}

// Right only while the language setting is still the one loadLocalizeImg() ran with.
void TitleScene::releaseLocalizeImg() { releaseLocalizeImg(DataSystemManager::getInstance()->getData()->GetLang()); }

// Changes visibility and the doll's tint but not isMouso, which the idle-start states in update()
// set once a switch has finished.
void TitleScene::updateImage(bool mouso) {
  for (int tag : {TAG_DOLL_DELUSION, TAG_BTN_RETURN, TAG_LOGO_DELUSION, TAG_GENERATION_DELUSION, TAG_RARE_RATE,
                  TAG_SURVIVAL_RATE, TAG_KEY_ENDINGS, TAG_KEY_LEVELS, TAG_KEY_TREASURES, TAG_KEY_WILLS,
                  TAG_KEY_TREASURES_DELUSION}) {
    // The null test is needed: keys of incomplete collections were never added.
    if (engine::Node* child = getChildByTag(tag)) child->setVisible(mouso);
  }
  if (engine::Node* doll = getChildByTag(TAG_DOLL)) {
    doll->setVisible(!mouso);
    if (!mouso) doll->setColor(engine::Color3B(255, 255, 255));  // undoes the switch's black tint
  }
  // Hidden until the delusion opening has been seen.
  if (m_mouso_data->tutorialStep >= 1) {
    // With tutorialStep at 0 the button is not touched and keeps the hidden state
    // loadLocalizeImg() gave it.
    if (engine::Node* button = getChildByTag(TAG_BTN_DELUSION)) button->setVisible(!mouso);
  }
  for (int tag : {TAG_GENERATION, TAG_REPAY_RATE, TAG_GROWTH_RATE}) {
    if (engine::Node* child = getChildByTag(tag)) child->setVisible(!mouso);
  }
}
