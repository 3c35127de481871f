#include "play/PlayModeRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "helpers/TextureLoadHelper.h"
#include "play/IdleScreen.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"

namespace {

constexpr const char* kPausedMusic = "Sound/bgm_title.mp3";
constexpr const char* kIdleMusic = "Sound/bgm.mp3";
constexpr const char* kAngryEffect = "Sound/angry.mp3";
constexpr float kFade = 0.1f;
constexpr uint8_t kDimOpacity = 190;

constexpr float kStrokePraiseDistance = 120.0f;
constexpr int kTapsPerPraise = 2;
constexpr float kHoldPraiseSeconds = 1.0f;
constexpr int kStrokeTapLove = 3;
// Praises that make a turn, by request.
constexpr int kTurnPraises[] = {30, 20, 10};

constexpr float kMusicPauseRequestSeconds = 1.5f;
constexpr float kMusicPauseIdleSeconds = 1.0f;
constexpr float kAngerSeconds = 5.0f;
constexpr float kAngerStepSeconds = 1.7f;
constexpr float kAngerShortestWait = 4.2f;  // the clock restarts here at most: then every 0.8 s
constexpr int kOutburstNeglect = 100;
constexpr int kForcedNeglect = 2901;  // before an outburst: it lifts neglect above 3000

constexpr float kRepayDelaySeconds = 0.07f;
constexpr int kRepayPoints = 190;  // at a repayRate of 100 percent

struct Slot {
  float x, y;
};
constexpr Slot kPraiseSlots[] = {{65, 140}, {50, 240}, {60, 330}, {250, 180}, {260, 310}};
constexpr Slot kAngerSlots[] = {{250, 140}, {260, 240}, {245, 330}, {50, 180}, {60, 310}};

// What tells a praise reaction from an anger one.
struct ReactionLook {
  int firstTag;
  const char* rarePicture;  // when 100 u3 is above rareAbove
  const char* picture;
  float rareAbove;
  float angleSpan, angleFrom;  // angle = span u1 + from
  float scaleFrom, scaleSpan;  // final scale = from + span u2
};
constexpr ReactionLook kPraiseLook{PlayModeRules::TAG_PRAISE, "play_reaction_0_0.png", "play_reaction_1_0.png", 80.0f,
                                   80.0f, -40.0f, 0.6f, 0.6f};
constexpr ReactionLook kAngerLook{PlayModeRules::TAG_ANGER, "play_reaction_2_0.png", "play_reaction_3_0.png", 90.0f,
                                  60.0f, -30.0f, 0.9f, 0.4f};

// One output of the engine's Mersenne twister as a float in [0, 1).
float mersenneDraw() { return engine::unitFloatFromOutput(engine::RandomEngine::shared().next()); }

void react(engine::Node* layer, const ReactionLook& look) {
  int order[PlayModeRules::kReactionSlots] = {0, 1, 2, 3, 4};
  for (int i = 0; i < PlayModeRules::kReactionSlots; ++i) {
    for (int swaps = 0; swaps < 5; ++swaps) {
      const int b = std::min(static_cast<int>(5.0f * mersenneDraw()), PlayModeRules::kReactionSlots - 1);
      std::swap(order[i], order[b]);
    }
  }
  const float u1 = mersenneDraw();
  const float u2 = mersenneDraw();
  engine::Sprite* slot = nullptr;
  for (int k : order) {
    auto* node = dynamic_cast<engine::Sprite*>(layer->getChildByTag(look.firstTag + k));
    if (node != nullptr && !node->isVisible()) {
      slot = node;
      break;
    }
  }
  if (slot == nullptr) return;  // all five still showing
  const float u3 = mersenneDraw();
  slot->setSpriteFrame(100.0f * u3 > look.rareAbove ? look.rarePicture : look.picture);
  slot->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.0f, 0.0f), engine::RotateTo::create(0.0f, look.angleSpan * u1 + look.angleFrom),
      engine::Show::create(),
      engine::Spawn::create(engine::FadeIn::create(0.1f),
                            engine::ScaleTo::create(0.1f, look.scaleFrom + look.scaleSpan * u2)),
      engine::DelayTime::create(0.6f), engine::FadeOut::create(0.3f), engine::Hide::create()));
}

