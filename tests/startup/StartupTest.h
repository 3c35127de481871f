#pragma once

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "scenes/title/LogoScene.h"
#include "tests/support/TitleFlowTest.h"

namespace kztest {

// The start-up screen run as the first scene.
class StartupTest : public TitleFlowTest {
 protected:
  // A returning player who has picked a language and done the tutorial, the consent answered
  // at once: the shortest way through.
  void returningPlayer() {
    normal().volumeMigrated = 1;
    normal().tutorialPending = 0;
    settings().langChosen = true;
    platform().personalizedAdsDefault = 1;
  }

  // The start-up screen as the running scene; its first update is the next frame.
  void start() {
    m_changes.starts.clear();
    platform().clear();
    m_log_mark = logLines().size();
    m_changes.attach();
    engine::Director::getInstance()->runWithScene(LogoScene::scene());
    m_logo = currentRootAs<LogoScene>();
    ASSERT_NE(m_logo, nullptr);
  }
  int state() const { return m_logo->sceneState(); }
  engine::Label* label() const { return static_cast<engine::Label*>(m_logo->getChildByTag(LogoScene::TAG_LABEL)); }
  engine::Node* panel() const { return m_logo->getChildByTag(LogoScene::TAG_LANG_PANEL); }
  int consentLines() const {
    int lines = 0;
    for (size_t i = m_log_mark; i < logLines().size(); ++i)
      if (logLines()[i].rfind("engine: GetPersonalizedAds ", 0) == 0) ++lines;
    return lines;
  }
  // The state after each of the next `count` updates, by update number from 1.
  std::vector<int> statesOver(int count) {
    std::vector<int> states(1, -1);
    for (int i = 0; i < count; ++i) {
      stepFrames(1);
      states.push_back(state());
    }
    return states;
  }

  LogoScene* m_logo = nullptr;
  SceneChangeRecorder m_changes;
  size_t m_log_mark = 0;  // the log lines before this start
};

}  // namespace kztest
