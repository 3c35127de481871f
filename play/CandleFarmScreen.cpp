/*
 * Builds the farm's nodes on a layer the caller supplies, animates them and turns touches into
 * slot changes or a next state for the caller's state machine. The slot list decides what a candle
 * may do, and its sprite follows: a Spawned slot fades in through startAppearances, a touched Lit
 * one flies off through collect, and land books it into the stock. Nothing is remembered here
 * between calls; nodes are found again by tag, and flags, counts and slot ids belong to the
 * caller. Therefore build must run before the functions that look nodes up, and the tags in a
 * CandleFarmLook must not collide.
 */
#include "play/CandleFarmScreen.h"

#include <string>

#include "data/DataPlayer.h"
#include "data/DataSystemManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/EventDispatcher.h"
#include "engine/FlipBook.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "helpers/TextureLoadHelper.h"
#include "helpers/htmlIcon.h"
#include "platform/InterstitialDispatcher.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"

namespace {

constexpr const char* kCollectSound = "Sound/get.mp3";
constexpr const char* kDecideSound = "Sound/decide.mp3";
constexpr const char* kFeverMusic = "Sound/bgm_fever.mp3";
constexpr const char* kPlayMusic = "Sound/bgm.mp3";
constexpr const char* kCounterFont = "Image/font/score.fnt";
constexpr float kTouchLowering = 10.0f;  // candles are hit a little above the finger
constexpr float kFlightSeconds = 0.25f;
constexpr float kAppearSeconds = 1.0f;
// Offsets from look.letterTag: the dimming cover is at 0, the paper at 1, the nine lines at 2 to
// 10 and the buttons at 12 and 13. A look must keep this range of tags free for the letter.
constexpr int kLetterPaper = 1, kLetterFirstLine = 2, kLetterYes = 12, kLetterNo = 13;

PlayLayout layoutOf(engine::Node* layer) { return PlayLayout(layer, CandleFarmScreen::kLayerY); }

engine::Sprite* addSprite(engine::Node* layer, int tag, const std::string& frame, float x, float y, float scale) {
  return layoutOf(layer).sprite(tag, frame, x, y, scale, true);
}

// A black layer over the whole window (the farm sits 80 points low), anchored at its corner.
engine::LayerColor* addCover(engine::Node* layer, int tag, uint8_t opacity) {
  engine::LayerColor* cover = PlayNodes::addWindowLayer(layer, tag, engine::Color4B(0, 0, 0, opacity));
  cover->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  return cover;
}

engine::Node* candleOf(const engine::Node* layer, const CandleFarmLook& look, int slot) {
  return layer->getChildByTag(look.candleTagBase + slot);
}

// The bounding box is in the parent's coordinates, so the point must already be in the layer's
// node space. A null node answers false, which lets callers pass a tag lookup straight in. Opacity
// plays no part: a node that is still fading in can be hit.
bool visibleAt(const engine::Node* node, const engine::Vec2& point) {
  return node != nullptr && node->isVisible() && node->getBoundingBox().containsPoint(point);
}

}  // namespace

void CandleFarmScreen::loadAtlases(TextureLoadHelper& textures) {
  textures.Load("common", "common1", false, false);
  textures.Load("farm", "farm1", false, false);
  textures.Load("lo_common", "lo_common1", true, false);
}

