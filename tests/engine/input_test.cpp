/*
 * Queues touches and scheduled calls, steps frames, and compares the recorded strings and counters
 * with the expected order. Touches wait in the Director until a frame is stepped, then reach the
 * listeners of the running scene's nodes from front to back. The kit's press, move, release and
 * tap take positions measured from the top of a 640 high screen, while listeners see world
 * positions measured from the bottom, so a press at 40 is heard at 600. Both fixtures start an
 * empty scene first, since nodes outside the running scene hear nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace engine;

class InputTest : public kztest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    m_scene = Scene::create();
    Director::getInstance()->runWithScene(m_scene);
  }
  // Turns each event into text in m_seen. A began event gives one entry per finger with its
  // position cut to whole numbers; the other phases name just the first finger of the event, so
  // grouped events need recordEvents instead. The name is captured by value because the listener
  // outlives this call.
  EventListenerTouchAllAtOnce* listen(Node* node, const std::string& name) {
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this, name](const std::vector<Touch*>& touches, Event*) {
      for (Touch* t : touches)
        m_seen.push_back(name + " began " + std::to_string(t->getID()) + " " + std::to_string(int(t->getLocation().x)) +
                         "," + std::to_string(int(t->getLocation().y)));
    };
    listener->onTouchesMoved = [this, name](const std::vector<Touch*>& touches, Event*) {
      m_seen.push_back(name + " moved " + std::to_string(touches[0]->getID()));
    };
    listener->onTouchesEnded = [this, name](const std::vector<Touch*>& touches, Event*) {
      m_seen.push_back(name + " ended " + std::to_string(touches[0]->getID()));
    };
    listener->onTouchesCancelled = [this, name](const std::vector<Touch*>& touches, Event*) {
      m_seen.push_back(name + " cancelled " + std::to_string(touches[0]->getID()));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
  }
  Scene* m_scene = nullptr;
  std::vector<std::string> m_seen;
};

TEST_F(InputTest, TheFrontMostNodesListenerHearsFirst) {
  Layer* back = Layer::create();
  Layer* front = Layer::create();
  Node* inner = Node::create();
  Node* under = Node::create();
  // Front is added first but has the higher order, so it is the order number that counts here.
  // Drawing goes back, inner, under, front: a child with a negative order comes before its parent,
  // others after it. Touches are heard in exactly the reverse of that.
  m_scene->addChild(front, 2);
  m_scene->addChild(back, 1);
  back->addChild(inner);
  front->addChild(under, -1);  // drawn before its parent
  listen(back, "back");
  listen(inner, "inner");
  listen(front, "front");
  listen(under, "under");
  press(10, 40);
  stepFrames(1);
  EXPECT_EQ(m_seen, (std::vector<std::string>{"front began 0 10,600", "under began 0 10,600",
                                              "inner began 0 10,600", "back began 0 10,600"}));
}

TEST_F(InputTest, StoppingPropagationKeepsTheEventFromListenersBehind) {
  Layer* back = Layer::create();
  Layer* front = Layer::create();
  m_scene->addChild(back);
  // Both layers have the same order number, so the one added later lies in front and its listener
  // is asked first.
  m_scene->addChild(front);
  listen(back, "back");
  auto* blocker = EventListenerTouchAllAtOnce::create();
  blocker->onTouchesBegan = [](const std::vector<Touch*>&, Event* e) { e->stopPropagation(); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, front);
  press(1, 1);
  stepFrames(1);
  EXPECT_TRUE(m_seen.empty());
}

TEST_F(InputTest, FingersKeepTheirIdsFromBeganToEnded) {
  Layer* layer = Layer::create();
  m_scene->addChild(layer);
  listen(layer, "l");
  press(10, 10, 3);
  press(20, 20, 4);
  stepFrames(1);
  move(15, 15, 3);
  // These four are queued for one frame and handled in the order queued, so the cancel has already
  // taken finger 3 away when its release is reached.
  release(20, 20, 4);
  cancel(15, 15, 3);
  release(15, 15, 3);  // already lifted: nothing
  stepFrames(1);
  EXPECT_EQ(m_seen, (std::vector<std::string>{"l began 3 10,630", "l began 4 20,620", "l moved 3", "l ended 4",
                                              "l cancelled 3"}));
  EXPECT_EQ(Director::getInstance()->activeTouchCount(), 0u);
}

// Each event as "phase:id@x,y id@x,y ...".
std::vector<std::string>* recordEvents(Node* node) {
  // Static, so the returned pointer stays valid and the listeners can write to it without
  // capturing it. There is one list for all callers: a second call clears what the first recorded,
  // and a test can watch one node at a time.
  static std::vector<std::string> events;
  events.clear();
  auto* listener = EventListenerTouchAllAtOnce::create();
  auto record = [](const char* phase) {
    return [phase](const std::vector<Touch*>& touches, Event*) {
      std::string line = phase;
      for (Touch* t : touches)
        line += " " + std::to_string(t->getID()) + "@" + std::to_string(int(t->getLocation().x)) + "," +
                std::to_string(int(t->getLocation().y));
      events.push_back(line);
    };
  };
  listener->onTouchesBegan = record("began");
  listener->onTouchesMoved = record("moved");
  listener->onTouchesEnded = record("ended");
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  return &events;
}

TEST_F(InputTest, FingersQueuedTogetherArriveAsOneEventInTheirOrder) {
  Layer* layer = Layer::create();
  m_scene->addChild(layer);
  std::vector<std::string>* events = recordEvents(layer);
  // The kit numbers the fingers 0, 1, 2 in the order given, not by position.
  pressAll({{30, 40}, {10, 20}, {50, 60}});
  press(70, 80, 7);  // queued on its own: an event of its own
  stepFrames(1);
  EXPECT_EQ(*events, (std::vector<std::string>{"began 0@30,600 1@10,620 2@50,580", "began 7@70,560"}));
  EXPECT_EQ(Director::getInstance()->activeTouchCount(), 4u);
}

TEST_F(InputTest, AGroupedEventLeavesOutFingersThatAreNotDown) {
  Layer* layer = Layer::create();
  m_scene->addChild(layer);
  std::vector<std::string>* events = recordEvents(layer);
  press(10, 10, 1);
  stepFrames(1);
  // Queued straight at the Director, so these are world positions and are not turned over: finger
  // 1 ends at 12,630 as written. Finger 5 was never pressed and is dropped from the group, while
  // finger 1 is still delivered.
  Director::getInstance()->queueTouches(TouchPhase::Ended, {{5, Vec2(1, 1)}, {1, Vec2(12, 630)}});
  Director::getInstance()->queueTouches(TouchPhase::Ended, {{5, Vec2(1, 1)}});  // nobody left: no event
  stepFrames(1);
  EXPECT_EQ(*events, (std::vector<std::string>{"began 1@10,630", "ended 1@12,630"}));
  EXPECT_EQ(Director::getInstance()->activeTouchCount(), 0u);
}

TEST_F(InputTest, TheKitTapsSeveralPointsAndNodesAtOnce) {
  Layer* layer = Layer::create();
  m_scene->addChild(layer);
  Node* a = Node::create();
  a->setContentSize(Size(20, 20));
  a->setPosition(100, 100);
  Node* b = Node::create();
  b->setContentSize(Size(10, 10));
  b->setPosition(200, 300);
  layer->addChild(a);
  layer->addChild(b);
  std::vector<std::string>* events = recordEvents(layer);
  // Finger numbers follow this list, so b gets 0 although a was added to the layer first. The
  // helpers step their own frames, and the second tap can use 0 and 1 again because the first has
  // lifted them.
  tapNodes({b, a});
  tapAll({{1, 2}, {3, 4}});
  EXPECT_EQ(*events, (std::vector<std::string>{"began 0@200,300 1@100,100", "ended 0@200,300 1@100,100",
                                               "began 0@1,638 1@3,636", "ended 0@1,638 1@3,636"}));
  EXPECT_EQ(Director::getInstance()->activeTouchCount(), 0u);
}

TEST_F(InputTest, AListenerMayRemoveItsNodeWhileHandlingATouch) {
  Layer* front = Layer::create();
  Layer* back = Layer::create();
  m_scene->addChild(back);
  m_scene->addChild(front);
  listen(back, "back");
  auto* remover = EventListenerTouchAllAtOnce::create();
  // The node goes away in the middle of its own listener's call. The touch must still reach the
  // layer behind, giving one entry, and the removed node's listener must leave the dispatcher, so
  // that one of the two remains.
  remover->onTouchesBegan = [front](const std::vector<Touch*>&, Event*) { front->removeFromParent(); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(remover, front);
  press(1, 1);
  stepFrames(1);
  EXPECT_EQ(m_seen.size(), 1u);
  EXPECT_EQ(m_scene->getChildrenCount(), 1u);
  EXPECT_EQ(Director::getInstance()->getEventDispatcher()->size(), 1u);
}

TEST_F(InputTest, NodesOutsideTheRunningSceneHearNothing) {
  Layer* loose = Layer::create();
  listen(loose, "loose");
  press(1, 1);
  stepFrames(1);
  EXPECT_TRUE(m_seen.empty());
}

TEST_F(InputTest, TheKitConvertsPositionsGivenFromTheTopAndTapsANodesCentre) {
  EXPECT_EQ(worldFromTop(160, 414), Vec2(160, 226));
  Layer* layer = Layer::create();
  // Moving the layer makes layer space differ from world space: the button at 226 in the layer
  // lies at 146 in the world. tapNode has to allow for that.
  layer->setPosition(0, -80);
  m_scene->addChild(layer);
  Node* button = Node::create();
  button->setContentSize(Size(40, 40));
  button->setPosition(160, 226);
  layer->addChild(button);
  bool hit = false;
  auto* listener = EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
    // The bounding box is in the space of the button's parent, so the world position of the touch
    // is converted to the layer's space before the two are compared.
    hit = button->getBoundingBox().containsPoint(layer->convertToNodeSpace(touches[0]->getLocation()));
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
  tapNode(button);
  EXPECT_TRUE(hit);
  hit = false;
  // 414 from the top is 226 in the world, which is 306 in the layer. The button reaches from 206
  // to 246 there, so the tap passes above it.
  tap(160, 414);  // the layer-space position, not the world one: misses by the layer's 80
  EXPECT_FALSE(hit);
}

class SchedulerTest : public kztest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    m_scene = Scene::create();
    Director::getInstance()->runWithScene(m_scene);
  }
  Scene* m_scene = nullptr;
};

struct Ticker : Layer {
  int updates = 0;
  int games = 0;
  float summed = 0;
  void update(float dt) override {
    ++updates;
    summed += dt;
  }
  void updateGame(float) { ++games; }
};

TEST_F(SchedulerTest, MemberFunctionsAndUpdateRunEveryFrameWithTheFrameTime) {
  auto* ticker = createAutoreleased<Ticker>();
  m_scene->addChild(ticker);
  ticker->scheduleUpdate();
  ticker->schedule(&Ticker::updateGame);
  ticker->schedule(&Ticker::updateGame);  // once only
  EXPECT_TRUE(ticker->isScheduled(&Ticker::updateGame));
  stepFrames(60);
  EXPECT_EQ(ticker->updates, 60);
  EXPECT_EQ(ticker->games, 60);
  // The tolerance is for rounding, since 1/60 has no exact float value and is added 60 times.
  EXPECT_NEAR(ticker->summed, 1.0f, 1e-5);
  ticker->unschedule(&Ticker::updateGame);
  stepFrames(1);
  EXPECT_EQ(ticker->games, 60);
}

TEST_F(SchedulerTest, SchedulingDuringAnUpdateStartsNextFrameAndUnschedulingStopsAtOnce) {
  auto* a = createAutoreleased<Ticker>();
  auto* b = createAutoreleased<Ticker>();
  m_scene->addChild(a);
  m_scene->addChild(b);
  std::vector<std::string> calls;
  // In frame 1 this runs before b's call-back and unschedules it, so "b1" never appears. The
  // call-back added here waits for the next frame, so there is "late2" but no "late1".
  a->schedule([&](float) {
    calls.push_back("a" + std::to_string(frame()));
    if (frame() == 1) {
      b->unschedule("b");
      a->schedule([&](float) { calls.push_back("late" + std::to_string(frame())); }, "late");
    }
  }, "a");
  b->schedule([&](float) { calls.push_back("b" + std::to_string(frame())); }, "b");
  stepFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "late2"}));
}

TEST_F(SchedulerTest, AnUpdateMayRemoveItsOwnNode) {
  auto* doomed = createAutoreleased<Ticker>();
  m_scene->addChild(doomed);
  int runs = 0;
  // Counting comes before the removal, so nothing is used once the node has left the scene. The
  // empty scheduler afterwards shows that its entry went with it.
  doomed->schedule([&](float) {
    ++runs;
    doomed->removeFromParent();
  }, "once");
  stepFrames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Director::getInstance()->getScheduler()->size(), 0u);
}

}  // namespace
