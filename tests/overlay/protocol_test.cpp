/*
 * Checks the contract between an overlay panel and the opener that shows it, first with a minimal
 * panel and then with the four real ones. The opener adds the panel in one frame, the panel builds
 * itself in its next update, and touches count once it is Active and any opening slide has ended.
 * A panel closes by setting its state to Closed; the opener notices in its own update, slides it
 * out unless it is in place, and removes it, which gives the atlases back. Time moves in steps of
 * 1/60 s, so the tests can name exact frames.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "scenes/title/DevelopLayer.h"
#include "scenes/title/LangLayer.h"
#include "scenes/title/OverlayPanel.h"
#include "scenes/title/ProductionLayer.h"
#include "scenes/title/SoundLayer.h"
#include "helpers/htmlProduction.h"
#include "engine/webview/WebView.h"
#include "tests/overlay/OverlayTest.h"

namespace {

using kztest::OverlayTest;
using kztest::TestOpener;

// The least panel: an atlas of the test assets and two 40 x 40 buttons, tag 1 closing the
// panel and tag 2 counting. Touches are taken in order; the closing one ends the event.
class MinimalPanel : public OverlayLayer<engine::Layer> {
 public:
  // Static because the opener creates the panel itself, out of the test's reach. A test that sets
  // it must set it back, or later panels fail as well.
  static bool s_fail_init;
  // The same numbers serve as child positions, which agrees with world points once the panel rests
  // at (0, 0).
  static constexpr engine::Vec2 kClose{100, 300}, kCount{200, 300};  // world points

  bool init() override {
    if (s_fail_init || !engine::Layer::init()) return false;
    initOverlay();
    return true;
  }
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) override {
    for (engine::Touch* touch : touches) {
      // Asked again for each touch: once one has set Closed, the gate is shut and the rest of the
      // event is dropped.
      if (!touchGateOpen()) return;
      const engine::Vec2 at = toPanel(touch);
      if (hits(2, at)) ++m_counted;
      if (hits(1, at)) m_state = OverlayState::Closed;
    }
  }
  int m_counted = 0;
  uint64_t m_built_frame = 0;

 protected:
  void build() override {
    // One real atlas, so that the count for kAtlas rises by 1 while the panel lives.
    m_textures.Load("language", "language1", false, false);
    for (int tag : {1, 2}) {
      engine::Node* button = engine::Node::create();
      button->setContentSize(engine::Size(40, 40));
      button->setPosition(tag == 1 ? kClose : kCount);
      addChild(button, tag, tag);
    }
    m_built_frame = engine::Director::getInstance()->getTotalFrames();
  }
};
bool MinimalPanel::s_fail_init = false;

const char* const kAtlas = "Image/language/language1@2x";

// Only queues the touch; it is handed out in the next stepped frame, before the updates.
void pressWorld(const engine::Vec2& at, int id = 0) {
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, at);
}

TEST_F(OverlayTest, APanelBuildsOnItsFirstUpdateAndItsGateOpensWhenTheSlideEnds) {
  openNext<MinimalPanel>(OverlayEntry::FromAbove);
  stepFrames(1);
  const uint64_t f = frame();  // the opener added the panel in this frame
  auto* panel = panelAs<MinimalPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_state, OverlayState::Build);
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 568));
  stepFrames(1);
  EXPECT_EQ(panel->m_built_frame, f + 1);
  EXPECT_EQ(panel->m_state, OverlayState::Built);
  stepFrames(1);
  // Active alone does not let touches in: m_touch_enabled stays false until the slide's call-back,
  // ten frames from here.
  EXPECT_EQ(panel->m_state, OverlayState::Active);
  // The 0.2 s move started in frame F at time 0 and ends in F + 12, where its call-back opens
  // the gate after that frame's input: a touch queued for F + 12 is ignored.
  stepFrames(9);  // through F + 11
  EXPECT_FALSE(panel->m_touch_enabled);
  pressWorld(MinimalPanel::kCount);
  stepFrames(1);  // F + 12
  EXPECT_EQ(panel->m_counted, 0);
  EXPECT_TRUE(panel->m_touch_enabled);
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
  pressWorld(MinimalPanel::kCount, 1);
  stepFrames(1);  // F + 13
  EXPECT_EQ(panel->m_counted, 1);
}

TEST_F(OverlayTest, TheOpenersOwnTouchesAreOffWhileThePanelIsThere) {
  auto* panel = openAndSettle<MinimalPanel>(OverlayEntry::FromAbove);
  ASSERT_NE(panel, nullptr);
  tap(10, 10);  // on the opener, outside the panel's buttons
  EXPECT_EQ(opener()->m_own_touches, 0);
  pressWorld(MinimalPanel::kClose);
  stepFrames(1);
  // The slide out takes 12 frames; 60 is a limit that keeps a stuck panel from hanging the test.
  stepUntil([this] { return panelNode() == nullptr; }, 60);
  tap(10, 10, 1);
  EXPECT_EQ(opener()->m_own_touches, 1);
}

TEST_F(OverlayTest, DuringTheSlideOutThePanelIsAClosedChildWithItsGateShutAndItsAtlasesGoAfter) {
  const int before = atlasCount(kAtlas);
  auto* panel = openAndSettle<MinimalPanel>(OverlayEntry::FromAbove);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(atlasCount(kAtlas), before + 1);
  pressWorld(MinimalPanel::kClose);
  stepFrames(1);
  const uint64_t closed = frame();
  EXPECT_EQ(opener()->m_closed_frame, closed);  // the opener's update follows the touch
  EXPECT_EQ(opener()->m_events, (std::vector<std::string>{"opened", "closed", "step"}));
  // Frames closed + 1 to closed + 11 of a 12-frame slide. The presses on the counting button must
  // all miss, and the panel must stay the opener's child until the slide is over.
  for (int i = 0; i < 11; ++i) {
    pressWorld(MinimalPanel::kCount, i + 1);
    stepFrames(1);
    ASSERT_EQ(panelNode(), panel) << "frame " << frame();
    EXPECT_EQ(panel->m_state, OverlayState::Closed);
    EXPECT_FALSE(panel->m_touch_enabled);
  }
  // Eleven of twelve steps of an even 568-point slide end near 521, so 500 shows that the panel
  // really moved.
  EXPECT_GT(panel->getPositionY(), 500.0f);
  EXPECT_EQ(panel->m_counted, 0);
  EXPECT_EQ(atlasCount(kAtlas), before + 1);
  stepFrames(1);  // closed + 12: moved back, hidden, call-back, removed
  EXPECT_EQ(panelNode(), nullptr);
  EXPECT_EQ(opener()->m_gone_frame, closed + 12);
  EXPECT_EQ(opener()->m_events.back(), "gone");
  EXPECT_EQ(atlasCount(kAtlas), before);
}

TEST_F(OverlayTest, TwoTouchesInOneEventActInTheirOrderAndNothingActsAfterTheClose) {
  auto* panel = openAndSettle<MinimalPanel>(OverlayEntry::FromAbove);
  ASSERT_NE(panel, nullptr);
  // Both touches arrive as one event, so the loop in onTouchesBegan() itself has to stop after the
  // first.
  engine::Director::getInstance()->queueTouches(engine::TouchPhase::Began,
                                                {{0, MinimalPanel::kClose}, {1, MinimalPanel::kCount}});
  stepFrames(1);
  EXPECT_EQ(panel->m_state, OverlayState::Closed);
  EXPECT_EQ(panel->m_counted, 0);
}

TEST_F(OverlayTest, APanelWhoseInitFailsCountsAsClosedAndTheOpenerGoesOnWithoutASlide) {
  MinimalPanel::s_fail_init = true;
  openNext<MinimalPanel>(OverlayEntry::FromAbove);
  stepFrames(1);
  MinimalPanel::s_fail_init = false;
  EXPECT_EQ(panelNode(), nullptr);
  EXPECT_TRUE(opener()->m_opener.isClosed());
  // The step needs a panel and is skipped; the opener's call-back comes in the same frame.
  EXPECT_EQ(opener()->m_events, (std::vector<std::string>{"opened", "closed", "gone"}));
  EXPECT_EQ(opener()->m_gone_frame, frame());
  EXPECT_TRUE(opener()->m_touch_enabled);
}

TEST_F(OverlayTest, EachEntryHasItsStartAndAnInPlacePanelGoesAtOnceByItsTag) {
  struct Case {
    OverlayEntry entry;
    float startY;
    int slideFrames;  // until (0, 0)
  };
  for (const Case& c : {Case{OverlayEntry::FromAbove, 568, 12}, Case{OverlayEntry::FromBelow, -568, 12},
                        Case{OverlayEntry::InPlace, 0, 0}}) {
    SCOPED_TRACE(c.startY);
    openNext<MinimalPanel>(c.entry);
    stepFrames(1);
    auto* panel = panelAs<MinimalPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, c.startY));
    EXPECT_EQ(panel->getLocalZOrder(), TestOpener::kPanelTag);
    // Zero frames for InPlace: that panel is looked at in the frame that added it, with its gate
    // still shut, while 12 frames bring a sliding panel to its call-back.
    stepFrames(c.slideFrames);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
    // No slide, no call-back: an in-place panel opens its own gate.
    EXPECT_EQ(panel->m_touch_enabled, c.entry != OverlayEntry::InPlace);
    // Closes by state, as a touch would. The opener's next update sees it: an in-place panel is
    // gone in that frame, a sliding one needs 12 more.
    panel->m_state = OverlayState::Closed;
    stepFrames(1);
    if (c.entry == OverlayEntry::InPlace) {
      EXPECT_EQ(panelNode(), nullptr);
      EXPECT_EQ(opener()->m_gone_frame, frame());
    } else {
      stepFrames(12);
      EXPECT_EQ(panelNode(), nullptr);
      EXPECT_EQ(opener()->m_gone_frame, frame());
    }
  }
}

// A child that notes, when it is destroyed, how many holders its panel's atlas still has.
struct AtlasWitness : engine::Node {
  // The autorelease pool also holds the node until a frame has ended, and countAtDestruction must
  // outlive it.
  static AtlasWitness* create(const std::string& atlas, int* countAtDestruction) {
    auto* node = engine::newAutoreleased<AtlasWitness>();
    node->m_atlas = atlas;
    node->m_count = countAtDestruction;
    return node;
  }
  ~AtlasWitness() override { *m_count = OverlayTest::atlasCountOf(m_atlas); }
  std::string m_atlas;
  int* m_count = nullptr;
};

// Opens a Panel, checks that it adds one holder to each listed atlas, closes it and checks that
// the counts are back. The witness child shows whether children die before their panel lets the
// atlases go. Counts are compared with those taken beforehand, so an atlas that is also held
// elsewhere does not disturb the result. A failed ASSERT_NE leaves just this function, which must
// return void for that.
template <class Panel>
void openCloseAndCheckAtlases(kztest::TestOpener* opener, OverlayEntry entry,
                              const std::vector<std::string>& atlases) {
  std::vector<int> before;
  for (const std::string& atlas : atlases) before.push_back(OverlayTest::atlasCountOf(atlas));
  opener->m_open = [entry](kztest::TestOpener* self) { self->m_opener.open<Panel>(self, TestOpener::kPanelTag, entry, true); };
  engine::Director::getInstance()->stepFrame(1.0f / 60);
  engine::Director::getInstance()->stepFrame(1.0f / 60);  // built
  auto* panel = dynamic_cast<Panel*>(opener->getChildByTag(TestOpener::kPanelTag));
  ASSERT_NE(panel, nullptr);
  for (size_t i = 0; i < atlases.size(); ++i) EXPECT_EQ(OverlayTest::atlasCountOf(atlases[i]), before[i] + 1) << atlases[i];
  // Stays -1 if the child is never destroyed, which fails the check below.
  int countAtChildDestruction = -1;
  panel->addChild(AtlasWitness::create(atlases[0], &countAtChildDestruction));
  engine::Director::getInstance()->stepFrame(1.0f / 60);  // the pool lets the witness go: the panel alone holds it
  panel->m_state = OverlayState::Closed;
  // A slide needs the closing frame and 12 more, so 15 leaves room; an in-place panel ends the
  // loop after one.
  for (int i = 0; i < 15 && opener->getChildByTag(TestOpener::kPanelTag); ++i)
    engine::Director::getInstance()->stepFrame(1.0f / 60);
  EXPECT_EQ(opener->getChildByTag(TestOpener::kPanelTag), nullptr);
  EXPECT_EQ(countAtChildDestruction, before[0] + 1);  // children go while the atlases are held
  for (size_t i = 0; i < atlases.size(); ++i) EXPECT_EQ(OverlayTest::atlasCountOf(atlases[i]), before[i]) << atlases[i];
}

TEST_F(OverlayTest, EveryPanelGivesItsAtlasesBackAfterItsChildren) {
  {
    SCOPED_TRACE("language");
    openCloseAndCheckAtlases<LangLayer>(opener(), OverlayEntry::FromAbove, {"Image/language/language1@2x"});
  }
  {
    SCOPED_TRACE("sound");
    openCloseAndCheckAtlases<SoundLayer>(
        opener(), OverlayEntry::FromAbove,
        {"Image/sound/sound1@2x", "Image/common/common1@2x", "Image/localize/lo_common/en/lo_common1@2x"});
  }
  {
    SCOPED_TRACE("maker");
    openCloseAndCheckAtlases<DevelopLayer>(opener(), OverlayEntry::FromBelow,
                                           {"Image/localize/lo_develop/en/lo_develop@2x"});
  }
  {
    SCOPED_TRACE("cross-promotion");
    // The page must have finished loading first; otherwise the panel starts Closed and has no
    // atlas to count.
    htmlProduction::getInstance()->create("http://promo.test/");
    htmlProduction::getInstance()->getView()->finishLoading(true);
    openCloseAndCheckAtlases<ProductionLayer>(opener(), OverlayEntry::InPlace,
                                              {"Image/production/production1@2x"});
  }
}

}  // namespace
