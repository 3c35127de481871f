/*
 * Checks which pages the develop panel's buttons open, which of them sound, what closes the panel,
 * and its animation, layout and atlas. Most tests start from openPanel, which waits for the
 * slide-in and empties the audio and platform logs, so that later expectations see what the taps
 * caused. Buttons are tapped by tag, and the outcome is read from the recorded platform calls, the
 * count of decide sounds and the panel's state. Reading the audio log also empties it, so the
 * place of each read matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/BuildSettings.h"
#include "app/CommonGlobal.h"
#include "data/DataSystemManager.h"
#include "engine/Director.h"
#include "scenes/title/DevelopLayer.h"
#include "tests/overlay/OverlayTest.h"
#include "tests/support/PlatformRecorder.h"

namespace {

using kztest::OverlayTest;
using kztest::PlatformRecorder;

// These are the tags that child() looks up, and the layout test expects the same numbers as
// z-orders. Tags 0 and 1 belong to the background and the character, which are not tapped here.
enum Button { kAppList = 2, kHome = 3, kClose = 4, kTwitter = 5, kInstagram = 6, kFacebook = 7 };

class DevelopPanelTest : public OverlayTest {
 protected:
  // The logs are emptied only after the slide-in has ended, so sounds or platform calls made while
  // opening do not count towards a test.
  DevelopLayer* openPanel() {
    DevelopLayer* panel = openAndSettle<DevelopLayer>(OverlayEntry::FromBelow);
    audioCalls();
    PlatformRecorder::get().clear();
    return panel;
  }
  // Gives the text under which the recorder logs an opened page, for comparison with its whole
  // call list.
  static std::string page(const std::string& url) { return "Common.UrlOpen(" + url + ")"; }
};

TEST_F(DevelopPanelTest, EachLinkOpensItsPageAndOnlyTheAppListAndCloseSoundDecide) {
  const CommonGlobal* global = CommonGlobal::getInstance();
  struct Case {
    int tag;
    std::string url;  // empty: no page
    bool decide;      // before the page, when there is one
  };
  const Case cases[] = {
      {kHome, global->m_homepage_url, false},       {kAppList, global->m_applist_url, true},
      {kTwitter, BuildSettings::kTwitterPage, false}, {kInstagram, BuildSettings::kInstagramPage, false},
      {kFacebook, BuildSettings::kFacebookPage, false}, {kClose, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    DevelopLayer* panel = openPanel();
    // Stays -1 if no platform call comes, which differs from 0, a page opened without a sound
    // before it.
    int decideBeforePage = -1;
    // Runs at the moment of the platform call and drains the audio log there. It therefore counts
    // the sounds before the page, and whatever the later read finds was played after it.
    PlatformRecorder::get().onCall = [&](const std::string&) { decideBeforePage = decideSounds(audioCalls()); };
    tapButtons({c.tag});
    // The hook refers to a local of this loop pass, so it has to go before that local does.
    PlatformRecorder::get().onCall = nullptr;
    if (c.url.empty()) {
      EXPECT_TRUE(PlatformRecorder::get().calls().empty());
      // No page means the hook never drained the log, so the sound of the close button is still in
      // it.
      EXPECT_EQ(decideSounds(audioCalls()), 1);
      EXPECT_EQ(panel->m_state, OverlayState::Closed);
    } else {
      EXPECT_EQ(PlatformRecorder::get().calls(), std::vector<std::string>{page(c.url)});
      EXPECT_EQ(decideBeforePage, c.decide ? 1 : 0);
      EXPECT_EQ(decideSounds(audioCalls()), 0);  // nothing after the page
      EXPECT_EQ(panel->m_state, OverlayState::Active);
    }
    // A link leaves the panel open, so it is taken off by hand to let the next row look up its own
    // panel under the same tag.
    panel->removeFromParent();
  }
}

TEST_F(DevelopPanelTest, ThePanelStaysOpenThroughPagesUntilClose) {
  DevelopLayer* panel = openPanel();
  tapButtons({kHome});
  tapButtons({kTwitter});
  EXPECT_EQ(panel->m_state, OverlayState::Active);
  tapButtons({kClose});
  EXPECT_EQ(panel->m_state, OverlayState::Closed);
  // Nothing was cleared between the taps, so comparing the full list checks the order of the pages
  // and also that close opened none.
  EXPECT_EQ(PlatformRecorder::get().calls(),
            (std::vector<std::string>{page(CommonGlobal::getInstance()->m_homepage_url),
                                      page(BuildSettings::kTwitterPage)}));
  // Covers all three taps: the two links are silent and the single sound belongs to close.
  EXPECT_EQ(decideSounds(audioCalls()), 1);
}

TEST_F(DevelopPanelTest, InOneEventALinkBeforeCloseActsAndNothingActsAfterClose) {
  DevelopLayer* panel = openPanel();
  // Both touches travel in one event in the order listed, so swapping the tags below swaps which
  // button is handled first.
  tapButtons({kInstagram, kClose});
  EXPECT_EQ(PlatformRecorder::get().take(), std::vector<std::string>{page(BuildSettings::kInstagramPage)});
  EXPECT_EQ(panel->m_state, OverlayState::Closed);
  // Waits for the slide-out to remove the first panel; until then panelNode() would still find the
  // old one.
  stepUntil([this] { return panelNode() == nullptr; }, 60);

  panel = openPanel();
  tapButtons({kClose, kInstagram});
  EXPECT_TRUE(PlatformRecorder::get().calls().empty());
  EXPECT_EQ(panel->m_state, OverlayState::Closed);
}

TEST_F(DevelopPanelTest, TheCharacterLoopsItsFourFramesAtAFifthOfASecond) {
  // Does not go through openPanel, because waiting for the slide-in would let the animation run on
  // by frames this test has to count.
  openNext<DevelopLayer>(OverlayEntry::FromBelow);
  stepFrames(2);  // added, then built: the animation's first step shows frame 0
  engine::Node* character = child(1);
  ASSERT_NE(character, nullptr);
  // 0, 1, 2, 3, 0, each for exactly 12 frames (0.2 s).
  for (int after = 0; after <= 48; ++after) {
    // Integer division holds each picture for 12 frames: 11 gives 0, 12 gives 1, 47 gives 3, and
    // 48 gives 4 % 4 = 0, the wrap to the start.
    const int expected = (after / 12) % 4;
    EXPECT_TRUE(shows(character, "develop_m_" + std::to_string(expected) + ".png")) << after << " frames in";
    stepFrames(1);
  }
}

TEST_F(DevelopPanelTest, TheChildrenSitFromTheTopWithTheirTagsAsZOnTheMakersColour) {
  DevelopLayer* panel = openPanel();
  struct Case {
    int tag;
    const char* frame;
    float x, y;
  };
  for (const Case& c : {Case{1, "develop_m_0.png", 178, 356}, Case{0, "bg_develop.png", 160, 336},
                        Case{2, "btn_vantrel_app.png", 160, 518}, Case{4, "btn_develop_close.png", 296, 171},
                        Case{3, "btn_vantrel_hp.png", 279, 612}, Case{5, "btn_vantrel_twitter.png", 24, 618},
                        Case{7, "btn_vantrel_face.png", 74, 618}, Case{6, "btn_vantrel_insta.png", 124, 618}}) {
    SCOPED_TRACE(c.tag);
    engine::Node* node = child(c.tag);
    ASSERT_NE(node, nullptr);
    if (c.tag != 1) {  // the character is animated
      EXPECT_TRUE(shows(node, c.frame));
    }
    // The table measures y downwards while the node's y runs upwards: the close button's 171
    // becomes 640 - 171 = 469.
    EXPECT_EQ(node->getPosition(), engine::Vec2(c.x, 640 - c.y));
    EXPECT_EQ(node->getLocalZOrder(), c.tag);
  }
  EXPECT_EQ(panel->getColor(), engine::Color3B(204, 255, 204));
  EXPECT_EQ(panel->getOpacity(), 255);
  EXPECT_EQ(panel->getContentSize(), engine::Size(320, 568));
}

TEST_F(DevelopPanelTest, TheAtlasFollowsTheLanguage) {
  // Set before the panel opens, because the atlas is chosen by language. The second count shows
  // that the English atlas is not loaded beside the Japanese one.
  DataSystemManager::getInstance()->getData()->lang = 1;
  openPanel();
  EXPECT_EQ(atlasCount("Image/localize/lo_develop/ja/lo_develop@2x"), 1);
  EXPECT_EQ(atlasCount("Image/localize/lo_develop/en/lo_develop@2x"), 0);
}

}  // namespace
