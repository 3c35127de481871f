// The play mode: requests and praises, the repayment, anger, reactions and the ways out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "play/PlayModeRules.h"
#include "tests/play/PlayScreenTest.h"
#include "tests/support/PlayModeDriving.h"

namespace kztest {
namespace {

using P = PlayLayer;
using R = PlayModeRules;

class PlayModeTest : public PlayModeDriving<PlayScreenTest> {
 protected:
  // The idle screen at level 5 (which has the blink overlay), with no poltergeist in the way.
  void openIdle() {
    skipTutorial();
    record().exp = 3500;
    record().neglect = -100000;
    openPlayScreen();
  }
  // Into the play mode with the request's draws scripted (after the idle entry's own draw);
  // returns once the first request is running.
  void openPlayMode(const std::vector<double>& requestDraws) {
    std::vector<uint32_t> outputs{drawFor(0.0)};
    for (double d : requestDraws) outputs.push_back(drawFor(d));
    scriptRandom(outputs);
    openIdle();
    tapTag(P::TAG_BTN_PLAY);
    ASSERT_GT(stepUntilState(P::STATE_PLAY_REQUEST, 100), 0);
  }
  int state() const { return play()->getState(); }
  int visibleSlots(int firstTag) const {
    int visible = 0;
    for (int k = 0; k < R::kReactionSlots; ++k) visible += child(firstTag + k)->isVisible() ? 1 : 0;
    return visible;
  }

  int praiseCount() const override { return PlayLayerProbe::praiseCount(play()); }
  bool requestRunning() const override { return state() == P::STATE_PLAY_REQUEST; }
};

// The request's draws: the comparison first, then the kind when it is drawn at all.
struct RequestCase {
  const char* name;
  std::vector<double> draws;
  int request;
};
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class RequestDrawTest : public PlayModeTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestDrawTest, TheRequestIsDrawnInTwoSteps) {
  const RequestCase& c = GetParam();
  const uint64_t before = engine::RandomEngine::shared().drawCount();
  openPlayMode(c.draws);
  EXPECT_EQ(PlayLayerProbe::playRequest(play()), c.request);
  EXPECT_EQ(engine::RandomEngine::shared().drawCount() - before, 1 + c.draws.size());  // with the idle entry's
  stepFrames(6);  // the bubble fades in over 0.1 s
  for (int request = R::REQUEST_STROKE; request <= R::REQUEST_HOLD; ++request) {
    EXPECT_EQ(child(R::TAG_REQUEST + request)->getOpacity(), request == c.request ? 255 : 0) << request;
  }
}

INSTANTIATE_TEST_SUITE_P(Draws, RequestDrawTest,
                         ::testing::Values(RequestCase{"Stroke", {0.1, 0.1}, R::REQUEST_STROKE},
                                           RequestCase{"Tap", {0.1, 0.5}, R::REQUEST_TAP},
                                           RequestCase{"HoldDrawn", {0.1, 0.9}, R::REQUEST_HOLD},
                                           RequestCase{"HoldAtOnce", {0.7}, R::REQUEST_HOLD}),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST_F(PlayModeTest, EnteringDimsTheIdleScreenAndRaisesTheDoll) {
  openIdle();
  const std::vector<std::string> before = audioCalls();
  tapTag(P::TAG_BTN_PLAY);
  // The entry and the opening wait ran in the touch's frame; more than 0.2 s later (13 frames)
  // the first request starts.
  EXPECT_EQ(state(), P::STATE_PLAY_OPENING);
  EXPECT_EQ(music(), engine::SimpleAudioEngine::State::Paused);
  EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->backgroundMusicPath(), "Sound/bgm_title.mp3");
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->isEffectLoaded("Sound/angry.mp3"));
  EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("love_meter.png"), nullptr);
  EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("play_speak_1.png"), nullptr);
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 72);
  EXPECT_EQ(child(P::TAG_BLINK)->getLocalZOrder(), 73);
  EXPECT_EQ(stepUntilState(P::STATE_PLAY_REQUEST, 30), 12);
  EXPECT_EQ(child(R::TAG_DIM)->getOpacity(), 190);
  EXPECT_EQ(child(R::TAG_DIM)->getPosition(), engine::Vec2(0.0f, 80.0f));
  for (int tag : {P::TAG_BTN_PLAY, P::TAG_BTN_FOOD, P::TAG_FOOD_FIRE, P::TAG_BTN_ALBUM, P::TAG_BTN_FARM,
                  P::TAG_GAUGE_BAR, P::TAG_GAUGE_FRAME, P::TAG_GAUGE_ICON}) {
    EXPECT_EQ(child(tag)->getOpacity(), 0) << tag;
  }
  for (int tag : {R::TAG_METER_FRAME, R::TAG_METER, R::TAG_BACK}) EXPECT_EQ(child(tag)->getOpacity(), 255) << tag;
  EXPECT_EQ(child(P::TAG_BTN_MENU)->getOpacity(), 255);
}

