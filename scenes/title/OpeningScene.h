#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"
#include "helpers/TextureLoadHelper.h"

namespace engine {
class Event;
class Scene;
class Touch;
}  // namespace engine

// The normal-mode opening: three full-screen pages turned by touches, then the title hub.
class OpeningScene : public engine::LayerColor {
 public:
  // States of m_scene_state.
  enum State {
    STATE_START = 0,
    STATE_PAGE1 = 1,
    STATE_TURN_TO_PAGE2 = 2,
    STATE_PAGE2 = 3,
    STATE_TURN_TO_PAGE3 = 4,
    STATE_PAGE3 = 5,
    STATE_LEAVING = 6,
  };
  static constexpr int TAG_PAGE1 = 0;
  static constexpr int TAG_PAGE2 = 1;
  static constexpr int TAG_PAGE3 = 2;
  // A touch turns a page only this long after the last turn (or the creation).
  static constexpr float kTouchDelay = 0.5f;

  static engine::Scene* scene();
  static OpeningScene* create();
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

  OpeningScene() = default;
  ~OpeningScene() override;

 private:
  int m_scene_state = STATE_START;
  float m_timer = 0.0f;
  bool m_leaving = false;
  TextureLoadHelper m_textures;
};
