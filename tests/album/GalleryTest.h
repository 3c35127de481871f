#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "scenes/album/EndingSelectScene.h"
#include "scenes/album/EndingSelectSceneMouso.h"
#include "tests/album/AlbumTest.h"

namespace kztest {

// How many frames of 1/60 s, summed in single precision onto `start` as the galleries sum their
// timers, it takes to pass `limit`: 3.5 s takes 211, not 210.
int sumsToPass(float start, float limit);
// From the pick's touch to the first line: the pick's frame sums the first 1/60 s of the 2.0 s,
// the frame after them starts the monologue at 3.0 s and sums again.
int firstLineFrames();
// From one line to the next, and from the last to the end marker.
inline int lineFrames() { return sumsToPass(0.0f, 3.5f); }

// Drives the two ending galleries over the album fixture atlases.
class GalleryTest : public AlbumTest {
 protected:
  // Runs the gallery as the first scene with these seen flags in the live record.
  EndingSelectScene* openNormalGallery(const std::vector<int32_t>& seen);
  EndingSelectSceneMouso* openMousoGallery(const std::vector<int32_t>& seen);
  EndingSelectScene* normalGallery() const { return currentRootAs<EndingSelectScene>(); }
  EndingSelectSceneMouso* mousoGallery() const { return currentRootAs<EndingSelectSceneMouso>(); }
  // The state, selection and line index of whichever gallery holds the screen (-1 without one).
  int galleryState() const;
  // Touches a doll; the frame of the touch, in which the pick is built.
  uint64_t pickTag(int tag);
  int lineIndex() const;

  engine::Label* line() const;
  std::string musicPath() const;
  bool musicPlaying() const;
  bool musicLoops() const;

  // What the monologue showed, frame by frame, from the frame after a pick until the gallery
  // starts its replay (or maxFrames pass).
  struct Monologue {
    std::vector<uint64_t> lineFrames;  // the frame each line came in
    std::vector<std::string> texts;    // the label's text then
    uint64_t endFrame = 0;             // the frame the end marker was reached
    uint64_t replayFrame = 0;          // the frame the replay's fade started
    float fadeSeconds = 0.0f;
    engine::Scene* replayScene = nullptr;
  };
  // `closeState` is the gallery's state once the end marker was reached; `perFrame` runs after
  // every frame.
  Monologue runMonologue(int closeState, int maxFrames = 8000, const std::function<void()>& perFrame = nullptr);
};

}  // namespace kztest
