#pragma once

#include <cstdint>

#include "play_mouso/GameSceneMousoMode.h"

// The delusion mode's level table: 37 levels, 4 x stage + destiny branch for the nine
// stages and 36 for the special form. The mode argument is never read.
class BouzuDataMouso {
 public:
  struct _levelInfo {
    int32_t needGrowth;     // growth that completes the level
    int32_t questionCount;  // questions asked while the level grows
    int32_t growFrames;     // frames of the level's growth flip-book, 0 for none
    int32_t reserved;
  };

  static constexpr unsigned int kLevelCount = 37;

  static BouzuDataMouso* getInstance();
  virtual ~BouzuDataMouso() = default;

  // Row min(level, 36); a negative level converted to unsigned gives row 36 too.
  _levelInfo GetLevelInfo(GameSceneMousoMode mode, unsigned int level) const;

  static const _levelInfo m_info[kLevelCount];

 private:
  BouzuDataMouso() = default;
};
