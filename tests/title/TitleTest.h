#pragma once

#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "data/DataSystem.h"
#include "engine/Layer.h"
#include "scenes/title/TitleScene.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TitleFlowTest.h"

namespace engine {
class WebView;
}

// Reads and sets the hub's private state for the tests.
class TitleSceneProbe {
 public:
  static int state(const TitleScene* title) { return title->m_scene_state; }
  static void setState(TitleScene* title, int state) { title->m_scene_state = state; }
  static float timer(const TitleScene* title) { return title->m_timer; }
  static bool touchEnabled(const TitleScene* title) { return title->m_touch_enabled; }
  static bool menuOpen(const TitleScene* title) { return title->m_menu_open; }
  static bool leaving(const TitleScene* title) { return title->m_leaving; }
};

namespace kztest {

// Title visits over the title flow's test assets, with the recording platform services and
// the save recorder. A plain screen runs first; every visit is entered from the running
// screen under a 0.5 s fade to black, as the game's screens enter the hub.
class TitleTest : public TitleFlowTest {
 protected:
  static constexpr float kFadeSeconds = 0.5f;

  void SetUp() override;

  static int interstitialCount();

  // Builds a hub with these flags and starts its entering fade: the fade starts in the one
  // frame stepped here, so the hub's first update is the next frame. The music stops first,
  // as the play screens stop theirs when they leave; the platform calls, sounds and saves
  // made so far are cleared.
  TitleScene* visit(bool suppressAds = false, bool isMouso = false);
  // A visit that steps until the hub is idle and its fade has ended; the calls, sounds and
  // saves made so far are cleared on return.
  TitleScene* visitIdle(bool suppressAds = false, bool isMouso = false);
  // Replaces the running screen at once by a plain one that does nothing, as SetUp runs.
  void showPlainScreen();
  // The frames stepped until the hub is in the state, or -1.
  int stepUntilState(int state, int maxFrames = 600);
  int state() const { return TitleSceneProbe::state(m_title); }
  TitleScene* title() const { return m_title; }
  engine::Node* child(int tag) const { return m_title->getChildByTag(tag); }
  void tapTag(int tag) { tapNode(child(tag)); }
  // The menu opened by its button, its items settled; calls and sounds cleared.
  void openMenu();

  // The audio engine's calls since the last take.
  static std::vector<std::string> audioCalls();
  static std::vector<std::string> effectsPlayed(const std::vector<std::string>& calls);
  static bool musicPlaying(const std::string& path);
  // Platform calls of one service ("Banner.", "Interstitial.") since the last take.
  static std::vector<std::string> callsOf(const std::vector<std::string>& calls, const std::string& prefix);

  // The icon strip's and the promotion screen's pages, as the start-up screen leaves them.
  static engine::WebView* iconView();
  static void loadIconPage(bool succeeded);
  static engine::WebView* promotionView();
  static void loadPromotionPage(bool succeeded);

  // y from the top of the design screen of a position in the hub's space.
  static float fromTop(const engine::Node* node);

 private:
  TitleScene* m_title = nullptr;
};

}  // namespace kztest
