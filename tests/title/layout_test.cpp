// The hub's children in both looks, what init asks of the platform, and its atlases.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

class TitleLayoutTest : public TitleTest {
 protected:
  // Every optional child present: the delusion button unlocked, a second generation, all
  // five collections complete.
  static void completeEverything() {
    mouso().tutorialStep = 1;
    normal().generation = 2;
    // Addresses are listed because a braced list of the fields themselves would hold copies, and
    // the ones would be written to those.
    for (auto* list : {&mouso().endingSeen, &mouso().levelReached, &mouso().willFlags, &mouso().archiveFlags,
                       &normal().archiveFlags})
      for (int32_t& entry : *list) entry = 1;
  }
};

// The rows are checked one frame into the entering fade, before the hub's first update, so they
// describe what init built. Both looks hold the same children and differ in which are visible.
TEST_F(TitleLayoutTest, EveryChildSitsAtItsPlaceWithItsLookInBothVariants) {
  struct Row {
    // Also the expected local z-order, so a higher tag is drawn in front.
    int tag;
    const char* frame;  // "" for the labels and the flash layer
    float x, y;         // y from the top; the menu items are placed by the menu
    float scale;
    bool normalShown, delusionShown;
  };
  const Row rows[] = {
      {T::TAG_BG_TOP, "bg_title_0.png", 160, 63, 1.25f, true, true},
      {T::TAG_BG_BOTTOM, "bg_title_1.png", 160, 451, 1.25f, true, true},
      {T::TAG_LOGO, "title_logo.png", 160, 185, 1.25f, true, true},
      {T::TAG_LOGO_DELUSION, "title_logo_delusion.png", 260, 247, 1, false, true},
      {T::TAG_DOLL, "title_doll_0.png", 160, 292, 1, true, false},
      {T::TAG_DOLL_DELUSION, "title_doll_1.png", 160, 282, 1, false, true},
      {T::TAG_KEY_ENDINGS, "title_key_2.png", 100, 343, 1, false, true},
      {T::TAG_KEY_LEVELS, "title_key_1.png", 130, 343, 1, false, true},
      {T::TAG_KEY_TREASURES, "title_key_0.png", 160, 343, 1, false, true},
      {T::TAG_KEY_WILLS, "title_key_4.png", 190, 343, 1, false, true},
      {T::TAG_KEY_TREASURES_DELUSION, "title_key_3.png", 220, 343, 1, false, true},
      {T::TAG_MENU_LANGUAGE, "btn_title_language.png", -1, -1, 1, false, false},
      {T::TAG_MENU_SOUND, "btn_sound.png", -1, -1, 1, false, false},
      {T::TAG_MENU_TUTORIAL, "btn_tutorial.png", -1, -1, 1, false, false},
      {T::TAG_MENU_REVIEW, "btn_review.png", -1, -1, 1, false, false},
      {T::TAG_MENU_SHARE, "btn_share.png", -1, -1, 1, false, false},
      {T::TAG_BTN_DELUSION, "btn_title_delusion.png", 60, 294, 1, true, false},
      {T::TAG_BTN_RETURN, "btn_title_return.png", 60, 294, 1, false, true},
      {T::TAG_BTN_START, "btn_gamestart.png", 160, 381, 1, true, true},
      {T::TAG_BTN_MAKER, "btn_vantrel.png", 278, 521, 1, true, true},
      {T::TAG_BTN_MENU, "btn_menu_title.png", 45, 521, 1, true, true},
      {T::TAG_BTN_CONSENT, "btn_gdpr.png", 130, 521, 1, true, true},
      {T::TAG_AD_LOADING, "ad_loading.png", 160, 606, 1, true, true},
      {T::TAG_GENERATION, "", 210, 279, 1, true, false},
      {T::TAG_GROWTH_RATE, "", 210, 296, 1, true, false},
      {T::TAG_REPAY_RATE, "", 210, 313, 1, true, false},
      {T::TAG_GENERATION_DELUSION, "", 210, 279, 1, false, true},
      {T::TAG_SURVIVAL_RATE, "", 210, 296, 1, false, true},
      {T::TAG_RARE_RATE, "", 210, 313, 1, false, true},
      {T::TAG_FLASH, "", 0, 640, 1, true, true},
  };
  // The records and the area answer have to be set before visit() builds the hub; the consent
  // button, for one, depends on the answer given then.
  completeEverything();
  platform().eeaArea = true;
  for (bool delusion : {false, true}) {
    SCOPED_TRACE(delusion ? "delusion" : "normal");
    TitleScene* title = visit(false, delusion);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->isMouso, delusion);
    // With every row found by its tag below, an equal count means the hub has no child the table
    // misses.
    EXPECT_EQ(title->getChildrenCount(), std::size(rows));
    for (const Row& row : rows) {
      SCOPED_TRACE(row.tag);
      const engine::Node* node = child(row.tag);
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->getLocalZOrder(), row.tag);
      // An empty frame name marks a row with no sprite; the labels and the flash are checked after
      // the loop.
      if (*row.frame) {
        EXPECT_TRUE(shows(node, row.frame));
      }
      // The menu items carry -1 and skip the position check. The flash lies at y 0 and its row
      // says 640, which fits because m_cppy is 0 on this fixture's screen.
      if (row.x >= 0) {
        EXPECT_FLOAT_EQ(node->getPositionX(), row.x);
        EXPECT_FLOAT_EQ(fromTop(node), row.y);
      }
      EXPECT_FLOAT_EQ(node->getScale(), row.scale);
      EXPECT_EQ(node->isVisible(), delusion ? row.delusionShown : row.normalShown);
    }
  }
  // The labels: black, left end at x, in the English size.
  for (int tag = T::TAG_GENERATION; tag <= T::TAG_RARE_RATE; ++tag) {
    // child() reads the latest visit here, the delusion one, where the normal look's labels exist
    // too, hidden. The cast yields null for a missing child as well as for another type, so one
    // assert covers both.
    auto* label = dynamic_cast<const engine::Label*>(child(tag));
    ASSERT_NE(label, nullptr) << tag;
    EXPECT_EQ(label->getSystemFontName(), "Arial-BoldMT");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 12);
    EXPECT_EQ(label->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0.5f));
  }
  // The flash: white, clear, over the whole window.
  auto* flash = dynamic_cast<const engine::LayerColor*>(child(T::TAG_FLASH));
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->getColor(), engine::Color3B(255, 255, 255));
  // Fully transparent, which is why the table can list it as shown in both looks.
  EXPECT_EQ(flash->getOpacity(), 0);
  EXPECT_EQ(flash->getContentSize(), engine::Director::getInstance()->getWinSize());
  EXPECT_EQ(flash->getPosition(), engine::Vec2(0, 0));
}