// A turn at each request and repayRate: the praises' love, then the repayment.
struct TurnCase {
  const char* name;
  std::vector<double> draws;
  int repayRate;
  int praises;
  int love;  // gained over the turn
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnTest : public PlayModeTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, ATurnPraisesThenRepaysAndSavesOnce) {
  const TurnCase& c = GetParam();
  record().repayRate = c.repayRate;
  openPlayMode(c.draws);
  const int request = PlayLayerProbe::playRequest(play());
  record().love = 1000;
  takeRecordWrites();

  EXPECT_EQ(completeTurn(request), c.praises);
  EXPECT_EQ(PlayLayerProbe::praiseCount(play()), c.praises);
  const int praised = record().love - 1000;
  EXPECT_TRUE(takeRecordWrites().empty());

  ASSERT_GT(stepUntilState(P::STATE_PLAY_NEXT_DELAY, 1000), 0);
  EXPECT_EQ(record().love - 1000, c.love);
  EXPECT_EQ(record().love - 1000 - praised, R::repayCount(c.repayRate));
  EXPECT_EQ(takeRecordWrites(), std::vector<uint64_t>{frame()});
  EXPECT_EQ(savedRecord().love, 1000 + c.love);
  // The next request follows more than 0.6 s later (37 frames).
  EXPECT_EQ(stepUntilState(P::STATE_PLAY_REQUEST, 100), 37);
}

