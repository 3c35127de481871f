#pragma once

#include <cstdint>
#include <string>

#include "data/MessagepackUtil.h"

// The saved state of one ranking kind (file "RankingData_<kind>").
struct DataRanking {
  int32_t needSubmit = 1;  // 1: the player's score of this kind still has to be sent
  int64_t reservedLong1 = -1;
  int64_t lastRankingTime = 0;  // seconds since the epoch of the last good top-100 fetch
  int64_t reservedLong2 = -1;
  int32_t reservedScore = 0;
  std::string reservedText;

  KZ_MSGPACK_MEMBERS(needSubmit, reservedLong1, lastRankingTime, reservedLong2, reservedScore, reservedText)
};