void CandleFarmScreen::build(engine::Node* layer, const CandleFarmLook& look, const DataPlayer& record,
                             engine::Action* flames[CandleFarm::kSlotCount]) {
  addSprite(layer, kBackgroundTag, "bg_farm.png", 160, 240, 1.25f);
  addSprite(layer, kHeaderTag, "bg_farm_header.png", 160, -39.5f, 1.25f);
  addSprite(layer, kFooterTag, "bg_farm_footer.png", 160, 528.5f, 1.25f);
  addSprite(layer, kPromoFrameTag, "bg_housead_s.png", 160, 480, 1.0f);
  addSprite(layer, look.stockPanelTag, "food_count_info.png", 90, 80, 1.0f);

  for (int i = 0; i < CandleFarm::kSlotCount; ++i) {
    flames[i] = engine::RepeatForever::create(engine::createFlipBook("farm_flame_%d.png", 4, 0.05f, false, false));
    // The array keeps a reference of its own to each action, so the owner of the array has to
    // release all 84.
    flames[i]->retain();
  }
  for (int i = 0; i < CandleFarm::kSlotCount; ++i) {
    engine::Sprite* candle =
        addSprite(layer, look.candleTagBase + i, "farm_flame_0.png", CandleFarm::homeX(i), CandleFarm::homeY(i), 1.0f);
    // The tag stays unique for each slot while the z order is the same for all, so candles can be
    // looked up singly but start on one level.
    layer->reorderChild(candle, look.candleTagBase);
    // Every state but Lit starts hidden and transparent, including slots whose fade-in or flight
    // was cut off; relightOnEntry brings those back. Being hidden also keeps a candle out of the
    // hit tests.
    if (!CandleFarm::is(record.farmSlots, i, FarmSlotState::Lit)) {
      candle->setVisible(false);
      candle->setOpacity(0);
    }
    // The flame also runs on hidden candles, so showing one later needs no restart of its
    // animation.
    candle->runAction(flames[i]);
  }

  addSprite(layer, look.feverSignTag, "repay_time.png", 248, 78, 1.0f)->setVisible(false);
  engine::Label* counter = engine::Label::createWithBMFont(kCounterFont, PlayLayout::format("%d", record.foodStock),
                                                           engine::TextHAlignment::LEFT);
  counter->setColor(engine::Color3B(0, 0, 0));
  counter->setPosition(PlayLayout::fromTop(104, 78));
  counter->setScale(0.4f);
  layer->addChild(counter, look.counterTag, look.counterTag);
  addSprite(layer, look.backTag, "btn_back_game.png", 295, 78, 1.0f);
  // The offer waits hidden 322 points above the top edge, and offerCheck later slides it down 400
  // points to the button row at 78.
  addSprite(layer, look.offerTag, "btn_reward_1.png", 225, -322, 1.0f)->setVisible(false);

  AudioHelper::getInstance()->PreloadEffect(kCollectSound);
}

// Needs the sprites from build. Restored candles are shown at full opacity at once, without a
// fade, since their slots are Lit already. In the tutorial all slots are first made Appearing, so
// a full-length list comes back with 84 lit candles.
void CandleFarmScreen::relightOnEntry(engine::Node* layer, const CandleFarmLook& look, std::vector<int32_t>& slots,
                                      bool isTutorial) {
  if (isTutorial) CandleFarm::lightAllForTutorial(slots);
  const CandleFarm::SlotSet lit = CandleFarm::restoreInterrupted(slots);
  for (int i = 0; i < CandleFarm::kSlotCount; ++i) {
    if (!lit.test(static_cast<size_t>(i))) continue;
    if (engine::Node* candle = candleOf(layer, look, i)) {
      candle->setVisible(true);
      candle->setOpacity(255);
    }
  }
}

void CandleFarmScreen::showStock(engine::Node* layer, const CandleFarmLook& look, int32_t stock) {
  if (auto* counter = dynamic_cast<engine::Label*>(layer->getChildByTag(look.counterTag))) {
    counter->setString(PlayLayout::format("%d", stock));
  }
}

// Handles the slots the spawn pass has just marked; calling it again without new spawns changes
// nothing.
void CandleFarmScreen::startAppearances(engine::Node* layer, const CandleFarmLook& look, std::vector<int32_t>& slots,
                                        int* slotIds, const Appeared& appeared) {
  for (int i = 0; i < CandleFarm::kSlotCount; ++i) {
    if (!CandleFarm::is(slots, i, FarmSlotState::Spawned)) continue;
    if (engine::Node* candle = candleOf(layer, look, i)) {
      candle->setVisible(true);
      // The callback gets the address of slotIds[i], so that array must live as long as the action
      // can run. The function object itself is captured by copy and need not outlive this call.
      candle->runAction(engine::Sequence::create(
          engine::Show::create(), engine::FadeIn::create(kAppearSeconds),
          engine::CallFuncND::create([appeared](engine::Node*, void* id) { appeared(id); }, &slotIds[i])));
    }
    // Leaving Spawned here stops the next call from starting a second fade-in on the same candle.
    CandleFarm::set(slots, i, FarmSlotState::Appearing);
  }
}

