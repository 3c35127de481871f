#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"
#include "helpers/TextureLoadHelper.h"
#include "play/EndingMonologue.h"

namespace engine {
class Event;
class Scene;
class Touch;
}  // namespace engine

// The delusion-mode opening: a timed cut-scene of title cards, a music fade, the doll's lines,
// the curse's lines and the transformation, then the title hub in its delusion look.
class OpeningMousoScene : public engine::Layer {
 public:
  static constexpr int TAG_CARD1 = 0;
  static constexpr int TAG_CARD2 = 1;
  static constexpr int TAG_CARD3 = 2;
  static constexpr int TAG_LINE = 3;
  static constexpr int TAG_DOLL22 = 4;
  static constexpr int TAG_BLINK22 = 5;
  static constexpr int TAG_DOLL29 = 6;
  static constexpr int TAG_BLINK29 = 7;
  static constexpr int TAG_SKIP = 8;
  static constexpr int STATE_LEAVING = 14;

  static engine::Scene* scene();
  static OpeningMousoScene* create();
  bool init() override;
  void updateGame(float dt);
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onKeyPressed(engine::KeyCode key, engine::Event* event) override;
  void replaceScene();

  int sceneState() const { return m_scene_state; }

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);
  template <class T>
  friend T* engine::createAutoreleased();

  OpeningMousoScene() = default;
  ~OpeningMousoScene() override;

 private:
  // One frame of the walk over m_lines, a line every lineSeconds.
  EndingMonologue::Step stepLines(float dt, float lineSeconds);
  engine::Vec2 fromTop(float x, float y) const;

  int m_scene_state = 0;
  float m_timer = 0.0f;
  bool m_leaving = false;
  float m_bgm_volume = 0.0f;
  float m_bgm_fading = 0.0f;
  float m_bgm_step = 0.0f;
  int m_line_index = 0;
  const std::string* m_lines = nullptr;
  TextureLoadHelper m_textures;
  // Set when this showing moved the record's tutorialStep from 0 to 1: the first showing.
  bool m_first_showing = false;
};