void praiseWith(engine::Node* layer, PlayModeRules::Turn& turn, int love) {
  AudioHelper* audio = AudioHelper::getInstance();
  if (!audio->IsPlayBGM()) audio->ResumeBGM();
  PlayModeRules::praise(layer);
  turn.praiseCount += 1;
  turn.love += love;
  PlayModeRules::drawGauge(layer, turn.gauge, turn.love);
}

// The request's praise; true when it completed the turn.
bool checkRequest(engine::Node* layer, PlayModeRules::Turn& turn, float dt, int holdLove) {
  switch (turn.request) {
    case PlayModeRules::REQUEST_STROKE:
      if (!(turn.strokeDistance > kStrokePraiseDistance)) return false;
      turn.strokeDistance = 0.0f;
      praiseWith(layer, turn, kStrokeTapLove);
      break;
    case PlayModeRules::REQUEST_TAP:
      if (turn.tapCount < kTapsPerPraise) return false;
      turn.tapCount = 0;
      praiseWith(layer, turn, kStrokeTapLove);
      break;
    default:
      if (!turn.touching) {
        turn.timer = 0.0f;
        return false;
      }
      turn.timer += dt;
      if (!(turn.timer >= kHoldPraiseSeconds)) return false;
      turn.timer = 0.0f;
      praiseWith(layer, turn, holdLove);
      break;
  }
  const int request = std::clamp(turn.request, 0, 2);
  return turn.praiseCount >= kTurnPraises[request];
}

// The anger clock; true when an outburst forced the poltergeist.
bool checkAnger(engine::Node* layer, PlayModeRules::Turn& turn, float dt) {
  if (turn.touching) {
    if (turn.angerCount >= 1) {
      turn.angerCount = 0;
      PlayNodes::clear(layer, PlayModeRules::TAG_ANGER, PlayModeRules::kReactionSlots, true);
    }
    turn.idleTimer = 0.0f;
    return false;
  }
  // The music falls silent while the doll is ignored: once the request has shown for more than
  // 1.5 s, and it is a stroke or a hold, or no finger has been on the doll for more than 1.0 s.
  AudioHelper* audio = AudioHelper::getInstance();
  if (turn.requestTimer > kMusicPauseRequestSeconds &&
      (turn.request != PlayModeRules::REQUEST_TAP || turn.idleTimer > kMusicPauseIdleSeconds) && audio->IsPlayBGM()) {
    audio->PauseBGM();
  }
  turn.idleTimer += dt;
  if (!(turn.idleTimer > kAngerSeconds)) return false;
  // The clock restarts at min(n x 1.7, 4.2): the outbursts come 5, 10, 13.3, 14.9 and 15.7 s
  // after the request appeared, then every 0.8 s.
  const int n = turn.angerCount;
  turn.angerCount = n + 1;
  turn.idleTimer = std::min(static_cast<float>(n) * kAngerStepSeconds, kAngerShortestWait);
  PlayModeRules::angry(layer);
  const int before = turn.neglect;
  turn.neglect = before + kOutburstNeglect;
  if (before < kForcedNeglect) return false;
  audio->PlayEffect(kAngryEffect, false);
  return true;
}

// The state's clock; true once it has passed the time.
bool waited(float& timer, float dt, float seconds) {
  timer += dt;
  return timer > seconds;
}

void raise(engine::Node* layer, std::initializer_list<int> tags, bool above) {
  constexpr int kAboveDimZ = PlayModeRules::TAG_DIM + 1;
  int z = kAboveDimZ;
  for (int tag : tags) {
    if (engine::Node* node = layer->getChildByTag(tag)) layer->reorderChild(node, above ? z : tag);
    ++z;
  }
}

