/*
 * Applies the candle rules to a slot list, spawn time and fever count that the caller owns and
 * passes in; only the visit counters behind the ads live elsewhere, in CommonGlobal. A slot moves
 * from Empty through Spawned, Appearing, Lit and Collecting to Collected, from where spawnPass can
 * pick it again. The spawn pass turns elapsed time, or the fever, into a number of spawns and
 * draws that many slots. The ad functions pair a counter with a dispatcher's loaded check and
 * answer what the caller should do next.
 */
#include "play/CandleFarm.h"

#include <array>
#include <limits>

#include "app/CommonGlobal.h"
#include "engine/Log.h"
#include "helpers/AudioHelper.h"
#include "platform/InterstitialDispatcher.h"
#include "platform/MovieRewardDispatcher.h"

namespace {

constexpr const char* kDecideSound = "Sound/decide.mp3";

int32_t value(FarmSlotState state) { return static_cast<int32_t>(state); }

}  // namespace

// Checks the index against both kSlotCount and the real list size, so a short stored list is never
// read past its end. The answer -1 equals no FarmSlotState, so is() is false for such a slot
// whatever state is asked, and a spawn pass never picks it.
int CandleFarm::slotValue(const std::vector<int32_t>& slots, int i) {
  if (i < 0 || i >= kSlotCount || static_cast<size_t>(i) >= slots.size()) return -1;
  const int32_t v = slots[static_cast<size_t>(i)];
  return v >= value(FarmSlotState::Empty) && v <= value(FarmSlotState::Collected) ? v : -1;
}

bool CandleFarm::is(const std::vector<int32_t>& slots, int i, FarmSlotState state) {
  return slotValue(slots, i) == value(state);
}

void CandleFarm::set(std::vector<int32_t>& slots, int i, FarmSlotState state) {
  if (i < 0 || i >= kSlotCount || static_cast<size_t>(i) >= slots.size()) return;
  slots[static_cast<size_t>(i)] = value(state);
}

CandleFarm::SlotSet CandleFarm::restoreInterrupted(std::vector<int32_t>& slots) {
  SlotSet lit;
  for (int i = 0; i < kSlotCount; ++i) {
    if (is(slots, i, FarmSlotState::Appearing) || is(slots, i, FarmSlotState::Collecting)) {
      set(slots, i, FarmSlotState::Lit);
      lit.set(static_cast<size_t>(i));
    }
  }
  return lit;
}

// Uses Appearing rather than Lit so that restoreInterrupted finds these slots and reports them;
// the screen shows only the candles in that reported set.
void CandleFarm::lightAllForTutorial(std::vector<int32_t>& slots) {
  for (int i = 0; i < kSlotCount; ++i) set(slots, i, FarmSlotState::Appearing);
}

// The id is the address of an int holding the slot number, handed over as callback data, so that
// int must outlive the fade-in.
void CandleFarm::lightAppeared(std::vector<int32_t>& slots, const void* slotId) {
  if (slotId != nullptr) set(slots, *static_cast<const int*>(slotId), FarmSlotState::Lit);
}

bool CandleFarm::allCollected(const std::vector<int32_t>& slots) {
  for (int i = 0; i < kSlotCount; ++i) {
    if (!is(slots, i, FarmSlotState::Collected)) return false;
  }
  return true;
}

int CandleFarm::periodsDue(int64_t now, int64_t lastSpawnTime) {
  if (now <= lastSpawnTime) return 0;  // a clock set back counts as no time passed
  int64_t elapsed = 0;
  // Since now is the later time here, the difference can only overflow upwards, and the largest
  // value stands in for it.
  if (__builtin_sub_overflow(now, lastSpawnTime, &elapsed)) elapsed = std::numeric_limits<int64_t>::max();
  // Single precision as the farm always counted; clamped before the conversion to int.
  const float periods = static_cast<float>(elapsed) / static_cast<float>(kSpawnPeriodSeconds);
  // After 11 s this is 2.75, so 2 periods; after 400 s it is 100, capped at 84.
  return periods >= static_cast<float>(kSlotCount) ? kSlotCount : static_cast<int>(periods);
}

// With 5 candidates last is 4, so a draw of 0.99 gives 3.96 and index 3. With a single candidate
// last is 0 and both rules answer 0.
int CandleFarm::pick(int candidates, PickRule rule, Draw draw) {
  const float last = static_cast<float>(candidates - 1);
  int j = 0;
  if (rule == PickRule::OneDraw) {
    j = static_cast<int>(draw() * last);
  } else {
    const float u1 = draw();
    j = u1 * last < last ? static_cast<int>(draw() * last) : candidates - 1;
  }
  return j < 0 ? 0 : (j >= candidates ? candidates - 1 : j);
}

