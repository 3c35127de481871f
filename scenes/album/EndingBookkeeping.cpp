/*
 * Closes a finished run in the player records and works out the rewards that carry over to the
 * next one. Both normal endings end in closeRun; the rates are raised first for endings that are
 * not the true one. A delusion run takes three steps in order: delusionGains from the stored
 * rates, markDelusionEnding while the branches still exist, then resetDelusionRun, which adds the
 * gains and clears the run. Except for askReview, the functions only change or read the record
 * they are given, and saving it is left to the caller.
 */
#include "scenes/album/EndingBookkeeping.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "data/DataSystemManager.h"
#include "platform/CommonDispatcher.h"

namespace EndingBookkeeping {
namespace {

constexpr size_t kQuestionEntries = 128;
constexpr size_t kStageEntries = 9;  // entry 9 of destinyBranches outlives the run
constexpr int32_t kTopStage = 9;
constexpr size_t kLastStage = 8;

// An index outside the list is dropped without a write. The negative test comes before the
// unsigned cast, which would turn -1 into a huge number.
void setEntry(std::vector<int32_t>& list, int64_t index, int32_t value) {
  if (index >= 0 && static_cast<uint64_t>(index) < list.size()) list[static_cast<size_t>(index)] = value;
}

void clearEntries(std::vector<int32_t>& list, size_t count) {
  // The smaller count keeps a short list from being overrun; entries from count onwards keep their
  // values.
  std::fill(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())), 0);
}

// The ending of `destiny` is marked only for a route that has an entry.
void closeRun(DataPlayer& record) {
  record.generation = saturatingAdd(record.generation, 1);
  // The destiny is read here, before it is reset to -1 below.
  if (record.destiny >= 0 && record.destiny < kNormalEndingCount) setEntry(record.endingSeen, record.destiny, 1);
  record.exp = 0;
  record.destiny = -1;
}

}  // namespace

int normalEnding(int32_t value) {
  // A negative value wraps to a large unsigned one, so -1 gives 3 just as 7 does.
  return static_cast<int>(std::min(static_cast<uint32_t>(value), static_cast<uint32_t>(kNormalEndingCount - 1)));
}

int delusionEnding(int32_t branch) { return branch >= 0 && branch < kDelusionEndingCount ? branch : 0; }

int delusionReplayIndex(int32_t index) { return index >= 0 && index <= kSpecialEntry ? index : 0; }

int32_t saturatingAdd(int32_t a, int64_t b) {
  // Summing in 64 bits lets INT_MAX + 50 be clamped to INT_MAX instead of overflowing.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void nextGeneration(DataPlayer& record) {
  // repayRate alone decides for both rates: 200 rises to 250 and then stays, while 249 still goes
  // up to 299.
  if (record.repayRate < kRepayRateLimit) {
    record.growthRate = saturatingAdd(record.growthRate, kRateRaise);
    record.repayRate = saturatingAdd(record.repayRate, kRateRaise);
  }
  closeRun(record);
}

void closeTrueEnding(DataPlayer& record) { closeRun(record); }

Gains delusionGains(int32_t stage, int32_t survivalRate, int32_t rareRate) {
  const int64_t level = std::clamp<int32_t>(stage, 0, kTopStage);
  // Before the caps, stage 0 gives 10 and 20, stage 3 gives 60 and 180, stage 6 gives 140 and 480,
  // and stage 8 gives 270 and 960.
  int64_t survival = 10 * level + 10;
  int64_t rare = level < 1 ? 20 : 40 * level;
  if (level >= 8) {
    survival *= 3;
    rare = 120 * level;
  } else if (level >= 6) {
    survival *= 2;
    rare = 80 * level;
  } else if (level >= 2) {
    // One and a half, in single precision and truncated, as the reward table was made.
    survival = static_cast<int64_t>(static_cast<float>(survival) * 1.5f);
    rare = static_cast<int64_t>(static_cast<float>(rare) * 1.5f);
  }
  // 9999 - INT_MAX and 98999 - INT_MAX still fit 32 bits, so the capped gains do too.
  return Gains{static_cast<int32_t>(std::min<int64_t>(survival, kSurvivalRateCap - int64_t{survivalRate})),
               static_cast<int32_t>(std::min<int64_t>(rare, kRareRateCap - int64_t{rareRate}))};
}

int32_t rareBonus(const DataPlayer& record) {
  // Entries past kArchiveCount do not count, and a shorter list is read only to its end.
  const size_t end = std::min(record.archiveFlags.size(), DataPlayer::kArchiveCount);
  const auto found = std::count_if(record.archiveFlags.begin(),
                                   record.archiveFlags.begin() + static_cast<std::ptrdiff_t>(end),
                                   [](int32_t flag) { return flag != 0; });
  // New and seen treasures count alike: 1 found gives 3, 155 give 500 and all 310 give 1000.
  return static_cast<int32_t>(static_cast<float>(found) * 1000.0f / 310.0f);
}

// Call this before resetDelusionRun, which sets the stage-8 branch to 0; afterwards ending 0 would
// be marked whatever the run had reached.
void markDelusionEnding(DataPlayerMouso& record) {
  if (record.destinyBranches.size() <= kLastStage) return;
  const int32_t branch = record.destinyBranches[kLastStage];
  if (branch >= 0 && branch < kDelusionEndingCount) setEntry(record.endingSeen, branch, 1);
}

void resetDelusionRun(DataPlayerMouso& record, const Gains& gains, bool special) {
  // The gains must come from the rates as they stand now. Adding them twice, or to changed rates,
  // could pass the caps, as only the 32-bit range is checked here.
  record.rareRate = saturatingAdd(record.rareRate, gains.rare);
  record.survivalRate = saturatingAdd(record.survivalRate, gains.survival);
  record.generation = saturatingAdd(record.generation, 1);
  record.growth = 0;
  record.love = 0;
  record.neglect = 0;
  record.stage = 0;
  record.curseScore = 0;
  record.dollDied = 0;
  record.finalQuestion = 0;
  // These two restart at -1, unlike the counters above, for which 0 is the cleared value.
  record.level = -1;
  record.rareDestinyRoll = -1;
  clearEntries(record.questionAsked, kQuestionEntries);
  clearEntries(record.destinyBranches, kStageEntries);
  if (special) setEntry(record.endingSeen, kSpecialEntry, 1);
}

void askReview(int32_t step) {
  DataSystem* settings = DataSystemManager::getInstance()->getData();
  // A step asks at most once, and a higher step taken first also silences the lower ones.
  if (settings->reviewStage >= step) return;
  settings->reviewStage = step;
  DataSystemManager::getInstance()->Save();
  CommonDispatcher::getInstance()->Review();
}

}  // namespace EndingBookkeeping
