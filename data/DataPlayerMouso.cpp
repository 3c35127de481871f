/*
 * Appends zeros up to the fixed lengths; stored entries keep their values and a longer list is not
 * cut.
 */
#include "data/DataPlayerMouso.h"

namespace {

void padWithZeros(std::vector<int32_t>& list, size_t length) {
  if (list.size() < length) list.resize(length, 0);
}

}  // namespace

void DataPlayerMouso::padLists() {
  padWithZeros(archiveFlags, kArchiveCount);
  padWithZeros(endingSeen, kEndingCount);
  padWithZeros(destinyBranches, kStageCount);
  padWithZeros(questionAsked, kQuestionCount);
  padWithZeros(rareDestinyUnlocked, kRareStageCount);
  // No level starts as reached here, unlike in the normal-mode record.
  padWithZeros(levelReached, kLevelCount);
  padWithZeros(willFlags, kLevelCount);
}
