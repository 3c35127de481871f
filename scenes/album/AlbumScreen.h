#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"
#include "play/PlayLayout.h"

namespace engine {
class Event;
class Node;
class NodeGrid;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// What sets one album apart from its twin, apart from the hooks below.
struct AlbumTwinConstants {
  int lastLevel;  // the last level (form) of the mode
  int lastPage;
  const char* thumbnailFormat;  // the grid's doll picture, with the level
  const char* thumbnailFolder;  // the atlas of those pictures
  const char* thumbnailAtlas;
  const char* viewerFolder;  // the viewer's atlas, numbered by level / viewerDivisor
  const char* viewerAtlasFormat;
  int viewerDivisor;
  const char* bodyFormat;     // the viewer's doll, with the level
  const char* instantFormat;  // its blink frame, numbered by level / instantDivisor
  int instantDivisor;
  int eyeGridTag;  // the grid node holding the eye overlay, -1 when the mode has none
  int eyeTag;      // the eye overlay in that node
};

// The album of either mode: the grid of reached levels in pages, its exits, and the doll viewer
// with its idle animations, hold and letter, all run by one per-frame state machine over
// m_scene_state. The twin (ThumbnailScene, ThumbnailSceneMouso) holds the members and gives its
// constants, record, exits and the parts that differ (letter buttons, the viewer's extra nodes,
// the letter's text) through the hooks that this template calls on it.
template <class Twin>
class AlbumScreen : public engine::LayerColor {
 public:
  // States of m_scene_state, the same in both twins.
  enum State {
    STATE_START = 0,
    STATE_WAIT_PLAY_END = 1,
    STATE_GRID_ENTRY = 2,
    STATE_GRID = 3,
    STATE_VIEWER_OPEN = 4,
    STATE_VIEWER = 5,
    STATE_LETTER_OPEN = 6,
    STATE_LETTER = 7,
    STATE_LETTER_CLOSE = 8,
    STATE_VIEWER_CLOSE = 10,
    STATE_LEAVING = 12,
  };

  // Child tags (z order = tag) that both twins use; each twin adds its own in 39 to 41.
  static constexpr int TAG_BG = 0;
  static constexpr int TAG_DOLL_TITLE = 1;
  static constexpr int TAG_PLAY_TITLE = 2;
  static constexpr int TAG_PERCENT = 3;
  static constexpr int TAG_GENERATION = 4;
  static constexpr int TAG_PHOTO = 5;   // 5 to 16, one a cell
  static constexpr int TAG_THUMB = 18;  // 18 to 29, one a cell
  static constexpr int TAG_BTN_PLAY = 31;
  static constexpr int TAG_BTN_NEXT = 32;
  static constexpr int TAG_BTN_PREV = 33;
  static constexpr int TAG_BTN_ENDING = 34;
  static constexpr int TAG_BTN_TREASURE = 35;
  static constexpr int TAG_VIEWER_BG = 36;
  static constexpr int TAG_DOLL_GRID = 37;
  static constexpr int TAG_DOLL = 38;  // child of TAG_DOLL_GRID
  static constexpr int TAG_VIEWER_CLOSE = 42;
  static constexpr int TAG_DIM = 43;
  static constexpr int TAG_LETTER = 44;
  static constexpr int TAG_LINE = 45;  // 45 to 56, one a letter line
  static constexpr int TAG_LETTER_CLOSE = 58;
  static constexpr int TAG_HEADER = 59;
  static constexpr int TAG_FOOTER = 60;

  static constexpr int kCellCount = 12;
  static constexpr int kColumns = 4;
  static constexpr int kLetterLines = 12;

  // Both twins take update, init and the touch and key handlers from here.
  bool init() override;
  void update(float dt) override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

  void reloadImg();
  void replaceGameScene();
  void replaceArchiveScene();
  void replaceEndingScene();

  void CB_doll_change();
  void CB_doll_animation();
  void CB_doll_change_end();
  engine::Sprite* getBodySprite() const;

  // The centre of cell i = c + 4 r from the top of the layout: (50 + 75 c, 160 + 83 r).
  static float cellX(int cell);
  static float cellY(int cell);
  // Where the finger holds the doll, in the layer's coordinates (edges included).
  static engine::Rect holdArea();

 protected:
  AlbumScreen() = default;
  ~AlbumScreen() override = default;

  static constexpr float kLayerY = -80.0f;  // the album's layout sits 80 points lower than from the top
  static constexpr float kBodyScale = 1.25f;

  // Places children on this layer from the top of the layout.
  PlayLayout layout();
  void setShown(int tag, bool shown);
  // The child is shown and its bounding box holds the point.
  bool hits(int tag, const engine::Vec2& point) const;
  // The level's entry of a record list is set.
  static bool isReached(const std::vector<int32_t>& list, int level);
  engine::NodeGrid* eyeGrid() const;
  engine::Sprite* eyeSprite() const;

 private:
  Twin& self() { return static_cast<Twin&>(*this); }
  const Twin& self() const { return static_cast<const Twin&>(*this); }

  void addChildren();
  void turnPage(int page);
  void leaveTo(engine::Scene* next, float fadeSeconds);
  bool touchGrid(const engine::Vec2& point);
  bool touchViewer(const engine::Vec2& point, int touchId);
  void endHold(const std::vector<engine::Touch*>& touches);

  std::string viewerAtlas() const;
  void openViewer();
  void stepViewer(float dt);
  void startIdleAnimation();
  void startZoom();
  void startHold(int touchId);
  void openLetter();
  void removeLetterLines();
  void closeLetter();
  void closeViewer();
};
