/*
 * Drives the play screen and the candle farm by queueing touches at node or slot positions and
 * stepping frames. Queued touches do nothing until a frame runs, so callers step after a press or
 * move. Layers are looked up afresh from the live scene on each call, and a lookup gives null
 * while its layer is absent. The audio and save logs are drained when taken, so a result covers
 * what happened since the previous take.
 */
#include "tests/play/PlayScreenTest.h"

#include <filesystem>

#include "app/ApplicationConfig.h"
#include "data/DataPlayerManager.h"
#include "data/MessagepackUtil.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {

void PlayScreenTest::SetUp() {
  SceneTest::SetUp();
  SaveRecorder::install();
  PlatformRecorder::install();
  engine::FileUtils::shared().setOlderDataRoot(writableDir() + "older/");
  engine::FileUtils::shared().setAssetRoot(fixtureRoot() + "play/");
  // Drops the calls logged so far, so that a test's first take starts from here.
  audioCalls();
}

void PlayScreenTest::TearDown() { SceneTest::TearDown(); }

DataPlayer& PlayScreenTest::record() { return *DataPlayerManager::getInstance()->getData(0); }

void PlayScreenTest::openPlayScreen() {
  engine::Director::getInstance()->runWithScene(GameScene::scene(GAME_SCENE_MODE_NORMAL));
  ASSERT_NE(play(), nullptr);
  stepFrames(2);
}

GameScene* PlayScreenTest::host() const { return GameScene::m_g_GameSceneInstance; }

PlayLayer* PlayScreenTest::play() const { return host() ? dynamic_cast<PlayLayer*>(host()->getPlayLayer()) : nullptr; }

engine::Node* PlayScreenTest::child(int tag) const { return play() ? play()->getChildByTag(tag) : nullptr; }

int PlayScreenTest::stepUntilState(int state, int maxFrames) {
  // Looks the layer up again at every check, so a scene without a play layer counts as not there
  // yet.
  return stepUntil([this, state] { return play() != nullptr && play()->getState() == state; }, maxFrames);
}

engine::Vec2 PlayScreenTest::layoutPoint(const engine::Node* node) {
  const engine::Vec2 at = node->getPosition();
  // The flip is its own inverse, so layoutAt() uses the same formula: with m_cppy at 0, a y of 170
  // becomes 470 and 470 becomes 170 again.
  return engine::Vec2(at.x, ApplicationConfig::getInstance()->m_cppy + 640.0f - at.y);
}

engine::Vec2 PlayScreenTest::layoutAt(float x, float y) {
  return engine::Vec2(x, ApplicationConfig::getInstance()->m_cppy + 640.0f - y);
}

void PlayScreenTest::pressNode(int tag, int id) {
  const engine::Vec2 at = worldCentre(child(tag));
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, at);
}

void PlayScreenTest::releaseNode(int tag, int id) {
  // Measured anew, so the release lands on the node even if it moved after the press.
  const engine::Vec2 at = worldCentre(child(tag));
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, id, at);
}

std::vector<std::string> PlayScreenTest::audioCalls() { return engine::SimpleAudioEngine::getInstance()->takeCalls(); }

bool PlayScreenTest::saveFileExists() const {
  return std::filesystem::exists(writableDir() + DataPlayerManager::fileName(DataPlayerManager::DATA_KIND_DEFAULT));
}

BugLayer* PlayScreenTest::farm() const {
  return host() ? dynamic_cast<BugLayer*>(host()->getChildByTag(GameScene::kFarmTag)) : nullptr;
}

engine::Node* PlayScreenTest::farmChild(int tag) const { return farm() ? farm()->getChildByTag(tag) : nullptr; }

void PlayScreenTest::openFarm() {
  pressNode(PlayLayer::TAG_BTN_FARM, 9);
  stepFrames(1);
  // This release is still queued when the function returns and is delivered with the farm's first
  // frame.
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, 9,
                                              worldCentre(child(PlayLayer::TAG_BTN_FARM)));
  ASSERT_NE(farm(), nullptr);
}

engine::Vec2 PlayScreenTest::slotPoint(int slot) {
  constexpr float kFarmLayerDrop = 80.0f;
  constexpr float kTouchLowering = 10.0f;
  const engine::Vec2 home = worldFromTop(CandleFarm::homeX(slot), CandleFarm::homeY(slot));
  // World y grows upwards, so a home at y 400 gives a touch at 400 - 80 + 10 = 330.
  return engine::Vec2(home.x, home.y - kFarmLayerDrop + kTouchLowering);
}

void PlayScreenTest::pressSlot(int slot, int id) {
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, slotPoint(slot));
}

void PlayScreenTest::moveOverSlots(std::initializer_list<int> slots, int id) {
  // The moves queue up in list order without a frame between them, as in one fast swipe.
  for (int slot : slots) engine::Director::getInstance()->queueTouch(engine::TouchPhase::Moved, id, slotPoint(slot));
}

void PlayScreenTest::pressFarmNode(int tag, int id) {
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, worldCentre(farmChild(tag)));
}

void FarmScreenTest::enterFarm() {
  openPlayScreen();
  // Cleared after the play screen opens and before the farm does, so the logs keep what the farm's
  // entry causes.
  SaveRecorder::get().clear();
  platform().clear();
  audioCalls();
  openFarm();
}

int FarmScreenTest::countSlots(int state) {
  int n = 0;
  for (int i = 0; i < 84; ++i) n += slotState(i) == state ? 1 : 0;
  return n;
}

int FarmScreenTest::audioCount(const std::string& text) {
  int n = 0;
  // Matches the start of each call, so a text without its arguments still counts. Taking the calls
  // empties the log: a second count for another text won't see them.
  for (const std::string& call : audioCalls()) n += call.compare(0, text.size(), text) == 0 ? 1 : 0;
  return n;
}

std::string FarmScreenTest::counterText() const {
  auto* label = dynamic_cast<engine::Label*>(farmChild(BugLayer::TAG_COUNTER));
  // An empty result can also mean that the farm or its label is absent.
  return label ? label->getString() : "";
}

DataPlayer PlayScreenTest::savedRecord() const {
  DataPlayer stored;
  const std::string path = writableDir() + DataPlayerManager::fileName(DataPlayerManager::DATA_KIND_DEFAULT);
  // A failed load marks the test as failed but still returns a record, with its lists padded.
  EXPECT_TRUE(MessagepackUtil<DataPlayer>().Load(path.c_str(), stored));
  stored.padLists();
  return stored;
}

std::vector<uint64_t> PlayScreenTest::takeRecordWrites() {
  std::vector<uint64_t> frames;
  // The take also removes failed writes and writes of other files, which are then skipped, so a
  // later take won't report them.
  for (const SaveRecorder::Write& write : SaveRecorder::get().take()) {
    if (write.ok && write.name == DataPlayerManager::fileName(DataPlayerManager::DATA_KIND_DEFAULT)) {
      frames.push_back(write.frame);
    }
  }
  return frames;
}

int PlayScreenTest::candlesFlying() const {
  int flying = 0;
  for (unsigned int i = 0; i < PlayLayer::kFoodPoolSize; ++i) {
    // The pool's candles have consecutive tags from TAG_FOOD_POOL, and a visible one counts as in
    // flight.
    engine::Node* candle = child(PlayLayer::TAG_FOOD_POOL + static_cast<int>(i));
    if (candle && candle->isVisible()) ++flying;
  }
  return flying;
}

}  // namespace kztest
