/*
 * Steps the engine's Director through numbered frames and checks in which frame scene changes,
 * transitions and input take effect. Scenes holding a journaling layer are started with
 * runWithScene and exchanged with replaceScene, which files a request that is carried out late in
 * a frame; the journal's frame numbers and the layers' counters are then compared. A frame lasts
 * 1/60 s, so a 0.5 s fade ends 30 frames after the one it starts in. Bare layer pointers hold good
 * just while a scene or transition keeps the layer, so the order of steps and reads matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/TransitionScene.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace engine;

// A screen that records what happens to it, in the shape the game's screens have.
class ProbeLayer : public Layer {
 public:
  // The layer is autoreleased, so it needs a parent before the pool is emptied at the end of a
  // frame. Its listeners capture the bare pointer and are registered against the layer itself. The
  // journal is borrowed and must outlive the layer, because the destructor still writes to it.
  static ProbeLayer* make(std::vector<std::string>* journal, const std::string& name) {
    ProbeLayer* layer = createAutoreleased<ProbeLayer>();
    layer->m_journal = journal;
    layer->m_name = name;
    layer->schedule(&ProbeLayer::updateGame);
    auto* touches = EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [layer](const std::vector<Touch*>& t, Event* e) { layer->onTouchesBegan(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [layer](KeyCode k, Event* e) { layer->onKeyPressed(k, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    return layer;
  }
  ~ProbeLayer() override { note("destroyed"); }
  void updateGame(float) {
    ++updates;
    // sawFinished lets the note be written once, in the first update that runs with the transition
    // over. That can be a frame after the flag itself changes.
    if (isEnterTransitionFinished() && !sawFinished) {
      sawFinished = true;
      note("finished seen");
    }
  }
  void onTouchesBegan(const std::vector<Touch*>&, Event*) override { note("touch"); }
  void onKeyPressed(KeyCode key, Event*) override {
    if (key == KeyCode::KEY_BACK) note("back");
  }
  // Entries read like "old destroyed @34": name, event and frame number. The tests match whole
  // strings, so wording and spacing here must agree with theirs.
  void note(const std::string& what) {
    if (m_journal) m_journal->push_back(m_name + " " + what + " @" + std::to_string(Director::getInstance()->getTotalFrames()));
  }
  int updates = 0;
  bool sawFinished = false;

 private:
  std::vector<std::string>* m_journal = nullptr;
  std::string m_name;
};

class DirectorTest : public kztest::SceneTest {
 protected:
  Scene* sceneWith(const std::string& name) {
    Scene* scene = Scene::create();
    scene->addChild(ProbeLayer::make(&m_journal, name));
    return scene;
  }
  bool journalHas(const std::string& line) const {
    for (const std::string& l : m_journal)
      if (l == line) return true;
    return false;
  }
  std::vector<std::string> m_journal;
};

TEST_F(DirectorTest, OneFrameRunsInputServicesUpdatesActionsSceneChangesThenThePool) {
  std::vector<std::string> order;
  Scene* first = Scene::create();
  auto* layer = createAutoreleased<Layer>();
  first->addChild(layer);
  Director* director = Director::getInstance();
  director->runWithScene(first);
  auto* listener = EventListenerKeyboard::create();
  listener->onKeyPressed = [&](KeyCode, Event*) { order.push_back("input"); };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
  director->addFrameService([&](float) { order.push_back("service"); });
  layer->schedule([&](float) { order.push_back("update"); }, "probe");
  // Nothing but the autorelease pool owns this object, so its destructor marks the moment the pool
  // is emptied.
  struct Pooled : Ref {
    std::vector<std::string>* out;
    ~Pooled() override { out->push_back("pool"); }
  };
  layer->runAction(CallFunc::create([&] {
    order.push_back("action");
    auto* pooled = new Pooled();
    pooled->out = &order;
    pooled->autorelease();
    Scene* second = Scene::create();
    // onEnter runs when the director really switches scenes, not when replaceScene is called, so
    // this label dates the switch itself.
    struct Entering : Layer {
      std::vector<std::string>* out;
      void onEnter() override {
        Layer::onEnter();
        out->push_back("scene change");
      }
    };
    auto* entering = createAutoreleased<Entering>();
    entering->out = &order;
    second->addChild(entering);
    director->replaceScene(second);
  }));
  director->queueKey(KeyCode::KEY_BACK, true);
  stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "service", "update", "action", "scene change", "pool"}));
}

TEST_F(DirectorTest, AFadeKeepsTheOutgoingSceneRunningUntilItEndsAndDestroysItOnThatFrame) {
  Director* director = Director::getInstance();
  director->runWithScene(sceneWith("old"));
  stepFrames(3);  // frames 1..3
  ProbeLayer* oldLayer = currentRootAs<ProbeLayer>();
  // Requested in frame 4 by a per-frame update, as the game's screens do.
  currentScene()->schedule([&](float) {
    // The frame check makes this a single request. The old scene is still updated during the fade,
    // so without it each later frame would ask for another replacement.
    if (frame() == 4) director->replaceScene(TransitionFade::create(0.5f, sceneWith("new")));
  }, "leave");
  stepFrames(1);
  ASSERT_TRUE(inTransition());
  ProbeLayer* newLayer = currentRootAs<ProbeLayer>();
  ASSERT_NE(newLayer, oldLayer);
  EXPECT_TRUE(newLayer->isRunning());
  EXPECT_FALSE(newLayer->isEnterTransitionFinished());
  // Taken after frame 4, whose updates the old layer has already had. Frames 5 to 33 add 29 to it,
  // and bring the new layer, which entered after frame 4's updates, from 0 to 29.
  const int oldUpdates = oldLayer->updates;
  stepFrames(29);  // up to frame 33
  EXPECT_TRUE(inTransition());
  EXPECT_EQ(oldLayer->updates, oldUpdates + 29);  // still updated during the fade
  EXPECT_EQ(newLayer->updates, 29);
  EXPECT_FALSE(journalHas("old destroyed @33"));
  stepFrames(1);  // frame 34 = 4 + 30: the fade's 0.5 s are reached
  EXPECT_FALSE(inTransition());
  // From here on oldLayer points to a destroyed object and must not be read; the journal lives in
  // the fixture and can be.
  EXPECT_TRUE(journalHas("old destroyed @34"));
  EXPECT_TRUE(newLayer->isEnterTransitionFinished());
  // The flag is set after frame 34's updates have run, so the layer's own update first finds it in
  // frame 35.
  EXPECT_FALSE(newLayer->sawFinished);
  stepFrames(1);
  EXPECT_TRUE(journalHas("new finished seen @35"));
}

TEST_F(DirectorTest, AFadeHidesItsIncomingSceneUntilHalfTimeThenTheOutgoingOne) {
  Director* director = Director::getInstance();
  Scene* out = sceneWith("old");
  out->retain();  // to look at it after the fade lets it go
  director->runWithScene(out);
  Scene* in = sceneWith("new");
  director->replaceScene(TransitionFade::create(0.5f, in));
  stepFrames(1);  // the fade starts in this frame
  ASSERT_TRUE(inTransition());
  std::vector<int> inShownOn, outHiddenOn;
  for (int i = 1; i <= 30; ++i) {
    // Checked before each step: the incoming scene must stay hidden until a showing is recorded
    // and visible from then on, so flickering after step 15 fails too.
    EXPECT_EQ(in->isVisible(), !inShownOn.empty());
    stepFrames(1);
    if (in->isVisible() && inShownOn.empty()) inShownOn.push_back(i);
    if (!out->isVisible() && outHiddenOn.empty()) outHiddenOn.push_back(i);
  }
  // 15 frames of 1/60 s reach the 0.25 s half time; both change in that frame.
  EXPECT_EQ(inShownOn, std::vector<int>{15});
  EXPECT_EQ(outHiddenOn, std::vector<int>{15});
  EXPECT_FALSE(inTransition());
  EXPECT_TRUE(in->isVisible());
  EXPECT_FALSE(out->isVisible());
  out->release();
}

TEST_F(DirectorTest, AFadeEndedEarlyOrOfNoDurationLeavesItsSceneVisible) {
  Director* director = Director::getInstance();
  director->runWithScene(sceneWith("a"));
  Scene* b = sceneWith("b");
  director->replaceScene(TransitionFade::create(0.0f, b));
  stepFrames(1);
  EXPECT_FALSE(inTransition());
  EXPECT_TRUE(b->isVisible());

  Scene* c = sceneWith("c");
  director->replaceScene(TransitionFade::create(1.0f, c));
  // The first step starts the fade and two more advance it by 2/60 s, far short of its 0.5 s half
  // time, so c is still hidden.
  stepFrames(3);
  ASSERT_FALSE(c->isVisible());
  director->replaceScene(TransitionFade::create(1.0f, sceneWith("d")));
  stepFrames(1);  // ends the running fade at once: c is the next fade's visible outgoing scene
  ASSERT_TRUE(inTransition());
  EXPECT_EQ(director->getRunningTransition()->getOutScene(), c);
  EXPECT_TRUE(c->isVisible());
}

TEST_F(DirectorTest, ATileFadeKeepsBothScenesVisible) {
  Director* director = Director::getInstance();
  Scene* a = sceneWith("a");
  director->runWithScene(a);
  Scene* b = sceneWith("b");
  director->replaceScene(TransitionFadeTiles::create(0.5f, b));
  // The first step starts the transition and the other 28 bring it to 28/60 s, about 0.47 of its
  // 0.5 s. Stopping there keeps both scenes held, so a and b stay valid pointers.
  for (int i = 0; i < 29; ++i) {
    stepFrames(1);
    ASSERT_TRUE(inTransition());
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
  }
}

TEST_F(DirectorTest, TouchesAreDroppedDuringATransitionAndTheBackKeyReachesTheOutgoingSceneOnly) {
  Director* director = Director::getInstance();
  director->runWithScene(sceneWith("old"));
  director->replaceScene(TransitionFadeTiles::create(0.5f, sceneWith("new")));
  stepFrames(1);
  ASSERT_TRUE(inTransition());
  tap(160, 300);
  pressBack();
  // The transition starts in frame 1, the tap takes frames 2 and 3 to press and lift, and the back
  // key takes frame 4.
  EXPECT_FALSE(journalHas("old touch @2"));
  EXPECT_FALSE(journalHas("new touch @2"));
  EXPECT_TRUE(journalHas("old back @4"));
  EXPECT_FALSE(journalHas("new back @4"));  // one press, one handler
  stepFrames(40);
  tap(160, 300);
  // The tap has already stepped its lifting frame, so the touch was noted one frame earlier. A key
  // press steps one frame, so its note carries the current number.
  EXPECT_TRUE(journalHas("new touch @" + std::to_string(frame() - 1)));
  pressBack();
  EXPECT_TRUE(journalHas("new back @" + std::to_string(frame())));
}

TEST_F(DirectorTest, ADirectReplacementSwapsScenesAtTheEndOfTheFrame) {
  Director* director = Director::getInstance();
  director->runWithScene(sceneWith("a"));
  EXPECT_TRUE(currentRootAs<ProbeLayer>()->isEnterTransitionFinished());
  director->replaceScene(sceneWith("b"));
  director->replaceScene(sceneWith("c"));  // the last request of a frame wins
  stepFrames(1);
  EXPECT_TRUE(journalHas("a destroyed @1"));
  EXPECT_TRUE(journalHas("b destroyed @1"));  // never entered, released with the pool
  ProbeLayer* c = currentRootAs<ProbeLayer>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isEnterTransitionFinished());
  EXPECT_EQ(c->updates, 0);
  stepFrames(1);
  EXPECT_EQ(c->updates, 1);
}

TEST_F(DirectorTest, ACallbackMayReplaceTheSceneThatRunsIt) {
  Director* director = Director::getInstance();
  director->runWithScene(sceneWith("a"));
  Node* root = currentRoot();
  // The move behind the call-back leaves the sequence unfinished, so the scene being replaced
  // still has a running action. The 0.1 s fade then takes 6 frames from frame 7, which gives 13.
  root->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                     director->replaceScene(TransitionFade::create(0.1f, sceneWith("b")));
                                   }),
                                   MoveBy::create(1.0f, Vec2(1, 1)), nullptr));
  stepFrames(7);  // the call-back runs in frame 7; the fade starts in frame 7
  EXPECT_TRUE(inTransition());
  stepFrames(6);
  EXPECT_TRUE(journalHas("a destroyed @13"));
  EXPECT_EQ(currentRootType(), "(anonymous namespace)::ProbeLayer");
}

TEST_F(DirectorTest, AReplacementDuringATransitionEndsItFirst) {
  Director* director = Director::getInstance();
  director->runWithScene(sceneWith("a"));
  director->replaceScene(TransitionFade::create(1.0f, sceneWith("b")));
  stepFrames(2);
  // The fade is one frame old here. The next step ends it and carries out the direct request as
  // well, so a and b both go in frame 3 and no transition is left.
  director->replaceScene(sceneWith("c"));
  stepFrames(1);
  EXPECT_TRUE(journalHas("a destroyed @3"));
  EXPECT_TRUE(journalHas("b destroyed @3"));
  EXPECT_FALSE(inTransition());
}

TEST_F(DirectorTest, AStoppedAnimationLoopRunsNoFrames) {
  Director* director = Director::getInstance();
  director->runWithScene(sceneWith("a"));
  ProbeLayer* a = currentRootAs<ProbeLayer>();
  director->stopAnimation();
  stepFrames(5);
  EXPECT_EQ(a->updates, 0);
  EXPECT_EQ(frame(), 0u);
  director->startAnimation();
  stepFrames(2);
  EXPECT_EQ(a->updates, 2);
}

TEST_F(DirectorTest, FrameServicesRunEveryFrameUntilRemoved) {
  Director* director = Director::getInstance();
  int calls = 0;
  // Declared first and captured by reference, because the id is known only once addFrameService
  // has returned. The service first runs in a stepped frame, after the assignment.
  int id = 0;
  id = director->addFrameService([&](float dt) {
    EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    if (++calls == 3) director->removeFrameService(id);
  });
  stepFrames(6);
  EXPECT_EQ(calls, 3);
}

TEST_F(DirectorTest, TheRunningSceneAndTheTransitionsScenesAreReported) {
  Director* director = Director::getInstance();
  Scene* a = sceneWith("a");
  director->runWithScene(a);
  Scene* b = sceneWith("b");
  director->replaceScene(TransitionFade::create(0.2f, b));
  stepFrames(1);
  TransitionScene* t = director->getRunningTransition();
  ASSERT_NE(t, nullptr);
  // While the fade lasts the running scene is the transition itself, and getCurrentScene looks
  // through it to the incoming scene. After 12 more frames, 0.2 s, that scene takes its place.
  EXPECT_EQ(director->getRunningScene(), t);
  EXPECT_EQ(t->getOutScene(), a);
  EXPECT_EQ(t->getInScene(), b);
  EXPECT_EQ(director->getCurrentScene(), b);
  stepFrames(12);
  EXPECT_EQ(director->getRunningScene(), b);
}

}  // namespace
