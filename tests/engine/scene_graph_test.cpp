/*
 * Checks ownership, ordering, geometry and content sizes on small node graphs built inside each
 * test. Objects come from static create calls that leave them to the autorelease pool, so the
 * lifetime tests depend on when that pool is emptied, by hand or by stepping a frame. Tests that
 * need running nodes first hand a scene to the shared Director. Sprite and label tests sit on a
 * second fixture that also brings in the fixture assets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/NodeGrid.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace engine;

class SceneGraphTest : public kztest::SceneTest {};

TEST_F(SceneGraphTest, ChildrenSharingATagAreFoundInTheOrderTheyWereAdded) {
  Node* parent = Node::create();
  Node* first = Node::create();
  Node* second = Node::create();
  // The child named second goes in first and has the higher z, so finding it shows that lookup
  // goes by arrival, not by z. Removal by tag takes just that one match and leaves first attached.
  parent->addChild(second, 5, 7);
  parent->addChild(first, -1, 7);
  EXPECT_EQ(parent->getChildByTag(7), second);
  parent->removeChildByTag(7);
  EXPECT_EQ(parent->getChildByTag(7), first);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(first->getParent(), parent);
}

TEST_F(SceneGraphTest, DrawOrderFollowsZThenArrivalAndReorderMovesAChildBehindItsEquals) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  parent->addChild(a, 1);
  parent->addChild(b, 0);
  parent->addChild(c, 1);
  EXPECT_EQ(parent->getChildrenInDrawOrder(), (std::vector<Node*>{b, a, c}));
  // The z stays 1, yet the call counts as a new arrival: a moves from before c to after it.
  // Reordering to the same z is therefore not a no-op.
  parent->reorderChild(a, 1);
  EXPECT_EQ(parent->getChildrenInDrawOrder(), (std::vector<Node*>{b, c, a}));
  // A z set on the node itself must reach the parent's order too: 66 puts b after both children at
  // z 1.
  b->setLocalZOrder(66);
  EXPECT_EQ(parent->getChildrenInDrawOrder(), (std::vector<Node*>{c, a, b}));
  EXPECT_EQ(b->getLocalZOrder(), 66);
}

TEST_F(SceneGraphTest, RemovingChildrenWithCleanupStopsTheirActionsAndReleasesThem) {
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  bool destroyed = false;
  auto* watched = kztest::DestructionWatch::create(&destroyed);
  scene->addChild(watched);
  AutoreleasePool::shared().drain();  // only the scene holds it now
  watched->runAction(DelayTime::create(10));
  watched->scheduleUpdate();
  EXPECT_TRUE(watched->isRunning());
  // Called without an argument, this must clean up as well as detach. If the action or the
  // scheduled update stayed registered, the counts below would not be zero; if anything still held
  // a reference, the flag would stay false.
  scene->removeAllChildren();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(Director::getInstance()->getScheduler()->size(), 0u);
}

TEST_F(SceneGraphTest, CreatedObjectsLiveUntilTheEndOfTheFrameUnlessRetained) {
  bool destroyed = false;
  // Nothing retains the returned object, so it lasts only as long as the pool's reference, which
  // goes when stepFrames completes the frame.
  kztest::DestructionWatch::create(&destroyed);
  EXPECT_FALSE(destroyed);
  stepFrames(1);
  EXPECT_TRUE(destroyed);
}

TEST_F(SceneGraphTest, BoundingBoxesAndNodeSpaceFollowPositionAnchorAndScale) {
  Layer* layer = Layer::create();
  layer->setPosition(0, -80);  // layers ignore their anchor for positioning
  Sprite* button = Sprite::create();
  button->setTextureRect(Rect(0, 0, 40, 20));
  button->setPosition(160, 226);
  button->setScale(1.5f);
  layer->addChild(button);
  // With the default anchor in the middle, 40 by 20 scaled by 1.5 gives 60 by 30, so the box
  // starts at 160 - 30 = 130 and 226 - 15 = 211.
  const Rect box = button->getBoundingBox();
  EXPECT_FLOAT_EQ(box.getMinX(), 130.0f);
  EXPECT_FLOAT_EQ(box.getMinY(), 211.0f);
  EXPECT_FLOAT_EQ(box.size.width, 60.0f);
  EXPECT_FLOAT_EQ(box.size.height, 30.0f);
  // Entering the layer's space undoes its offset: world y 146 becomes 146 + 80 = 226. worldCentre
  // goes the other way.
  EXPECT_EQ(layer->convertToNodeSpace(Vec2(160, 146)), Vec2(160, 226));
  EXPECT_EQ(kztest::SceneTest::worldCentre(button), Vec2(160, 146));
  button->setAnchorPoint(Vec2(0, 0.5f));
  EXPECT_FLOAT_EQ(button->getBoundingBox().getMinX(), 160.0f);
  // A quarter turn swaps the sides to 30 by 60. The check needs a tolerance because the sine and
  // cosine of this angle are not exact in floating point.
  button->setRotation(90);
  const Rect turned = button->getBoundingBox();
  EXPECT_NEAR(turned.size.width, 30.0f, 1e-4);
  EXPECT_NEAR(turned.size.height, 60.0f, 1e-4);
}

TEST_F(SceneGraphTest, ScenesAndLayersAreWindowSizedAndColourLayersKeepColourAndOpacity) {
  EXPECT_EQ(Scene::create()->getContentSize(), Size(320, 568));
  LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, 0));
  EXPECT_EQ(dark->getContentSize(), Size(320, 568));
  EXPECT_EQ(dark->getOpacity(), 0);
  LayerColor* flash = LayerColor::create(Color4B(255, 255, 255, 230), 100, 50);
  EXPECT_EQ(flash->getColor(), Color3B(255, 255, 255));
  EXPECT_EQ(flash->getOpacity(), 230);
  EXPECT_EQ(flash->getContentSize(), Size(100, 50));
}

TEST_F(SceneGraphTest, EnteringFlagsFollowTheGraph) {
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  Node* late = Node::create();
  EXPECT_FALSE(late->isRunning());
  // Joining a scene that already runs must set both flags at once, with no frame stepped in
  // between.
  scene->addChild(late);
  EXPECT_TRUE(late->isRunning());
  EXPECT_TRUE(late->isEnterTransitionFinished());
  // This reference keeps late valid for the checks after its parent lets go, and the release below
  // balances it. Passing false shows that the flags fall even without cleanup.
  late->retain();
  late->removeFromParentAndCleanup(false);
  EXPECT_FALSE(late->isRunning());
  EXPECT_FALSE(late->isEnterTransitionFinished());
  late->release();
}

class SpriteTest : public kztest::SceneTest {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so the scene environment exists only if it is called
    // here.
    SceneTest::SetUp();
    useFixtureAssets();
  }
};

TEST_F(SpriteTest, AMissingFrameOrImageGivesAnEmptySpriteAndALogLine) {
  Sprite* fromFrame = Sprite::createWithSpriteFrameName("game_doll_3.png");
  ASSERT_NE(fromFrame, nullptr);
  EXPECT_EQ(fromFrame->getContentSize(), Size(0, 0));
  EXPECT_EQ(fromFrame->getSpriteFrame(), nullptr);
  EXPECT_TRUE(logContains("game_doll_3.png"));
  Sprite* fromFile = Sprite::create("Image/bg/missing.png");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->getContentSize(), Size(0, 0));
  EXPECT_TRUE(logContains("Image/bg/missing.png"));
}

TEST_F(SpriteTest, ASpriteTakesItsSizeFromTheUntrimmedFrameOrTheImage) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/test/atlas@2x.plist"));
  Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
  EXPECT_EQ(trimmed->getContentSize(), Size(14, 12));
  // The frame's pixels cover 10 by 6 in the texture, while the content size above is the untrimmed
  // 14 by 12; layout must follow the latter.
  EXPECT_EQ(trimmed->getTextureRect(), Rect(16, 0, 10, 6));
  trimmed->setSpriteFrame("turned.png");
  EXPECT_TRUE(trimmed->isTextureRectRotated());
  EXPECT_EQ(trimmed->getContentSize(), Size(12, 20));
  trimmed->setSpriteFrame("nothing.png");  // kept
  EXPECT_EQ(trimmed->getContentSize(), Size(12, 20));
  Sprite* single = Sprite::create("Image/test/single.png");
  EXPECT_EQ(single->getContentSize(), Size(20, 10));
}

TEST_F(SpriteTest, ANarrowedTextureRectKeepsTheRotationFlagAndUsesItsSizeAsUntrimmedSize) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/test/atlas@2x.plist"));
  Sprite* bar = Sprite::createWithSpriteFrameName("turned.png");
  bar->setAnchorPoint(Vec2(0, 0.5f));
  // This is a copy, so narrowing it changes nothing on the sprite until setTextureRect. The width
  // goes from 12 to 12 * 0.25 = 3, and the last argument makes that the content width.
  Rect rect = bar->getTextureRect();
  rect.size.width *= 0.25f;
  bar->setTextureRect(rect, bar->isTextureRectRotated(), rect.size);
  EXPECT_TRUE(bar->isTextureRectRotated());
  EXPECT_EQ(bar->getContentSize(), Size(3, 20));
}

TEST_F(SpriteTest, SystemFontLabelsHaveFixedMetrics) {
  struct Case {
    std::string text;
    float size;
    Size dimensions;
    Size expected;
    int lines;
  };
  // Narrow characters are half the font size wide, the wide ones a full size, and a line is 1.25
  // sizes high. "abcdef" at 10 is 5 a character, so a width of 12 holds two and makes three lines
  // of 12.5. Nonzero dimensions replace the measured ones.
  const std::vector<Case> cases = {
      {"", 20, Size(), Size(0, 0), 0},
      {"12", 18, Size(), Size(18, 22.5f), 1},
      {"ab\ncdef", 20, Size(), Size(40, 50), 2},
      {"\xE3\x82\xAB\xE3\x82\xB6", 15, Size(), Size(30, 18.75f), 1},  // two wide characters
      {"abcdef", 10, Size(12, 0), Size(12, 37.5f), 3},                 // wraps at the width
      {"abc", 10, Size(100, 40), Size(100, 40), 1},
  };
  for (const Case& c : cases) {
    Label* label = Label::createWithSystemFont(c.text, "Arial-BoldMT", c.size, c.dimensions, TextHAlignment::LEFT,
                                               TextVAlignment::TOP);
    EXPECT_EQ(label->getContentSize(), c.expected) << c.text;
    EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
  }
}

TEST_F(SpriteTest, BitmapFontLabelsMeasureWithTheFontsAdvances) {
  Label* score = Label::createWithBMFont("Image/font/score.fnt", "101");
  EXPECT_EQ(score->getContentSize(), Size(14 + 22 + 14, 40));
  score->setString("19");  // '9' is not in the font: it advances as '?'
  EXPECT_EQ(score->getContentSize(), Size(14 + 18, 40));
  Label* missing = Label::createWithBMFont("Image/font/none.fnt", "123");
  EXPECT_EQ(missing->getContentSize(), Size(48, 32));
  EXPECT_TRUE(logContains("Image/font/none.fnt"));
}

}  // namespace
