/*
 * Steps engine actions at a fixed 1/60 s per frame and checks in which frame call-backs run and
 * what state the node is in after each step. An action takes its first step, with time 0, in the
 * frame after runAction, so after n calls of one frame it stands at (n - 1)/60 s; most step counts
 * in the tests are one more than the duration in frames for that reason. The tests put a node on a
 * running scene, start actions, step, then read the node or the frames noted by call-backs. Tests
 * that look at an action after it has ended, or run it twice, retain it first and release it last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace engine;

class ActionTest : public kztest::SceneTest {
 protected:
  // The base set-up has to come first. Nodes need a running scene for their actions to advance,
  // and the tests that expect absolute frame numbers, such as 1, 13 and 25, rely on the count
  // still being 0 when this returns.
  void SetUp() override {
    SceneTest::SetUp();
    m_scene = Scene::create();
    Director::getInstance()->runWithScene(m_scene);
  }

  // A node on the running scene; the scene keeps it.
  Node* addNode() {
    Node* node = Node::create();
    m_scene->addChild(node);
    return node;
  }

  // The frame, counted from the frame the action is started in (0), in which the call-back runs.
  int frameOfCallbackAfter(FiniteTimeAction* before) {
    // Puts a call-back directly behind the given action in a sequence and notes the frame it runs
    // in. The 400 frames are enough for the longest case, 5 s or 300 frames; a longer one would
    // give -1.
    Node* node = addNode();
    // runAction takes no step itself, so frame 0 of the action is the next frame to be stepped.
    const uint64_t start = frame() + 1;
    uint64_t fired = 0;
    node->runAction(Sequence::create(before, CallFunc::create([&] { fired = frame(); }), nullptr));
    stepFrames(400);
    // Zero can stand for "never ran" because the earliest frame a call-back can run in is 1.
    return fired ? static_cast<int>(fired - start) : -1;
  }

  Scene* m_scene = nullptr;
};

TEST_F(ActionTest, CallbacksAfterADurationFireOnTheFrameTheSummedTimeReachesIt) {
  struct Case {
    const char* name;
    // A factory instead of a finished action, so that each action is created just before its own
    // run and not when the table is built.
    std::function<FiniteTimeAction*()> make;
    int frame;
  };
  const std::vector<Case> cases = {
      {"delay 0.5 s", [] { return DelayTime::create(0.5f); }, 30},
      {"delay 0.1 s", [] { return DelayTime::create(0.1f); }, 6},
      {"delay 0 s", [] { return DelayTime::create(0.0f); }, 0},
      {"instant show", [] { return Show::create(); }, 0},
      {"move 0.25 s", [] { return MoveTo::create(0.25f, Vec2(1, 1)); }, 15},
      {"fade 0.03 s then delay 0.02 s (3 frames)",
       [] { return Sequence::create(FadeOut::create(0.03f), DelayTime::create(0.02f), nullptr); }, 3},
      {"candle flight of 0.30 s",
       [] {
         // Only the 0.25, 0.03 and 0.02 s steps take time: 0.30 s, 18 frames. Time left over when
         // a step ends must go to the next one; if every step were rounded up to whole frames,
         // this would take 15 + 2 + 2 = 19.
         return Sequence::create(Show::create(), Spawn::create(MoveTo::create(0.25f, Vec2(160, 240)), ScaleTo::create(0.25f, 0.3f)),
                                 FadeOut::create(0.03f), Hide::create(), DelayTime::create(0.02f), FadeTo::create(0, 255),
                                 Place::create(Vec2(158, 338)), nullptr);
       },
       18},
      {"flicker of 1.4 s",
       [] {
         // 4 x 0.1 + 0.2 + 0.2 + 0.6 = 1.4 s, which is 84 frames. Seven steps in a row would show
         // any time lost between them.
         return Sequence::create(FadeIn::create(0.1f), FadeOut::create(0.1f), FadeIn::create(0.1f), FadeOut::create(0.1f),
                                 DelayTime::create(0.2f), FadeIn::create(0.2f), DelayTime::create(0.6f), nullptr);
       },
       84},
      {"repeat 3 x 0.1 s", [] { return Repeat::create(DelayTime::create(0.1f), 3); }, 18},
      {"ease-in 0.3 s", [] { return EaseIn::create(MoveBy::create(0.3f, Vec2(0, 10)), 3.0f); }, 18},
      {"delay 5 s", [] { return DelayTime::create(5.0f); }, 300},
  };
  for (const Case& c : cases) EXPECT_EQ(frameOfCallbackAfter(c.make()), c.frame) << c.name;
}

// Each action of a spawn runs on its own time; the spawn ends with its longest one.
TEST_F(ActionTest, ASpawnRunsEachOfItsActionsOnItsOwnTime) {
  // The move covers 60 in 0.5 s, so it stands at 6 after 0.05 s, 12 after 0.1 s and 36 after 0.3
  // s. The scale needs only 0.1 s and then has to hold 2.0 while the others go on. The nested
  // sequence marks frame 12 (0.2 s), and the call-back behind the spawn waits for the move's end
  // in frame 30.
  Node* node = addNode();
  const uint64_t start = frame() + 1;
  int marked = -1;
  int ended = -1;
  node->runAction(Sequence::create(
      Spawn::create(MoveTo::create(0.5f, Vec2(60, 0)), ScaleTo::create(0.1f, 2.0f),
                    Sequence::create(DelayTime::create(0.2f),
                                     CallFunc::create([&] { marked = static_cast<int>(frame() - start); }), nullptr),
                    nullptr),
      CallFunc::create([&] { ended = static_cast<int>(frame() - start); }), nullptr));
  stepFrames(4);  // action frames 0..3: 0.05 s
  EXPECT_NEAR(node->getScale(), 1.5f, 1e-4f);
  EXPECT_NEAR(node->getPosition().x, 6.0f, 1e-3f);
  stepFrames(3);  // 0.1 s: the scale has ended, the move goes on
  EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
  EXPECT_NEAR(node->getPosition().x, 12.0f, 1e-3f);
  stepFrames(12);
  EXPECT_EQ(marked, 12);
  EXPECT_EQ(ended, -1);
  EXPECT_NEAR(node->getPosition().x, 36.0f, 1e-3f);
  EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
  stepFrames(20);
  EXPECT_EQ(ended, 30);
  EXPECT_EQ(node->getPosition(), Vec2(60, 0));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AHalfSecondDelayIsRunningOnItsLastFrameButOneAndDoneOnItsLastFrame) {
  Node* node = addNode();
  DelayTime* delay = DelayTime::create(0.5f);
  // The node drops the action once it is done, so the test needs its own reference to ask isDone()
  // afterwards.
  delay->retain();
  node->runAction(delay);
  stepFrames(30);  // frames 0..29 of the action
  EXPECT_FALSE(delay->isDone());
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // The 31st step brings the time to 30/60 s. The action must be both done and off the node within
  // this same step.
  stepFrames(1);
  EXPECT_TRUE(delay->isDone());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  delay->release();
}

// Instant steps, a scale of 0 s and a delay of 0 s must not cost a frame. The second call-back
// reads the node's visibility, so "hidden1" proves that Hide took effect before it ran and in the
// same frame.
TEST_F(ActionTest, ZeroDurationStepsCompleteInOrderWithinOneUpdate) {
  Node* node = addNode();
  std::vector<std::string> events;
  node->runAction(Sequence::create(CallFunc::create([&] { events.push_back("a" + std::to_string(frame())); }),
                                   Hide::create(), ScaleTo::create(0, 2.0f),
                                   CallFunc::create([&] {
                                     events.push_back(std::string(node->isVisible() ? "visible" : "hidden") +
                                                      std::to_string(frame()));
                                   }),
                                   DelayTime::create(0.0f), Place::create(Vec2(7, 8)),
                                   CallFunc::create([&] { events.push_back("c" + std::to_string(frame())); }), nullptr));
  stepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"a1", "hidden1", "c1"}));
  EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
  EXPECT_EQ(node->getPosition(), Vec2(7, 8));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, InstantStepsAfterADelayRunOnTheDelaysLastFrame) {
  // C, 0.2, A, 0.2, E as the idle doll change runs it.
  Node* node = addNode();
  std::vector<int> frames;
  // Makes a new call-back action on each call, since the sequence needs three separate ones that
  // write to the same list.
  auto mark = [&] { return CallFunc::create([&] { frames.push_back(static_cast<int>(frame())); }); };
  node->runAction(Sequence::create(mark(), DelayTime::create(0.2f), mark(), DelayTime::create(0.2f), mark(), nullptr));
  stepFrames(40);
  // Frame 1 is the first step; each 0.2 s delay adds 12 frames, and the mark behind it runs in the
  // frame the delay ends.
  EXPECT_EQ(frames, (std::vector<int>{1, 13, 25}));
}

TEST_F(ActionTest, IntervalActionsInterpolateFromTheStateAtTheirStart) {
  Node* node = addNode();
  node->setPosition(0, 0);
  node->setOpacity(0);
  // Three actions run side by side on one node, each on a different property, so none may disturb
  // another.
  node->runAction(MoveTo::create(1.0f, Vec2(60, 120)));
  node->runAction(FadeTo::create(1.0f, 200));
  node->runAction(TintTo::create(1.0f, 0, 0, 0));
  stepFrames(31);  // time 0.5 s
  EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
  EXPECT_NEAR(node->getPositionY(), 60.0f, 0.01f);
  EXPECT_EQ(node->getOpacity(), 100);
  // Half way from 255 to 0 is 127.5, which is expected to come out as 128.
  EXPECT_EQ(node->getColor(), Color3B(128, 128, 128));
  stepFrames(30);
  EXPECT_EQ(node->getPosition(), Vec2(60, 120));
  EXPECT_EQ(node->getOpacity(), 200);
  EXPECT_EQ(node->getColor(), Color3B(0, 0, 0));
}

TEST_F(ActionTest, ScaleRotateAndMoveByReachTheirEnds) {
  Node* node = addNode();
  node->setPosition(10, 10);
  node->setRotation(350);
  node->runAction(ScaleTo::create(0.1f, 1.65f, 1.62f));
  node->runAction(RotateTo::create(0.1f, 10));  // the short way, through 360
  node->runAction(MoveBy::create(0.1f, Vec2(5, -5)));
  stepFrames(4);
  // After 0.05 s, half the time, the angle must have grown. Turning the long way, down from 350 to
  // 10, would already put it below 350.
  EXPECT_GT(node->getRotation(), 350.0f);
  stepFrames(3);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.65f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 1.62f);
  // The angle ends at 350 + 20 = 370 and is not wrapped back to 10, so code that reads the
  // rotation after a RotateTo may see values above 360.
  EXPECT_FLOAT_EQ(node->getRotation(), 370.0f);
  EXPECT_EQ(node->getPosition(), Vec2(15, 5));
}

TEST_F(ActionTest, EaseInFollowsThePowerOfTheRate) {
  Node* node = addNode();
  // The rate bends the share of time passed, not the distance: at half time the wrapped move is
  // told 0.5 to the power 3, or 0.125, of its way.
  node->runAction(EaseIn::create(MoveTo::create(1.0f, Vec2(100, 0)), 3.0f));
  stepFrames(31);
  EXPECT_NEAR(node->getPositionX(), 12.5f, 0.05f);  // 0.5^3
}

TEST_F(ActionTest, ACallbackMayRemoveItsOwnNodeAndTheRestOfTheSequenceStops) {
  Node* node = addNode();
  int after = 0;
  bool destroyed = false;
  // The flag is set when the node is destroyed, not just detached, so it must outlive the node.
  auto* watched = kztest::DestructionWatch::create(&destroyed);
  node->addChild(watched);
  // The sequence is in the middle of a step when its first call-back removes the node that runs
  // it. The second call-back must not run, although it would be due in the same frame.
  watched->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                      CallFunc::create([&] { ++after; }), nullptr));
  stepFrames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node->getChildrenCount(), 0u);
  // Further frames check that nothing left behind by the removed node is still being stepped.
  stepFrames(2);
}

TEST_F(ActionTest, RemoveSelfAtTheEndOfASequenceRemovesTheNode) {
  Node* node = addNode();
  Node* child = Node::create();
  node->addChild(child, 0, 99);
  child->runAction(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create(), nullptr));
  // 12 steps reach 11/60 s, just short of the 0.2 s fade. The 13th ends the fade and removes the
  // child in the same frame.
  stepFrames(12);
  EXPECT_NE(node->getChildByTag(99), nullptr);
  stepFrames(1);
  EXPECT_EQ(node->getChildByTag(99), nullptr);
}

// The call-back stops the very sequence that is calling it, then gives the node a new one before
// it returns.
TEST_F(ActionTest, ACallbackMayStopAllActionsOfItsNodeAndStartNewOnes) {
  Node* node = addNode();
  int later = 0;
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                     node->stopAllActions();
                                     node->runAction(Sequence::create(DelayTime::create(0.1f),
                                                                      CallFunc::create([&] { later = static_cast<int>(frame()); }),
                                                                      nullptr));
                                   }),
                                   CallFunc::create([&] { later = -1; }), nullptr));
  stepFrames(20);
  // Stopped at frame 7; the new sequence takes its first step in frame 8 and ends 6 frames on.
  EXPECT_EQ(later, 14);
}

TEST_F(ActionTest, ACallbackMayRunItsOwnRetainedActionAgain) {
  // The restarted action begins afresh in the next frame; the step in progress ends quietly.
  struct Case {
    const char* name;
    std::function<FiniteTimeAction*(FiniteTimeAction* mark, FiniteTimeAction* again)> make;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"sequence",
       [](FiniteTimeAction* mark, FiniteTimeAction* again) {
         return Sequence::create(mark, DelayTime::create(0.05f), again, nullptr);
       },
       {"mark 1", "again 4", "mark 5", "again 8"}},
      {"spawn",
       [](FiniteTimeAction* mark, FiniteTimeAction* again) {
         return Spawn::create(mark, Sequence::create(DelayTime::create(0.05f), again, nullptr), nullptr);
       },
       {"mark 1", "again 4", "mark 5", "again 8"}},
      {"repeat",
       [](FiniteTimeAction* mark, FiniteTimeAction* again) {
         return Repeat::create(Sequence::create(mark, DelayTime::create(0.05f), again, nullptr), 3);
       },
       {"mark 1", "again 4", "mark 5", "again 8", "mark 8", "again 11", "mark 11", "again 14"}},
  };
  for (const Case& c : cases) {
    Node* node = addNode();
    std::vector<std::string> events;
    // Declared before the call-backs because they hold a reference to it; it gets its value once
    // the action around them has been built.
    FiniteTimeAction* action = nullptr;
    int runs = 0;
    auto* mark = CallFunc::create([&] { events.push_back("mark " + std::to_string(frame())); });
    auto* again = CallFunc::create([&] {
      events.push_back("again " + std::to_string(frame()));
      // Only the first pass restarts the action. Without the count it would start itself again
      // without end.
      if (++runs == 1) node->runAction(action);
    });
    action = c.make(mark, again);
    action->retain();
    const uint64_t start = frame();
    node->runAction(action);
    stepFrames(30);
    // Cases share one frame count, so the absolute frames are turned into frames since the case
    // began: in the second case, which starts at frame 30, "mark 31" becomes "mark 1". This needs
    // events of one word, a space and a number.
    for (std::string& e : events) {
      const size_t space = e.find(' ');
      e = e.substr(0, space + 1) + std::to_string(std::stoul(e.substr(space + 1)) - start);
    }
    EXPECT_EQ(events, c.events) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    action->release();
  }
}

// One pulse lasts 0.06 s: 1.65 from 0.03 s on, 1.44 from 0.06 s on. Three steps reach 0.033 s and
// five reach 0.067 s. Seeing 1.65 again three steps after the second start shows that the action
// begins afresh and does not resume where it was stopped.
TEST_F(ActionTest, AStoppedRetainedActionCanRunAgain) {
  Node* node = addNode();
  Sequence* pulse = Sequence::create(DelayTime::create(0.03f), ScaleTo::create(0, 1.65f, 1.62f), DelayTime::create(0.03f),
                                     ScaleTo::create(0, 1.44f, 1.5f), nullptr);
  RepeatForever* forever = RepeatForever::create(pulse);
  forever->retain();
  node->runAction(forever);
  stepFrames(3);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.65f);
  node->stopAllActions();
  node->setScale(1.0f);
  stepFrames(5);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
  node->runAction(forever);
  stepFrames(3);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.65f);
  stepFrames(2);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.44f);
  EXPECT_FALSE(forever->isDone());
  node->stopAction(forever);
  forever->release();
}

// The 20 frames outside the scene must not count towards the move. Once the node is added, 7 steps
// (time 0 to 0.1 s) are needed, as for an action started at that moment.
TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
  Node* loose = Node::create();
  loose->runAction(MoveTo::create(0.1f, Vec2(10, 0)));
  stepFrames(20);
  EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
  m_scene->addChild(loose);
  stepFrames(7);
  EXPECT_EQ(loose->getPosition(), Vec2(10, 0));
}

// Two actions may share a tag. Looking up finds the one added first, and stopping by tag ends a
// single action, not both.
TEST_F(ActionTest, ActionsAreFoundAndStoppedByTag) {
  Node* node = addNode();
  Action* a = node->runAction(DelayTime::create(1.0f));
  a->setTag(5);
  node->runAction(DelayTime::create(1.0f))->setTag(5);
  EXPECT_EQ(node->getActionByTag(5), a);
  node->stopActionByTag(5);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(node->getActionByTag(6), nullptr);
}

// An instant action takes no time, so repeating it until the frame's time is used up would never
// end; one call per frame is the rule.
TEST_F(ActionTest, RepeatForeverOfAnInstantActionRunsOncePerFrame) {
  Node* node = addNode();
  int calls = 0;
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  stepFrames(5);
  EXPECT_EQ(calls, 5);
}

class AnimationTest : public ActionTest {
 protected:
  // The fixture assets have to be chosen before the atlas is loaded. If loading fails, the fatal
  // assertion in set-up keeps the test body from running.
  void SetUp() override {
    ActionTest::SetUp();
    useFixtureAssets();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/test/atlas@2x.plist"));
  }
  // Looks the names up in the cache in the given order. The tests compare the results by pointer,
  // so they rely on the cache giving the same frame object for a name each time.
  static std::vector<SpriteFrame*> frames(std::initializer_list<const char*> names) {
    std::vector<SpriteFrame*> out;
    for (const char* n : names) out.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(n));
    return out;
  }
};

// Three frames of 0.1 s make 0.3 s. The pictures change in steps 1, 7 and 13; step 19 only ends
// the action, as the last picture also gets its full 0.1 s.
TEST_F(AnimationTest, FramesChangeEveryDelayAndTheLastStaysShown) {
  Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
  m_scene->addChild(sprite);
  Animation* animation = Animation::createWithSpriteFrames(frames({"anim_0.png", "anim_1.png", "anim_2.png"}), 0.1f);
  Animate* animate = Animate::create(animation);
  animate->retain();
  sprite->runAction(animate);
  auto shown = [&] { return sprite->getSpriteFrame(); };
  stepFrames(1);
  EXPECT_EQ(shown(), frames({"anim_0.png"})[0]);
  stepFrames(6);  // 0.1 s
  EXPECT_EQ(shown(), frames({"anim_1.png"})[0]);
  stepFrames(6);
  EXPECT_EQ(shown(), frames({"anim_2.png"})[0]);
  EXPECT_FALSE(animate->isDone());
  stepFrames(6);  // 0.3 s: done
  EXPECT_TRUE(animate->isDone());
  EXPECT_EQ(shown(), frames({"anim_2.png"})[0]);
  animate->release();
}

TEST_F(AnimationTest, RestoringTheOriginalFramePutsItBackAtTheEnd) {
  Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
  m_scene->addChild(sprite);
  Animation* sway = Animation::createWithSpriteFrames(frames({"anim_0.png", "anim_1.png"}), 0.03f);
  sway->setRestoreOriginalFrame(true);
  Animate* once = Animate::create(sway);
  sprite->runAction(once);
  stepFrames(3);  // time 0.033 s
  EXPECT_EQ(sprite->getSpriteFrame(), frames({"anim_1.png"})[0]);
  stepFrames(2);  // time 0.067 s: past the end at 0.06 s
  EXPECT_EQ(sprite->getSpriteFrame(), frames({"plain.png"})[0]);
  // The sprite's size has to be that of plain.png again, not only its frame.
  EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
}

TEST_F(ActionTest, GridEffectsBendTheGridUntilStopped) {
  NodeGrid* grid = NodeGrid::create();
  m_scene->addChild(grid);
  grid->runAction(RepeatForever::create(Shake3D::create(1.0f, Size(10, 10), 2, false)));
  stepFrames(2);
  ASSERT_TRUE(grid->isGridActive());
  EXPECT_EQ(grid->getGrid()->getColumns(), 10);
  EXPECT_GT(grid->getGrid()->maxDisplacement(), 0.0f);
  // A vertex shifted by up to 2 on each of two axes moves at most 2 times the square root of 2,
  // about 2.83; 1.4143 is that root rounded up.
  EXPECT_LE(grid->getGrid()->maxDisplacement(), 2.0f * 1.4143f);
  grid->stopAllActions();
  grid->runAction(StopGrid::create());
  stepFrames(1);
  EXPECT_FALSE(grid->isGridActive());
}

TEST_F(ActionTest, GridEffectsDoNotDrawFromTheGamesRandomEngine) {
  NodeGrid* grid = NodeGrid::create();
  m_scene->addChild(grid);
  // Read before the effects are created, so that a draw made on creation would be noticed as well
  // as one made while stepping. Visual effects must leave the game's random sequence as it was.
  const uint64_t draws = RandomEngine::shared().drawCount();
  grid->runAction(Shake3D::create(0.2f, Size(100, 100), 3, true));
  grid->runAction(Twirl::create(0.2f, Size(12, 8), Vec2(160, 240), 1, 2.5f));
  stepFrames(5);
  EXPECT_EQ(RandomEngine::shared().drawCount(), draws);
}

TEST_F(ActionTest, TwirlMovesVerticesAndComesBackToRest) {
  NodeGrid* grid = NodeGrid::create();
  m_scene->addChild(grid);
  grid->runAction(Twirl::create(1.0f, Size(12, 8), Vec2(160, 284), 1, 2.5f));
  // Half way through the twirl the vertices must be displaced; after 30 more frames, at its full
  // 1.0 s, they must be back within 0.01 of their places.
  stepFrames(31);
  EXPECT_GT(grid->getGrid()->maxDisplacement(), 1.0f);
  stepFrames(30);
  EXPECT_LT(grid->getGrid()->maxDisplacement(), 0.01f);
  EXPECT_TRUE(grid->isGridActive());  // only StopGrid switches it off
}

}  // namespace
