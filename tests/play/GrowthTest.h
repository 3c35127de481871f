#pragma once

#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "data/MessagepackUtil.h"
#include "helpers/TLHelperLoader.h"
#include "tests/play/PlayScreenTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {

// The play screen past the tutorial, for the level-ups, the diary, the destiny choice and the
// ending monologue.
class GrowthTest : public PlayScreenTest {
 protected:
  // Opens the idle screen with this experience and route.
  void openAt(int exp, int destiny = -1, int stock = 10) {
    skipTutorial();
    record().exp = exp;
    record().destiny = destiny;
    record().foodStock = stock;
    record().neglect = -1000000;  // no poltergeist gets in the way
    openPlayScreen();
    ASSERT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
  }
  int state() const { return play()->getState(); }
  // Steps until the play layer is in the state; the frames stepped, -1 when not within maxFrames.
  int stepUntilState(int wanted, int maxFrames = 3000) {
    return stepUntil([this, wanted] { return play()->getState() == wanted; }, maxFrames);
  }
  // Presses and releases the food button: one candle leaves in the press's frame and lands
  // 18 frames later.
  void sendCandle() {
    pressNode(PlayLayer::TAG_BTN_FOOD, 9);
    stepFrames(1);
    releaseNode(PlayLayer::TAG_BTN_FOOD, 9);
  }
  // One candle that reaches the level's need: steps until the frame in which it set state 63.
  void reachLevel() {
    sendCandle();
    ASSERT_GT(stepUntilState(PlayLayer::STATE_LEVEL_UP, 60), 0);
  }
  // Touches the diary's back button until the diary has closed (a first touch may only show
  // the whole letter).
  void closeDiary() {
    ASSERT_EQ(state(), PlayLayer::STATE_DIARY_OPEN);
    for (int i = 0; i < 2 && state() == PlayLayer::STATE_DIARY_OPEN; ++i) tapTag(PlayLayer::TAG_DIARY_BACK);
    ASSERT_NE(state(), PlayLayer::STATE_DIARY_OPEN);
  }
  // The record as the last write left it in the save file.
  DataPlayer savedRecord() {
    DataPlayer loaded;
    EXPECT_TRUE(MessagepackUtil<DataPlayer>().Load((writableDir() + "PlayLayer_0").c_str(), loaded));
    return loaded;
  }
  int writes() const { return SaveRecorder::get().count("PlayLayer_0"); }
  static std::string dollAtlas(int level) { return "Image/doll/doll" + std::to_string(level) + "@2x"; }
  static int screensHolding(const std::string& atlas) { return TLHelperLoader::getInstance()->GetCount(atlas); }
  bool layerHolds(const std::string& atlas) const { return PlayLayerProbe::textures(play()).IsHeld(atlas); }
};

}  // namespace kztest
