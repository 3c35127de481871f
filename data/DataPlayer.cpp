/*
 * Gives a new record its start times and brings lists of any shorter stored length up to the fixed
 * lengths.
 */
#include "data/DataPlayer.h"

#include "engine/Clock.h"

// createdTime is declared before lastSpawnTime, so it is already set when it is copied here.
DataPlayer::DataPlayer() : createdTime(engine::wallClockSeconds()), lastSpawnTime(createdTime) {}

void DataPlayer::padLists() {
  if (farmSlots.size() < kFarmSlotCount) farmSlots.resize(kFarmSlotCount, kFarmSlotLit);
  if (archiveFlags.size() < kArchiveCount) archiveFlags.resize(kArchiveCount, 0);
  if (endingSeen.size() < kEndingCount) endingSeen.resize(kEndingCount, 0);
  // The first level counts as reached from the start.
  if (levelReached.empty()) levelReached.push_back(1);
  if (levelReached.size() < kLevelCount) levelReached.resize(kLevelCount, 0);
}
