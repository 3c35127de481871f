#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

// The poltergeist event that both play layers run: the black opening flicker, the pray button
// that must be held 4 s without a break, and the treasure panel of a kind first ended at a
// level. Each layer keeps its own members, state numbers and tags and hands them in.
class PoltergeistRules {
 public:
  static constexpr int kKindDollTouch = 4;  // touching the doll during a doll change
  static constexpr int kKindsPerLevel = 5;  // treasure index = level x 5 + kind

  // The layer's own members of the prayer.
  struct Prayer {
    bool& held;
    int& touchId;
    float& timer;
  };
  // The layer's tags the prayer uses.
  struct PrayerTags {
    int bgGrid;  // shakes while the pray button is held
    int bg;      // the background sprite inside it
    int button;
    int white;  // the white layer that fades in while praying
  };

  // Kinds 0 to 3 (3 with 7/16, the others 3/16 each), drawn again up to ten times in all while
  // the level's treasure of the kind is already won; the tenth draw stands.
  static int drawKind(int level, const std::vector<int32_t>& archiveFlags);
  // Whether treasure i is won (an index outside the list counts as won: there is nothing to win).
  static bool isWon(const std::vector<int32_t>& archiveFlags, int index);

  // The black flicker on a new window layer, 1.4 s, ending with onEnd.
  static void startFlicker(engine::Node* layer, int tag, std::function<void()> onEnd);
  static void endFlicker(engine::Node* layer, int tag);
  static void showPrayButton(engine::Node* layer, int tag);
  // An endless 3-D shake of 1 s over a 10 x 10 grid, without z shake.
  static engine::Action* shake(int range);
  // Kind 4: after 1 + 5u s the doll lunges at the player, large, in 1 s.
  static void lunge(engine::Node* doll);

  static void startPrayer(engine::Node* layer, const PrayerTags& tags, Prayer& prayer);
  // A touch that begins on the pray button while none holds it begins the hold.
  static bool beginHold(engine::Node* layer, const PrayerTags& tags, Prayer& prayer, const engine::Vec2& point, int id);
  // The holding finger sliding off the button or lifted breaks the hold.
  static void moveHold(engine::Node* layer, const PrayerTags& tags, Prayer& prayer, const engine::Vec2& point, int id);
  static void endHold(engine::Node* layer, const PrayerTags& tags, Prayer& prayer, int id);
  // One frame of the prayer; true once the hold has lasted 4 s.
  static bool stepPrayer(Prayer& prayer, float dt);
  static void stopBackground(engine::Node* layer, const PrayerTags& tags);
  // The end of the prayer after each kind's restore: pray button and white layer out, the
  // buttons hidden for the event back.
  static void finishPrayer(engine::Node* layer, const PrayerTags& tags, std::initializer_list<int> buttons);

  // The panel's nodes shown and faded in over 0.5 s, the dim layer added behind them.
  static void revealTreasure(engine::Node* layer, std::initializer_list<int> panel, int dimTag);
  static void addTreasureName(engine::Node* layer, int tag, const std::string* name);
};