// One state's step; true when it ends by setting the next state, whose step may then follow.
bool stepOnce(PlayModeRules::Visit& visit, float dt) {
  using R = PlayModeRules;
  const R::States& s = visit.steps.states;
  R::Turn& turn = visit.turn;
  int& state = visit.state;
  engine::Node* layer = visit.layer;
  if (state == s.entry) {
    R::enter(layer, visit.textures, turn, visit.steps.givingWay);
    turn.timer = 0.0f;
    // The doll stays bright above the dim layer.
    raise(layer, visit.steps.raised, true);
    state = s.opening;
    return true;
  }
  if (state == s.opening) {
    if (waited(turn.timer, dt, 0.2f)) state = s.nextRequest;
  } else if (state == s.nextRequest) {
    R::startRequest(layer, turn);
    if (visit.steps.forgetFinger) turn.touchId = -1;
    state = s.request;
    return true;
  } else if (state == s.request) {
    switch (R::stepRequest(layer, turn, dt, visit.steps.holdLove)) {
      case R::Outcome::TurnComplete:
        state = s.turnComplete;
        break;
      case R::Outcome::Forced:
        visit.outburst();
        state = s.leave;
        break;
      case R::Outcome::Running:
        break;
    }
  } else if (state == s.turnComplete) {
    R::endTurn(layer, turn);
    state = s.turnPause;
    return true;
  } else if (state == s.turnPause) {
    if (waited(turn.timer, dt, 0.7f)) state = s.repayStart;
  } else if (state == s.repayStart) {
    R::startRepay(layer, turn, visit.repayRate);
    state = s.repay;
    return true;
  } else if (state == s.repay) {
    if (!R::stepRepay(layer, turn, dt)) return false;
    // A full meter is not saved here: the farm's fever takes it over.
    if (turn.love < R::kLoveFull) {
      visit.save();
      state = s.nextDelay;
    } else {
      R::showFull(layer);
      state = s.full;
    }
  } else if (state == s.nextDelay || state == s.full || state == s.leaveDelay) {
    turn.timer = 0.0f;
    state = state == s.nextDelay ? s.nextWait : state == s.full ? s.fullWait : s.leaveWait;
    return true;
  } else if (state == s.nextWait) {
    if (waited(turn.timer, dt, 0.6f)) state = s.nextRequest;
  } else if (state == s.fullWait) {
    if (!waited(turn.timer, dt, 2.0f)) return false;
    R::hideFull(layer);
    state = s.leaveDelay;
  } else if (state == s.leaveWait) {
    if (waited(turn.timer, dt, 0.1f)) state = s.leave;
  } else if (state == s.leave) {
    turn.timer = 0.0f;
    R::leave(layer, visit.steps.givingWay);
    state = s.back;
    return true;
  } else if (state == s.back) {
    if (!waited(turn.timer, dt, 0.2f)) return false;
    raise(layer, visit.steps.raised, false);
    R::finish(layer, visit.textures);
    state = turn.love >= R::kLoveFull ? s.farm : s.idle;
  }
  return false;
}

bool isPlayState(const PlayModeRules::States& s, int state) {
  for (int own : {s.entry, s.opening, s.nextRequest, s.request, s.turnComplete, s.turnPause, s.repayStart, s.repay,
                  s.nextDelay, s.nextWait, s.full, s.fullWait, s.leaveDelay, s.leaveWait, s.leave, s.back}) {
    if (state == own) return true;
  }
  return false;
}

}  // namespace

bool PlayModeRules::step(Visit& visit, float dt) {
  if (!isPlayState(visit.steps.states, visit.state)) return false;
  while (stepOnce(visit, dt) && visit.steps.runOn) {
  }
  return true;
}

bool PlayModeRules::takeTouch(Visit& visit, const engine::Vec2& point, int id) {
  switch (touchBegan(visit.layer, visit.turn, point, id)) {
    case Touched::Back:
      visit.state = visit.steps.states.leave;
      return true;
    case Touched::Doll:
      return true;
    case Touched::Nothing:
      break;
  }
  return false;
}

