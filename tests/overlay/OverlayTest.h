#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "scenes/title/OverlayOpener.h"
#include "tests/support/SceneTest.h"

namespace kztest {

// A minimal opener: a screen layer that opens one panel from its per-frame step when asked,
// keeps its own touches off while the panel is open, polls it every frame and, at Closed,
// runs the protocol's close. It notes the frames of what happens.
class TestOpener : public engine::Layer {
 public:
  static constexpr int kPanelTag = 30;

  bool init() override;
  void updateGame(float);
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

  // Opens the panel in the next update.
  std::function<void(TestOpener*)> m_open;
  std::function<void()> m_step;  // the opener's follow-up at Closed
  OverlayOpener m_opener;
  bool m_panel_open = false;
  bool m_touch_enabled = true;
  int m_own_touches = 0;
  uint64_t m_opened_frame = 0;
  uint64_t m_closed_frame = 0;  // the frame the opener saw Closed
  uint64_t m_gone_frame = 0;    // the frame the slide-out's call-back ran
  std::vector<std::string> m_events;
};

// Runs a TestOpener as the first scene, over the title flow's test assets, with the recording
// platform services and the save recorder installed.
class OverlayTest : public SceneTest {
 protected:
  void SetUp() override;
  TestOpener* opener() const { return m_opener; }
  // Opens Panel on the next frame, through the opener piece.
  template <class Panel>
  void openNext(OverlayEntry entry, bool hide = true) {
    m_opener->m_open = [entry, hide](TestOpener* self) {
      self->m_opener.open<Panel>(self, TestOpener::kPanelTag, entry, hide);
    };
  }
  engine::Node* panelNode() const { return m_opener->getChildByTag(TestOpener::kPanelTag); }
  // A child of the panel by its tag, and a tap on several of them in one event.
  engine::Node* child(int tag) const { return findByTags(panelNode(), {tag}); }
  void tapButtons(std::initializer_list<int> tags);
  template <class Panel>
  Panel* panelAs() const {
    return dynamic_cast<Panel*>(panelNode());
  }
  // Opens Panel in the next frame and steps until its slide-in has opened its touches.
  template <class Panel>
  Panel* openAndSettle(OverlayEntry entry) {
    openNext<Panel>(entry);
    stepFrames(1);
    stepUntil([this] { return !panelNode() || m_opener->m_opener.panel()->m_touch_enabled; }, 60);
    return panelAs<Panel>();
  }
  // The audio engine's calls since the last take.
  static std::vector<std::string> audioCalls();
  // How many of them play "Sound/decide.mp3".
  static int decideSounds(const std::vector<std::string>& calls);

  TestOpener* m_opener = nullptr;

 public:
  static int atlasCountOf(const std::string& path) { return atlasCount(path); }
};

}  // namespace kztest
