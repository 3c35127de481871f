/*
 * Checks the language panel: what a pick stores and saves, which language gets the top row, where
 * the buttons react and how simultaneous touches are settled. The tests set the device language
 * first and then open the panel, since the rows and the starting language follow from it. Buttons
 * are found through their label pictures rather than by tag, as both buttons carry the same tag.
 * Results are read from the shared settings record, the save recorder and the panel's own fields.
 */
#include <gtest/gtest.h>

#include "data/DataSystemManager.h"
#include "engine/FileUtils.h"
#include "scenes/title/LangLayer.h"
#include "tests/overlay/OverlayTest.h"
#include "tests/support/SaveRecorder.h"

namespace {

using kztest::OverlayTest;

// The values are those stored in the settings record. Being 0 and 1, they let 1 - lang name the
// other language.
constexpr int kEnglish = 0, kJapanese = 1;

class LangPanelTest : public OverlayTest {
 protected:
  // Saves are cleared after the opening, so the write counts cover the pick alone.
  LangLayer* openPanel() {
    LangLayer* panel = openAndSettle<LangLayer>(OverlayEntry::FromAbove);
    audioCalls();
    kztest::SaveRecorder::get().clear();
    return panel;
  }
  engine::Node* background() const { return findByTags(panelNode(), {0}); }
  // The label sprite of this language, and the button drawn under it.
  engine::Node* labelOf(int lang) const {
    const char* label = lang == kEnglish ? "english.png" : "japanese.png";
    const auto& children = background()->getChildren();
    // Starts at 1 because a label has its button just before it in the child list, so the step
    // back in buttonOf stays in range.
    for (size_t i = 1; i < children.size(); ++i)
      if (shows(children[i], label)) return children[i];
    return nullptr;
  }
  // Pairs by child order, not by position. With the children button, English, button, Japanese,
  // the Japanese label is at 3 and its button at 2. If the label is not found, the result is null.
  engine::Node* buttonOf(int lang) const {
    const auto& children = background()->getChildren();
    for (size_t i = 1; i < children.size(); ++i)
      if (children[i] == labelOf(lang)) return children[i - 1];
    return nullptr;
  }
  static DataSystem* settings() { return DataSystemManager::getInstance()->getData(); }
};

TEST_F(LangPanelTest, APickStoresTheLanguageAndSavesByTheRulesOfTheFirstAndLaterVisits) {
  struct Case {
    engine::Language device;
    bool chosen;
    int stored;  // -1: nothing stored, the record follows the device
    int pick;
    int prevLang, lang;
    bool changed;
    int writes;
  };
  // A pick is saved if it is the first choice or changes the language. Row one picks the language
  // already in force but is a first choice: one write, changed false. Row four picks the stored
  // language again after an earlier choice: no write. Row five goes from 1 to 0: one write,
  // changed true.
  const Case cases[] = {
      {engine::Language::Japanese, false, -1, kJapanese, 1, 1, false, 1},
      {engine::Language::English, false, -1, kJapanese, 0, 1, true, 1},
      {engine::Language::English, false, -1, kEnglish, 0, 0, false, 1},
      {engine::Language::English, true, 1, kJapanese, 1, 1, false, 0},
      {engine::Language::English, true, 1, kEnglish, 1, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << int(c.device) << " chosen " << c.chosen << " pick " << c.pick);
    engine::setDeviceLanguage(c.device);
    // Replacing the whole record drops the previous row's pick. This comes after the device
    // language is set, as the rows with -1 store no language and expect prevLang to match the
    // device.
    DataSystem fresh;  // a record as a first start has it
    *settings() = fresh;
    settings()->langChosen = c.chosen;
    if (c.stored >= 0) settings()->lang = c.stored;
    LangLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    tapNode(buttonOf(c.pick));
    EXPECT_EQ(panel->m_state, OverlayState::Closed);
    EXPECT_EQ(panel->m_prev_lang, c.prevLang);
    EXPECT_EQ(settings()->lang, c.lang);
    EXPECT_EQ(panel->m_lang_changed, c.changed);
    EXPECT_TRUE(settings()->langChosen);
    EXPECT_EQ(kztest::SaveRecorder::get().count("System"), c.writes);
    // The total equals the "System" count, so no other record was written along with it.
    EXPECT_EQ(kztest::SaveRecorder::get().writes().size(), static_cast<size_t>(c.writes));
    EXPECT_EQ(decideSounds(audioCalls()), 1);
    stepUntil([this] { return panelNode() == nullptr; }, 60);
  }
}

TEST_F(LangPanelTest, TheDevicesLanguageIsTheTopRowAndTheButtonsKeepTheirLanguages) {
  for (engine::Language device : {engine::Language::Japanese, engine::Language::English}) {
    SCOPED_TRACE(int(device));
    engine::setDeviceLanguage(device);
    openPanel();
    ASSERT_NE(background(), nullptr);
    EXPECT_TRUE(shows(background(), "bg_language.png"));
    EXPECT_EQ(background()->getPosition(), engine::Vec2(160, 290));  // 350 from the top
    const int top = device == engine::Language::Japanese ? kJapanese : kEnglish;
    ASSERT_NE(buttonOf(top), nullptr);
    ASSERT_NE(buttonOf(1 - top), nullptr);
    // y runs upwards inside the background, so 138.5 is the upper row and 68.5 the lower one, 70
    // below it.
    EXPECT_EQ(buttonOf(top)->getPosition(), engine::Vec2(145, 138.5f));
    EXPECT_EQ(buttonOf(1 - top)->getPosition(), engine::Vec2(145, 68.5f));
    for (int lang : {kEnglish, kJapanese}) {
      SCOPED_TRACE(lang);
      EXPECT_TRUE(shows(buttonOf(lang), "btn_language.png"));
      EXPECT_EQ(buttonOf(lang)->getTag(), 1);
      EXPECT_EQ(buttonOf(lang)->getLocalZOrder(), 1);
      EXPECT_EQ(labelOf(lang)->getTag(), 2);
      EXPECT_EQ(labelOf(lang)->getLocalZOrder(), 2);  // drawn over its button
      EXPECT_EQ(labelOf(lang)->getPosition(), buttonOf(lang)->getPosition());
    }
    // The button list reads English, Japanese whatever the rows: English is built first.
    EXPECT_TRUE(shows(background()->getChildren()[1], "english.png"));
    // A tap on the bottom row stands for the bottom row's language.
    tapNode(buttonOf(1 - top));
    EXPECT_EQ(settings()->lang, 1 - top);
    stepUntil([this] { return panelNode() == nullptr; }, 60);
    // The tap has set langChosen; it is put back so that the second device also starts with no
    // choice made.
    settings()->langChosen = false;
  }
}

TEST_F(LangPanelTest, TheHitBoxIsTheButtonsBoxInThePanelAndTheBackgroundIsNotAButton) {
  engine::setDeviceLanguage(engine::Language::English);
  LangLayer* panel = openPanel();
  // The English button (250 x 60 at (145, 138.5) in a 290 x 210 background whose centre is at
  // (160, 290)) spans x 35..285 and y 293.5..353.5 of the panel.
  tap(286, 640 - 323.5f);
  // Half a point above the button's upper edge of 353.5, as the tap before was one point right of
  // its edge at 285.
  tap(160, 640 - 354);
  // The background reaches up to 290 + 105 = 395, so 380 hits it but neither button.
  tap(160, 640 - 380);  // on the background, above the buttons
  EXPECT_EQ(panel->m_state, OverlayState::Active);
  // Just inside the lower left corner (35, 293.5). Together with the misses above, this pins the
  // box closely, and it picks English, the top row on an English device.
  tap(36, 640 - 294);
  EXPECT_EQ(panel->m_state, OverlayState::Closed);
  EXPECT_EQ(settings()->lang, kEnglish);
}

TEST_F(LangPanelTest, TwoTouchesInOneEventOnBothButtonsPickOnlyTheFirst) {
  engine::setDeviceLanguage(engine::Language::English);
  LangLayer* panel = openPanel();
  // Japanese comes first and is not the device's language, so a stored 1 must come from this pick.
  // Had the second touch counted too, the language would be back at 0, with a second save and
  // sound.
  tapNodes({buttonOf(kJapanese), buttonOf(kEnglish)});
  EXPECT_EQ(panel->m_state, OverlayState::Closed);
  EXPECT_EQ(settings()->lang, kJapanese);
  EXPECT_EQ(kztest::SaveRecorder::get().count("System"), 1);
  EXPECT_EQ(decideSounds(audioCalls()), 1);
}

TEST_F(LangPanelTest, TheBaseIsAnOpaqueBlackWindowSizedColourLayer) {
  LangLayer* panel = openPanel();
  ASSERT_NE(dynamic_cast<engine::LayerColor*>(panel), nullptr);
  EXPECT_EQ(panel->getContentSize(), engine::Size(320, 568));
  EXPECT_EQ(panel->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(panel->getOpacity(), 255);
}

}  // namespace
