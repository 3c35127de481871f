#pragma once

#include <cstdint>
#include <functional>

#include "engine/Types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The idle screen's clocks, triggers and touches, shared by both play layers: each builds one
// over its own members (the references below) and maps what it answers to its own states.
struct IdleScreen {
  // What the neglect meter gains per 0.9 s tick, by the time since the idle screen was
  // entered: up to 7 s, up to 15 s, after.
  struct NeglectRates {
    int32_t early, middle, late;
  };
  // The child tags of the buttons the idle screen answers.
  struct Buttons {
    int title, farm, album, play, food;
  };
  enum class Event { None, Feed, Poltergeist, DollChange };
  enum class Touch { None, Title, Farm, Album, Play, DollDuringChange, Food };
  // The twin's states that the events and touches lead to.
  struct States {
    int poltergeist, farm, album, play, dollTouched;
  };

  float& timer;             // time since the idle screen was entered
  float& changeTimer;       // time since the last doll change
  float& changeInterval;    // time from one doll change to the next
  float& neglectTick;       // clock of the neglect tick
  float& poltergeistDelay;  // how long the neglect meter has stood above its limit
  float& feedTimer;         // clock of the candle repeat
  bool& feeding;
  int& foodTouchId;
  bool& forcedPoltergeist;
  bool& dollChanging;

  // Entry: the clocks start at 0 and the first doll change is drawn (2 + 9u s).
  void enter();
  // One frame. While the food button is held only the neglect ticks and the candle repeat run;
  // while candles fly (candlesInFlight) neither a poltergeist event nor a doll change starts.
  // A poltergeist event answered has set the meter to 0.
  Event step(float dt, const NeglectRates& rates, int32_t& neglect, int32_t foodStock, bool candlesInFlight);
  // The candle repeat while the food button is held: true when the next candle is due (every
  // 0.08 s while the stock lasts).
  bool candleDue(float dt, int32_t foodStock);
  // Runs one of the four doll-change sequences on the doll, chosen by the draws, with the
  // instant face, the normal face and the end as call-backs at their points.
  void startDollChange(engine::Sprite* doll, const std::function<void()>& instantFace,
                       const std::function<void()>& normalFace, const std::function<void()>& end);
  // One touch began at `point` (the layer's coordinates): the buttons, the doll area and the
  // food button in their order; all but the food button only while no candle flies. A doll
  // touch outside a change puts the next change off and goes on to the food button.
  Touch touch(const engine::Node* layer, const Buttons& buttons, const engine::Vec2& point, int touchId,
              bool candlesInFlight);
  void startFeeding(int touchId);

  // What an event or a touch leads to on the twin `layer`, whose state is `state`: a candle, a
  // doll change, the title (saved by the layer's ReturnTitle) or a state of `states`. The
  // touch answers whether it acted.
  template <class Layer>
  void follow(Event event, Layer* layer, int& state, const States& states);
  template <class Layer>
  bool follow(Touch touch, Layer* layer, int& state, const States& states);

  // The doll touched during a change: its change stops, it shows its instant face, and its grid
  // node shakes for ever.
  static void shakeDoll(engine::Node* dollGrid, engine::Sprite* doll, const std::function<void()>& instantFace);
  static bool inDollArea(const engine::Vec2& point);
};

template <class Layer>
void IdleScreen::follow(Event event, Layer* layer, int& state, const States& states) {
  switch (event) {
    case Event::Feed:
      layer->feed();
      break;
    case Event::Poltergeist:
      state = states.poltergeist;
      break;
    case Event::DollChange:
      startDollChange(
          layer->getBodySprite(), [layer] { layer->CB_doll_change(); }, [layer] { layer->CB_doll_animation(); },
          [layer] { layer->CB_doll_change_end(); });
      break;
    case Event::None:
      break;
  }
}

template <class Layer>
bool IdleScreen::follow(Touch touch, Layer* layer, int& state, const States& states) {
  switch (touch) {
    case Touch::Title:
      layer->ReturnTitle();
      return true;
    case Touch::Farm:
      state = states.farm;
      return true;
    case Touch::Album:
      state = states.album;
      return true;
    case Touch::Play:
      state = states.play;
      return true;
    case Touch::DollDuringChange:
      state = states.dollTouched;
      return true;
    case Touch::Food:
      return true;
    case Touch::None:
      break;
  }
  return false;
}