INSTANTIATE_TEST_SUITE_P(Requests, TurnTest,
                         ::testing::Values(TurnCase{"Stroke", {0.1, 0.1}, 100, 30, 90 + 190},
                                           TurnCase{"Tap", {0.1, 0.5}, 100, 20, 60 + 190},
                                           TurnCase{"Hold", {0.7}, 100, 10, 80 + 190},
                                           TurnCase{"StrokeAt150", {0.1, 0.1}, 150, 30, 90 + 285},
                                           TurnCase{"HoldAt250", {0.7}, 250, 10, 80 + 475}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(PlayModeTest, TheTurnEndsWithAPauseAndAPointAFrameAfterTheFirstSeventyMilliseconds) {
  openPlayMode({0.1, 0.1});
  record().love = 0;
  completeTurn(R::REQUEST_STROKE);
  // The praises cleared, the request's bubble out, the satisfied bubble in after 0.3 s.
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PLAY_TURN_PAUSE);
  EXPECT_EQ(visibleSlots(R::TAG_PRAISE), 0);
  stepFrames(30);
  EXPECT_EQ(child(R::TAG_REQUEST + R::REQUEST_STROKE)->getOpacity(), 0);
  // The pause lasts more than 0.7 s from the turn's end (43 frames); the repayment starts in
  // the frame after it.
  EXPECT_EQ(stepUntilState(P::STATE_PLAY_REPAY, 20), 13);
  EXPECT_EQ(child(R::TAG_SATISFIED)->getOpacity(), 255);
  // The first point after more than 0.07 s (5 frames, the first being the start's own), then
  // one every frame while the meter's frame flashes blue.
  const int start = record().love;
  stepFrames(3);
  EXPECT_EQ(record().love, start);
  EXPECT_NE(child(R::TAG_METER_FRAME)->getColor(), engine::Color3B(255, 255, 255));
  stepFrames(1);
  EXPECT_EQ(record().love, start + 1);
  stepFrames(1);
  EXPECT_EQ(record().love, start + 2);
  EXPECT_EQ(stepUntilState(P::STATE_PLAY_NEXT_DELAY, 300), 188);
  EXPECT_EQ(record().love, start + 190);
  EXPECT_EQ(child(R::TAG_METER_FRAME)->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(child(R::TAG_METER_FRAME)->getNumberOfRunningActions(), 0u);
}

TEST_F(PlayModeTest, AHoldPraisesEachFullSecondOfTouch) {
  openPlayMode({0.7});
  press(kDollX, kDollY, 1);
  std::vector<uint64_t> praised;
  const uint64_t start = frame();
  for (int f = 0; f < 200; ++f) {
    const int count = PlayLayerProbe::praiseCount(play());
    stepFrames(1);
    if (PlayLayerProbe::praiseCount(play()) != count) praised.push_back(frame() - start);
  }
  // Summed in single precision, 1.0 s of frames takes 61 of them, the press's frame the first.
  EXPECT_EQ(praised, (std::vector<uint64_t>{61, 122, 183}));
  // Lifting the finger starts the clock over.
  release(kDollX, kDollY, 1);
  stepFrames(30);
  press(kDollX, kDollY, 1);
  const int count = PlayLayerProbe::praiseCount(play());
  EXPECT_EQ(stepUntil([&] { return PlayLayerProbe::praiseCount(play()) != count; }, 100), 61);
}

TEST_F(PlayModeTest, AFingerHeldStillCountsOneTap) {
  openPlayMode({0.1, 0.5});
  press(kDollX, kDollY, 1);
  stepFrames(120);
  EXPECT_EQ(PlayLayerProbe::tapCount(play()), 1);
  EXPECT_EQ(PlayLayerProbe::praiseCount(play()), 0);
  press(kDollX, kDollY, 2);  // a second touch that begins on the doll
  stepFrames(1);
  EXPECT_EQ(PlayLayerProbe::praiseCount(play()), 1);
  EXPECT_EQ(PlayLayerProbe::tapCount(play()), 0);
}

TEST_F(PlayModeTest, OnlyMovesInsideTheDollStroke) {
  openPlayMode({0.1, 0.1});
  press(100, kDollY, 1);
  move(150, kDollY, 1);
  stepFrames(1);
  EXPECT_FLOAT_EQ(PlayLayerProbe::strokeDistance(play()), 50.0f);
  const engine::Vec2 inside = PlayLayerProbe::lastTouchPoint(play());
  move(300, kDollY, 1);  // off the doll's right edge
  move(150, 100, 1);     // above it
  stepFrames(1);
  EXPECT_FLOAT_EQ(PlayLayerProbe::strokeDistance(play()), 50.0f);
  EXPECT_EQ(PlayLayerProbe::lastTouchPoint(play()), inside);
  // Back inside: the straight way from the last point inside.
  move(150, kDollY + 60, 1);
  stepFrames(1);
  EXPECT_FLOAT_EQ(PlayLayerProbe::strokeDistance(play()), 110.0f);
  // Another finger's moves add nothing.
  press(30, kDollY, 2);  // left of the doll: not the doll's finger
  move(100, kDollY, 2);
  stepFrames(1);
  EXPECT_FLOAT_EQ(PlayLayerProbe::strokeDistance(play()), 110.0f);
  EXPECT_EQ(PlayLayerProbe::dollTouchId(play()), 1);
}

TEST_F(PlayModeTest, AStrokePraisesOnlyPast120Points) {
  openPlayMode({0.1, 0.1});
  press(100, kDollY, 1);
  move(220, kDollY, 1);  // exactly 120
  stepFrames(1);
  EXPECT_EQ(PlayLayerProbe::praiseCount(play()), 0);
  EXPECT_FLOAT_EQ(PlayLayerProbe::strokeDistance(play()), 120.0f);
  move(221, kDollY, 1);
  stepFrames(1);
  EXPECT_EQ(PlayLayerProbe::praiseCount(play()), 1);
  EXPECT_EQ(PlayLayerProbe::strokeDistance(play()), 0.0f);  // the next praise needs its own 120
}

TEST_F(PlayModeTest, AFingerRestingWhenARequestStartsStrokesButNeitherHoldsNorCalms) {
  // A stroke turn, the finger kept down through the repayment into a hold request.
  openPlayMode({0.1, 0.1});
  record().love = 0;
  completeTurn(R::REQUEST_STROKE);
  ASSERT_GT(stepUntilState(P::STATE_PLAY_NEXT_DELAY, 600), 0);
  scriptRandom({drawFor(0.7)});
  ASSERT_GT(stepUntilState(P::STATE_PLAY_REQUEST, 100), 0);
  ASSERT_EQ(PlayLayerProbe::playRequest(play()), R::REQUEST_HOLD);
  EXPECT_FALSE(PlayLayerProbe::dollTouching(play()));
  EXPECT_EQ(PlayLayerProbe::dollTouchId(play()), 1);
  stepFrames(120);
  EXPECT_EQ(PlayLayerProbe::praiseCount(play()), 0);  // no hold
  EXPECT_GT(PlayLayerProbe::playIdleTimer(play()), 1.9f);  // the anger clock runs
  const float stroked = PlayLayerProbe::strokeDistance(play());
  ASSERT_EQ(m_x, 100.0f);  // where the 30 strokes left the finger
  move(141, kDollY, 1);
  stepFrames(1);
  EXPECT_FLOAT_EQ(PlayLayerProbe::strokeDistance(play()) - stroked, 41.0f);
}

TEST_F(PlayModeTest, LeftAloneTheDollGetsAngryFasterAndFaster) {
  openPlayMode({0.1, 0.5});
  const uint64_t start = frame() - 1;  // the request appeared in the last frame
  const int neglect = record().neglect;
  std::vector<uint64_t> outbursts;
  int shown = 0;
  while (frame() - start < 1100) {
    const int count = PlayLayerProbe::angerCount(play());
    shown = visibleSlots(R::TAG_ANGER);
    stepFrames(1);
    if (PlayLayerProbe::angerCount(play()) == count) continue;
    outbursts.push_back(frame() - start);
    EXPECT_EQ(PlayLayerProbe::angerCount(play()), count + 1);
    EXPECT_EQ(visibleSlots(R::TAG_ANGER), shown + 1) << "one reaction at outburst " << outbursts.size();
  }
  // 5, 10, 13.3, 14.9 and 15.7 s after the request appeared, then every 0.8 s; the frames are
  // what the single-precision sums give.
  EXPECT_EQ(outbursts, (std::vector<uint64_t>{300, 600, 798, 894, 942, 990, 1038, 1086}));
  EXPECT_EQ(record().neglect, neglect + 100 * static_cast<int>(outbursts.size()));
  EXPECT_EQ(state(), P::STATE_PLAY_REQUEST);

  // A touch clears the anger.
  press(kDollX, kDollY, 1);
  stepFrames(1);
  EXPECT_EQ(PlayLayerProbe::angerCount(play()), 0);
  EXPECT_EQ(PlayLayerProbe::playIdleTimer(play()), 0.0f);
  EXPECT_EQ(visibleSlots(R::TAG_ANGER), 0);
  for (int k = 0; k < R::kReactionSlots; ++k) EXPECT_EQ(child(R::TAG_ANGER + k)->getOpacity(), 0);
  // After it the next outburst takes 5 s again.
  release(kDollX, kDollY, 1);
  const int count = PlayLayerProbe::angerCount(play());
  EXPECT_EQ(stepUntil([&] { return PlayLayerProbe::angerCount(play()) != count; }, 400), 300);
}

struct OutburstCase {
  int neglect;  // before the first outburst
  bool forced;
};
void PrintTo(const OutburstCase& c, std::ostream* os) { *os << "neglect " << c.neglect; }

class OutburstTest : public PlayModeTest, public ::testing::WithParamInterface<OutburstCase> {};

TEST_P(OutburstTest, AnOutburstAbove3000EndsThePlayModeAndForcesThePoltergeist) {
  const OutburstCase& c = GetParam();
  openPlayMode({0.1, 0.1});
  record().neglect = c.neglect;
  takeRecordWrites();
  audioCalls();
  ASSERT_GT(stepUntil([this] { return PlayLayerProbe::angerCount(play()) == 1; }, 400), 0);
  EXPECT_EQ(record().neglect, c.neglect + 100);
  EXPECT_EQ(visibleSlots(R::TAG_ANGER), 1);
  bool angrySound = false;
  for (const std::string& call : audioCalls()) angrySound |= call.rfind("playEffect Sound/angry.mp3 once", 0) == 0;
  EXPECT_EQ(angrySound, c.forced);
  EXPECT_EQ(PlayLayerProbe::forcePoltergeist(play()), c.forced);
  EXPECT_EQ(state(), c.forced ? P::STATE_PLAY_LEAVE : P::STATE_PLAY_REQUEST);
  if (!c.forced) return;
  // Out of the play mode, then the first idle frame starts the event at once.
  ASSERT_GT(stepUntilState(P::STATE_IDLE_ENTRY, 30), 0);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_POLTERGEIST);
  EXPECT_EQ(record().neglect, 0);
  EXPECT_TRUE(takeRecordWrites().empty());  // the event saves at its end
}

INSTANTIATE_TEST_SUITE_P(Neglect, OutburstTest, ::testing::Values(OutburstCase{2900, false}, OutburstCase{2901, true}));

// The music pauses while the doll is ignored: for a stroke or a hold at once, for a tap only
// after more than 1 s without a finger; the next praise resumes it.
struct MusicCase {
  const char* name;
  std::vector<double> draws;
  int framesToPause;  // after the lift
};
void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

class MusicRuleTest : public PlayModeTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicRuleTest, TheMusicFollowsTheAttention) {
  const MusicCase& c = GetParam();
  openPlayMode(c.draws);
  EXPECT_EQ(framesToMusicPause(PlayLayerProbe::playRequest(play())), c.framesToPause);
}