// Starts the flight only; the stock grows when the landed callback reaches land. Slots that are
// not Lit are turned away, so callers may pass a slot found by its sprite alone or the same slot
// twice.
void CandleFarmScreen::collect(engine::Node* layer, const CandleFarmLook& look, std::vector<int32_t>& slots, int slot,
                               bool& soundReady, int* slotIds, const Landed& landed) {
  if (!CandleFarm::is(slots, slot, FarmSlotState::Lit)) return;
  engine::Node* candle = candleOf(layer, look, slot);
  if (candle == nullptr) return;
  // The gate is asked only after both checks, so a touch that collects nothing does not use up the
  // sound. With the gate closed the candle still flies, silently.
  if (CandleFarm::takeSound(soundReady)) AudioHelper::getInstance()->PlayEffect(kCollectSound, false);
  layer->reorderChild(candle, look.flightZ);
  const engine::Vec2 home = PlayLayout::fromTop(CandleFarm::homeX(slot), CandleFarm::homeY(slot));
  // Flying and shrinking take 0.25 s and the fade 0.1 s, so the landing comes after about 0.35 s.
  // The fade has to precede the return to full scale, or the candle would flash up at the counter
  // before Place puts it home. It ends there transparent, at its normal size, ready for the next
  // fade-in.
  candle->runAction(engine::Sequence::create(
      engine::Show::create(),
      engine::Spawn::create(engine::MoveTo::create(kFlightSeconds, PlayLayout::fromTop(30, 86)),
                            engine::ScaleTo::create(kFlightSeconds, 0.0f)),
      engine::FadeOut::create(0.1f), engine::ScaleTo::create(0.0f, 1.0f), engine::Place::create(home),
      engine::CallFuncND::create(landed, &slotIds[slot])));
  // Set at take-off, not on landing, so a second touch during the flight cannot collect the candle
  // twice.
  CandleFarm::set(slots, slot, FarmSlotState::Collecting);
}

// Checks the id before changing anything, so a null or out-of-range one adds nothing to the stock
// and answers -1. Otherwise the slot number is returned for the caller's own follow-up.
int CandleFarmScreen::land(engine::Node* layer, const CandleFarmLook& look, engine::Node* candle, void* slotId,
                           DataPlayer& record) {
  if (slotId == nullptr) return -1;
  const int slot = *static_cast<const int*>(slotId);
  if (slot < 0 || slot >= CandleFarm::kSlotCount) return -1;
  CandleFarm::set(record.farmSlots, slot, FarmSlotState::Collected);
  // Takes the candle down from the flight level to a z order of its own: with a tag base of 7,
  // slot 10 goes to 17 and not back to the shared 7.
  if (candle != nullptr) layer->reorderChild(candle, look.candleTagBase + slot);
  record.foodStock += 1;
  showStock(layer, look, record.foodStock);
  return slot;
}

// Tests sprites, not slot states, and leaves it to collect to refuse a candle that is not Lit.
// Where boxes overlap, the lowest slot number wins.
int CandleFarmScreen::candleAt(const engine::Node* layer, const CandleFarmLook& look, const engine::Vec2& point) {
  const engine::Vec2 lowered(point.x, point.y - kTouchLowering);
  for (int i = 0; i < CandleFarm::kSlotCount; ++i) {
    if (visibleAt(candleOf(layer, look, i), lowered)) return i;
  }
  return -1;
}

bool CandleFarmScreen::buttonAt(const engine::Node* layer, int tag, const engine::Vec2& point) {
  return visibleAt(layer->getChildByTag(tag), point);
}

// Only gathers slots and changes none, so two touches on one candle can list it twice; collect
// ignores the repeat because the slot is Collecting by then.
std::vector<int> CandleFarmScreen::swipeTargets(const engine::Node* layer, const CandleFarmLook& look,
                                                const std::vector<int32_t>& slots,
                                                const std::vector<engine::Touch*>& touches) {
  std::vector<int> targets;
  for (const engine::Touch* touch : touches) {
    const engine::Vec2 point = layer->convertToNodeSpace(touch->getLocation());
    const engine::Vec2 lowered(point.x, point.y - kTouchLowering);
    for (int i = 0; i < CandleFarm::kSlotCount; ++i) {
      if (!CandleFarm::is(slots, i, FarmSlotState::Lit) || !visibleAt(candleOf(layer, look, i), lowered)) continue;
      targets.push_back(i);
      // Without swipeCollectsEveryHit the first hit ends the search for the whole event, not just
      // for this touch.
      if (!look.swipeCollectsEveryHit) return targets;
    }
  }
  return targets;
}

