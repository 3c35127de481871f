#pragma once

#include <cstdint>

#include "play/GameSceneMode.h"

// The normal mode's level table: 62 levels, the first 38 (0..37) common to every run, then
// one of four destiny routes. The mode arguments are never read; only mode 0 exists.
class BouzuData {
 public:
  struct _levelInfo {
    int32_t needExp;     // experience from the previous level to this one
    int32_t growFrames;  // frames of the level's growth flip-book, 0 for none
    int32_t hasBlink;    // 1 when the level's doll has the blink overlay
  };
  struct _destinyRange {
    int32_t firstLevel;
    int32_t lastLevel;
  };

  static constexpr unsigned int kLevelCount = 62;
  static constexpr int kRouteCount = 4;
  static constexpr int kLastCommonLevel = 37;

  static BouzuData* getInstance();
  virtual ~BouzuData() = default;

  // Row min(level, 61); a negative level converted to unsigned gives row 61 too.
  _levelInfo GetLevelInfo(GameSceneMode mode, unsigned int level) const;
  // Experience total at which the level is reached on the route (-1 for none).
  int GetNeedExp(GameSceneMode mode, unsigned int level, int route) const;
  // The level reached with the experience total on the route (-1 for none).
  int GetLevel(GameSceneMode mode, int exp, int route) const;

  static const _levelInfo m_info[kLevelCount];
  static const _destinyRange m_destiny_info[kRouteCount];  // index = DataPlayer::destiny

 private:
  BouzuData() = default;
  // The route's level range, or null without a route. A route above the last one can only
  // come from a damaged save and is taken as no route.
  static const _destinyRange* routeRange(int route);
};
