#pragma once

#include <vector>

#include "data/DataPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "play/CandleFarm.h"
#include "play/CandleFarmScreen.h"

namespace engine {
class Action;
}  // namespace engine

// One open candle farm: the states and the candle steps both farms share, run over the farm's
// own members (the references below) with its own state numbers and look. The farm's named
// steps (createRose, completeRose, completedRose, runRose, startThankYou, close) are called
// back on the farm given.
struct CandleFarmVisit {
  struct States {
    int videoRequest, main;                                                // ask for a video, then the main state
    int videoStart, video, videoPaid, feverWait;                           // the rewarded video and the fever after it
    int leave, leavePass, interstitial, interstitialWait, resume, closed;  // leaving
  };

  engine::Node* layer;
  const CandleFarmLook& look;
  const States& states;
  DataPlayer& record;
  int* slotIds;  // entry i holds i
  int& state;
  float& timer;
  bool& fever;
  int& feverCount;
  bool& offered;
  bool& soundReady;

  // init: the farm sits 80 points low, runs updateGame every frame and takes the began and
  // moved touches.
  template <class Farm>
  static void prepare(Farm* farm);
  static void releaseFlames(engine::Action* flames[CandleFarm::kSlotCount]);

  // The shared states' step; false for any other state, which the farm steps itself.
  template <class Farm>
  bool step(Farm* farm, float dt);

  // One spawn pass by the wall clock; true when it ran (the farm saves then).
  bool spawn(CandleFarm::PickRule rule);
  template <class Farm>
  void appear(Farm* farm);
  template <class Farm>
  void collect(Farm* farm, int slot);
  // The end of a flight; true when a candle was counted outside the tutorial (the farm saves
  // then: the play layer saves the tutorial's candles with the rest of the tutorial).
  bool land(engine::Node* candle, void* slot);
  void startFever(int level, bool hasBlink);

 private:
  void requestVideo();
  void stepMainAfterSpawn();
  bool startVideo();
  void pollVideo(float dt);
  void quietForFever();
  bool feverDue(float dt);
  void leave();
  void showInterstitial();
  void pollInterstitial();
};

template <class Farm>
void CandleFarmVisit::prepare(Farm* farm) {
  farm->setPosition(0.0f, CandleFarmScreen::kLayerY);
  farm->schedule(&Farm::updateGame);
  auto* listener = engine::EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [farm](const std::vector<engine::Touch*>& t, engine::Event* e) {
    farm->onTouchesBegan(t, e);
  };
  listener->onTouchesMoved = [farm](const std::vector<engine::Touch*>& t, engine::Event* e) {
    farm->onTouchesMoved(t, e);
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, farm);
}

template <class Farm>
bool CandleFarmVisit::step(Farm* farm, float dt) {
  // Each step that ends with "then the next state's step" runs on into it in the same frame.
  if (state == states.videoRequest) requestVideo();
  if (state == states.main) {
    timer += dt;
    farm->createRose();
    farm->completeRose();
    stepMainAfterSpawn();
    return true;
  }
  if (state == states.videoStart && !startVideo()) return true;
  if (state == states.video) {
    pollVideo(dt);
    return true;
  }
  if (state == states.videoPaid) quietForFever();
  if (state == states.feverWait) {
    if (feverDue(dt)) farm->startThankYou();
    return true;
  }
  if (state == states.leave || state == states.leavePass) {
    leave();
    return true;
  }
  if (state == states.interstitial) showInterstitial();
  if (state == states.interstitialWait) {
    pollInterstitial();
    return true;
  }
  if (state == states.resume) {
    timer = 0.0f;
    state = states.closed;
    farm->close();
    return true;
  }
  return false;
}

template <class Farm>
void CandleFarmVisit::appear(Farm* farm) {
  CandleFarmScreen::startAppearances(layer, look, record.farmSlots, slotIds,
                                     [farm](void* slot) { farm->completedRose(slot); });
}

template <class Farm>
void CandleFarmVisit::collect(Farm* farm, int slot) {
  CandleFarmScreen::collect(layer, look, record.farmSlots, slot, soundReady, slotIds,
                            [farm](engine::Node* candle, void* id) { farm->runRose(candle, id); });
}