TEST_F(TitleLayoutTest, TheConsentButtonExistsOnlyWhenTheAreaWasAskedAtInit) {
  for (bool eea : {false, true}) {
    SCOPED_TRACE(eea);
    platform().eeaArea = eea;
    visit();
    EXPECT_EQ(child(T::TAG_BTN_CONSENT) != nullptr, eea);
    // Asked once, when the hub is built; a later answer changes nothing.
    platform().eeaArea = !eea;
    // 40 frames outlast the 30-frame fade and reach the hub's own updates, where a second question
    // to the platform would show.
    stepFrames(40);
    EXPECT_EQ(child(T::TAG_BTN_CONSENT) != nullptr, eea);
  }
}

TEST_F(TitleLayoutTest, InitAsksForAnInterstitialThenTheAreaAndPreloadsItsSounds) {
  visit();
  EXPECT_EQ(callsOf(platform().calls(), "Interstitial.Load").size(), 1u);
  // visit() empties the record just before it builds the hub, so the first two entries are init's,
  // in order.
  const std::vector<std::string> initCalls(platform().calls().begin(), platform().calls().begin() + 2);
  EXPECT_EQ(initCalls, (std::vector<std::string>{"Interstitial.Load", "GDPR.IsEEArea"}));
  // Holds everything since that same clearing; other calls may stand between the preloads, and
  // their order is not checked.
  const std::vector<std::string> audio = audioCalls();
  for (const char* effect : {"Sound/decide.mp3", "Sound/lonley.mp3", "Sound/menu_close.mp3"})
    EXPECT_NE(std::find(audio.begin(), audio.end(), std::string("preloadEffect ") + effect), audio.end()) << effect;
}

// The counts are process-wide, so 1 means a single hold on each atlas while the hub runs, and 0
// means the scene that follows holds none of the four either.
TEST_F(TitleLayoutTest, TheHubHoldsItsAtlasesInItsLanguageAndGivesThemBackWhenItGoes) {
  const std::vector<std::string> atlases = {"Image/title/title1@2x", "Image/common/common1@2x",
                                            "Image/localize/lo_common/en/lo_common1@2x",
                                            "Image/localize/lo_title/en/lo_title@2x"};
  TitleScene* title = visitIdle();
  for (const std::string& atlas : atlases) EXPECT_EQ(atlasCount(atlas), 1) << atlas;
  title->replaceHowtoScene();
  // One frame starts the transition and the 30th after it ends the fade: 1 + 30 = 31. The hub is
  // the outgoing scene until then, so title must not be used afterwards.
  stepFrames(31);  // the 0.5 s fade ends and lets the hub go
  for (const std::string& atlas : atlases) EXPECT_EQ(atlasCount(atlas), 0) << atlas;
}

}  // namespace
}  // namespace kztest