INSTANTIATE_TEST_SUITE_P(Requests, MusicRuleTest,
                         ::testing::Values(MusicCase{"Stroke", {0.1, 0.1}, 0}, MusicCase{"Tap", {0.1, 0.5}, 61},
                                           MusicCase{"Hold", {0.7}, 0}),
                         [](const ::testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

// A reaction's draws: 25 for the slot order, then the angle and the scale, then the picture.
struct ReactionCase {
  const char* name;
  bool praise;
  double shuffle;   // every one of the 25 shuffle draws
  int busySlot;     // a slot already showing, -1 for none
  double picture;   // u3
  int slot;
  const char* frame;
  float angle;  // with u1 0.25
  float scale;  // with u2 0.5
};
void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.name; }

class ReactionTest : public PlayModeTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, AReactionTakesTheFirstFreeSlotOfTheShuffle) {
  const ReactionCase& c = GetParam();
  openPlayMode({0.7});
  const int first = c.praise ? R::TAG_PRAISE : R::TAG_ANGER;
  if (c.busySlot >= 0) child(first + c.busySlot)->setVisible(true);
  std::vector<uint32_t> draws(25, drawFor(c.shuffle));
  draws.push_back(drawFor(0.25));
  draws.push_back(drawFor(0.5));
  draws.push_back(drawFor(c.picture));
  scriptRandom(draws);
  if (c.praise) {
    play()->praise();
  } else {
    play()->angry();
  }
  stepFrames(7);  // the fade-in and the growth take 0.1 s
  engine::Sprite* slot = sprite(first + c.slot);
  EXPECT_TRUE(slot->isVisible());
  EXPECT_EQ(slot->getOpacity(), 255);
  EXPECT_EQ(slot->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame));
  EXPECT_FLOAT_EQ(slot->getRotation(), c.angle);
  EXPECT_FLOAT_EQ(slot->getScale(), c.scale);
  EXPECT_EQ(visibleSlots(first), c.busySlot >= 0 ? 2 : 1);
  // Shown for 0.6 s, then out over 0.3 s and hidden.
  stepFrames(54);
  EXPECT_FALSE(slot->isVisible());
  EXPECT_EQ(slot->getOpacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ReactionTest,
    ::testing::Values(
        ReactionCase{"PraiseFirstOfShuffle", true, 0.0, -1, 0.81, 4, "play_reaction_0_0.png", -20.0f, 0.9f},
        ReactionCase{"PraiseOtherShuffle", true, 0.5, -1, 0.8, 2, "play_reaction_1_0.png", -20.0f, 0.9f},
        ReactionCase{"PraiseSkipsABusySlot", true, 0.0, 4, 0.5, 0, "play_reaction_1_0.png", -20.0f, 0.9f},
        ReactionCase{"AngerRare", false, 0.0, -1, 0.91, 4, "play_reaction_2_0.png", -15.0f, 1.1f},
        ReactionCase{"AngerCommon", false, 0.5, -1, 0.9, 2, "play_reaction_3_0.png", -15.0f, 1.1f}),
    [](const ::testing::TestParamInfo<ReactionCase>& info) { return std::string(info.param.name); });