// Tests each touch against the back button, then the offer, then the candles, and the first touch
// that hits something ends the event. The caller has to store the returned state, which is
// unchanged after a candle or a miss.
int CandleFarmScreen::mainTouch(engine::Node* layer, const CandleFarmLook& look,
                                const std::vector<engine::Touch*>& touches, int state, int backState, int offerState,
                                const Collect& collect) {
  for (const engine::Touch* touch : touches) {
    const engine::Vec2 point = layer->convertToNodeSpace(touch->getLocation());
    if (buttonAt(layer, look.backTag, point)) {
      // No button sound is played here, unlike for the offer, because
      // CandleFarm::countExitTowardAd plays it on leaving.
      hideIconStrip();
      return backState;
    }
    if (buttonAt(layer, look.offerTag, point)) {
      AudioHelper::getInstance()->PlayEffect(kDecideSound, false);
      layer->getChildByTag(look.offerTag)->runAction(engine::Hide::create());
      return offerState;
    }
    const int slot = candleAt(layer, look, point);
    if (slot >= 0) {
      collect(slot);
      return state;
    }
  }
  return state;
}

// Meant to be called repeatedly: until the strip has loaded it does nothing, and once the strip is
// visible it leaves it alone.
void CandleFarmScreen::showIconStripWhenLoaded() {
  htmlIcon* strip = htmlIcon::getInstance();
  if (!strip->isVisible() && strip->isLoadSuccess()) strip->setVisible(true);
}

void CandleFarmScreen::hideIconStrip() { htmlIcon::getInstance()->setVisible(false); }

void CandleFarmScreen::offerCheck(engine::Node* layer, const CandleFarmLook& look, float timer, bool& offered) {
  if (!CandleFarm::offerDue(timer, offered)) return;
  // The flag is the caller's and keeps later calls from restarting the slide.
  offered = true;
  if (engine::Node* offer = layer->getChildByTag(look.offerTag)) {
    offer->setVisible(true);
    offer->runAction(engine::MoveTo::create(0.5f, PlayLayout::fromTop(225, 78)));
  }
}

void CandleFarmScreen::openLetter(engine::Node* layer, const CandleFarmLook& look) {
  // Must come before a video starts, since startVideo sets the same counter to 1 and this would
  // put it back to 0.
  CandleFarm::letterOpened();
  // Fades from clear to 200 of 255, so the farm stays faintly visible behind the letter.
  addCover(layer, look.letterTag, 0)->runAction(engine::FadeTo::create(0.2f, 200));
  engine::Sprite* paper = addSprite(layer, look.letterTag + kLetterPaper, "bg_letter.png", 160, 236, 1.0f);
  paper->setScale(1.25f, look.letterPaperScaleY);
  paper->setOpacity(0);
  paper->runAction(engine::FadeIn::create(0.2f));
  const PlayLayout layout = layoutOf(layer);
  const int lang = DataSystemManager::getInstance()->getData()->GetLang();
  // The lines run from 150 for the first to 342 for the ninth, which leaves them above the buttons
  // at 419.
  for (int k = 0; k < CandleFarm::kLetterLines; ++k) {
    layout.label(look.letterTag + kLetterFirstLine + k, CandleFarm::letterLine(lang, k), 13, engine::Color3B(0, 0, 0),
                 160, 150.0f + 24.0f * static_cast<float>(k), true);
  }
  struct Button {
    int offset;
    const char* frame;
    float x;
  };
  for (const Button& b :
       {Button{kLetterYes, "btn_reward_ad_1_yes.png", 106}, Button{kLetterNo, "btn_reward_ad_1_no.png", 214}}) {
    engine::Sprite* button = addSprite(layer, look.letterTag + b.offset, b.frame, b.x, 419, 1.0f);
    button->setColor(engine::Color3B(255, 255, 255));
    button->setOpacity(0);
    button->runAction(engine::FadeIn::create(0.2f));
  }
}

