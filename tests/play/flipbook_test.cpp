// Frame animations from numbered sprite-frame names.
#include "engine/FlipBook.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/support/SceneTest.h"

namespace kztest {
namespace {

// The fixture atlas holds "flip_0.png" to "flip_5.png" without "flip_3.png".
class FlipBookTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(fixtureRoot() + "flipbook/flip.plist"));
  }

  // The numbers of the frames the animation shows, in order (-1 for a frame not of the atlas).
  static std::vector<int> numbersOf(engine::Animate* animate) {
    std::vector<int> numbers;
    for (const auto& frame : animate->getAnimation()->getFrames()) {
      int number = -1;
      for (int i = 0; i <= 5; ++i) {
        if (frame.get() ==
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("flip_" + std::to_string(i) + ".png")) {
          number = i;
        }
      }
      numbers.push_back(number);
    }
    return numbers;
  }
};

struct FlipCase {
  const char* name;
  const char* format;
  int count;
  bool pingPong;
  bool reverse;
  std::vector<int> frames;
};
void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.name; }

class FlipBookOrderTest : public FlipBookTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipBookOrderTest, FramesFollowTheCountAndTheFlags) {
  const FlipCase& c = GetParam();
  engine::Animate* animate = engine::createFlipBook(c.format, c.count, 0.1f, c.pingPong, c.reverse);
  ASSERT_NE(animate, nullptr);
  EXPECT_EQ(numbersOf(animate), c.frames);
  EXPECT_EQ(animate->getAnimation()->getLoops(), 1u);
  EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.1f);
  EXPECT_FALSE(animate->getAnimation()->getRestoreOriginalFrame());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlipBookOrderTest,
    ::testing::Values(FlipCase{"Forward", "flip_%d.png", 3, false, false, {0, 1, 2}},
                      FlipCase{"Reverse", "flip_%d.png", 3, false, true, {2, 1, 0}},
                      FlipCase{"PingPong", "flip_%d.png", 3, true, false, {0, 1, 2, 1}},
                      FlipCase{"ReversePingPong", "flip_%d.png", 3, true, true, {2, 1, 0, 1, 2}},
                      FlipCase{"PingPongOfTwo", "flip_%d.png", 2, true, false, {0, 1}},
                      FlipCase{"PingPongOfOne", "flip_%d.png", 1, true, true, {0}},
                      FlipCase{"CountedSkipsAMissingFrame", "flip_%d.png", 6, false, false, {0, 1, 2, 4, 5}},
                      FlipCase{"WayBackSkipsItToo", "flip_%d.png", 6, true, false, {0, 1, 2, 4, 5, 4, 2, 1}},
                      FlipCase{"UncountedEndsAtTheFirstGap", "flip_%d.png", -1, false, false, {0, 1, 2}},
                      FlipCase{"UncountedIgnoresTheFlags", "flip_%d.png", -1, true, true, {0, 1, 2}},
                      FlipCase{"CountZeroHasNoFrames", "flip_%d.png", 0, true, false, {}},
                      FlipCase{"NoNameKnown", "none_%d.png", 4, false, false, {}},
                      FlipCase{"NoNameKnownUncounted", "none_%d.png", -1, false, false, {}}),
    [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

TEST_F(FlipBookTest, ItPlaysOnceAndLeavesTheLastFrameShown) {
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("flip_5.png");
  currentScene()->addChild(sprite);
  engine::RefPtr<engine::Animate> animate = engine::createFlipBook("flip_%d.png", 3, 0.1f, false, true);
  sprite->runAction(animate.get());

  stepFrames(1);
  EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("flip_2.png"));
  // Three frames of 0.1 s: done in the 18th frame after the one it started in.
  stepFrames(17);
  EXPECT_FALSE(animate->isDone());
  stepFrames(1);
  EXPECT_TRUE(animate->isDone());
  EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("flip_0.png"));
  stepFrames(10);
  EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("flip_0.png"));
}

TEST_F(FlipBookTest, ALongNameIsCutAtTheBufferAndFindsNothing) {
  const std::string format = std::string(300, 'x') + "%d.png";
  engine::Animate* animate = engine::createFlipBook(format.c_str(), 3, 0.1f, false, false);
  ASSERT_NE(animate, nullptr);
  EXPECT_TRUE(animate->getAnimation()->getFrames().empty());
}

}  // namespace
}  // namespace kztest
