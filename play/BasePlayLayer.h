#pragma once

#include "engine/Layer.h"
#include "play/GameSceneMode.h"

class BouzuData;

// What the host layer and the candle farm see of the normal play layer. The host polls the
// three end states every frame; the farm hands control back through ResumeGameFromFarm.
class BasePlayLayer : public engine::LayerColor {
 public:
  virtual bool IsFinishGame() = 0;     // play ended by a return to the title
  virtual bool IsThumbnailGame() = 0;  // the album was asked for
  virtual bool IsEndingGame() = 0;     // the ending monologue has finished
  virtual void ResumeGameFromFarm() = 0;
  virtual void ReturnTitle() = 0;
  virtual GameSceneMode getMode() = 0;
  virtual BouzuData* getBouzuData() = 0;
  virtual const char* getBouzuClear() = 0;

 protected:
  BasePlayLayer() = default;
  ~BasePlayLayer() override = default;
};