TEST_F(PlayModeTest, WithAllFiveSlotsBusyAPraiseShowsNothingButStillCounts) {
  openPlayMode({0.1, 0.5});
  for (int k = 0; k < R::kReactionSlots; ++k) child(R::TAG_PRAISE + k)->setVisible(true);
  const uint64_t draws = engine::RandomEngine::shared().drawCount();
  const int love = record().love;
  praiseOnce(R::REQUEST_TAP);
  EXPECT_EQ(PlayLayerProbe::praiseCount(play()), 1);
  EXPECT_EQ(record().love, love + 3);
  // The shuffle and the two looks are drawn; no picture is.
  EXPECT_EQ(engine::RandomEngine::shared().drawCount() - draws, 27u);
  for (int k = 0; k < R::kReactionSlots; ++k) EXPECT_EQ(child(R::TAG_PRAISE + k)->getOpacity(), 0);
}

TEST_F(PlayModeTest, TheMeterDrawsLoveOverTheFullMeterClamped) {
  openPlayMode({0.7});
  engine::Sprite* meter = sprite(R::TAG_METER);
  const float full = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("love_meter.png")->getRect().size.width;
  ASSERT_GT(full, 0.0f);
  for (auto [love, fraction] : std::vector<std::pair<int, float>>{
           {0, 0.0f}, {1250, 0.5f}, {2500, 1.0f}, {2507, 1.0f}, {-40, 0.0f}}) {
    record().love = love;
    play()->updatePlayGauge();
    EXPECT_FLOAT_EQ(meter->getTextureRect().size.width, full * fraction) << love;
    EXPECT_FLOAT_EQ(meter->getContentSize().width, full * fraction) << love;
  }
}