bool CandleFarm::spawnPass(std::vector<int32_t>& slots, int64_t& lastSpawnTime, int64_t now, bool fever,
                           int& feverCount, PickRule rule, Draw draw) {
  int n = fever ? kFeverSpawnsPerFrame : periodsDue(now, lastSpawnTime);
  // Returning before the clock is moved lets part periods add up over the frames; resetting it on
  // every call would keep the elapsed time below one period.
  if (n < 1) return false;
  lastSpawnTime = now;

  std::array<int, kSlotCount> candidates;
  int count = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    if (is(slots, i, FarmSlotState::Empty) || is(slots, i, FarmSlotState::Collected)) candidates[count++] = i;
  }
  while (n > 0 && count > 0) {
    const int j = pick(count, rule, draw);
    const int slot = candidates[static_cast<size_t>(j)];
    // The slot stays at position j and n is not used up, so it needs a second pick before it
    // spawns. Each slot can take this detour once per pass, so the loop ends.
    if (is(slots, slot, FarmSlotState::Collected)) {
      set(slots, slot, FarmSlotState::Empty);
      continue;
    }
    set(slots, slot, FarmSlotState::Spawned);
    // Closing the gap by shifting keeps the candidates in slot order, which decides the slot that
    // a later draw stands for.
    for (int k = j + 1; k < count; ++k) candidates[static_cast<size_t>(k - 1)] = candidates[static_cast<size_t>(k)];
    --count;
    --n;
    // Counts real spawns: with 3 free slots a fever pass adds 3, not 5.
    if (fever) ++feverCount;
  }
  return true;
}

bool CandleFarm::takeSound(bool& ready) {
  if (!ready) return false;
  ready = false;
  return true;
}

// With frames of 0.03 s, AddThenTest opens the gate on the second closed frame (0.06), TestThenAdd
// on the third, because it compares before adding.
void CandleFarm::stepSoundGate(bool& ready, float& timer, float dt, SoundGateOrder order) {
  if (ready) {
    timer = 0.0f;
    return;
  }
  if (order == SoundGateOrder::AddThenTest) timer += dt;
  if (timer > kSoundGateSeconds) {
    ready = true;
    timer = 0.0f;
  } else if (order == SoundGateOrder::TestThenAdd) {
    timer += dt;
  }
}

bool CandleFarm::feverOnEntry(int32_t& love) {
  if (love >= kFullLove) {
    love = 0;
    return true;
  }
  CommonGlobal::getInstance()->m_reward_offer_count += 1;
  return false;
}

bool CandleFarm::countExitTowardAd() {
  CommonGlobal* global = CommonGlobal::getInstance();
  global->m_interstitial_count += 1;
  const bool show =
      InterstitialDispatcher::getInstance()->IsLoaded() && global->m_interstitial_count >= kInterstitialVisits;
  // Without a loaded ad the count keeps growing past the limit, so the next exit with one loaded
  // shows it.
  if (show) global->m_interstitial_count = 0;
  AudioHelper::getInstance()->PlayEffect(kDecideSound, false);
  return show;
}

bool CandleFarm::offerDue(float timer, bool offered) {
  return timer > kOfferDelaySeconds && !offered && MovieRewardDispatcher::getInstance()->IsLoaded() &&
         CommonGlobal::getInstance()->m_reward_offer_count >= kOfferVisits;
}

void CandleFarm::letterOpened() { CommonGlobal::getInstance()->m_reward_offer_count = 0; }

bool CandleFarm::startVideo() {
  MovieRewardDispatcher* movie = MovieRewardDispatcher::getInstance();
  if (!movie->IsLoaded()) {
    engine::messageBox(kNoVideoMessage, kVideoErrorTitle);
    return false;
  }
  // Starts at 1 where letterOpened left 0, so two more counted visits bring the offer back after a
  // video, against three after a refusal.
  CommonGlobal::getInstance()->m_reward_offer_count = 1;
  movie->Display();
  return true;
}

// The reward is read only once the video has closed. The caller must move to the returned state,
// as another call after an unpaid close would show the message again.
int CandleFarm::pollVideo(int playing, int paid, int unpaid) {
  MovieRewardDispatcher* movie = MovieRewardDispatcher::getInstance();
  if (!movie->IsClose()) return playing;
  if (movie->IsReward()) return paid;
  engine::messageBox(kUnpaidVideoMessage, kVideoErrorTitle);
  return unpaid;
}

const char* CandleFarm::letterLine(int lang, int k) {
  static const char* const kEnglish[kLetterLines] = {"Mom",
                                                     "Mom",
                                                     "",
                                                     "Here's your chance.",
                                                     "",
                                                     "Watch the video ad and",
                                                     "you'll get 200 candles.",
                                                     "",
                                                     "Would you like to see it?"};
  static const char* const kJapanese[kLetterLines] = {"おかあさん",     "おかあさん", "", "ちゃんすなの",
                                                      "どうがこうこく", "みちゃうと", "", "ろうそく２００こ",
                                                      "もらえるの"};
  if (k < 0 || k >= kLetterLines) return "";
  return lang == 1 ? kJapanese[k] : kEnglish[k];
}

// Levels from 3 up share the default height.
float CandleFarm::feverDollY(int level) {
  switch (level) {
    case 0:
      return 110.0f;
    case 1:
      return 150.0f;
    case 2:
      return 180.0f;
    default:
      return 240.0f;
  }
}
