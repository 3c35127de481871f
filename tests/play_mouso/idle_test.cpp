// The idle screen: neglect ticks, the poltergeist trigger, the doll's face changes and the
// doll touched during one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/NodeGrid.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;

class IdleTest : public PlayMousoScreenTest {
 protected:
  void build(int neglectBeforeEntry) {
    mouso().neglect = neglectBeforeEntry;
    engine::Director::getInstance()->runWithScene(GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL));
    ASSERT_NE(play(), nullptr);
  }
  bool idle() const { return play()->getState() == P::STATE_IDLE; }
};

TEST_F(IdleTest, NeglectTicksGrowWithTheIdleTime) {
  build(0);
  // The idle screen runs from the third frame; a tick comes when the summed frame time is
  // above 0.9 s, which at 1/60 s takes 55 frames (54 sum to just 0.9).
  std::vector<std::pair<int, int>> ticks;  // frame, amount
  int neglect = mouso().neglect;
  for (int f = 1; f <= 1200; ++f) {
    stepFrames(1);
    if (mouso().neglect != neglect) ticks.emplace_back(f, mouso().neglect - neglect);
    neglect = mouso().neglect;
  }
  ASSERT_EQ(ticks.size(), 21u);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].first, 2 + 55 * static_cast<int>(i + 1)) << i;
  // 60 up to 7 s of idle time (tick 7 at 6.4 s), 90 up to 15 s (tick 16 at 14.7 s), then 100.
  for (size_t i = 0; i < ticks.size(); ++i) {
    const int expected = i < 7 ? 60 : (i < 16 ? 90 : 100);
    EXPECT_EQ(ticks[i].second, expected) << "tick " << i + 1;
  }
  EXPECT_EQ(mouso().neglect, 500 + 1730);
  // Each tick logs the new value alone, in the order of the ticks.
  std::vector<std::string> logged;
  for (const std::string& line : logLines()) {
    const std::string value = line.substr(line.find(": ") + 2);
    if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos) logged.push_back(value);
  }
  std::vector<std::string> expected;
  int value = 500;  // raised by the opening, which logs nothing
  for (const auto& tick : ticks) expected.push_back(std::to_string(value += tick.second));
  EXPECT_EQ(logged, expected);
}

TEST_F(IdleTest, NeglectAbove3000StartsThePoltergeistAfterOneSecond) {
  build(2460);  // 2960 once the screen is open
  // The first tick (frame 57) passes 3000; more than 1 s later (61 frames: 60 sum to just
  // 1 s) the event starts.
  EXPECT_EQ(stepUntil([this] { return mouso().neglect > 3000; }, 100), 57);
  EXPECT_EQ(stepUntil([this] { return !idle(); }, 100), 61);
  EXPECT_EQ(play()->getState(), P::STATE_POLTERGEIST);
  EXPECT_EQ(mouso().neglect, 0);
  stepFrames(30);  // the event's flash runs, and the meter stays at 0 meanwhile
  EXPECT_EQ(play()->getState(), P::STATE_POLTERGEIST_FLASH);
  EXPECT_EQ(mouso().neglect, 0);
}

TEST_F(IdleTest, HoldingTheFoodButtonPostponesThePoltergeist) {
  player().foodStock = 0;
  build(2460);
  stepUntil([this] { return mouso().neglect > 3000; }, 100);
  stepFrames(30);
  pressNode(P::TAG_BTN_FOOD, 1);
  stepFrames(300);  // holding, with nothing to send: the delay stands still
  EXPECT_TRUE(idle());
  releaseNode(P::TAG_BTN_FOOD, 1);
  EXPECT_EQ(stepUntil([this] { return !idle(); }, 100), 31);
  EXPECT_EQ(play()->getState(), P::STATE_POLTERGEIST);
}