TEST_F(PlayModeTest, TheRepaymentIsTheRatesShareOf190Points) {
  EXPECT_EQ(R::repayCount(100), 190);
  EXPECT_EQ(R::repayCount(150), 285);
  EXPECT_EQ(R::repayCount(101), 191);  // 191.9, truncated
  EXPECT_EQ(R::repayCount(0), 0);
  // A damaged rate: no negative count and no overflowing conversion.
  EXPECT_EQ(R::repayCount(-50), 0);
  EXPECT_EQ(R::repayCount(2000000000), 2147483647);
}

struct DamagedRateCase {
  int repayRate;
  int loveBefore;
  int loveAfter;  // once the count-up has ended
};
void PrintTo(const DamagedRateCase& c, std::ostream* os) { *os << "repayRate " << c.repayRate; }

class DamagedRateTest : public PlayModeTest, public ::testing::WithParamInterface<DamagedRateCase> {};

TEST_P(DamagedRateTest, ADamagedRepayRateStillCountsAtLeastOnePointAndStopsAtTheFullMeter) {
  const DamagedRateCase& c = GetParam();
  record().repayRate = c.repayRate;
  openPlayMode({0.7});
  record().love = c.loveBefore;
  completeTurn(R::REQUEST_HOLD);
  ASSERT_GT(stepUntil([this] { return state() == P::STATE_PLAY_NEXT_DELAY || state() == P::STATE_PLAY_FULL; }, 1000),
            0);
  EXPECT_EQ(record().love, c.loveAfter);
}

