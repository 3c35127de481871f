#pragma once

#include "engine/Layer.h"
#include "play_mouso/GameSceneMousoMode.h"

namespace engine {
class Scene;
}  // namespace engine

class BasePlayLayerMouso;

// Root layer of the delusion-mode play screen. It owns the play layer (child tag 0), carries
// the candle farm (child tag 1) while the farm is open, polls the play layer's end states
// every frame and makes the one scene change that leaves the screen.
class GameSceneMouso : public engine::LayerColor {
 public:
  using GameSceneMousoMode = ::GameSceneMousoMode;

  static constexpr int kPlayLayerTag = 0;
  static constexpr int kFarmTag = 1;

  // The live host layer; null while no delusion play screen exists. The farm reaches the play
  // layer through it when it closes.
  static GameSceneMouso* m_g_GameSceneMousoInstance;

  static engine::Scene* scene(GameSceneMousoMode mode);

  bool init() override;
  // Builds the play layer. Refused (false, nothing built) for a mode other than 0 or while
  // another host is live: there is one play screen at a time.
  bool initWithMode(GameSceneMousoMode mode);
  void update(float dt) override;
  // The play layer, null when its initialisation failed.
  BasePlayLayerMouso* getPlayLayerMouso() const;
  void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

  bool isLeaving() const { return m_leaving; }

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  GameSceneMouso() = default;
  ~GameSceneMouso() override;

 private:
  bool m_leaving = false;
};