TEST_F(IdleTest, CandlesInFlightPostponeThePoltergeist) {
  player().foodStock = 1;
  build(2460);
  stepUntil([this] { return mouso().neglect > 3000; }, 100);
  stepFrames(30);
  tapTag(P::TAG_BTN_FOOD, 1);  // one candle, sent in the press frame
  // While it flies nothing starts; after it lands the delay counts a full second again,
  // because sending it reset the delay.
  EXPECT_EQ(stepUntil([this] { return PlayLayerMousoProbe::growthInFlight(play()) == 0; }, 100), 17);
  EXPECT_TRUE(idle());
  EXPECT_EQ(stepUntil([this] { return !idle(); }, 100), 62);
  EXPECT_EQ(play()->getState(), P::STATE_POLTERGEIST);
}

TEST_F(IdleTest, AForcedPoltergeistStartsOnTheNextFrameAbove3000) {
  build(2460);
  stepUntil([this] { return mouso().neglect > 3000; }, 100);
  PlayLayerMousoProbe::setForcedPoltergeist(play());
  stepFrames(1);
  EXPECT_EQ(play()->getState(), P::STATE_POLTERGEIST);
  EXPECT_EQ(mouso().neglect, 0);
}

TEST_F(IdleTest, TheIdleEntryDrawsTheFirstWaitAndShowsTheStock) {
  player().foodStock = 42;
  scriptRandom({drawFor(0.5)});
  build(0);
  stepFrames(3);
  EXPECT_FLOAT_EQ(PlayLayerMousoProbe::changeInterval(play()), 2.0f + 9.0f * 0.5f);
  EXPECT_EQ(static_cast<engine::Label*>(child(P::TAG_STOCK))->getString(), "42");
}

struct DollChangeCase {
  const char* name;
  std::vector<double> draws;     // after the entry's draw: next wait, p, q, then the branch's own
  int frames;                    // from the change's start until it has ended
  std::vector<int> faceChanges;  // frames after the start at which the face changes
};
void PrintTo(const DollChangeCase& c, std::ostream* os) { *os << c.name; }

class DollChangeTest : public IdleTest, public ::testing::WithParamInterface<DollChangeCase> {};

TEST_P(DollChangeTest, DollChangesFollowTheDraws) {
  const DollChangeCase& c = GetParam();
  std::vector<uint32_t> outputs{drawFor(0.0)};  // the first change after 2 s
  for (double d : c.draws) outputs.push_back(drawFor(d));
  scriptRandom(outputs);
  build(-100000);  // no poltergeist gets in the way
  stepFrames(2);   // the idle screen runs from the next frame
  // More than 2 s of idle time: the 121st idle frame, which shows the instant face at once.
  EXPECT_EQ(stepUntil([this] { return PlayLayerMousoProbe::dollChanging(play()); }, 200), 121);
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("doll_delusion_instant_1.png"));
  EXPECT_FLOAT_EQ(PlayLayerMousoProbe::changeInterval(play()), 2.0f + 7.0f * static_cast<float>(c.draws[0]));

  std::vector<int> changes;
  engine::SpriteFrame* shown = play()->getBodySprite()->getSpriteFrame();
  int frames = 0;
  while (PlayLayerMousoProbe::dollChanging(play()) && frames < 200) {
    stepFrames(1);
    ++frames;
    if (play()->getBodySprite()->getSpriteFrame() != shown) changes.push_back(frames);
    shown = play()->getBodySprite()->getSpriteFrame();
  }
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(changes, c.faceChanges);
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("doll_delusion_5.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DollChangeTest,
    ::testing::Values(DollChangeCase{"BothAbove40", {0.5, 0.5, 0.5}, 24, {12}},             // 0.2 + 0.2 s
                      DollChangeCase{"QAtMost40", {0.5, 0.5, 0.35, 0.5}, 57, {39}},         // 0.65 + 0.3 s
                      DollChangeCase{"PAtMost40QAtMost30", {0.5, 0.35, 0.25}, 72, {60}},    // 1.0 + 0.2 s
                      DollChangeCase{"TwoBlinks", {0.5, 0.35, 0.5, 0.5}, 30, {6, 12, 18}},  // 0.1 x 3 + 0.2 s
                      DollChangeCase{
                          "ThreeBlinks", {0.5, 0.35, 0.5, 0.35}, 42, {6, 12, 18, 24, 30}}),  // 0.1 x 5 + 0.2 s
    [](const ::testing::TestParamInfo<DollChangeCase>& info) { return std::string(info.param.name); });

