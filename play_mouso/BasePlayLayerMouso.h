#pragma once

#include "engine/Layer.h"
#include "play_mouso/GameSceneMousoMode.h"

class BouzuDataMouso;

// What the host layer and the candle farm see of the delusion play layer. The host polls the
// three end states every frame; the farm hands control back through ResumeGameFromFarm.
class BasePlayLayerMouso : public engine::LayerColor {
 public:
  virtual bool IsFinishGame() = 0;     // the title was asked for and the music stopped
  virtual bool IsThumbnailGame() = 0;  // the album was asked for
  virtual bool IsEndingGame() = 0;     // after the ending monologue or the death route
  virtual void ResumeGameFromFarm() = 0;
  virtual void ReturnTitle() = 0;
  virtual GameSceneMousoMode getMode() = 0;
  virtual BouzuDataMouso* getBouzuData() = 0;
  virtual const char* getBouzuClear() = 0;

 protected:
  BasePlayLayerMouso() = default;
  ~BasePlayLayerMouso() override = default;
};