void PlayModeRules::enter(engine::Node* layer, TextureLoadHelper& textures, Turn& turn,
                          std::initializer_list<int> givingWay) {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->StopBGM(false);
  // Its music waits paused until the first praise.
  audio->PreloadAndPlayBGM(kPausedMusic, true);
  audio->PauseBGM();
  audio->PreloadEffect(kAngryEffect);
  textures.Load("play", "play1", false, false);
  textures.Load("lo_play", "lo_play", true, false);

  const char* bubbles[] = {"play_speak_1.png", "play_speak_4.png", "play_speak_7.png"};
  for (int request = REQUEST_STROKE; request <= REQUEST_HOLD; ++request) {
    PlayNodes::addSprite(layer, TAG_REQUEST + request, bubbles[request], 160, 405, 1.0f, true, 0);
  }
  PlayNodes::addSprite(layer, TAG_SATISFIED, "play_speak_9.png", 160, 405, 1.0f, true, 0);
  PlayNodes::addSprite(layer, TAG_FULL, "play_repay.png", 160, 405, 1.0f, true, 0);
  for (int k = 0; k < kReactionSlots; ++k) {
    PlayNodes::addSprite(layer, TAG_PRAISE + k, "play_reaction_0_0.png", kPraiseSlots[k].x, kPraiseSlots[k].y, 1.0f,
                         false, 0);
  }
  for (int k = 0; k < kReactionSlots; ++k) {
    PlayNodes::addSprite(layer, TAG_ANGER + k, "play_reaction_3_0.png", kAngerSlots[k].x, kAngerSlots[k].y, 1.0f,
                         false, 0);
  }
  PlayNodes::addSprite(layer, TAG_METER_FRAME, "bg_love_meter.png", 139, 75, 1.0f, true, 0);
  PlayNodes::addSprite(layer, TAG_BACK, "btn_back_game.png", 295, 75, 1.0f, true, 0);
  engine::Sprite* meter = PlayNodes::addSprite(layer, TAG_METER, "love_meter.png", 35, 75, 1.0f, true, 0);
  meter->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  turn.gauge = meter->getTextureRect();
  drawGauge(layer, turn.gauge, turn.love);

  PlayNodes::addWindowLayer(layer, TAG_DIM, engine::Color4B(0, 0, 0, 0))->runAction(engine::FadeTo::create(kFade, kDimOpacity));
  PlayNodes::fadeTo(layer, {kPlayButtonTag}, kFade, 0);
  for (int tag : givingWay) PlayNodes::fadeTo(layer, {tag}, kFade, 0);
  PlayNodes::fadeTo(layer, {TAG_METER_FRAME, TAG_METER, TAG_BACK}, kFade, 255);
}

int PlayModeRules::drawRequest() {
  if (3.0f * engine::random0To1() < 2.0f) return std::min(static_cast<int>(3.0f * engine::random0To1()), 2);
  return REQUEST_HOLD;
}

void PlayModeRules::startRequest(engine::Node* layer, Turn& turn) {
  turn.timer = 0.0f;
  turn.request = drawRequest();
  turn.tapCount = 0;
  turn.touching = false;
  turn.praiseCount = 0;
  turn.angerCount = 0;
  turn.strokeDistance = 0.0f;
  turn.idleTimer = 0.0f;
  turn.requestTimer = 0.0f;
  PlayNodes::fadeTo(layer, {TAG_REQUEST + turn.request}, kFade, 255);
}

PlayModeRules::Outcome PlayModeRules::stepRequest(engine::Node* layer, Turn& turn, float dt, int holdLove) {
  turn.requestTimer += dt;
  // A completed turn still runs the anger clock in its last frame.
  const bool complete = checkRequest(layer, turn, dt, holdLove);
  if (checkAnger(layer, turn, dt)) return Outcome::Forced;
  return complete ? Outcome::TurnComplete : Outcome::Running;
}

void PlayModeRules::endTurn(engine::Node* layer, const Turn& turn) {
  PlayNodes::clear(layer, TAG_PRAISE, kReactionSlots, true);
  PlayNodes::fadeTo(layer, {TAG_REQUEST + turn.request}, kFade, 0);
  if (engine::Node* satisfied = layer->getChildByTag(TAG_SATISFIED)) {
    satisfied->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeIn::create(kFade)));
  }
}

int PlayModeRules::repayCount(int repayRate) {
  const float points = static_cast<float>(repayRate) * static_cast<float>(kRepayPoints) / 100.0f;
  // A damaged rate must not overflow the conversion or the count-down.
  if (!(points > 0.0f)) return 0;
  if (points >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(points);
}

void PlayModeRules::startRepay(engine::Node* layer, Turn& turn, int repayRate) {
  if (engine::Node* frame = layer->getChildByTag(TAG_METER_FRAME)) {
    frame->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(0.3f, 0, 0, 255), engine::TintTo::create(0.3f, 255, 255, 255))));
  }
  turn.repayTicks = repayCount(repayRate);
  turn.timer = 0.0f;
}