class DollTouchTest : public IdleTest {
 protected:
  void startAChange() {
    scriptRandom({drawFor(0.0), drawFor(0.5), drawFor(0.35), drawFor(0.25)});  // a one-second instant face
    build(-100000);
    ASSERT_GT(stepUntil([this] { return PlayLayerMousoProbe::dollChanging(play()); }, 200), 0);
  }
};

TEST_F(DollTouchTest, TouchingTheDollDuringAChangeShakesItAndStartsTheDollEvent) {
  startAChange();
  stepFrames(10);
  // The handler sets 21; that frame's step makes it 22, the next frame's 48.
  engine::Touch touch(1, worldFromTop(160, 300));
  play()->onTouchesBegan({&touch}, nullptr);
  EXPECT_EQ(play()->getState(), P::STATE_DOLL_TOUCHED);
  stepFrames(1);
  EXPECT_EQ(play()->getState(), P::STATE_DOLL_SHAKING);
  EXPECT_EQ(play()->getBodySprite()->getNumberOfRunningActions(), 0u);  // its change stopped
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("doll_delusion_instant_1.png"));
  stepFrames(1);
  EXPECT_EQ(play()->getState(), P::STATE_DOLL_POLTERGEIST);

  auto* grid = static_cast<engine::NodeGrid*>(child(P::TAG_DOLL_GRID));
  float most = 0.0f;
  for (int i = 0; i < 300; ++i) {  // five seconds: the one-second shake runs on and on
    stepFrames(1);
    most = std::max(most, grid->getGrid()->maxDisplacement());
  }
  EXPECT_EQ(grid->getNumberOfRunningActions(), 1u);
  EXPECT_GT(most, 0.0f);
  EXPECT_LE(most, 3.0f * 1.4143f);  // up to 3 points in x and in y
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("doll_delusion_instant_1.png"));
  EXPECT_EQ(play()->getState(), P::STATE_PRAYER_HOLD);  // the event waits for the prayer
}

TEST_F(DollTouchTest, TouchingTheDollOutsideAChangeRestartsTheClockAndTheFoodButtonStillTakesIt) {
  scriptRandom({drawFor(0.0)});
  build(-100000);
  stepFrames(100);
  EXPECT_GT(PlayLayerMousoProbe::changeTimer(play()), 1.5f);
  // Inside the doll area and on the food button's upper edge: 380 from the top in the layer,
  // which sits 80 points low.
  press(160, 460, 4);
  stepFrames(1);
  EXPECT_LT(PlayLayerMousoProbe::changeTimer(play()), 0.02f);
  EXPECT_TRUE(idle());
  EXPECT_TRUE(PlayLayerMousoProbe::feeding(play()));
  EXPECT_EQ(PlayLayerMousoProbe::foodTouchId(play()), 4);
}

TEST_F(DollTouchTest, TouchingTheDollAwayFromTheFoodButtonOnlyPutsTheChangeOff) {
  scriptRandom({drawFor(0.0)});
  build(-100000);
  stepFrames(100);
  tap(160, 300);
  EXPECT_LT(PlayLayerMousoProbe::changeTimer(play()), 0.04f);
  EXPECT_TRUE(idle());
  EXPECT_FALSE(PlayLayerMousoProbe::feeding(play()));
}

}  // namespace
}  // namespace kztest
