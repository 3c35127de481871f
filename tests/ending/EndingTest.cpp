/*
 * Implements the fixture that prepares save records, enters an ending screen and plays it to its
 * exit. A test fills the live records with the prepare methods, calls storeRecords to write them
 * and remember the file bytes, then enters a screen and calls runToExit. The run collects states,
 * tags, labels and write frames, and expectOneWriteAtTheExit compares them with what the recorders
 * saw. The live records belong to the data managers, so the screen and the test work on the same
 * objects.
 */
#include "tests/ending/EndingTest.h"

#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

// Fills a list with a repeating run of seven values: start 1 gives 1 to 7, then 1 again.
// Neighbours differ, so a shifted entry shows up in a comparison.
std::vector<int32_t> pattern(size_t length, int32_t start) {
  std::vector<int32_t> list(length);
  for (size_t i = 0; i < length; ++i) list[i] = start + static_cast<int32_t>(i % 7);
  return list;
}

// An unreadable file gives an empty vector, so a save file that appears or vanishes also counts as
// a change.
std::vector<char> fileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!engine::FileUtils::shared().getDataFromFile(path, bytes)) return {};
  return std::vector<char>(bytes.begin(), bytes.end());
}

// Reads the file into a new record, so a check sees what reached the disk and not the live object.
template <class T>
T loadFile(const std::string& path) {
  T record;
  MessagepackUtil<T>().Load(path.c_str(), record);
  return record;
}

}  // namespace

void EndingTest::SetUp() {
  SceneTest::SetUp();
  SaveRecorder::install();
  PlatformRecorder::install();
  engine::FileUtils::shared().setOlderDataRoot(writableDir() + "older/");
  engine::FileUtils::shared().setAssetRoot(fixtureRoot() + "ending/");
  // The result is dropped on purpose, so that audio calls from before the test do not mix with its
  // own.
  audioCalls();
}

DataPlayer& EndingTest::normal() { return *DataPlayerManager::getInstance()->getData(0); }
DataPlayerMouso& EndingTest::mouso() { return *DataPlayerMousoManager::getInstance()->getData(0); }
DataSystem& EndingTest::settings() { return *DataSystemManager::getInstance()->getData(); }

// Changes the live record only; the file on disk follows with storeRecords.
void EndingTest::prepareNormal(int destiny, const std::vector<int32_t>& endingSeen, int growthRate, int repayRate) {
  DataPlayer& r = normal();
  r.volumeMigrated = 1;
  r.farmSlots = pattern(DataPlayer::kFarmSlotCount, 1);
  r.archiveFlags = pattern(DataPlayer::kArchiveCount, 0);
  r.levelReached = pattern(DataPlayer::kLevelCount, 1);
  r.reservedText1 = "one";
  r.reservedText2 = "two";
  r.reservedText3 = "three";
  r.exp = 123456;
  r.foodStock = 77;
  r.reservedInt1 = 5;
  r.createdTime = 1600000000;
  r.lastSpawnTime = 1700000100;
  r.reservedTime = 42;
  r.oldSeVolume = 0.25f;
  r.oldBgmVolume = 0.75f;
  r.tutorialPending = 0;
  r.love = 1234;
  r.neglect = 4321;
  r.endingSeen = endingSeen;
  r.destiny = destiny;
  r.generation = 4;
  r.growthRate = growthRate;
  r.repayRate = repayRate;
  r.reservedInt2 = 9;
}

