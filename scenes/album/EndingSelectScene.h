#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "helpers/TextureLoadHelper.h"
#include "play/EndingMonologue.h"

namespace engine {
class Event;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The normal-mode ending gallery: the four routes' endings in a 2 x 2 grid, of which the seen
// ones show their doll and name. Picking one shows the route's final doll and its closing
// monologue line by line, then replays the ending sequence; the stop button ends the monologue
// early and brings the grid back. It never writes a record.
class EndingSelectScene : public engine::LayerColor {
 public:
  enum State {
    STATE_START = 0,  // same frame
    STATE_GRID = 1,
    STATE_PICK = 2,  // same frame
    STATE_PICK_WAIT = 3,
    STATE_MONOLOGUE_START = 4,  // same frame
    STATE_MONOLOGUE = 5,
    STATE_CLOSE = 6,  // same frame
    STATE_REPLAY_WAIT = 7,
    STATE_REPLAYING = 8,
    STATE_STOP = 9,  // same frame
    STATE_STOP_WAIT = 10,
    STATE_BACK = 11,
    STATE_LEAVING = 12,
  };

  // Child tags; each node's z order is its tag.
  enum Tag {
    TAG_BG = 0,
    TAG_BACK = 1,
    TAG_PHOTO = 2,  // 2..5, one an ending
    TAG_DOLL = 7,   // 7..10, seen endings only
    TAG_NAME_FRAME = 12,  // 12..15
    TAG_NAME = 17,        // 17..20, seen endings only
    TAG_HEADER = 22,
    TAG_FOOTER = 23,
    TAG_BACKDROP = 24,
    TAG_DOLL_GRID = 25,
    TAG_FINAL_DOLL = 26,  // child of TAG_DOLL_GRID
    TAG_EYE = 27,
    TAG_STOP = 28,
    TAG_LINE = 29,
  };

  static constexpr int kEndingCount = 4;
  static constexpr float kReplayFade = 2.3f;

  static engine::Scene* scene();

  bool init() override;
  void update(float dt) override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

  // The final doll picture of the pick, null without a pick.
  engine::Sprite* getBodySprite() const;

  int getState() const { return m_scene_state; }
  int getSelected() const { return m_selected; }
  float getTimer() const { return m_timer; }
  int getLineIndex() const { return m_line_index; }

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  EndingSelectScene() = default;
  ~EndingSelectScene() override;

 private:
  friend class EndingGallery;  // runs the pick over these members and hooks

  // The route's last level, whose doll closes the route.
  int finalLevel() const;
  std::string dollAtlas() const;

  // What the shared pick asks of this gallery.
  void buildPick();
  void startMonologue();
  void monologueMusic(EndingMonologue::Step step);
  void closeEnding();
  engine::Node* pickDoll() const;
  engine::Node* pickOverlay() const { return getChildByTag(TAG_EYE); }
  void endStop();
  static engine::Scene* sequenceScene();
  static engine::Scene* albumScene();

  int32_t m_selected = -1;
  float m_timer = 0.0f;
  int32_t m_scene_state = STATE_START;
  const std::string* m_ending_lines = nullptr;
  int32_t m_line_index = 0;
  TextureLoadHelper m_textures;
};
