// The delusion play mode: requests and praises, the repayment, anger with the curse raise, the
// reactions and the ways out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "play/PlayModeRules.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"
#include "tests/support/PlayModeDriving.h"

namespace kztest {
namespace {

using P = PlayLayerMouso;
using R = PlayModeRules;
using Probe = PlayLayerMousoProbe;
using Names = std::vector<std::string>;
using Frames = std::vector<uint64_t>;

class MousoPlayModeTest : public PlayModeDriving<PlayMousoScreenTest> {
 protected:
  // Into the play mode with the request's draws scripted (after the idle entry's own draw);
  // returns before the first frame of the first request.
  void openPlayMode(const std::vector<double>& requestDraws) {
    std::vector<uint32_t> outputs{drawFor(0.0)};
    for (double d : requestDraws) outputs.push_back(drawFor(d));
    scriptRandom(outputs);
    mouso().neglect = -100000;
    openPlayScreen();
    tapTag(P::TAG_BTN_PLAY);
    ASSERT_GT(stepUntilState(P::STATE_PLAY_REQUEST, 100), 0);
  }
  static std::string musicPath() { return engine::SimpleAudioEngine::getInstance()->backgroundMusicPath(); }
  int visibleSlots(int firstTag) const {
    int visible = 0;
    for (int k = 0; k < R::kReactionSlots; ++k) visible += child(firstTag + k)->isVisible() ? 1 : 0;
    return visible;
  }
  int praises() const { return Probe::praiseCount(play()); }
  uint64_t frameNumber() const { return SceneTest::frame(); }

  int praiseCount() const override { return praises(); }
  bool requestRunning() const override { return state() == P::STATE_PLAY_REQUEST; }
};

struct RequestCase {
  const char* name;
  std::vector<double> draws;  // the comparison, then the kind when it is drawn at all
  int request;
};
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class MousoRequestDrawTest : public MousoPlayModeTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(MousoRequestDrawTest, TheRequestIsDrawnInTwoSteps) {
  const RequestCase& c = GetParam();
  const uint64_t before = engine::RandomEngine::shared().drawCount();
  openPlayMode(c.draws);
  EXPECT_EQ(Probe::playRequest(play()), c.request);
  EXPECT_EQ(engine::RandomEngine::shared().drawCount() - before, 1 + c.draws.size());  // with the idle entry's
  stepFrames(6);  // the bubble fades in over 0.1 s
  for (int request = R::REQUEST_STROKE; request <= R::REQUEST_HOLD; ++request) {
    EXPECT_EQ(child(R::TAG_REQUEST + request)->getOpacity(), request == c.request ? 255 : 0) << request;
  }
}

INSTANTIATE_TEST_SUITE_P(Draws, MousoRequestDrawTest,
                         ::testing::Values(RequestCase{"HoldAtTwoThirds", {2.0 / 3.0}, R::REQUEST_HOLD},
                                           RequestCase{"HoldAbove", {0.9}, R::REQUEST_HOLD},
                                           RequestCase{"TapJustBelow", {0.66, 0.5}, R::REQUEST_TAP},
                                           RequestCase{"Stroke", {0.1, 0.1}, R::REQUEST_STROKE},
                                           RequestCase{"HoldDrawn", {0.1, 0.9}, R::REQUEST_HOLD},
                                           // The largest output: the second side never gives 3.
                                           RequestCase{"HoldAtTheTop", {0.1, 0.9999999999}, R::REQUEST_HOLD}),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST_F(MousoPlayModeTest, EnteringPausesItsMusicDimsTheIdleScreenAndRaisesTheDoll) {
  mouso().neglect = -100000;
  openPlayScreen();
  audioCalls();
  pressNode(P::TAG_BTN_PLAY, 0);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PLAY_OPENING);
  EXPECT_EQ(music(), engine::SimpleAudioEngine::State::Paused);
  EXPECT_EQ(musicPath(), "Sound/bgm_title.mp3");
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->isEffectLoaded("Sound/angry.mp3"));
  EXPECT_NE(frame("love_meter.png"), nullptr);
  EXPECT_NE(frame("play_speak_1.png"), nullptr);
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 72);
  // The nodes in the order they are made, after the screen's own.
  std::vector<int> made;
  for (engine::Node* node : play()->getChildren()) {
    const int tag = node->getTag();
    if (tag >= R::TAG_DIM && tag <= R::TAG_BACK) made.push_back(tag);
  }
  EXPECT_EQ(made, (std::vector<int>{88, 89, 90, 92, 93, 76, 77, 78, 79, 80, 82, 83, 84, 85, 86, 74, 94, 75, 71}));
  // More than 0.2 s from the next frame (13 frames), then the request in a frame of its own.
  EXPECT_EQ(stepUntilState(P::STATE_PLAY_NEXT_REQUEST, 30), 13);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PLAY_REQUEST);
  EXPECT_EQ(child(R::TAG_DIM)->getOpacity(), 190);
  for (int tag : {P::TAG_BTN_PLAY, P::TAG_BTN_FOOD, P::TAG_FOOD_FIRE, P::TAG_BTN_ALBUM, P::TAG_BTN_FARM,
                  P::TAG_GAUGE_BAR, P::TAG_GAUGE_FRAME, P::TAG_GAUGE_ICON}) {
    EXPECT_EQ(child(tag)->getOpacity(), 0) << tag;
  }
  for (int tag :
       {int{R::TAG_METER_FRAME}, int{R::TAG_METER}, int{R::TAG_BACK}, int{P::TAG_BTN_MENU}, int{P::TAG_STOCK}}) {
    EXPECT_EQ(child(tag)->getOpacity(), 255) << tag;
  }
}

