#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Types.h"

class TextureLoadHelper;
namespace engine {
class Action;
class Node;
class Sprite;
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

  // The tags of a layer's treasure panel.
  struct TreasureTags {
    int dim, panel, title, ok, medal, picture, name;
  };
  // A play layer's own state numbers of the event.
  struct States {
    int start, flash;      // by neglect: the kind drawn and the flash begun, then its wait
    int dollEvent, lunge;  // by a doll touch
    int haunt, hauntWait, prayerSetup, prayer, end, check, shown, wait, ready, panel, closed, backToIdle;
    int idle;
  };
  // What else tells one play layer's event from the other's.
  struct Steps {
    States states;
    bool runOn;  // the end and the shown card run on into the next state's step in the same frame
    int flashTag;
    PrayerTags prayerTags;
    std::initializer_list<int> buttons;  // hidden during the event
  };
  // One play layer's event: its members, its steps and what it does itself: the kind's
  // haunting after the flash and its restore after the prayer, the treasure card (false when
  // none is shown) and the card's close with the write of the records.
  struct Event {
    engine::Node* layer;
    const Steps& steps;
    int& state;
    float& timer;
    int& kind;
    Prayer prayer;
    int level;
    const std::vector<int32_t>& archiveFlags;
    engine::Sprite* doll;
    std::function<void()> haunt;
    std::function<void()> restore;
    std::function<bool()> treasure;
    std::function<void()> close;
  };
  // One frame of the event; false in a state of another part of the screen.
  static bool step(Event& event, float dt);

  // The card of treasure `index` when it is not won yet: the effect, the flag set to 1, the
  // atlas loaded, the medal, picture and name built and the panel revealed. False, with nothing
  // done, for a won treasure or an index outside the list.
  static bool showTreasure(engine::Node* layer, TextureLoadHelper& textures, std::vector<int32_t>& archiveFlags,
                           int index, const TreasureTags& tags, const std::string& folder, const std::string& atlas,
                           const std::string& picture, const std::string* name);
  // The card's close: the panel hidden, the built nodes removed and the atlas given back when a
  // card was shown.
  static void closeTreasure(engine::Node* layer, TextureLoadHelper& textures, const TreasureTags& tags,
                            const std::string& folder, const std::string& atlas);

  // Kinds 0 to 3 (3 with 7/16, the others 3/16 each), drawn again up to ten times in all while
  // the level's treasure of the kind is already won; the tenth draw stands.
  static int drawKind(int level, const std::vector<int32_t>& archiveFlags);
  // Whether treasure i is won (an index outside the list counts as won: there is nothing to win).
  static bool isWon(const std::vector<int32_t>& archiveFlags, int index);

  // The black flicker on a new window layer, 1.4 s, ending with onEnd.
  static void startFlicker(engine::Node* layer, int tag, std::function<void()> onEnd);
  static void endFlicker(engine::Node* layer, int tag);
  static void showPrayButton(engine::Node* layer, int tag);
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