bool PlayModeRules::stepRepay(engine::Node* layer, Turn& turn, float dt) {
  turn.timer += dt;
  // The timer is not restarted: after the first 0.07 s one point comes every frame.
  if (!(turn.timer > kRepayDelaySeconds)) return false;
  turn.repayTicks -= 1;
  turn.love += 1;
  drawGauge(layer, turn.gauge, turn.love);
  if (turn.repayTicks >= 1 && turn.love < kLoveFull) return false;
  if (engine::Node* frame = layer->getChildByTag(TAG_METER_FRAME)) {
    frame->stopAllActions();
    frame->setColor(engine::Color3B(255, 255, 255));
  }
  PlayNodes::fadeTo(layer, {TAG_SATISFIED}, kFade, 0);
  return true;
}

void PlayModeRules::showFull(engine::Node* layer) {
  if (engine::Node* full = layer->getChildByTag(TAG_FULL)) {
    full->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeIn::create(kFade)));
  }
}

void PlayModeRules::hideFull(engine::Node* layer) { PlayNodes::fadeTo(layer, {TAG_FULL}, kFade, 0); }

void PlayModeRules::leave(engine::Node* layer, std::initializer_list<int> comingBack) {
  if (engine::Node* dim = layer->getChildByTag(TAG_DIM)) {
    dim->runAction(engine::Sequence::create(engine::FadeTo::create(kFade, 0), engine::RemoveSelf::create()));
  }
  PlayNodes::fadeTo(layer, {kPlayButtonTag}, kFade, 255);
  for (int tag : comingBack) PlayNodes::fadeTo(layer, {tag}, kFade, 255);
  PlayNodes::fadeTo(layer, {TAG_METER_FRAME, TAG_METER, TAG_BACK}, kFade, 0);
  PlayNodes::clear(layer, TAG_PRAISE, kReactionSlots, true);
  PlayNodes::clear(layer, TAG_ANGER, kReactionSlots, true);
  PlayNodes::clear(layer, TAG_REQUEST, 3, false);
}

void PlayModeRules::finish(engine::Node* layer, TextureLoadHelper& textures) {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->PreloadAndPlayBGM(kIdleMusic, true);
  PlayNodes::remove(layer, {TAG_SATISFIED, TAG_FULL, TAG_METER_FRAME, TAG_BACK, TAG_METER});
  for (int k = 0; k < kReactionSlots; ++k) PlayNodes::remove(layer, {TAG_PRAISE + k, TAG_ANGER + k});
  for (int request = REQUEST_STROKE; request <= REQUEST_HOLD; ++request) {
    PlayNodes::remove(layer, {TAG_REQUEST + request});
  }
  textures.Release("play", "play1", false, false);
  textures.Release("lo_play", "lo_play", true, false);
}

PlayModeRules::Touched PlayModeRules::touchBegan(engine::Node* layer, Turn& turn, const engine::Vec2& point, int id) {
  engine::Node* back = layer->getChildByTag(TAG_BACK);
  if (back != nullptr && back->getBoundingBox().containsPoint(point)) return Touched::Back;
  if (!IdleScreen::inDollArea(point)) return Touched::Nothing;
  turn.touching = true;
  turn.lastPoint = point;
  turn.touchId = id;
  turn.tapCount += 1;
  return Touched::Doll;
}

void PlayModeRules::touchMoved(Turn& turn, const engine::Vec2& point, int id) {
  // Moves outside the doll add nothing and keep the last point inside.
  if (id != turn.touchId || !IdleScreen::inDollArea(point)) return;
  turn.strokeDistance += std::hypot(point.x - turn.lastPoint.x, point.y - turn.lastPoint.y);
  turn.lastPoint = point;
}

void PlayModeRules::touchEnded(Turn& turn, int id) {
  if (id != turn.touchId) return;
  turn.touching = false;
  turn.touchId = -1;
}

void PlayModeRules::drawGauge(engine::Node* layer, const engine::Rect& full, int love) {
  // Clamped: a damaged negative love must not give a negative width.
  PlayLayout::cropGauge(dynamic_cast<engine::Sprite*>(layer->getChildByTag(TAG_METER)), full,
                        static_cast<float>(love) / static_cast<float>(kLoveFull));
}

void PlayModeRules::praise(engine::Node* layer) { react(layer, kPraiseLook); }

void PlayModeRules::angry(engine::Node* layer) { react(layer, kAngerLook); }
