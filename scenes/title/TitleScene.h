#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "helpers/TextureLoadHelper.h"
#include "scenes/title/OverlayOpener.h"

namespace engine {
class Scene;
}  // namespace engine

class DataPlayer;
class DataPlayerMouso;

// Title visits of this process that took the delusion unlock or the cross-promotion panel;
// the panel is offered only while it is 0.
extern int s_title_shown_count;
// The share texts.
extern char g_message[4096];
extern char g_message_twitter[4096];

// The title hub, between all other screens: the normal and the delusion look on one layer,
// the start and variant buttons, the fan-out menu, the statistics and completion keys, the
// banner, interstitial and cross-promotion offers, the four overlay panels and the one-time
// delusion unlock. Touches and the panels' call-backs only set the next state; update() acts.
class TitleScene : public engine::LayerColor {
 public:
  // Children by tag; the z order of each equals its tag.
  enum Tag {
    TAG_BG_TOP = 0,
    TAG_BG_BOTTOM = 1,
    TAG_LOGO = 2,
    TAG_LOGO_DELUSION = 3,
    TAG_DOLL = 4,
    TAG_DOLL_DELUSION = 5,
    TAG_KEY_ENDINGS = 6,
    TAG_KEY_LEVELS = 7,
    TAG_KEY_TREASURES = 8,
    TAG_KEY_WILLS = 9,
    TAG_KEY_TREASURES_DELUSION = 10,
    TAG_MENU_LANGUAGE = 11,
    TAG_MENU_SOUND = 12,
    TAG_MENU_TUTORIAL = 13,
    TAG_MENU_REVIEW = 14,
    TAG_MENU_SHARE = 15,
    TAG_BTN_DELUSION = 16,
    TAG_BTN_RETURN = 17,
    TAG_BTN_START = 18,
    TAG_BTN_MAKER = 19,
    TAG_BTN_MENU = 20,
    TAG_BTN_CONSENT = 21,
    TAG_AD_LOADING = 22,
    TAG_GENERATION = 23,
    TAG_GROWTH_RATE = 24,
    TAG_REPAY_RATE = 25,
    TAG_GENERATION_DELUSION = 26,
    TAG_SURVIVAL_RATE = 27,
    TAG_RARE_RATE = 28,
    TAG_FLASH = 29,
    TAG_PANEL_PROMOTION = 30,
    TAG_PANEL_SOUND = 31,
    TAG_PANEL_MAKER = 32,
    TAG_PANEL_LANGUAGE = 33,
  };
  // The scene holds the hub under this tag; the interstitial step looks for it.
  static constexpr int kLayerTag = 99999;

  // m_scene_state values. The closing and flash states wait for an action's call-back;
  // 27 to 30 are not used.
  enum State {
    STATE_START = 0,
    STATE_DECIDE = 1,
    STATE_PROMOTION_OPEN = 2,
    STATE_PROMOTION = 3,
    STATE_PROMOTION_CLOSE = 4,
    STATE_LANGUAGE = 5,
    STATE_LANGUAGE_CLOSING = 6,
    STATE_SOUND = 7,
    STATE_SOUND_CLOSING = 8,
    STATE_MAKER = 9,
    STATE_MAKER_CLOSING = 10,
    STATE_INTERSTITIAL = 11,
    STATE_INTERSTITIAL_WAIT = 12,
    STATE_INTERSTITIAL_DONE = 13,
    STATE_ENTERING = 14,
    STATE_NORMAL_IDLE_START = 15,
    STATE_NORMAL_IDLE = 16,
    STATE_TO_DELUSION = 17,
    STATE_TO_DELUSION_FLASH = 18,
    STATE_TO_DELUSION_SHOW = 19,
    STATE_TO_DELUSION_FADE = 20,
    STATE_DELUSION_IDLE_START = 21,
    STATE_DELUSION_IDLE = 22,
    STATE_TO_NORMAL = 23,
    STATE_TO_NORMAL_FLASH = 24,
    STATE_TO_NORMAL_SHOW = 25,
    STATE_TO_NORMAL_FADE = 26,
    STATE_UNLOCK = 31,
    STATE_UNLOCK_WAIT = 32,
    STATE_UNLOCK_SOUND = 33,
    STATE_UNLOCK_LEAVE = 34,
    STATE_LEFT = 35,
  };

  // suppressAds makes the visit a quiet one (no cross-promotion panel, no interstitial);
  // isMouso opens it in the delusion look.
  static engine::Scene* scene(bool suppressAds, bool isMouso);

  bool init() override;
  // Stores the flags and applies the look; nothing calls it.
  bool init(bool quiet, bool mouso);
  void update(float dt) override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

  void addTextureAtlas(bool withCommon);
  void removeTextureAtlas(bool withCommon);
  void loadLocalizeImg();
  void releaseLocalizeImg(int lang);
  void releaseLocalizeImg();
  void updateImage(bool mouso);

  void startMain();
  void openMenu();
  void closeMenu();
  void touchMenu();
  void startLangSetting();
  void endLangSetting();
  void startSoundSelect();
  void endSoundSelect();
  void startDevelop();
  void endDevelop();
  void replaceGameScene(bool mouso);
  void replaceHowtoScene();
  void replaceHowtoMousoScene();

  static char* getMessage();
  static char* getMessageTwitter();

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);
  friend class TitleSceneProbe;

  TitleScene();
  ~TitleScene() override;

 private:
  // A point given from the top of the 320 x 640 design screen.
  static engine::Vec2 fromTop(float x, float y);
  void addSprite(int tag, const char* frame, float x, float y);
  void addCompletionKeys();
  void setStatisticsLabels();
  void setLabel(int tag, float y, const std::string& text);

  void decideVisit();
  void showInterstitial();
  void waitInterstitial();
  void stepIconStrip();
  void openPromotion();
  void closePromotion();
  void startSwitchToDelusion();
  void showDelusion();
  void startSwitchToNormal();
  void showNormal();
  void touchAt(const engine::Vec2& point);
  bool hits(int tag, const engine::Vec2& point) const;
  void share();
  void leaveForOpening(engine::Scene* (*opening)());

  // The members in their fixed order; the two flags are public.
  bool m_leaving = false;  // set once by the first scene change out
  float m_timer = 0.0f;    // seconds; update() adds the frame time first in every state
  bool m_touch_enabled = false;
  bool m_menu_open = false;
  TextureLoadHelper m_textures;

 public:
  bool isMouso = false;      // the delusion look is shown
  bool suppressAds = false;  // a quiet visit

 private:
  int m_scene_state = STATE_START;
  DataPlayer* m_player_data = nullptr;
  DataPlayerMouso* m_mouso_data = nullptr;
  OverlayOpener m_opener;  // the panel open now, or the one last closed
};
