#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "helpers/TextureLoadHelper.h"
#include "play/EndingMonologue.h"

namespace engine {
class Event;
class Scene;
class Touch;
}  // namespace engine

// The delusion-mode ending gallery: the four endings of the last stage on page 0 and, once it
// was seen, the special ending on page 1. Picking a seen ending shows its final form and its
// monologue line by line, then replays the ending sequence; the stop button ends the monologue
// early and brings the page back. It never writes a record.
class EndingSelectSceneMouso : public engine::LayerColor {
 public:
  enum State {
    STATE_PAGE0_SHOW = 0,
    STATE_PAGE0 = 1,
    STATE_PAGE1_SHOW = 2,
    STATE_PAGE1 = 3,
    STATE_PICK = 4,  // same frame
    STATE_PICK_WAIT = 5,
    STATE_MONOLOGUE_START = 6,  // same frame
    STATE_MONOLOGUE = 7,
    STATE_CLOSE = 8,  // same frame
    STATE_REPLAY_WAIT = 9,
    STATE_REPLAYING = 10,
    STATE_STOP = 11,  // same frame
    STATE_STOP_WAIT = 12,
    STATE_BACK = 13,
    STATE_LEAVING = 14,
  };

  // Child tags; each node's z order is its tag.
  enum Tag {
    TAG_BG = 0,
    TAG_BACK = 1,
    TAG_PREV = 2,  // the arrows exist once the special ending was seen
    TAG_NEXT = 3,
    TAG_PHOTO = 4,        // 4..7, page 0
    TAG_DOLL = 9,         // 9..12, seen endings only
    TAG_NAME_FRAME = 14,  // 14..17
    TAG_NAME = 19,        // 19..22, seen endings only
    TAG_HEADER = 24,
    TAG_FOOTER = 25,
    TAG_SPECIAL_PHOTO = 26,  // 26..29, page 1
    TAG_SPECIAL_DOLL = 27,
    TAG_SPECIAL_NAME_FRAME = 28,
    TAG_SPECIAL_NAME = 29,
    TAG_BACKDROP = 30,
    TAG_FINAL_DOLL = 31,
    TAG_STOP = 32,
    TAG_LINE = 33,
  };

  static constexpr int kEndingCount = 4;
  static constexpr int kSpecialEnding = 4;
  static constexpr float kReplayFade = 1.0f;

  static engine::Scene* scene();

  bool init() override;
  void update(float dt) override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

  int getState() const { return m_scene_state; }
  int getSelected() const { return m_selected; }
  float getTimer() const { return m_timer; }
  int getLineIndex() const { return m_line_index; }
  const std::string* getEndingLines() const { return m_ending_lines; }

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  EndingSelectSceneMouso() = default;
  ~EndingSelectSceneMouso() override;

 private:
  friend class EndingGallery;  // runs the pick over these members and hooks

  void showPage(bool special);
  std::string dollAtlas() const;
  bool touchPage(const engine::Vec2& point);

  // What the shared pick asks of this gallery.
  void buildPick();
  void startMonologue();
  void monologueMusic(EndingMonologue::Step step);
  void closeEnding();
  engine::Node* pickDoll() const { return getChildByTag(TAG_FINAL_DOLL); }
  engine::Node* pickOverlay() const { return nullptr; }
  void endStop();
  static engine::Scene* sequenceScene();
  static engine::Scene* albumScene();

  int32_t m_selected = -1;
  float m_timer = 0.0f;
  int32_t m_scene_state = STATE_PAGE0_SHOW;
  const std::string* m_ending_lines = nullptr;
  int32_t m_line_index = 0;
  TextureLoadHelper m_textures;
};
