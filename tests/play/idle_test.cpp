// The idle screen: neglect ticks, the poltergeist trigger and the doll's face changes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "tests/play/PlayScreenTest.h"

namespace kztest {
namespace {

class IdleTest : public PlayScreenTest {
 protected:
  void openIdle(int neglectBeforeEntry) {
    skipTutorial();
    record().neglect = neglectBeforeEntry;
    engine::Director::getInstance()->runWithScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
    ASSERT_NE(play(), nullptr);
  }
  engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  }
};

TEST_F(IdleTest, NeglectTicksGrowWithTheIdleTime) {
  openIdle(0);
  // The first frame passes through the start states; the idle screen runs from the second.
  // A tick comes when the summed frame time is above 0.9 s, which at 1/60 s takes 55 frames
  // (54 sum to just 0.9).
  std::vector<std::pair<int, int>> ticks;  // frame, amount
  int neglect = record().neglect;
  for (int f = 1; f <= 1000; ++f) {
    stepFrames(1);
    if (record().neglect != neglect) ticks.emplace_back(f, record().neglect - neglect);
    neglect = record().neglect;
  }
  ASSERT_EQ(ticks.size(), 18u);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].first, 1 + 55 * static_cast<int>(i + 1)) << i;
  // 30 up to 7 s of idle time (tick 7 at 6.4 s), 45 up to 15 s (tick 16 at 14.7 s), then 80.
  for (size_t i = 0; i < ticks.size(); ++i) {
    const int expected = i < 7 ? 30 : (i < 16 ? 45 : 80);
    EXPECT_EQ(ticks[i].second, expected) << "tick " << i + 1;
  }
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
  openIdle(2490);  // 2990 once the screen is open
  EXPECT_EQ(record().neglect, 2990);
  // The first tick (frame 56) passes 3000; more than 1 s later (61 frames: 60 sum to just
  // 1 s) the event starts.
  EXPECT_EQ(stepUntil([this] { return record().neglect > 3000; }, 100), 56);
  EXPECT_EQ(stepUntil([this] { return play()->getState() != PlayLayer::STATE_IDLE; }, 100), 61);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_POLTERGEIST);
  EXPECT_EQ(record().neglect, 0);
}

TEST_F(IdleTest, HoldingTheFoodButtonPostponesThePoltergeist) {
  record().foodStock = 0;
  openIdle(2490);
  stepUntil([this] { return record().neglect > 3000; }, 100);
  stepFrames(30);
  pressNode(PlayLayer::TAG_BTN_FOOD, 1);
  stepFrames(300);  // holding, with nothing to send: the delay stands still
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
  releaseNode(PlayLayer::TAG_BTN_FOOD, 1);
  EXPECT_EQ(stepUntil([this] { return play()->getState() != PlayLayer::STATE_IDLE; }, 100), 31);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_POLTERGEIST);
}

TEST_F(IdleTest, CandlesInFlightPostponeThePoltergeist) {
  record().foodStock = 1;
  openIdle(2490);
  stepUntil([this] { return record().neglect > 3000; }, 100);
  stepFrames(30);
  tapTag(PlayLayer::TAG_BTN_FOOD, 1);  // one candle, sent in the press frame
  // While it flies nothing starts; after it lands the delay counts a full second again,
  // because sending it reset the delay.
  EXPECT_EQ(stepUntil([this] { return PlayLayerProbe::expInFlight(play()) == 0; }, 100), 17);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
  // The landing frame's idle step had already ended at the flying candle.
  EXPECT_EQ(stepUntil([this] { return play()->getState() != PlayLayer::STATE_IDLE; }, 100), 62);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_POLTERGEIST);
}

TEST_F(IdleTest, AForcedPoltergeistStartsOnTheNextFrameAbove3000) {
  openIdle(2490);
  stepUntil([this] { return record().neglect > 3000; }, 100);
  PlayLayerProbe::setForcePoltergeist(play());
  stepFrames(1);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_POLTERGEIST);
}

TEST_F(IdleTest, TheIdleEntryDrawsTheFirstWaitAndShowsTheStock) {
  record().foodStock = 42;
  scriptRandom({drawFor(0.5)});
  openIdle(0);
  stepFrames(2);
  EXPECT_FLOAT_EQ(PlayLayerProbe::dollChangeInterval(play()), 2.0f + 9.0f * 0.5f);
  EXPECT_EQ(static_cast<engine::Label*>(child(PlayLayer::TAG_STOCK))->getString(), "42");
}

