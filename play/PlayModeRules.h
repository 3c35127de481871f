#pragma once

#include <functional>
#include <initializer_list>

#include "engine/Types.h"

class TextureLoadHelper;
namespace engine {
class Node;
}

// The play mode that both play layers run behind their play button: the doll asks to be
// stroked, tapped or held, each satisfied request (a praise) fills the love meter, a turn ends
// with a repayment of love points, and a doll left alone gets angry and raises the neglect
// meter. Nodes, rules and timings are the same in both modes; each layer keeps its own members
// and state numbers, hands the members in as a Turn and moves its own states on the outcomes.
class PlayModeRules {
 public:
  // Children of the play layer while the play mode runs (the same tags in both modes).
  enum Tag {
    TAG_DIM = 71,
    TAG_METER_FRAME = 74,
    TAG_METER = 75,
    TAG_PRAISE = 76,   // 76 to 80, the praise reactions
    TAG_ANGER = 82,    // 82 to 86, the anger reactions
    TAG_REQUEST = 88,  // + the request: 88 stroke, 89 tap, 90 hold
    TAG_SATISFIED = 92,
    TAG_FULL = 93,
    TAG_BACK = 94,
  };
  enum Request { REQUEST_STROKE = 0, REQUEST_TAP = 1, REQUEST_HOLD = 2 };
  static constexpr int kReactionSlots = 5;
  static constexpr int kLoveFull = 2500;
  static constexpr int kPlayButtonTag = 4;  // the idle screen's play button in both layers

  // The layer's own members (and record fields) that the play mode reads and writes.
  struct Turn {
    int& request;
    float& requestTimer;
    float& timer;  // the layer's state timer; also the hold clock of a hold request
    int& praiseCount;
    int& tapCount;
    float& strokeDistance;
    bool& touching;  // a finger that began on the doll is down
    int& touchId;
    engine::Vec2& lastPoint;
    float& idleTimer;  // the anger clock
    int& angerCount;
    int& repayTicks;
    engine::Rect& gauge;  // the meter's full texture rectangle
    int& love;
    int& neglect;
  };

  // A play layer's own state numbers of the play mode.
  struct States {
    int entry, opening, nextRequest, request, turnComplete, turnPause, repayStart, repay;
    int nextDelay, nextWait, full, fullWait, leaveDelay, leaveWait, leave, back;
    int idle, farm;  // where the play mode ends, by the love meter
  };
  // What else tells one play layer's play mode from the other's.
  struct Steps {
    States states;
    bool runOn;         // a step that ends by setting the next state runs that state's step too
    int holdLove;       // what one praise of a hold request brings
    bool forgetFinger;  // a new request lets go of a finger resting on the doll
    std::initializer_list<int> givingWay;  // the idle screen's nodes that fade for the meter
    std::initializer_list<int> raised;     // above the dim layer while it runs, at z 72, 73, ...
  };
  // One play layer's play mode: its members, its steps, its record writes and what an outburst
  // that forces the poltergeist does besides ending the play mode.
  struct Visit {
    engine::Node* layer;
    TextureLoadHelper& textures;
    const Steps& steps;
    Turn turn;
    int& state;
    int repayRate;
    std::function<void()> save;
    std::function<void()> outburst;
  };
  // One frame of the play mode; false in a state of another part of the screen.
  static bool step(Visit& visit, float dt);
  // A touch began in the request state; true when it was taken (the back button or the doll).
  static bool takeTouch(Visit& visit, const engine::Vec2& point, int id);

  enum class Outcome {
    Running,
    TurnComplete,  // enough praises: the turn ends
    Forced,        // an outburst lifted neglect above 3000: the play mode ends, a poltergeist follows
  };
  enum class Touched { Nothing, Back, Doll };

  // Music, atlases, the play-mode nodes with the meter drawn, the dim layer, and the fades:
  // the play button and `givingWay` out, the meter and the back button in.
  static void enter(engine::Node* layer, TextureLoadHelper& textures, Turn& turn,
                    std::initializer_list<int> givingWay);
  // A new request: drawn, its counters reset and its bubble shown. A finger resting on the
  // doll keeps its id, so it still strokes, but no longer counts as touching.
  static void startRequest(engine::Node* layer, Turn& turn);
  // One frame of the request: its praise, then the anger clock. holdLove is what one praise
  // of a hold request brings.
  static Outcome stepRequest(engine::Node* layer, Turn& turn, float dt, int holdLove);
  // The turn's end: the praises cleared, the request's bubble out, the satisfied bubble in.
  static void endTurn(engine::Node* layer, const Turn& turn);
  static void startRepay(engine::Node* layer, Turn& turn, int repayRate);
  // One frame of the repayment's count-up; true in the frame it ends.
  static bool stepRepay(engine::Node* layer, Turn& turn, float dt);
  static void showFull(engine::Node* layer);
  static void hideFull(engine::Node* layer);
  // Leaving: the dim layer out, the play button and `comingBack` in, the play-mode nodes out.
  static void leave(engine::Node* layer, std::initializer_list<int> comingBack);
  // After the leave's fades: the idle music, the play-mode nodes removed, the atlases released.
  static void finish(engine::Node* layer, TextureLoadHelper& textures);

  static Touched touchBegan(engine::Node* layer, Turn& turn, const engine::Vec2& point, int id);
  static void touchMoved(Turn& turn, const engine::Vec2& point, int id);
  static void touchEnded(Turn& turn, int id);

  // Stroke 2/9, tap 2/9, hold 5/9: the comparison and the kind are drawn apart.
  static int drawRequest();
  // The points one turn repays, never below 0 (the count-up adds at least one anyway).
  static int repayCount(int repayRate);
  static void drawGauge(engine::Node* layer, const engine::Rect& full, int love);
  static void praise(engine::Node* layer);
  static void angry(engine::Node* layer);
};
