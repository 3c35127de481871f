/*
 * Opens the ending galleries, picks dolls and records the monologue that follows, with helpers
 * that predict its timing by repeating the galleries' float sums. A test seeds the seen flags
 * through an open method, picks with pickTag, then lets runMonologue step the frames until the
 * replay's fade starts.
 */
#include "tests/album/GalleryTest.h"

#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"

namespace kztest {

// Adds step by step in float because rounding decides the count; dividing limit by the step could
// be one frame off. A start already past limit gives 0.
int sumsToPass(float start, float limit) {
  float timer = start;
  int sums = 0;
  while (!(timer > limit)) {
    timer += 1.0f / 60.0f;
    ++sums;
  }
  return sums;
}

// One is taken off because the pick's own frame already makes the first sum: a wait of 3 sums ends
// 2 frames after the pick.
int firstLineFrames() { return sumsToPass(0.0f, 2.0f) + sumsToPass(3.0f, 3.5f) - 1; }

uint64_t GalleryTest::pickTag(int tag) {
  pressTag(tag);
  stepFrames(1);
  const uint64_t picked = frame();
  releaseTag(tag);
  return picked;
}

EndingSelectScene* GalleryTest::openNormalGallery(const std::vector<int32_t>& seen) {
  normal().endingSeen = seen;
  engine::Director::getInstance()->runWithScene(EndingSelectScene::scene());
  stepFrames(1);
  return normalGallery();
}

EndingSelectSceneMouso* GalleryTest::openMousoGallery(const std::vector<int32_t>& seen) {
  mouso().endingSeen = seen;
  engine::Director::getInstance()->runWithScene(EndingSelectSceneMouso::scene());
  stepFrames(1);
  return mousoGallery();
}

int GalleryTest::galleryState() const {
  if (const EndingSelectScene* g = normalGallery()) return g->getState();
  if (const EndingSelectSceneMouso* g = mousoGallery()) return g->getState();
  return -1;
}

int GalleryTest::lineIndex() const {
  if (const EndingSelectScene* g = normalGallery()) return g->getLineIndex();
  if (const EndingSelectSceneMouso* g = mousoGallery()) return g->getLineIndex();
  return -1;
}

engine::Label* GalleryTest::line() const {
  // The two tags come from different enums, so both are turned into int to give the conditional
  // one type.
  const int tag = normalGallery() ? int{EndingSelectScene::TAG_LINE} : int{EndingSelectSceneMouso::TAG_LINE};
  return dynamic_cast<engine::Label*>(child(tag));
}

std::string GalleryTest::musicPath() const { return engine::SimpleAudioEngine::getInstance()->backgroundMusicPath(); }
bool GalleryTest::musicPlaying() const { return engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying(); }
bool GalleryTest::musicLoops() const { return engine::SimpleAudioEngine::getInstance()->backgroundMusicLoops(); }

GalleryTest::Monologue GalleryTest::runMonologue(int closeState, int maxFrames, const std::function<void()>& perFrame) {
  Monologue run;
  engine::Director* director = engine::Director::getInstance();
  director->setSceneChangeObserver([&run](const engine::Director::SceneChange& change) {
    // Keeps the first transition only; later ones must not overwrite the replay's data.
    if (run.replayScene != nullptr || change.kind != engine::Director::SceneChange::Kind::TransitionStart) return;
    run.replayFrame = change.frame;
    run.replayScene = change.transition->getInScene();
    run.fadeSeconds = change.transition->getDuration();
  });
  int shown = lineIndex();
  for (int i = 0; i < maxFrames && run.replayScene == nullptr; ++i) {
    stepFrames(1);
    // Stops before reading the gallery again, as a changed root would make lineIndex() -1 and log
    // a false line.
    if (run.replayScene != nullptr) break;
    if (lineIndex() != shown) {
      shown = lineIndex();
      run.lineFrames.push_back(frame());
      run.texts.push_back(line() ? line()->getString() : "(none)");
    }
    if (run.endFrame == 0 && galleryState() == closeState) run.endFrame = frame();
    if (perFrame) perFrame();
  }
  // The observer refers to the local `run`, so it must be removed before returning.
  director->setSceneChangeObserver(nullptr);
  return run;
}

}  // namespace kztest
