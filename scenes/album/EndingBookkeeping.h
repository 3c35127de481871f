#pragma once

#include <cstdint>

class DataPlayer;
class DataPlayerMouso;

// The run-to-run bookkeeping of the two ending screens, over plain records: what a closed run
// leaves for the next one. Values a damaged save may hold are taken so that nothing is
// written outside a list and no sum wraps round.
namespace EndingBookkeeping {

constexpr int32_t kRepayRateLimit = 250;  // the rates are raised only below it
constexpr int32_t kRateRaise = 50;
constexpr int32_t kSurvivalRateCap = 9999;
constexpr int32_t kRareRateCap = 98999;

constexpr int kNormalEndingCount = 4;   // 3 is the true ending
constexpr int kDelusionEndingCount = 4;  // the special ending is shown as ending 3
constexpr int kSpecialEntry = 4;         // its own entry of the delusion `endingSeen`

// The normal ending shown for a `destiny` or a replay index: min(value as unsigned, 3), the
// route the monologue table takes for the same value.
int normalEnding(int32_t value);
// The delusion ending of a stored branch: the branch when it is 0..3, else 0.
int delusionEnding(int32_t branch);
// A replay index of the delusion gallery, 0..4; any other value counts as 0.
int delusionReplayIndex(int32_t index);

// a + b, held at the ends of the 32-bit range.
int32_t saturatingAdd(int32_t a, int64_t b);

// Endings 0..2: the rates rise by 50 while `repayRate` is below 250; then the true-ending
// steps below.
void nextGeneration(DataPlayer& record);
// A new `generation`, the ending of `destiny` marked seen (only a route 0..3 has an entry),
// `exp` 0 and `destiny` -1; the rates stay.
void closeTrueEnding(DataPlayer& record);

// What one delusion run adds to the two rates, already capped so that the sums stay at
// 9999 and 98999 at most (a gain is negative when the stored rate is above its cap).
struct Gains {
  int32_t survival;
  int32_t rare;
};
// The stage is taken as 0..9 (the special form's stage 9 gives the most).
Gains delusionGains(int32_t stage, int32_t survivalRate, int32_t rareRate);
// The bonus shown on the rare rate: trunc(c * 1000 / 310) in single precision, c the normal
// treasures found. Only shown, never stored.
int32_t rareBonus(const DataPlayer& record);
// The ending of a stage-8 run marked seen: the entry of the stored branch of stage 8, only
// when that branch is 0..3.
void markDelusionEnding(DataPlayerMouso& record);
// Adds the gains, counts a new `generation` and clears the run; `special` also marks the
// special ending seen. Everything else the record holds stays.
void resetDelusionRun(DataPlayerMouso& record, const Gains& gains, bool special);

// The store-review prompt of one step: when the settings' `reviewStage` is below it, the
// stage becomes step, the settings are saved and the review is asked for; else nothing.
void askReview(int32_t step);

}  // namespace EndingBookkeeping
