/*
 * Sets up and drives the play screen for the tests built on this fixture. SetUp puts the player
 * records into a known state before a screen exists; a test may adjust them further, then opens
 * the screen and steps frames. Accessors look up the host, play layer and farm afresh on every
 * call and give null when one is absent, so no pointer is kept across a scene change. Input goes
 * in as queued touches, and results are read from nodes, records and the drained audio and save
 * logs.
 */
#include "tests/play_mouso/PlayMousoScreenTest.h"

#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {

void PlayMousoScreenTest::SetUp() {
  SceneTest::SetUp();
  SaveRecorder::install();
  PlatformRecorder::install();
  engine::FileUtils::shared().setOlderDataRoot(writableDir() + "older/");
  engine::FileUtils::shared().setAssetRoot(fixtureRoot() + "play/");
  player().tutorialPending = 0;
  mouso().level = 5;
  mouso().rareDestinyRoll = 0;
  // The result is dropped on purpose: taking the calls empties the log, so a test's first take
  // holds nothing from the setup.
  audioCalls();
}

DataPlayerMouso& PlayMousoScreenTest::mouso() { return *DataPlayerMousoManager::getInstance()->getData(0); }

DataPlayer& PlayMousoScreenTest::player() { return *DataPlayerManager::getInstance()->getData(0); }

void PlayMousoScreenTest::openPlayScreen() {
  engine::Director::getInstance()->runWithScene(GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL));
  // A failed ASSERT returns from this helper only; the calling test carries on with its next
  // statement.
  ASSERT_NE(play(), nullptr);
  stepFrames(3);  // state 1 in the first frame, 2 in the second, the idle entry in the third
}

void PlayMousoScreenTest::enterWithFade(float seconds) {
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  // One frame with the empty scene lets it run before the fade replaces it.
  stepFrames(1);
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(seconds, GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL)));
}

GameSceneMouso* PlayMousoScreenTest::host() const { return GameSceneMouso::m_g_GameSceneMousoInstance; }

PlayLayerMouso* PlayMousoScreenTest::play() const {
  return host() ? dynamic_cast<PlayLayerMouso*>(host()->getPlayLayerMouso()) : nullptr;
}

int PlayMousoScreenTest::stepUntilState(int state, int maxFrames) {
  // The null test must come first, since a wait can begin while there is no play layer; such a
  // frame counts as not there yet.
  return stepUntil([this, state] { return play() != nullptr && play()->getState() == state; }, maxFrames);
}

engine::Node* PlayMousoScreenTest::child(int tag) const { return play() ? play()->getChildByTag(tag) : nullptr; }

engine::Sprite* PlayMousoScreenTest::sprite(int tag) const { return dynamic_cast<engine::Sprite*>(child(tag)); }

engine::SpriteFrame* PlayMousoScreenTest::frame(const std::string& name) {
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

void PlayMousoScreenTest::pressNode(int tag, int id) {
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, worldCentre(child(tag)));
}

void PlayMousoScreenTest::releaseNode(int tag, int id) {
  // The centre is worked out again here, so if the node has moved since the press, the release
  // lands where it is now. The id must match the one given to pressNode.
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, id, worldCentre(child(tag)));
}

std::vector<std::string> PlayMousoScreenTest::audioCalls() {
  return engine::SimpleAudioEngine::getInstance()->takeCalls();
}

std::vector<std::string> PlayMousoScreenTest::takeWrites() {
  std::vector<std::string> names;
  for (const SaveRecorder::Write& write : SaveRecorder::get().take()) {
    // Failed writes are left out, and because take() has already removed them they won't show up
    // in a later call either. Repeated names stay, one for each write.
    if (write.ok) names.push_back(write.name);
  }
  return names;
}

BugLayerMouso* PlayMousoScreenTest::farm() const {
  return host() ? dynamic_cast<BugLayerMouso*>(host()->getChildByTag(GameSceneMouso::kFarmTag)) : nullptr;
}

engine::Node* PlayMousoScreenTest::farmChild(int tag) const { return farm() ? farm()->getChildByTag(tag) : nullptr; }

void PlayMousoScreenTest::openFarm() {
  pressNode(PlayLayerMouso::TAG_BTN_FARM, 9);
  stepFrames(1);
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, 9,
                                              worldCentre(child(PlayLayerMouso::TAG_BTN_FARM)));
  ASSERT_NE(farm(), nullptr);
}

engine::Vec2 PlayMousoScreenTest::slotPoint(int slot) {
  constexpr float kFarmLayerDrop = 80.0f;
  constexpr float kTouchLowering = 10.0f;
  const engine::Vec2 home = worldFromTop(CandleFarm::homeX(slot), CandleFarm::homeY(slot));
  // Only y shifts, by 70 in total: a home at y 500 gives a touch at 500 - 80 + 10 = 430.
  return engine::Vec2(home.x, home.y - kFarmLayerDrop + kTouchLowering);
}

// Changes the player's record only and touches no candle node. farmSlots must already hold
// kSlotCount entries, as the loop indexes it without resizing.
void PlayMousoScreenTest::setAllSlots(FarmSlotState state) {
  for (int i = 0; i < CandleFarm::kSlotCount; ++i)
    player().farmSlots[static_cast<size_t>(i)] = static_cast<int32_t>(state);
}

int PlayMousoScreenTest::candlesFlying() const {
  int flying = 0;
  for (unsigned int i = 0; i < PlayLayerMouso::kFoodPoolSize; ++i) {
    engine::Node* candle = child(PlayLayerMouso::TAG_FOOD_POOL + static_cast<int>(i));
    // Pool nodes are found by consecutive tags from TAG_FOOD_POOL. A hidden or absent one isn't
    // counted, so the result is 0 when there is no play layer.
    if (candle && candle->isVisible()) ++flying;
  }
  return flying;
}

}  // namespace kztest