struct TurnCase {
  const char* name;
  std::vector<double> draws;
  int repayRate;
  int praises;
  int praised;  // the love the praises bring
  int repaid;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class MousoTurnTest : public MousoPlayModeTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(MousoTurnTest, ATurnPraisesThenRepaysAndSavesBothRecordsOnce) {
  const TurnCase& c = GetParam();
  player().repayRate = c.repayRate;
  openPlayMode(c.draws);
  const int request = Probe::playRequest(play());
  mouso().love = 1000;
  takeWrites();

  EXPECT_EQ(completeTurn(request), c.praises);
  EXPECT_EQ(mouso().love - 1000, c.praised);
  EXPECT_TRUE(takeWrites().empty());

  ASSERT_GT(stepUntilState(P::STATE_PLAY_REPAY, 200), 0);
  EXPECT_EQ(Probe::repayTicks(play()), c.repaid);
  ASSERT_GT(stepUntilState(P::STATE_PLAY_NEXT_DELAY, 1000), 0);
  EXPECT_EQ(mouso().love - 1000, c.praised + c.repaid);
  EXPECT_EQ(takeWrites(), (Names{"PlayLayer_0", "PlayLayerMouso_0"}));
  DataPlayerMouso stored;
  ASSERT_TRUE(MessagepackUtil<DataPlayerMouso>().Load(pathInWritable("PlayLayerMouso_0").c_str(), stored));
  EXPECT_EQ(stored.love, 1000 + c.praised + c.repaid);
  // 38 clears the clock; 39 passes 0.6 s in its 36th frame (36 single-precision sums of 1/60
  // come out just above it); then 32 draws the next request.
  EXPECT_EQ(stepUntilState(P::STATE_PLAY_NEXT_REQUEST, 100), 37);
}

INSTANTIATE_TEST_SUITE_P(Requests, MousoTurnTest,
                         ::testing::Values(TurnCase{"Stroke", {0.1, 0.1}, 100, 30, 90, 190},
                                           TurnCase{"Tap", {0.1, 0.5}, 100, 20, 60, 190},
                                           TurnCase{"Hold", {0.7}, 100, 10, 120, 190},
                                           TurnCase{"StrokeAt150", {0.1, 0.1}, 150, 30, 90, 285},
                                           TurnCase{"HoldAt250", {0.7}, 250, 10, 120, 475}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(MousoPlayModeTest, TheRepaymentAddsAPointAFrameFromTheFifthFrame) {
  openPlayMode({0.1, 0.5});
  mouso().love = 0;
  completeTurn(R::REQUEST_TAP);
  // 35 clears the praises and fades the bubbles, 34 waits more than 0.7 s.
  EXPECT_EQ(state(), P::STATE_PLAY_TURN_COMPLETE);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PLAY_TURN_PAUSE);
  EXPECT_EQ(visibleSlots(R::TAG_PRAISE), 0);
  EXPECT_EQ(stepUntilState(P::STATE_PLAY_REPAY, 100), 44);
  EXPECT_EQ(child(R::TAG_SATISFIED)->getOpacity(), 255);
  const int start = mouso().love;
  std::vector<int> gained;
  for (int f = 0; f < 7; ++f) {
    stepFrames(1);
    gained.push_back(mouso().love - start);
  }
  EXPECT_EQ(gained, (std::vector<int>{0, 0, 0, 0, 1, 2, 3}));
  EXPECT_NE(child(R::TAG_METER_FRAME)->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(stepUntilState(P::STATE_PLAY_NEXT_DELAY, 300), 187);
  EXPECT_EQ(mouso().love, start + 190);
  EXPECT_EQ(child(R::TAG_METER_FRAME)->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(child(R::TAG_METER_FRAME)->getNumberOfRunningActions(), 0u);
}

TEST_F(MousoPlayModeTest, AHoldPraisesOnItsSixtyFirstFrameWithTwelvePoints) {
  openPlayMode({0.7});
  const int love = mouso().love;
  press(kDollX, kDollY, 1);
  Frames praised;
  const uint64_t start = frameNumber();
  for (int f = 0; f < 130; ++f) {
    const int count = praises();
    stepFrames(1);
    if (praises() != count) praised.push_back(frameNumber() - start);
  }
  // 60 sums of 1/60 in single precision fall short of 1.0: the 61st frame, the press's the first.
  EXPECT_EQ(praised, (Frames{61, 122}));
  EXPECT_EQ(mouso().love, love + 24);
  // Lifting the finger starts the clock over.
  release(kDollX, kDollY, 1);
  stepFrames(30);
  press(kDollX, kDollY, 1);
  const int count = praises();
  EXPECT_EQ(stepUntil([&] { return praises() != count; }, 100), 61);
}

TEST_F(MousoPlayModeTest, ATapNeedsTwoTouchDownsOnTheDoll) {
  openPlayMode({0.1, 0.5});
  press(kDollX, kDollY, 1);
  stepFrames(120);
  EXPECT_EQ(Probe::tapCount(play()), 1);
  EXPECT_EQ(praises(), 0);
  tap(30, kDollY, 2);  // beside the doll
  EXPECT_EQ(praises(), 0);
  press(kDollX, kDollY, 2);
  stepFrames(1);
  EXPECT_EQ(praises(), 1);
  EXPECT_EQ(Probe::tapCount(play()), 0);
}

TEST_F(MousoPlayModeTest, OnlyMovesInsideTheDollStrokeAndAPraiseNeedsMoreThan120Points) {
  openPlayMode({0.1, 0.1});
  press(100, kDollY, 1);
  move(150, kDollY, 1);
  move(300, kDollY, 1);  // off the doll's right edge
  move(150, 100, 1);     // above it
  stepFrames(1);
  EXPECT_FLOAT_EQ(Probe::strokeLength(play()), 50.0f);
  move(150, kDollY + 70, 1);  // back inside: the straight way from the last point inside
  stepFrames(1);
  EXPECT_FLOAT_EQ(Probe::strokeLength(play()), 120.0f);
  EXPECT_EQ(praises(), 0);
  move(150, kDollY + 71, 1);
  stepFrames(1);
  EXPECT_EQ(praises(), 1);
  EXPECT_EQ(mouso().love, 3);
  EXPECT_EQ(Probe::strokeLength(play()), 0.0f);
  // Another finger's moves add nothing.
  press(30, kDollY, 2);
  move(100, kDollY, 2);
  stepFrames(1);
  EXPECT_EQ(Probe::strokeLength(play()), 0.0f);
  EXPECT_EQ(Probe::playTouchId(play()), 1);
}

TEST_F(MousoPlayModeTest, ANewRequestForgetsAFingerRestingOnTheDoll) {
  openPlayMode({0.1, 0.1});
  mouso().love = 0;
  completeTurn(R::REQUEST_STROKE);
  ASSERT_GT(stepUntilState(P::STATE_PLAY_NEXT_WAIT, 600), 0);
  scriptRandom({drawFor(0.1), drawFor(0.1)});
  ASSERT_GT(stepUntilState(P::STATE_PLAY_REQUEST, 100), 0);
  ASSERT_EQ(Probe::playRequest(play()), R::REQUEST_STROKE);
  EXPECT_FALSE(Probe::holding(play()));
  EXPECT_EQ(Probe::playTouchId(play()), -1);
  move(m_x == 100 ? 221 : 100, kDollY, 1);  // the old finger strokes no more
  stepFrames(1);
  EXPECT_EQ(Probe::strokeLength(play()), 0.0f);
  release(kDollX, kDollY, 1);
  stepFrames(1);
  // A new touch strokes again.
  press(100, kDollY, 1);
  move(130, kDollY, 1);
  stepFrames(1);
  EXPECT_FLOAT_EQ(Probe::strokeLength(play()), 30.0f);
}

TEST_F(MousoPlayModeTest, LeftAloneTheDollGetsAngryFasterAndFaster) {
  openPlayMode({0.1, 0.5});
  const uint64_t start = frameNumber();
  const int neglect = mouso().neglect;
  Frames outbursts;
  while (frameNumber() - start < 1000) {
    const int count = Probe::angerCount(play());
    const int shown = visibleSlots(R::TAG_ANGER);
    stepFrames(1);
    if (Probe::angerCount(play()) == count) continue;
    outbursts.push_back(frameNumber() - start);
    EXPECT_EQ(visibleSlots(R::TAG_ANGER), shown + 1) << "one reaction at outburst " << outbursts.size();
  }
  // The frames of state 33 at 5, 10, 13.3, 14.9, 15.7 and 16.5 s, as the single-precision sums
  // give them.
  EXPECT_EQ(outbursts, (Frames{300, 600, 798, 894, 942, 990}));
  EXPECT_EQ(mouso().neglect, neglect + 600);
  EXPECT_EQ(state(), P::STATE_PLAY_REQUEST);

  // A touch clears the anger; from the release the next takes 5 s again.
  press(kDollX, kDollY, 1);
  stepFrames(1);
  EXPECT_EQ(Probe::angerCount(play()), 0);
  EXPECT_EQ(visibleSlots(R::TAG_ANGER), 0);
  for (int k = 0; k < R::kReactionSlots; ++k) EXPECT_EQ(child(R::TAG_ANGER + k)->getOpacity(), 0);
  stepFrames(100);
  EXPECT_EQ(Probe::angerCount(play()), 0);
  release(kDollX, kDollY, 1);
  EXPECT_EQ(stepUntil([this] { return Probe::angerCount(play()) != 0; }, 400), 300);
}

struct OutburstCase {
  const char* name;
  int neglect;  // before the first outburst
  int curseBefore;
  bool forced;
  int curseAfter;  // with survivalRate 100 (T 8)
};
void PrintTo(const OutburstCase& c, std::ostream* os) { *os << c.name; }

class MousoOutburstTest : public MousoPlayModeTest, public ::testing::WithParamInterface<OutburstCase> {};

TEST_P(MousoOutburstTest, AnOutburstPast3000RaisesTheCurseSavesAndForcesThePoltergeist) {
  const OutburstCase& c = GetParam();
  openPlayMode({0.1, 0.1});
  mouso().neglect = c.neglect;
  mouso().curseScore = c.curseBefore;
  takeWrites();
  audioCalls();
  ASSERT_GT(stepUntil([this] { return Probe::angerCount(play()) == 1; }, 400), 0);
  EXPECT_EQ(mouso().neglect, c.neglect + 100);
  EXPECT_EQ(mouso().curseScore, c.curseAfter);
  bool angrySound = false;
  for (const std::string& call : audioCalls()) angrySound |= call.rfind("playEffect Sound/angry.mp3 once", 0) == 0;
  EXPECT_EQ(angrySound, c.forced);
  EXPECT_EQ(Probe::forcedPoltergeist(play()), c.forced);
  EXPECT_EQ(state(), c.forced ? P::STATE_PLAY_LEAVE : P::STATE_PLAY_REQUEST);
  EXPECT_EQ(takeWrites(), c.forced ? (Names{"PlayLayer_0", "PlayLayerMouso_0"}) : Names{});
  if (!c.forced) return;
  DataPlayerMouso stored;
  ASSERT_TRUE(MessagepackUtil<DataPlayerMouso>().Load(pathInWritable("PlayLayerMouso_0").c_str(), stored));
  EXPECT_EQ(stored.curseScore, c.curseAfter);
  // Out of the play mode; the first idle frame starts the event.
  ASSERT_GT(stepUntilState(P::STATE_IDLE_ENTRY, 30), 0);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_POLTERGEIST);
  EXPECT_EQ(mouso().neglect, 0);
  EXPECT_TRUE(takeWrites().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Neglect, MousoOutburstTest,
    ::testing::Values(OutburstCase{"To3000PlayGoesOn", 2900, 3, false, 3},
                      OutburstCase{"PastItRaisesThree", 2901, 3, true, 16},
                      OutburstCase{"PastItRaisesSeven", 2901, 7, true, 16},
                      OutburstCase{"PastItKeepsTheTolerance", 2901, 8, true, 8},
                      OutburstCase{"PastItKeepsTen", 2901, 10, true, 10}),
    [](const ::testing::TestParamInfo<OutburstCase>& info) { return std::string(info.param.name); });

// The music pauses while the doll is ignored: for a stroke or a hold at once, for a tap only
// after more than 1 s without a finger; the next praise resumes it.
struct MusicCase {
  const char* name;
  std::vector<double> draws;
  int framesToPause;  // after the lift
};
void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

class MousoMusicRuleTest : public MousoPlayModeTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MousoMusicRuleTest, TheMusicFollowsTheAttention) {
  const MusicCase& c = GetParam();
  openPlayMode(c.draws);
  EXPECT_EQ(framesToMusicPause(Probe::playRequest(play())), c.framesToPause);
}

INSTANTIATE_TEST_SUITE_P(Requests, MousoMusicRuleTest,
                         ::testing::Values(MusicCase{"Stroke", {0.1, 0.1}, 0}, MusicCase{"Tap", {0.1, 0.5}, 61},
                                           MusicCase{"Hold", {0.7}, 0}),
                         [](const ::testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

TEST_F(MousoPlayModeTest, AReactionShufflesThenDrawsItsLook) {
  openPlayMode({0.7});
  struct Look {
    bool praise;
    double picture;
    const char* frame;
    float angle, scale;  // with u1 0.25 and u2 0.5
  };
  for (const Look& look : {Look{true, 0.81, "play_reaction_0_0.png", -20.0f, 0.9f},
                           Look{false, 0.5, "play_reaction_3_0.png", -15.0f, 1.1f}}) {
    // With every shuffle draw 0, each position swaps with the first: the list ends 4, 0, 1, 2, 3.
    std::vector<uint32_t> draws(25, drawFor(0.0));
    for (double d : {0.25, 0.5, look.picture}) draws.push_back(drawFor(d));
    scriptRandom(draws);
    const uint64_t before = engine::RandomEngine::shared().drawCount();
    if (look.praise) {
      play()->praise();
    } else {
      play()->angry();
    }
    EXPECT_EQ(engine::RandomEngine::shared().drawCount() - before, 28u);
    stepFrames(7);
    engine::Sprite* slot = sprite((look.praise ? R::TAG_PRAISE : R::TAG_ANGER) + 4);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_EQ(slot->getSpriteFrame(), frame(look.frame));
    EXPECT_FLOAT_EQ(slot->getRotation(), look.angle);
    EXPECT_FLOAT_EQ(slot->getScale(), look.scale);
  }
}

TEST_F(MousoPlayModeTest, WithAllFiveShowingAPraiseShowsNothingButTheLoveCounts) {
  openPlayMode({0.1, 0.5});
  for (int k = 0; k < R::kReactionSlots; ++k) child(R::TAG_PRAISE + k)->setVisible(true);
  const uint64_t draws = engine::RandomEngine::shared().drawCount();
  const int love = mouso().love;
  praiseOnce(R::REQUEST_TAP);
  EXPECT_EQ(praises(), 1);
  EXPECT_EQ(mouso().love, love + 3);
  EXPECT_EQ(engine::RandomEngine::shared().drawCount() - draws, 27u);  // no picture drawn
  for (int k = 0; k < R::kReactionSlots; ++k) EXPECT_EQ(child(R::TAG_PRAISE + k)->getOpacity(), 0);
}

TEST_F(MousoPlayModeTest, AFullMeterShowsTheRepayBubbleAndOpensTheFarmInItsFever) {
  openPlayMode({0.7});
  press(kDollX, kDollY, 1);
  ASSERT_GT(stepUntil([this] { return praises() == 9; }, 1000), 0);
  mouso().love = 2490;
  takeWrites();
  ASSERT_GT(stepUntil([this] { return praises() == 10; }, 100), 0);
  EXPECT_EQ(mouso().love, 2502);  // a praise does not look at the cap
  ASSERT_GT(stepUntilState(P::STATE_PLAY_FULL, 100), 0);
  EXPECT_EQ(mouso().love, 2503);  // the repayment counted one point
  stepFrames(30);
  EXPECT_EQ(sprite(R::TAG_FULL)->getSpriteFrame(), frame("play_repay.png"));
  EXPECT_EQ(child(R::TAG_FULL)->getOpacity(), 255);
  ASSERT_GT(stepUntilState(P::STATE_PLAY_LEAVE, 200), 0);
  ASSERT_GT(stepUntilState(P::STATE_FARM_HANDOFF, 30), 0);
  EXPECT_TRUE(takeWrites().empty());  // the full meter is the farm's to save
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_FARM_OPEN);
  ASSERT_NE(farm(), nullptr);
  EXPECT_TRUE(BugLayerMousoProbe::fever(farm()));
}

TEST_F(MousoPlayModeTest, TheBackButtonLeavesForTheIdleScreen) {
  openPlayMode({0.1, 0.5});
  stepFrames(10);
  takeWrites();
  audioCalls();
  // The touch sets 44, whose step runs in the same frame.
  pressNode(R::TAG_BACK, 3);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PLAY_BACK);
  stepFrames(7);
  EXPECT_EQ(child(R::TAG_DIM), nullptr);  // faded out and removed
  for (int tag : {P::TAG_BTN_PLAY, P::TAG_BTN_FOOD, P::TAG_FOOD_FIRE, P::TAG_BTN_ALBUM, P::TAG_BTN_FARM,
                  P::TAG_GAUGE_BAR, P::TAG_GAUGE_FRAME, P::TAG_GAUGE_ICON}) {
    EXPECT_EQ(child(tag)->getOpacity(), 255) << tag;
  }
  // More than 0.2 s in 45 (13 frames), then the idle screen.
  EXPECT_EQ(stepUntilState(P::STATE_IDLE_ENTRY, 30), 6);
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 5);
  for (int tag = R::TAG_DIM; tag <= R::TAG_BACK; ++tag) EXPECT_EQ(child(tag), nullptr) << tag;
  EXPECT_EQ(frame("love_meter.png"), nullptr);
  EXPECT_EQ(frame("play_speak_1.png"), nullptr);
  EXPECT_EQ(music(), engine::SimpleAudioEngine::State::Playing);
  EXPECT_EQ(musicPath(), "Sound/bgm.mp3");
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops());
  EXPECT_TRUE(takeWrites().empty());
  // The next visit builds a new meter and draws it from the full rectangle.
  mouso().love = 1250;
  stepFrames(1);
  tapTag(P::TAG_BTN_PLAY);
  const float full = frame("love_meter.png")->getRect().size.width;
  EXPECT_FLOAT_EQ(sprite(R::TAG_METER)->getTextureRect().size.width, full / 2);
}

}  // namespace
}  // namespace kztest