// Also replaces the treasure flags of the normal record, so a prepareNormal call placed after this
// one would overwrite them and change the rare-rate bonus.
void EndingTest::prepareMouso(int stage, int level, int branch8, int dollDied) {
  DataPlayerMouso& r = mouso();
  r.reservedInt = 3;
  r.reservedList = {4, 5};
  r.archiveFlags = pattern(DataPlayerMouso::kArchiveCount, 0);
  r.levelReached = pattern(DataPlayerMouso::kLevelCount, 1);
  r.willFlags = pattern(DataPlayerMouso::kLevelCount, 2);
  r.growth = 1500;
  r.love = 2000;
  r.neglect = 900;
  r.endingSeen = {0, 0, 1, 0, 0};
  // branch8 goes to index 8, the entry that markDelusionEnding reads to choose which ending is
  // marked as seen.
  r.destinyBranches = {1, 2, 3, 0, 1, 2, 3, 0, branch8, 2};
  r.level = level;
  r.stage = stage;
  r.generation = 3;
  r.questionAsked = pattern(DataPlayerMouso::kQuestionCount, 1);
  r.curseScore = 6;
  r.rareRate = 100;
  r.survivalRate = 100;
  r.rareDestinyUnlocked = pattern(DataPlayerMouso::kRareStageCount, 1);
  r.rareDestinyRoll = 1;
  r.dollDied = dollDied;
  r.lastModeDelusion = 1;
  r.finalQuestion = 2;
  r.tutorialStep = 2;
  // 31 normal treasures found: a rare-rate bonus of 100 on the reward screen.
  normal().archiveFlags.assign(DataPlayer::kArchiveCount, 0);
  // Sets every tenth flag from 0 to 300, alternating 1 and 2, since both values count as found.
  for (int i = 0; i < 31; ++i) normal().archiveFlags[static_cast<size_t>(i) * 10] = 1 + i % 2;
}

// The order matters: the recorder is cleared after the three saves so they do not count as writes
// of the screen, and the snapshot is taken once the files hold the prepared records.
void EndingTest::storeRecords() {
  DataPlayerManager::getInstance()->Save(0);
  DataPlayerMousoManager::getInstance()->Save(0);
  DataSystemManager::getInstance()->Save();
  SaveRecorder::get().clear();
  m_stored_files = filesOnDisk();
}

std::map<std::string, std::vector<char>> EndingTest::filesOnDisk() const {
  std::map<std::string, std::vector<char>> files;
  for (const std::string& name : {std::string("PlayLayer_0"), std::string("PlayLayerMouso_0"), std::string("System")}) {
    files[name] = fileBytes(pathInWritable(name));
  }
  return files;
}

DataPlayer EndingTest::savedNormal() const { return loadFile<DataPlayer>(pathInWritable("PlayLayer_0")); }
DataPlayerMouso EndingTest::savedMouso() const { return loadFile<DataPlayerMouso>(pathInWritable("PlayLayerMouso_0")); }
DataSystem EndingTest::savedSettings() const { return loadFile<DataSystem>(pathInWritable("System")); }

void EndingTest::enterNormal() { engine::Director::getInstance()->runWithScene(EndingScene::scene()); }
void EndingTest::enterMouso() { engine::Director::getInstance()->runWithScene(EndingSceneMouso::scene()); }

int EndingTest::state() const {
  if (const EndingScene* s = normalScreen()) return s->getState();
  if (const EndingSceneMouso* s = mousoScreen()) return s->getState();
  return -1;
}

// Gives 0 when no ending screen is shown, so a wait for a minimum time does not pass by accident.
float EndingTest::timer() const {
  if (const EndingScene* s = normalScreen()) return s->getTimer();
  if (const EndingSceneMouso* s = mousoScreen()) return s->getTimer();
  return 0.0f;
}

engine::Node* EndingTest::child(int tag) const {
  engine::Node* root = currentRoot();
  return root ? root->getChildByTag(tag) : nullptr;
}

int EndingTest::stepToState(int target, int maxFrames) {
  return stepUntil([this, target] { return state() == target; }, maxFrames);
}

