#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Types.h"

namespace engine {
class LayerColor;
class Node;
class Scene;
class Sprite;
}  // namespace engine

class TextureLoadHelper;

// The pieces the two ending galleries (EndingSelectScene, EndingSelectSceneMouso) share: the
// screen's set-up and its grid of four endings, the pick's backdrop, final doll and stop button,
// the run of a pick from its build to the replay or the stop, and the two ways out. Each gallery
// keeps its own members, state numbers and tags; stepPick and touchStop read them by name.
class EndingGallery {
 public:
  // The tags of one cell kind of the grid; ending j takes tag + j.
  struct GridTags {
    int photo, doll, nameFrame, name;
  };
  static constexpr float kLayerY = -80.0f;  // the gallery's layout sits 80 points lower than from the top
  static constexpr float kPickSeconds = 2.0f;     // from the pick to the monologue
  static constexpr float kFirstLineTimer = 3.0f;  // so the first line comes 0.5 s later
  static constexpr float kReplayWait = -3.0f;     // so the replay starts 3.34 s after the end
  static constexpr float kReplaySeconds = 0.34f;
  static constexpr float kStopSeconds = 1.6f;
  static constexpr float kDollScale = 1.25f;
  static constexpr float kFrameScale = 1.25f;

  // The colour layer at y -80, the gallery music when none plays, the per-frame update, the
  // touch (began only) and key listeners and the four atlases.
  static bool initScreen(engine::LayerColor* layer, TextureLoadHelper& textures);
  // The background, the back button, the header and the footer.
  static void addFrame(engine::Node* layer, int bgTag, int backTag, int headerTag, int footerTag);
  // Four photo and name frames; the doll and the name of each ending whose entry in seen is set.
  static void addGrid(engine::Node* layer, const GridTags& tags, const char* dollFormat, const char* nameFormat,
                      const std::vector<int32_t>& seen);
  // The stop button (transparent) and the monologue label (hidden, empty).
  static void addStopAndLabel(engine::Node* layer, int stopTag, int labelTag);

  // The pick's opaque black over the whole window, fading in.
  static void addBackdrop(engine::Node* layer, int tag);
  // A final doll at the screen's centre, transparent; it waits 1.0 s and fades in.
  static engine::Sprite* addFinalDoll(engine::Node* parent, int tag, const std::string& frame);
  static void fadeInStop(engine::Node* layer, int stopTag);

  // The stop's start: the music stops, the backdrop waits 1.0 s and fades out, the rest of the
  // pick (any of the nodes may be missing) fades out at once.
  static void fadeOutPick(engine::Node* layer, int backdropTag, engine::Node* doll, engine::Node* overlay,
                          int labelTag, int stopTag);

  // The states of a pick, from its build (the touch's frame) to the replay or the stop's end:
  // 2.0 s, the monologue a line every 3.5 s, the close and 0.34 s of the wait the twin's close
  // set, or the stop's 1.6 s; and the way back to the album.
  template <class Twin>
  static void stepPick(Twin& gallery, float dt);
  // The stop button during the monologue; true when it was hit.
  template <class Twin>
  static bool touchStop(Twin& gallery, const engine::Vec2& point);

  // Adds dt to the timer; true once it has passed seconds.
  static bool waited(float& timer, float dt, float seconds);
  static void preloadSelect();
  static void playSelect();

  // The replay: the gallery's flags for the ending sequence are set before it is built.
  static void startReplay(int ending, engine::Scene* (*sequence)(), float fadeSeconds);
  static void leaveForAlbum(engine::Scene* album);
  static void keyPressed(engine::KeyCode key);
};
