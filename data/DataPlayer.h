#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/MessagepackUtil.h"

// The normal-mode save record; the candle stock, the farm and the two rates serve the
// delusion mode too. Members in file order.
class DataPlayer {
 public:
  DataPlayer();
  virtual ~DataPlayer() = default;
  DataPlayer(const DataPlayer&) = default;
  DataPlayer& operator=(const DataPlayer&) = default;

  // Grows every list to the length the game reads (a longer stored list stays whole).
  void padLists();

  int32_t volumeMigrated = 0;
  std::vector<int32_t> farmSlots;     // one FarmSlotState per candle slot
  std::vector<int32_t> archiveFlags;  // per treasure: 0 not found, 1 new, 2 seen
  std::vector<int32_t> levelReached;
  std::string reservedText1;
  std::string reservedText2;
  std::string reservedText3;
  int32_t exp = 0;
  int32_t foodStock = 0;
  int32_t reservedInt1 = 0;
  int64_t createdTime = 0;
  int64_t lastSpawnTime = 0;
  int64_t reservedTime = -1;
  float oldSeVolume = 1.0f;
  float oldBgmVolume = 1.0f;
  int32_t tutorialPending = 1;
  int32_t love = 0;
  int32_t neglect = 0;
  std::vector<int32_t> endingSeen;
  int32_t destiny = -1;
  int32_t generation = 1;
  int32_t growthRate = 100;
  int32_t repayRate = 100;
  int32_t reservedInt2 = 0;

  static constexpr size_t kFarmSlotCount = 84;
  static constexpr size_t kArchiveCount = 310;
  static constexpr size_t kLevelCount = 62;
  static constexpr size_t kEndingCount = 4;
  static constexpr int32_t kFarmSlotLit = 3;

  KZ_MSGPACK_MEMBERS(volumeMigrated, farmSlots, archiveFlags, levelReached, reservedText1, reservedText2,
                     reservedText3, exp, foodStock, reservedInt1, createdTime, lastSpawnTime, reservedTime,
                     oldSeVolume, oldBgmVolume, tutorialPending, love, neglect, endingSeen, destiny, generation,
                     growthRate, repayRate, reservedInt2)
};
