#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"
#include "helpers/TextureLoadHelper.h"
#include "ranking/ChainWebAPI.h"
#include "scenes/title/OverlayOpener.h"

class DataSystem;

namespace engine {
class Event;
class Scene;
class Touch;
}  // namespace engine

// The start-up screen, the first screen of every run: the one-time volume migration, the
// logo, the language panel on the first start, the two cross-promotion web views, the loading
// label while the consent status is awaited, a short wait for the promotion page, then a fade
// to the normal opening (while the tutorial is pending) or to the title hub.
class LogoScene : public engine::LayerColor {
 public:
  // States of m_scene_state; 5 to 8 are not used.
  enum State {
    STATE_START = 0,
    STATE_LANG_CHECK = 1,
    STATE_LANG_OPEN = 2,
    STATE_LANG_WAIT = 3,
    STATE_LOADING = 4,
    STATE_CONSENT = 9,
    STATE_PAGE_START = 10,
    STATE_PAGE_WAIT = 11,
    STATE_COMPLETED_START = 12,
    STATE_COMPLETED_WAIT = 13,
    STATE_LEAVE = 14,
    STATE_LEFT = 15,
  };
  static constexpr int TAG_LOGO = 0;
  static constexpr int TAG_LABEL = 1;
  static constexpr int TAG_LANG_PANEL = 2;
  static constexpr const char* kLogoImage = "logo@2x.png";

  // A new scene holding a new LogoScene, placed for the screen shape.
  static engine::Scene* scene();
  bool init() override;
  void updateGame(float dt);
  void replaceScene();
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

  int sceneState() const { return m_scene_state; }

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  LogoScene();
  ~LogoScene() override;

 private:
  static void migrateVolumes();
  void addLogo();
  void addLabel();
  void startLabelCycle();
  void showCompleted();
  void leave();

  TextureLoadHelper m_textures;
  float m_wait_limit = 0.5f;  // the longest wait for the promotion page, in seconds
  bool m_leaving = false;
  float m_timer = 0.0f;
  int m_scene_state = STATE_START;
  engine::Scene* m_next_scene = nullptr;  // retained from state 14 until it runs
  AllNeedScoreWebAPI m_score_request;     // held, never begun
  DataSystem* m_system_data;
  OverlayOpener m_opener;  // the language panel
};
