#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/Random.h"

// The state of one candle slot, stored as an int in DataPlayer's farmSlots.
enum class FarmSlotState : int32_t {
  Empty = 0,       // no candle
  Spawned = 1,     // picked by a spawn pass, shown by the same frame's appearance step
  Appearing = 2,   // fading in
  Lit = 3,         // can be collected
  Collecting = 4,  // flying to the counter
  Collected = 5,   // free for a new candle; its sprite stays home, fully transparent
};

// The rules both candle farms share, free of engine nodes: the slot states, the spawn clock
// and its picks, the collect-sound gate and the counters behind the ads and the fever. The
// farms keep their own state machines and members and pass them in; only the entries 0 to 83
// of farmSlots are farm slots (a longer stored list keeps its extra entries untouched).
class CandleFarm {
 public:
  static constexpr int kSlotCount = 84;
  static constexpr int kColumns = 12;
  static constexpr int kSpawnPeriodSeconds = 4;
  static constexpr int kFeverSpawnsPerFrame = 5;
  static constexpr int kFeverSpawns = 200;  // the fever ends once more than this have spawned
  static constexpr int kFullLove = 2500;
  static constexpr int kOfferVisits = 3;
  static constexpr float kOfferDelaySeconds = 1.5f;
  static constexpr int kInterstitialVisits = 6;
  static constexpr float kSoundGateSeconds = 0.04f;

  // How a spawn pass picks candidate j of c. The normal farm draws u1 first and a second
  // draw only while u1 x (c - 1) < c - 1, so its last candidate is in practice taken only
  // alone; the delusion farm draws once: int(u x (c - 1)).
  enum class PickRule { GuardedTwoDraws, OneDraw };
  // Whether the collect-sound gate compares its timer before adding the frame time (normal
  // farm) or after (delusion farm).
  enum class SoundGateOrder { TestThenAdd, AddThenTest };
  // One uniform draw in [0, 1).
  using Draw = float (*)();
  using SlotSet = std::bitset<kSlotCount>;

  // Slot i's state; a slot missing from the list or holding an unknown value answers -1.
  static int slotValue(const std::vector<int32_t>& slots, int i);
  static bool is(const std::vector<int32_t>& slots, int i, FarmSlotState state);
  static void set(std::vector<int32_t>& slots, int i, FarmSlotState state);

  // Home of slot i, x and y from the top of the design screen: 12 columns of 25 points,
  // 7 rows of 50, slot 0 top left.
  static float homeX(int i) { return 25.0f + 25.0f * static_cast<float>(i % kColumns); }
  static float homeY(int i) { return 140.0f + 50.0f * static_cast<float>(i / kColumns); }

  // Appearing and Collecting slots become Lit: a fade-in or flight cut off by leaving gives
  // the candle back and adds nothing to the stock. Answers the slots it lit.
  static SlotSet restoreInterrupted(std::vector<int32_t>& slots);
  // The farm tutorial starts with all 84 candles appearing (then lit by restoreInterrupted).
  static void lightAllForTutorial(std::vector<int32_t>& slots);
  // The end of a fade-in: the slot named by the farm's slot-index entry is Lit.
  static void lightAppeared(std::vector<int32_t>& slots, const void* slotId);
  static bool allCollected(const std::vector<int32_t>& slots);

  // Whole spawn periods between lastSpawnTime and now, 0 when the clock went back, at most
  // 84: a pass cannot fill more, and so a damaged time or a clock centuries ahead stays in
  // range.
  static int periodsDue(int64_t now, int64_t lastSpawnTime);
  // Candidate j of c under the rule (c >= 1).
  static int pick(int candidates, PickRule rule, Draw draw);
  // One spawn pass: n = 5 in the fever, else the periods due; nothing at all when n is 0.
  // Otherwise lastSpawnTime becomes now (the rest of a period is dropped) and n Empty or
  // Collected slots, in slot order as candidates, become Spawned (a Collected pick turns
  // Empty and stays a candidate; n is unchanged). Fever spawns are counted in feverCount.
  // Answers whether the pass ran: the caller saves then, also when no slot was free.
  static bool spawnPass(std::vector<int32_t>& slots, int64_t& lastSpawnTime, int64_t now, bool fever, int& feverCount,
                        PickRule rule, Draw draw = engine::random0To1);
  static bool feverOver(int feverCount) { return feverCount > kFeverSpawns; }

  // The collect sound: true when it may play now (and the gate closes).
  static bool takeSound(bool& ready);
  // Once a frame: the gate opens again once the frame times after a sound pass 0.04 s.
  static void stepSoundGate(bool& ready, float& timer, float dt, SoundGateOrder order);

  // Farm entry: a full love meter is spent on the fever (true, love 0); otherwise the visit
  // counts toward the video offer.
  static bool feverOnEntry(int32_t& love);
  // Leaving: the visit counts toward the interstitial; true when the ad is to be shown now
  // (the count starts again). Plays the button sound.
  static bool countExitTowardAd();
  // The video offer slides in after 1.5 s of the main state, once a visit, while a video is
  // loaded and three visits have passed since the last offer.
  static bool offerDue(float timer, bool offered);
  // The letter opened: the offer starts counting again.
  static void letterOpened();
  // Yes in the letter: shows the video when one is ready (true), else the first message.
  static bool startVideo();
  // Once a frame while the video plays: the state to go on in, paid or unpaid once it closed
  // (an unpaid close shows the second message).
  static int pollVideo(int playing, int paid, int unpaid);

  static constexpr const char* kVideoErrorTitle = "動画再生エラー";
  static constexpr const char* kNoVideoMessage =
      "通信に失敗した為、動画を再生できませんでした。通信環境の良い場所での動画再生をお願い致します。";
  static constexpr const char* kUnpaidVideoMessage =
      "動画の再生が正常に完了しませんでした。時間を置いてから、お試し下さい。";

  static constexpr int kLetterLines = 9;
  // Line k of the offer letter in the language (1 Japanese, else English).
  static const char* letterLine(int lang, int k);
  // Height (from the top) of the fever doll by level.
  static float feverDollY(int level);
};
