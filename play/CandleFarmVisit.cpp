/*
 * Takes the single steps that step() strings together, writing the farm's state, timer and fever
 * flag through references. A step that sets the following state often hands over in the same
 * frame, because step() tests the states in order. One timer serves the offer, the video and the
 * fever delay, so requestVideo, startVideo, quietForFever and showInterstitial set it to zero.
 */
#include "play/CandleFarmVisit.h"

#include "data/DataPlayer.h"
#include "engine/Action.h"
#include "engine/Clock.h"
#include "platform/InterstitialDispatcher.h"
#include "platform/MovieRewardDispatcher.h"

namespace {
constexpr float kFeverDelaySeconds = 0.1f;
}  // namespace

// Each entry is nulled after its release, so the retain taken in build is given back once and a
// second call finds nothing to release.
void CandleFarmVisit::releaseFlames(engine::Action* flames[CandleFarm::kSlotCount]) {
  for (int i = 0; i < CandleFarm::kSlotCount; ++i) {
    if (flames[i]) flames[i]->release();
    flames[i] = nullptr;
  }
}

bool CandleFarmVisit::spawn(CandleFarm::PickRule rule) {
  return CandleFarm::spawnPass(record.farmSlots, record.lastSpawnTime, engine::wallClockSeconds(), fever, feverCount,
                               rule);
}

// The candle lands before the tutorial is asked about, so a tutorial candle still joins the stock
// although the answer is false.
bool CandleFarmVisit::land(engine::Node* candle, void* slot) {
  return CandleFarmScreen::land(layer, look, candle, slot, record) >= 0 && record.tutorialPending == 0;
}

void CandleFarmVisit::startFever(int level, bool hasBlink) {
  CandleFarmScreen::startFever(layer, look, level, hasBlink, fever, feverCount);
}

void CandleFarmVisit::requestVideo() {
  MovieRewardDispatcher::getInstance()->Load();
  timer = 0.0f;
  state = states.main;
}

void CandleFarmVisit::stepMainAfterSpawn() {
  if (fever) {
    CandleFarmScreen::stepFever(layer, look, fever, feverCount);
    timer = 0.0f;  // the offer counts its 1.5 s from the end of the fever
  } else {
    CandleFarmScreen::showIconStripWhenLoaded();
    CandleFarmScreen::offerCheck(layer, look, timer, offered);
  }
}

bool CandleFarmVisit::startVideo() {
  if (!CandleFarm::startVideo()) {
    state = states.videoRequest;
    return false;
  }
  timer = 0.0f;
  state = states.video;
  return true;
}

void CandleFarmVisit::pollVideo(float dt) {
  timer += dt;
  state = CandleFarm::pollVideo(state, states.videoPaid, states.videoRequest);
}

void CandleFarmVisit::quietForFever() {
  timer = 0.0f;
  state = states.feverWait;
  CandleFarmScreen::quietForFever();
}

// The wait ends in videoRequest, not main, so the next step loads another video before the main
// state goes on.
bool CandleFarmVisit::feverDue(float dt) {
  timer += dt;
  if (timer <= kFeverDelaySeconds) return false;
  state = states.videoRequest;
  return true;
}

void CandleFarmVisit::leave() { state = CandleFarm::countExitTowardAd() ? states.interstitial : states.resume; }

void CandleFarmVisit::showInterstitial() {
  timer = 0.0f;
  state = states.interstitialWait;
  CandleFarmScreen::showInterstitial(layer, look);
}

void CandleFarmVisit::pollInterstitial() {
  if (InterstitialDispatcher::getInstance()->IsClose()) state = states.resume;
}
