/*
 * Holds the delusion mode's progress as plain members whose initial values describe a new game.
 * The macro at the end names the members to be stored, and padLists fills up the lists after a
 * load, since they start empty.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "data/MessagepackUtil.h"

// The delusion-mode save record. Members in file order.
class DataPlayerMouso {
 public:
  DataPlayerMouso() = default;
  virtual ~DataPlayerMouso() = default;
  DataPlayerMouso(const DataPlayerMouso&) = default;
  DataPlayerMouso& operator=(const DataPlayerMouso&) = default;

  // Grows every list but `reservedList` to the length the game reads.
  void padLists();

  int32_t reservedInt = 0;
  std::vector<int32_t> reservedList;
  std::vector<int32_t> archiveFlags;  // per treasure, index level * 5 + kind: 0 not found, 1 new, 2 seen
  // One entry per doll level, 4 x stage + destiny branch, with 36 for the special form.
  std::vector<int32_t> levelReached;
  std::vector<int32_t> willFlags;
  int32_t growth = 0;
  int32_t love = 0;
  int32_t neglect = 0;
  std::vector<int32_t> endingSeen;  // endings 0..3, then the special ending
  std::vector<int32_t> destinyBranches;
  // Starts at -1; converted to unsigned for a table lookup such as GetLevelInfo, that would select
  // the last row, 36.
  int32_t level = -1;
  int32_t stage = 0;
  int32_t generation = 1;
  std::vector<int32_t> questionAsked;
  int32_t curseScore = 0;
  int32_t rareRate = 100;
  int32_t survivalRate = 100;
  std::vector<int32_t> rareDestinyUnlocked;
  int32_t rareDestinyRoll = -1;
  int32_t dollDied = 0;
  int32_t lastModeDelusion = 0;
  int32_t finalQuestion = 0;
  int32_t tutorialStep = 0;

  // 37 levels x 5 kinds; the last index is 36 * 5 + 4 = 184.
  static constexpr size_t kArchiveCount = 185;
  static constexpr size_t kEndingCount = 5;
  static constexpr size_t kStageCount = 10;
  static constexpr size_t kQuestionCount = 128;
  static constexpr size_t kRareStageCount = 9;
  static constexpr size_t kLevelCount = 37;

  // This order is the file order, so moving or inserting a name would make existing files load
  // into the wrong members.
  KZ_MSGPACK_MEMBERS(reservedInt, reservedList, archiveFlags, levelReached, willFlags, growth, love, neglect,
                     endingSeen, destinyBranches, level, stage, generation, questionAsked, curseScore, rareRate,
                     survivalRate, rareDestinyUnlocked, rareDestinyRoll, dollDied, lastModeDelusion, finalQuestion,
                     tutorialStep)
};
