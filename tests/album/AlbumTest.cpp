/*
 * Drives either album by touch and reads the outcome back from its private state and its node
 * tree. SetUp has to run before an album is opened, since it installs the recorders and points the
 * file layer at the fixture folders. The state readers look up the running root on each call, so
 * they follow a scene change without holding a pointer to an album.
 */
#include "tests/album/AlbumTest.h"

#include <algorithm>
#include <cmath>

#include "app/ApplicationConfig.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {

namespace {

// Calls `read` with the concrete album type, so one generic lambda serves both classes; its return
// type must be the same for both. With no album running the EXPECT records a failure but does not
// stop the test, and `read` gets a null pointer, so each lambda has to handle null.
template <class F>
auto onAlbum(engine::Node* root, F read) {
  if (auto* delusion = dynamic_cast<ThumbnailSceneMouso*>(root)) return read(delusion);
  auto* album = dynamic_cast<ThumbnailScene*>(root);
  EXPECT_NE(album, nullptr) << "no album runs";
  return read(album);
}

}  // namespace

void AlbumTest::SetUp() {
  SceneTest::SetUp();
  SaveRecorder::install();
  PlatformRecorder::install();
  // Both roots are joined by plain concatenation, so the folder names must end in a slash.
  engine::FileUtils::shared().setOlderDataRoot(writableDir() + "older/");
  engine::FileUtils::shared().setAssetRoot(fixtureRoot() + "album/");
  // Throws away the calls logged so far, so a test counts just its own sounds.
  audioCalls();
}

DataPlayer& AlbumTest::normal() { return *DataPlayerManager::getInstance()->getData(0); }

DataPlayerMouso& AlbumTest::mouso() { return *DataPlayerMousoManager::getInstance()->getData(0); }

ThumbnailScene* AlbumTest::openNormal() {
  engine::Director::getInstance()->runWithScene(ThumbnailScene::scene());
  stepFrames(2);
  return currentRootAs<ThumbnailScene>();
}

ThumbnailSceneMouso* AlbumTest::openMouso() {
  engine::Director::getInstance()->runWithScene(ThumbnailSceneMouso::scene());
  stepFrames(2);
  return currentRootAs<ThumbnailSceneMouso>();
}

int AlbumTest::stateOf(engine::Node* album) {
  return onAlbum(album, [](const auto* a) { return a ? AlbumProbe::state(a) : -1; });
}
int AlbumTest::page() const {
  return onAlbum(currentRoot(), [](const auto* a) { return a ? AlbumProbe::page(a) : -1; });
}
int AlbumTest::level() const {
  return onAlbum(currentRoot(), [](const auto* a) { return a ? AlbumProbe::level(a) : -1; });
}
bool AlbumTest::shaking() const {
  return onAlbum(currentRoot(), [](const auto* a) { return a && AlbumProbe::shaking(a); });
}
bool AlbumTest::holding() const {
  return onAlbum(currentRoot(), [](const auto* a) { return a && AlbumProbe::holding(a); });
}
float AlbumTest::idleTimer() const {
  return onAlbum(currentRoot(), [](const auto* a) { return a ? AlbumProbe::idleTimer(a) : -1.0f; });
}

engine::Node* AlbumTest::child(int tag) const {
  engine::Node* root = currentRoot();
  return root ? root->getChildByTag(tag) : nullptr;
}

// A missing child counts as not shown, so false does not tell a hidden node from an absent one.
bool AlbumTest::shown(int tag) const {
  engine::Node* node = child(tag);
  return node != nullptr && node->isVisible();
}

engine::Sprite* AlbumTest::body() const {
  return dynamic_cast<engine::Sprite*>(
      findByTags(currentRoot(), {ThumbnailScene::TAG_DOLL_GRID, ThumbnailScene::TAG_DOLL}));
}

engine::Sprite* AlbumTest::eye() const {
  return dynamic_cast<engine::Sprite*>(
      findByTags(currentRoot(), {ThumbnailScene::TAG_EYE_GRID, ThumbnailScene::TAG_EYE}));
}

// Queues the touch and returns; the caller must step a frame for it to take effect.
void AlbumTest::pressTag(int tag, int id) {
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, worldCentre(child(tag)));
}

void AlbumTest::releaseTag(int tag, int id) {
  engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, id, worldCentre(child(tag)));
}

// Turns the upward world y into one that grows downwards from m_cppy + 640. With m_cppy at 0, a
// centre at world y 540 gives 100.
SceneTest::Point AlbumTest::pointOf(int tag) const {
  const engine::Vec2 world = worldCentre(child(tag));
  return {world.x, ApplicationConfig::getInstance()->m_cppy + 640.0f - world.y};
}

void AlbumTest::openViewer(int level) {
  const int lastPage = dynamic_cast<ThumbnailSceneMouso*>(currentRoot()) ? 3 : 5;
  // Allows lastPage + 1 turns, one full round, so a page that does not come up cannot hang the
  // test. Level 29 is on page 2 (29 / 12) as thumbnail 5 (29 % 12).
  for (int turns = 0; page() != level / 12 && turns <= lastPage; ++turns) tapTag(ThumbnailScene::TAG_BTN_NEXT);
  tapTag(ThumbnailScene::TAG_THUMB + level % 12);
  ASSERT_EQ(state(), ThumbnailScene::STATE_VIEWER) << "level " << level;
}

// Compares frame pointers, not names, so a sprite still holding a frame from before an atlas
// reload does not match.
bool AlbumTest::showsFrame(const engine::Sprite* sprite, const std::string& name) {
  const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  return sprite != nullptr && frame != nullptr && sprite->getSpriteFrame() == frame;
}

std::string AlbumTest::frameName(const engine::Sprite* sprite, const std::vector<std::string>& candidates) {
  for (const std::string& name : candidates)
    if (showsFrame(sprite, name)) return name;
  return "";
}

float AlbumTest::shakeReach(const engine::Node* gridNode) {
  const auto* node = dynamic_cast<const engine::NodeGrid*>(gridNode);
  const engine::Grid3D* grid = node ? node->getGrid() : nullptr;
  if (grid == nullptr) return 0.0f;
  float most = 0.0f;
  // The bounds are inclusive because n cells have n + 1 vertices along a side.
  for (int r = 0; r <= grid->getRows(); ++r)
    for (int c = 0; c <= grid->getColumns(); ++c) {
      const engine::Vec3& v = grid->getVertex(c, r);
      const engine::Vec3& o = grid->getOriginalVertex(c, r);
      // Takes the larger axis, not the distance: a vertex moved by 3 in x and -4 in y counts as 4.
      most = std::max({most, std::fabs(v.x - o.x), std::fabs(v.y - o.y)});
    }
  return most;
}

std::vector<std::string> AlbumTest::audioCalls() { return engine::SimpleAudioEngine::getInstance()->takeCalls(); }

int AlbumTest::countCalls(const std::vector<std::string>& calls, const std::string& prefix) const {
  // rfind from position 0 can match only at the start, so this is a prefix test.
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

}  // namespace kztest
