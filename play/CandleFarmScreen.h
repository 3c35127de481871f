#pragma once

#include <functional>
#include <vector>

#include "engine/Types.h"
#include "play/CandleFarm.h"

namespace engine {
class Action;
class Node;
class Touch;
}  // namespace engine

class DataPlayer;
class TextureLoadHelper;

// The tags and constants that tell the two candle farms apart on screen. Both put the
// background, header, footer and icon-strip frame at tags 0 to 3 and the fever doll at 4.
struct CandleFarmLook {
  int candleTagBase;  // slot i's candle is tag base + i; all start at z base
  int stockPanelTag;
  int feverSignTag;
  int counterTag;
  int backTag;
  int letterTag;  // the dimmer; then the paper + 1, lines + 2 to + 10, yes + 12, no + 13
  int offerTag;
  int coverTag;                 // black cover under the interstitial
  int flightZ;                  // a collected candle flies above everything but the buttons
  const char* feverDollFrame;   // printf format with the level
  const char* feverBlinkFrame;  // the doll's blink overlay (tag 5), null for none
  bool hidePromoFrameInFever;   // tag 3 hides while the fever runs
  bool stopMusicBeforeFever;
  bool swipeCollectsEveryHit;  // a move event collects every lit candle hit, else only the first
  float letterPaperScaleY;     // the letter paper is 1.25 wide; its height scale
};

// The steps both candle farms take on their nodes, with each farm's look. The farm layer
// sits 80 points below its parent; positions are given from the top of the design screen
// in the layer's own coordinates. Call-backs go back to the farm through the functions it
// passes, with the address of the slot's entry of its slot-index table.
class CandleFarmScreen {
 public:
  static constexpr int kBackgroundTag = 0;
  static constexpr int kHeaderTag = 1;
  static constexpr int kFooterTag = 2;
  static constexpr int kPromoFrameTag = 3;
  static constexpr int kFeverDollTag = 4;
  static constexpr int kFeverBlinkTag = 5;
  static constexpr float kLayerY = -80.0f;

  using Appeared = std::function<void(void*)>;
  using Landed = std::function<void(engine::Node*, void*)>;
  using Collect = std::function<void(int)>;

  // The atlases of a farm: "common1", "farm1" and the current language's "lo_common1".
  static void loadAtlases(TextureLoadHelper& textures);
  // The children that live as long as the farm, the 84 endless flame flip-books (retained,
  // into flames) before the candles that run them; preloads the collect sound.
  static void build(engine::Node* layer, const CandleFarmLook& look, const DataPlayer& record,
                    engine::Action* flames[CandleFarm::kSlotCount]);

  // Entry: the tutorial lights every slot; an interrupted fade-in or flight comes back lit.
  static void relightOnEntry(engine::Node* layer, const CandleFarmLook& look, std::vector<int32_t>& slots,
                             bool isTutorial);
  static void showStock(engine::Node* layer, const CandleFarmLook& look, int32_t stock);

  // Every Spawned slot shows its candle and fades it in over 1 s, then calls appeared.
  static void startAppearances(engine::Node* layer, const CandleFarmLook& look, std::vector<int32_t>& slots,
                               int* slotIds, const Appeared& appeared);
  // A lit slot's candle flies to the counter (the collect sound when the gate is open) and
  // lands after 0.35 s through landed; any other slot is left alone.
  static void collect(engine::Node* layer, const CandleFarmLook& look, std::vector<int32_t>& slots, int slot,
                      bool& soundReady, int* slotIds, const Landed& landed);
  // The end of a flight: the slot is Collected, its candle back at z base + i, one more in the
  // stock. Answers the slot, or -1 for an entry outside 0 to 83 (then nothing changed).
  static int land(engine::Node* layer, const CandleFarmLook& look, engine::Node* candle, void* slotId,
                  DataPlayer& record);

  // The first visible candle, in slot order, under a point of the layer lowered by 10 points;
  // -1 for none.
  static int candleAt(const engine::Node* layer, const CandleFarmLook& look, const engine::Vec2& point);
  static bool buttonAt(const engine::Node* layer, int tag, const engine::Vec2& point);
  // The slots a move event collects, in order (a slot may come twice; collect ignores it then).
  static std::vector<int> swipeTargets(const engine::Node* layer, const CandleFarmLook& look,
                                       const std::vector<int32_t>& slots, const std::vector<engine::Touch*>& touches);

  // A touch began in the main state, tried touch by touch: the back button hides the icon
  // strip and answers backState; the offer button plays the button sound, hides and answers
  // offerState; else the first candle hit goes to collect (lit or not: the event ends there).
  // Otherwise the state stays.
  static int mainTouch(engine::Node* layer, const CandleFarmLook& look, const std::vector<engine::Touch*>& touches,
                       int state, int backState, int offerState, const Collect& collect);

  static void showIconStripWhenLoaded();
  static void hideIconStrip();
  // The offer check of the main state: slides the offer button in when it is due.
  static void offerCheck(engine::Node* layer, const CandleFarmLook& look, float timer, bool& offered);

  // The offer letter over a dimmer, in the current language.
  static void openLetter(engine::Node* layer, const CandleFarmLook& look);
  // Yes or no: the button sound, the letter goes and the answer's state; else the state stays.
  static int letterTouch(engine::Node* layer, const CandleFarmLook& look, const std::vector<engine::Touch*>& touches,
                         int state, int yesState, int noState);

  // The black cover, then the interstitial.
  static void showInterstitial(engine::Node* layer, const CandleFarmLook& look);

  // The video paid out: silence and no icon strip until the fever starts.
  static void quietForFever();
  static void startFever(engine::Node* layer, const CandleFarmLook& look, int level, bool hasBlink, bool& fever,
                         int& feverCount);
  // The fever's end once more than 200 candles have spawned since it began.
  static void stepFever(engine::Node* layer, const CandleFarmLook& look, bool& fever, int feverCount);
};