struct DollChangeCase {
  const char* name;
  std::vector<double> draws;  // after the entry's draw: next wait, a, b, then the branch's own
  int frames;                 // from the change's start until it has ended
  int flashes;
};
void PrintTo(const DollChangeCase& c, std::ostream* os) { *os << c.name; }

class DollChangeTest : public IdleTest, public ::testing::WithParamInterface<DollChangeCase> {};

TEST_P(DollChangeTest, DollChangesFollowTheDraws) {
  const DollChangeCase& c = GetParam();
  std::vector<uint32_t> outputs{drawFor(0.0)};  // the first change after 2 s
  for (double d : c.draws) outputs.push_back(drawFor(d));
  scriptRandom(outputs);
  record().exp = 3500;  // level 5, which has the blink overlay
  openIdle(-100000);    // no poltergeist gets in the way
  // More than 2 s of idle time: 121 idle frames, from the second frame on.
  EXPECT_EQ(stepUntil([this] { return PlayLayerProbe::dollChanging(play()); }, 200), 122);
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("doll_instant_5.png"));
  EXPECT_FALSE(child(PlayLayer::TAG_BLINK)->isVisible());
  EXPECT_FLOAT_EQ(PlayLayerProbe::dollChangeInterval(play()), 2.0f + 7.0f * static_cast<float>(c.draws[0]));

  int flashes = 1;
  int frames = 0;
  bool instant = true;
  while (PlayLayerProbe::dollChanging(play()) && frames < 200) {
    stepFrames(1);
    ++frames;
    const bool nowInstant = play()->getBodySprite()->getSpriteFrame() == frame("doll_instant_5.png");
    if (nowInstant && !instant) ++flashes;
    instant = nowInstant;
  }
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(flashes, c.flashes);
  EXPECT_EQ(play()->getBodySprite()->getSpriteFrame(), frame("game_doll_5.png"));
  EXPECT_TRUE(child(PlayLayer::TAG_BLINK)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Branches, DollChangeTest,
    ::testing::Values(DollChangeCase{"BothAbove40", {0.5, 0.5, 0.5}, 24, 1},                    // 0.2 + 0.2 s
                      DollChangeCase{"SecondAtMost40", {0.5, 0.5, 0.35, 0.5}, 57, 1},           // 0.65 + 0.3 s
                      DollChangeCase{"FirstAtMost40SecondAtMost30", {0.5, 0.35, 0.25}, 72, 1},  // 1.0 + 0.2 s
                      DollChangeCase{"TwoFlashes", {0.5, 0.35, 0.5, 0.5}, 30, 2},               // 0.1 x 3 + 0.2 s
                      DollChangeCase{"ThreeFlashes", {0.5, 0.35, 0.5, 0.35}, 42, 3}),           // 0.1 x 5 + 0.2 s
    [](const ::testing::TestParamInfo<DollChangeCase>& info) { return std::string(info.param.name); });

TEST_F(IdleTest, TouchingTheDollDuringAChangeStartsTheDollEvent) {
  scriptRandom({drawFor(0.0), drawFor(0.5), drawFor(0.35), drawFor(0.25)});  // a one-second instant face
  openIdle(-100000);
  stepUntil([this] { return PlayLayerProbe::dollChanging(play()); }, 200);
  press(160, 300);  // inside the doll area, away from every button
  stepFrames(1);
  // States 19 and 20 ran in the touch's frame.
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_DOLL_EVENT_SETUP);
}

TEST_F(IdleTest, TouchingTheDollOtherwisePostponesTheNextChange) {
  scriptRandom({drawFor(0.0)});
  openIdle(-100000);
  stepFrames(100);
  EXPECT_GT(PlayLayerProbe::dollChangeTimer(play()), 1.5f);
  press(160, 300);
  stepFrames(1);
  EXPECT_LT(PlayLayerProbe::dollChangeTimer(play()), 0.02f);
  EXPECT_EQ(play()->getState(), PlayLayer::STATE_IDLE);
  EXPECT_FALSE(PlayLayerProbe::feeding(play()));
}

}  // namespace
}  // namespace kztest