INSTANTIATE_TEST_SUITE_P(Rates, DamagedRateTest,
                         ::testing::Values(DamagedRateCase{0, 100, 100 + 80 + 1}, DamagedRateCase{-50, 100, 181},
                                           DamagedRateCase{2000000000, 2000, 2500}));

TEST_F(PlayModeTest, AFullMeterEndsThePlayModeInTheFarm) {
  openPlayMode({0.7});
  takeRecordWrites();
  press(kDollX, kDollY, 1);
  ASSERT_GT(stepUntil([this] { return PlayLayerProbe::praiseCount(play()) == 9; }, 1000), 0);
  record().love = 2498;
  ASSERT_GT(stepUntil([this] { return PlayLayerProbe::praiseCount(play()) == 10; }, 100), 0);
  EXPECT_EQ(record().love, 2506);  // a praise does not look at the cap
  ASSERT_GT(stepUntilState(P::STATE_PLAY_FULL, 100), 0);
  EXPECT_EQ(record().love, 2507);  // the repayment counted one point
  // The full bubble: in after 0.3 s, out after 2 s; 0.1 s later the play mode is left.
  stepFrames(30);
  EXPECT_EQ(child(R::TAG_FULL)->getOpacity(), 255);
  EXPECT_EQ(stepUntilState(P::STATE_PLAY_LEAVE_DELAY, 200), 91);
  ASSERT_GT(stepUntilState(P::STATE_PLAY_LEAVE, 20), 0);
  ASSERT_GT(stepUntilState(P::STATE_FARM_HANDOFF, 20), 0);
  EXPECT_EQ(record().love, 2507);
  EXPECT_TRUE(takeRecordWrites().empty());  // the play mode leaves the full meter to the farm
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_FARM_OPEN);
  ASSERT_NE(farm(), nullptr);
  EXPECT_FALSE(play()->isVisible());
  // The farm opens in its fever and empties the meter.
  EXPECT_TRUE(BugLayerProbe::fever(farm()));
  EXPECT_EQ(record().love, 0);
}

TEST_F(PlayModeTest, TheBackButtonLeavesOnlyWhileARequestRuns) {
  openPlayMode({0.1, 0.5});
  record().love = 0;
  completeTurn(R::REQUEST_TAP);
  ASSERT_GT(stepUntilState(P::STATE_PLAY_REPAY, 100), 0);
  tapTag(R::TAG_BACK, 3);  // ignored during the repayment
  EXPECT_EQ(state(), P::STATE_PLAY_REPAY);
  ASSERT_GT(stepUntilState(P::STATE_PLAY_REQUEST, 400), 0);
  takeRecordWrites();
  audioCalls();

  pressNode(R::TAG_BACK, 3);
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_PLAY_BACK);  // the leave ran in the touch's frame
  stepFrames(6);
  EXPECT_EQ(child(R::TAG_DIM), nullptr);  // faded out and removed
  for (int tag : {P::TAG_BTN_PLAY, P::TAG_BTN_FOOD, P::TAG_GAUGE_BAR}) EXPECT_EQ(child(tag)->getOpacity(), 255);
  // More than 0.2 s after the touch (13 frames) the idle screen is back.
  EXPECT_EQ(stepUntilState(P::STATE_IDLE_ENTRY, 30), 6);
  EXPECT_EQ(child(P::TAG_DOLL_GRID)->getLocalZOrder(), 5);
  EXPECT_EQ(child(P::TAG_BLINK)->getLocalZOrder(), 7);
  for (int tag = R::TAG_METER_FRAME; tag <= R::TAG_BACK; ++tag) {
    if (tag == 81 || tag == 87 || tag == 91) continue;  // never play-mode nodes
    EXPECT_EQ(child(tag), nullptr) << tag;
  }
  EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("love_meter.png"), nullptr);
  EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("play_speak_1.png"), nullptr);
  EXPECT_EQ(music(), engine::SimpleAudioEngine::State::Playing);
  EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->backgroundMusicPath(), "Sound/bgm.mp3");
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops());
  stepFrames(1);
  EXPECT_EQ(state(), P::STATE_IDLE);
  EXPECT_TRUE(takeRecordWrites().empty());
}

}  // namespace
}  // namespace kztest
