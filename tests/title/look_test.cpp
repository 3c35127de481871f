// The two looks (updateImage) and the language change that rebuilds the buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "tests/title/TitleTest.h"

namespace kztest {
namespace {

using T = TitleScene;

class TitleLookTest : public TitleTest {};

TEST_F(TitleLookTest, TheDelusionButtonShowsInTheNormalLookOnlyOnceTheOpeningWasSeen) {
  for (int step : {0, 1, 2}) {
    SCOPED_TRACE(step);
    mouso().tutorialStep = step;
    TitleScene* title = visit();
    for (bool delusion : {false, true, false}) {
      title->updateImage(delusion);
      EXPECT_EQ(child(T::TAG_BTN_DELUSION)->isVisible(), step >= 1 && !delusion);
    }
  }
}

TEST_F(TitleLookTest, TheNormalLookUndoesTheDollsBlackTint) {
  TitleScene* title = visit();
  child(T::TAG_DOLL)->setColor(engine::Color3B(0, 0, 0));
  title->updateImage(true);
  EXPECT_EQ(child(T::TAG_DOLL)->getColor(), engine::Color3B(0, 0, 0));  // hidden, left as it is
  title->updateImage(false);
  EXPECT_TRUE(child(T::TAG_DOLL)->isVisible());
  EXPECT_EQ(child(T::TAG_DOLL)->getColor(), engine::Color3B(255, 255, 255));
}

class TitleLanguageTest : public TitleTest {
 protected:
  // Opens the language panel from the menu and picks a language.
  void pickLanguage(int lang) {
    openMenu();
    tapTag(T::TAG_MENU_LANGUAGE);
    ASSERT_EQ(state(), T::STATE_LANGUAGE);
    stepFrames(15);  // the panel has slid in and taken its touches
    engine::Node* background = findByTags(child(T::TAG_PANEL_LANGUAGE), {0});
    ASSERT_NE(background, nullptr);
    // The device speaks English: its button is the first row, Japanese the second.
    const engine::Node* button = background->getChildren().at(lang == 0 ? 0 : 2);
    pressNodes({button});
    stepFrames(1);  // the pick closes the panel; the hub sees it in this frame's update
  }
  std::map<int, engine::RefPtr<engine::Node>> keep(std::initializer_list<int> tags) const {
    std::map<int, engine::RefPtr<engine::Node>> kept;
    for (int tag : tags) kept[tag] = child(tag);
    return kept;
  }
};

TEST_F(TitleLanguageTest, AChangeRebuildsTheButtonsAndRewritesTheLabelsInPlace) {
  normal().generation = 2;
  normal().growthRate = 150;
  for (int i = 0; i < 4; ++i) mouso().endingSeen[i] = 1;
  mouso().tutorialStep = 1;
  settings().SetLang(0);
  visitIdle();
  const auto rebuilt = keep({T::TAG_LOGO, T::TAG_BTN_DELUSION, T::TAG_BTN_START, T::TAG_BTN_MAKER, T::TAG_BTN_MENU});
  const auto kept = keep({T::TAG_GENERATION, T::TAG_GROWTH_RATE, T::TAG_REPAY_RATE, T::TAG_GENERATION_DELUSION,
                          T::TAG_SURVIVAL_RATE, T::TAG_RARE_RATE, T::TAG_KEY_ENDINGS});

  pickLanguage(1);
  EXPECT_EQ(settings().GetLang(), 1);
  EXPECT_EQ(state(), T::STATE_NORMAL_IDLE_START);  // idle again in the closing frame
  for (const auto& [tag, old] : rebuilt) {
    SCOPED_TRACE(tag);
    ASSERT_NE(child(tag), nullptr);
    EXPECT_NE(child(tag), old.get());
    EXPECT_EQ(old->getParent(), nullptr);
  }
  EXPECT_EQ(atlasCount("Image/localize/lo_title/en/lo_title@2x"), 0);
  EXPECT_EQ(atlasCount("Image/localize/lo_title/ja/lo_title@2x"), 1);
  EXPECT_EQ(atlasCount("Image/localize/lo_common/ja/lo_common1@2x"), 1);
  EXPECT_FLOAT_EQ(child(T::TAG_BTN_START)->getContentSize().width, 150);  // the Japanese picture
  EXPECT_FLOAT_EQ(child(T::TAG_LOGO)->getScale(), 1.25f);
  EXPECT_TRUE(child(T::TAG_BTN_DELUSION)->isVisible());  // the look applied again
  for (const auto& [tag, old] : kept) EXPECT_EQ(child(tag), old.get()) << tag;
  auto* growth = dynamic_cast<const engine::Label*>(child(T::TAG_GROWTH_RATE));
  EXPECT_EQ(growth->getString(), "成長率:150%");
  EXPECT_FLOAT_EQ(growth->getSystemFontSize(), 14);
  EXPECT_TRUE(growth->isVisible());
  EXPECT_FALSE(child(T::TAG_RARE_RATE)->isVisible());
}

TEST_F(TitleLanguageTest, TouchesComeBackWhenTheSlideOutEnds) {
  settings().SetLang(0);
  visitIdle();
  pickLanguage(1);
  engine::Node* panel = child(T::TAG_PANEL_LANGUAGE);
  ASSERT_NE(panel, nullptr);
  // 0.2 s: the slide-out started in this frame's update ends 12 frames on.
  for (int i = 1; i < 12; ++i) {
    stepFrames(1);
    EXPECT_FALSE(TitleSceneProbe::touchEnabled(title())) << i;
  }
  stepFrames(1);
  EXPECT_TRUE(TitleSceneProbe::touchEnabled(title()));
  EXPECT_EQ(child(T::TAG_PANEL_LANGUAGE), nullptr);
  EXPECT_EQ(state(), T::STATE_NORMAL_IDLE);
}

TEST_F(TitleLanguageTest, TheSameLanguageRebuildsNothing) {
  settings().SetLang(0);
  visitIdle();
  const auto before = keep({T::TAG_LOGO, T::TAG_BTN_START});
  pickLanguage(0);
  for (const auto& [tag, old] : before) EXPECT_EQ(child(tag), old.get()) << tag;
  EXPECT_EQ(atlasCount("Image/localize/lo_title/en/lo_title@2x"), 1);
}

}  // namespace
}  // namespace kztest