// Plays the screen in a loop: check the files, report a new state, act on the current state with a
// touch or a single frame, then record state and tags. It ends at the closing transition or after
// maxFrames passes, so a caller should look at leftScene before trusting the exit values.
EndingRun EndingTest::runToExit(bool touchRollEnd, int maxFrames, const std::function<void(int)>& onNewState) {
  EndingRun run;
  engine::Director* director = engine::Director::getInstance();
  director->setSceneChangeObserver([&run](const engine::Director::SceneChange& change) {
    // The first transition wins; later scene changes must not overwrite the exit frame and scene.
    if (run.leftScene || change.kind != engine::Director::SceneChange::Kind::TransitionStart) return;
    run.leftScene = true;
    run.exitFrame = change.frame;
    run.exitScene = change.transition->getInScene();
    run.fadeSeconds = change.transition->getDuration();
  });
  // Decided once, before the loop, because the two screens have their own tag values and the
  // current scene may change during the run.
  const bool isNormal = normalScreen() != nullptr;
  const int giveUp = isNormal ? int{EndingScene::TAG_GIVEUP_BUTTON} : int{EndingSceneMouso::TAG_GIVEUP_BUTTON};
  const int letter = isNormal ? int{EndingScene::TAG_LETTER_BUTTON} : int{EndingSceneMouso::TAG_LETTER_BUTTON};
  const int reward = isNormal ? int{EndingScene::TAG_EXP_BUTTON} : int{EndingSceneMouso::TAG_EXP_BUTTON};
  const int firstLabel = isNormal ? int{EndingScene::TAG_EXP_LABEL} : int{EndingSceneMouso::TAG_EXP_LABEL};
  bool rollTouched = false;
  std::set<int> announced;
  for (int i = 0; i < maxFrames && !run.leftScene; ++i) {
    // Compared at the start of a pass, before anything moves the screen, so the write made in the
    // exit frame is not held against the run. Once false, it stays false.
    run.filesKept = run.filesKept && filesUnchanged();
    if (onNewState && announced.insert(state()).second) {
      onNewState(state());
      // The callback may itself drive the screen to its exit, and for the same reason the state is
      // read again below.
      if (run.leftScene) break;
    }
    const int now = state();
    run.states.insert(now);
    // Labels are read once, at the first sight of this state. A missing label adds "(none)", so
    // the list is no longer empty and always has four entries.
    if (now == ENDING_REWARD_TOUCH && run.labels.empty()) {
      for (int tag = firstLabel; tag < firstLabel + 4; ++tag) {
        const auto* label = dynamic_cast<const engine::Label*>(child(tag));
        run.labels.push_back(label ? label->getString() : "(none)");
      }
    }
    // Touches once only; later passes in this state just step frames, as they do when touchRollEnd
    // is false.
    if (now == ENDING_ROLL_WAIT && touchRollEnd && !rollTouched) {
      rollTouched = true;
      tap(160.0f, 300.0f, 7);
    } else if (now == ENDING_GIVEUP_TOUCH) {
      tapNode(child(giveUp));
    } else if (now == ENDING_LETTER_TOUCH) {
      tapNode(child(letter));
    } else if (now == ENDING_REWARD_TOUCH && timer() > 1.0f) {
      tapNode(child(reward));
    } else {
      stepFrames(1);
    }
    // Stops before the children are read, so the tags of the next scene do not end up in the run.
    if (run.leftScene) break;
    run.states.insert(state());
    for (const engine::Node* node : currentRoot()->getChildren()) run.tags.insert(node->getTag());
  }
  // The observer holds a reference to the local run, so it must be removed before this method
  // returns.
  director->setSceneChangeObserver(nullptr);
  for (const SaveRecorder::Write& write : SaveRecorder::get().writes()) run.writeFrames.push_back(write.frame);
  return run;
}

void EndingTest::expectOneWriteAtTheExit(const EndingRun& run, const std::string& recordFile,
                                         int savedReviewStage) const {
  EXPECT_TRUE(run.filesKept);
  // An empty list of writes passes this loop; the counts below catch a save that never happened.
  for (uint64_t written : run.writeFrames) EXPECT_EQ(written, run.exitFrame);
  const SaveRecorder& saves = SaveRecorder::get();
  EXPECT_EQ(saves.count("PlayLayer_0"), recordFile == "PlayLayer_0" ? 1 : 0);
  EXPECT_EQ(saves.count("PlayLayerMouso_0"), recordFile == "PlayLayerMouso_0" ? 1 : 0);
  // A stage of 0 or more expects one settings save and one review request, while -1 expects
  // neither.
  const bool reviewed = savedReviewStage >= 0;
  EXPECT_EQ(saves.count("System"), reviewed ? 1 : 0);
  EXPECT_EQ(PlatformRecorder::get().count("Common.Review"), reviewed ? 1 : 0);
  if (reviewed) {
    EXPECT_EQ(savedSettings().reviewStage, savedReviewStage);
  }
}

engine::SpriteFrame* EndingTest::frameOf(const engine::Node* node) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite ? sprite->getSpriteFrame() : nullptr;
}

engine::SpriteFrame* EndingTest::frameNamed(const std::string& name) {
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

std::vector<std::string> EndingTest::audioCalls() { return engine::SimpleAudioEngine::getInstance()->takeCalls(); }

}  // namespace kztest