// Touches beside both buttons are skipped, so the letter stays open until one is hit. That hit
// removes the whole letter before the next state is returned.
int CandleFarmScreen::letterTouch(engine::Node* layer, const CandleFarmLook& look,
                                  const std::vector<engine::Touch*>& touches, int state, int yesState, int noState) {
  for (const engine::Touch* touch : touches) {
    const engine::Vec2 point = layer->convertToNodeSpace(touch->getLocation());
    int next = state;
    if (buttonAt(layer, look.letterTag + kLetterYes, point)) {
      next = yesState;
    } else if (buttonAt(layer, look.letterTag + kLetterNo, point)) {
      next = noState;
    } else {
      continue;
    }
    AudioHelper::getInstance()->PlayEffect(kDecideSound, false);
    // Runs over offsets 0 to 10, the cover, the paper and the lines; the buttons lie beyond the
    // gap at 11 and are removed separately.
    for (int offset = 0; offset <= kLetterFirstLine + CandleFarm::kLetterLines - 1; ++offset) {
      PlayNodes::remove(layer, {look.letterTag + offset});
    }
    PlayNodes::remove(layer, {look.letterTag + kLetterNo, look.letterTag + kLetterYes});
    return next;
  }
  return state;
}

void CandleFarmScreen::showInterstitial(engine::Node* layer, const CandleFarmLook& look) {
  // The opaque cover goes up before the ad, so the farm is hidden behind it and stays hidden after
  // the ad closes.
  addCover(layer, look.coverTag, 255);
  InterstitialDispatcher::getInstance()->Display();
}

void CandleFarmScreen::quietForFever() {
  AudioHelper::getInstance()->StopBGM(false);
  hideIconStrip();
}

void CandleFarmScreen::startFever(engine::Node* layer, const CandleFarmLook& look, int level, bool hasBlink,
                                  bool& fever, int& feverCount) {
  AudioHelper* audio = AudioHelper::getInstance();
  if (look.stopMusicBeforeFever) audio->StopBGM(false);
  audio->PreloadAndPlayBGM(kFeverMusic, true);

  PlayNodes::setVisible(layer, {look.feverSignTag}, true);
  // A hidden button fails the hit test, so mainTouch cannot leave through it until stepFever shows
  // it again.
  PlayNodes::setVisible(layer, {look.backTag}, false);
  if (look.hidePromoFrameInFever) PlayNodes::setVisible(layer, {kPromoFrameTag}, false);
  fever = true;
  // The spawn pass only adds to this count, so each fever has to start it from zero.
  feverCount = 0;

  for (int tag : {kBackgroundTag, kHeaderTag, kFooterTag}) {
    if (engine::Node* node = layer->getChildByTag(tag)) {
      // Each cycle to red and back takes 2 s and repeats until stepFever stops it.
      node->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::TintTo::create(1.0f, 255, 0, 0), engine::TintTo::create(1.0f, 255, 255, 255))));
    }
  }
  // The doll and its blink overlay share position and scale, so the overlay lies exactly on the
  // doll.
  const float y = CandleFarm::feverDollY(level);
  addSprite(layer, kFeverDollTag, PlayLayout::format(look.feverDollFrame, level), 160, y, 2.5f);
  if (hasBlink && look.feverBlinkFrame != nullptr) {
    addSprite(layer, kFeverBlinkTag, PlayLayout::format(look.feverBlinkFrame, level), 160, y, 2.5f);
  }
}

// Does nothing up to 200 spawns: at five a frame the count reaches 200 in the 40th frame and the
// fever ends at 205. Call it only while the fever is on, because the count stays above the limit
// afterwards and each further call would restart the music.
void CandleFarmScreen::stepFever(engine::Node* layer, const CandleFarmLook& look, bool& fever, int feverCount) {
  if (!CandleFarm::feverOver(feverCount)) return;
  AudioHelper* audio = AudioHelper::getInstance();
  audio->StopBGM(false);
  audio->PreloadAndPlayBGM(kPlayMusic, true);
  fever = false;
  PlayNodes::setVisible(layer, {look.feverSignTag}, false);
  PlayNodes::setVisible(layer, {look.backTag, kPromoFrameTag}, true);
  for (int tag : {kBackgroundTag, kHeaderTag, kFooterTag}) {
    if (engine::Node* node = layer->getChildByTag(tag)) {
      // The endless tint must stop before the colour is reset, or it would go on recolouring the
      // node; the reset is needed because the tint may stop halfway to red.
      node->stopAllActions();
      node->setColor(engine::Color3B(255, 255, 255));
    }
  }
  PlayNodes::remove(layer, {kFeverDollTag});
  // Only a farm with a blink overlay has one at tag 5; elsewhere tag 5 is another child.
  if (look.feverBlinkFrame != nullptr) PlayNodes::remove(layer, {kFeverBlinkTag});
}
