// The poltergeist events of PlayLayerMouso (states 46 to 61): the flash, each kind's haunting
// of the doll and of the curse words, the prayer and the treasures.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/ArchiveDataMouso.h"
#include "data/DataPlayerMouso.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/NodeGrid.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"
#include "play/PoltergeistRules.h"
#include "play_mouso/PlayLayerMouso.h"

namespace {

using P = PlayLayerMouso;

constexpr float kRestScale = 1.25f;
constexpr float kHauntScale = 5.0f;
constexpr float kTiltDegrees = 10.0f;
constexpr float kWordDelaySeconds = 1.4f;  // between one curse word's fade-in and the next
constexpr int kStagesPerAtlas = 5;
constexpr int kPicturesPerStage = 5;
constexpr int kSpecialLevel = 36;
constexpr int kSpecialPicture = 46;
constexpr const char* kTreasureFolder = "treasure_delusion";

// The buttons hidden during an event.
const std::initializer_list<int> kEventButtons = {P::TAG_BTN_ALBUM,   P::TAG_BTN_FARM,  P::TAG_BTN_FOOD,
                                                  P::TAG_FOOD_FIRE,   P::TAG_BTN_PLAY,  P::TAG_STOCK,
                                                  P::TAG_BTN_MENU,    P::TAG_GAUGE_BAR, P::TAG_GAUGE_FRAME,
                                                  P::TAG_GAUGE_ICON};

constexpr PoltergeistRules::TreasureTags kTreasureTags{P::TAG_TREASURE_DIM,     P::TAG_TREASURE_PANEL,
                                                       P::TAG_TREASURE_TITLE,   P::TAG_TREASURE_OK,
                                                       P::TAG_TREASURE_MEDAL,   P::TAG_TREASURE_PICTURE,
                                                       P::TAG_TREASURE_NAME};

// Only 48 runs on into 49 in the same frame; every other step hands over to the next frame.
const PoltergeistRules::Steps kEventSteps{
    {P::STATE_POLTERGEIST, P::STATE_POLTERGEIST_FLASH, P::STATE_DOLL_POLTERGEIST, P::STATE_DOLL_LUNGE,
     P::STATE_HAUNTING, P::STATE_HAUNTING_WAIT, P::STATE_PRAYER_SETUP, P::STATE_PRAYER_HOLD, P::STATE_EVENT_END,
     P::STATE_TREASURE_CHECK, P::STATE_TREASURE_SHOWN, P::STATE_TREASURE_WAIT, P::STATE_TREASURE_READY,
     P::STATE_TREASURE_PANEL, P::STATE_TREASURE_CLOSED, P::STATE_EVENT_BACK_TO_IDLE, P::STATE_IDLE_ENTRY},
    false,
    P::TAG_FLICKER,
    P::kPrayerTags,
    kEventButtons};

// Resting place of the doll and the words. shiver() and flicker() spell out points one to either
// side of it, so a move here has to be made there too.
engine::Vec2 centre() { return PlayLayout::fromTop(160, 240); }

// Does not end by itself: 0.8 s to black and 0.8 s back, until restoreByKind() stops the node's
// actions. Each call builds a new action, so the doll and every word have their own.
engine::Action* blackAndBack() {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::TintTo::create(0.8f, 0, 0, 0), engine::TintTo::create(0.8f, 255, 255, 255)));
}

// Kind 0's shiver: tilted, a point to the left, a point to the right.
engine::Action* shiver() {
  // The tilt takes no time and nothing in the loop turns it back, so the node stays tilted until
  // restoreByKind() sets its rotation to 0. One round lasts 0.2 s.
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(0.0f, kTiltDegrees), engine::DelayTime::create(0.1f),
      engine::Place::create(PlayLayout::fromTop(159, 240)), engine::DelayTime::create(0.1f),
      engine::Place::create(PlayLayout::fromTop(161, 240))));
}

// Kind 3's flicker between black and grey as the doll jerks from side to side.
engine::Action* flicker() {
  const engine::Vec2 left = PlayLayout::fromTop(159, 240);
  const engine::Vec2 right = PlayLayout::fromTop(161, 240);
  auto black = [] { return engine::TintTo::create(0.0f, 0, 0, 0); };
  auto grey = [] { return engine::TintTo::create(0.0f, 30, 30, 30); };
  auto wait = [](float seconds) { return engine::DelayTime::create(seconds); };
  // One round lasts 3.6 s: black for 2.3 s, grey for 0.1 s, black for 0.8 s, then grey for the
  // last 0.4 s, as no black follows the second grey until the round starts again.
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(0.0f, kTiltDegrees), black(), wait(2.3f), engine::Place::create(left), grey(),
      wait(0.1f), black(), engine::Place::create(right), wait(0.8f), engine::Place::create(left), grey(), wait(0.1f),
      engine::Place::create(right), wait(0.2f), engine::Place::create(left), grey(), wait(0.1f),
      engine::Place::create(right)));
}

engine::Action* growAfter(float wait, float seconds) {
  return engine::Sequence::create(engine::DelayTime::create(wait), engine::ScaleTo::create(seconds, kHauntScale));
}

engine::Action* twirl() {
  return engine::RepeatForever::create(engine::Twirl::create(10.0f, engine::Size(10, 10), engine::Vec2(0, 0), 6, 0.5f));
}

void pose(engine::Node* node, float scale, const engine::Vec2& at, float rotation) {
  node->setScale(scale);
  node->setPosition(at);
  node->setRotation(rotation);
}

// Kind 1 puts the doll where its looming face fills the screen best for the stage.
float loomY(int stage) {
  // Measured from the top: 10 up to stage 0, 140 at stage 1, and from stage 2 on 240, the height
  // of centre().
  if (stage <= 0) return 10;
  if (stage == 1) return 140;
  return 240;
}

// A list entry, 0 outside the list.
int32_t entry(const std::vector<int32_t>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return 0;
  return list[static_cast<size_t>(index)];
}

}  // namespace

PoltergeistRules::Prayer PlayLayerMouso::prayer() { return {m_praying, m_pray_touch_id, m_pray_timer}; }

// Gathered anew for every step, so the doll sprite is the current one. The callbacks work later:
// the number of curse words is counted when the haunting callback runs, not when the event is put
// together.
PoltergeistRules::Event PlayLayerMouso::poltergeistEvent() {
  return {this,
          kEventSteps,
          m_game_state,
          m_timer,
          m_poltergeist_kind,
          prayer(),
          m_level,
          m_mouso_data->archiveFlags,
          getBodySprite(),
          [this] { haunt(curseWordCount()); },
          [this] { restoreByKind(); },
          [this] { return checkTreasure(); },
          [this] { closeTreasure(); }};
}

void PlayLayerMouso::stepPoltergeist(float dt) {
  PoltergeistRules::Event event = poltergeistEvent();
  PoltergeistRules::step(event, dt);
}

// The limits lie near one third, two thirds and the whole of the tolerance, cut to whole numbers.
// For a survivalRate of 1000 the tolerance is 80: a score up to 25 gives no word, 26 to 52 one, 53
// to 79 two, and from 80 on kCurseWordCount. At a rate of 0 every limit is 0, so a score of 0
// already brings the full count.
int PlayLayerMouso::curseWordCount() const {
  // In 64 bits like the tolerance: a damaged survivalRate would overflow the products.
  const int64_t rate = m_mouso_data->survivalRate;
  const int64_t score = m_mouso_data->curseScore;
  const int64_t tolerance = rate * 8 / 100;
  if (score < rate * 8 / 300) return 0;
  if (score < 2 * tolerance / 3) return 1;
  if (score < tolerance) return 2;
  return kCurseWordCount;
}

// Works in two halves: the switch sets the doll going and leaves the kind's look for the words in
// a function, then the loop applies that to as many words as asked. Without a doll or its grid
// nothing starts, words included; a kind the switch does not list has the same result.
void PlayLayerMouso::haunt(int words) {
  engine::Node* dollGrid = getChildByTag(TAG_DOLL_GRID);
  engine::Sprite* doll = getBodySprite();
  if (dollGrid == nullptr || doll == nullptr) return;
  const engine::Vec2 at = centre();
  // The kind's look on one curse word, and what it runs besides the common fade and tint.
  std::function<void(engine::Node* grid, engine::Sprite* word)> word;
  switch (m_poltergeist_kind) {
    case 0: {
      // Drawn once and copied into the word's function, so the words grow together with the doll.
      // With a = 0.5 and b = 0.4 growth starts after 7.5 s and takes 2 s; c lets it happen about
      // half the time.
      const float a = engine::random0To1();
      const float b = engine::random0To1();
      const float c = engine::random0To1();
      const bool grows = 1000.0f * c < 500.0f;
      doll->runAction(shiver());
      if (grows) doll->runAction(growAfter(3.0f + 9.0f * a, 5.0f * b));
      word = [=](engine::Node*, engine::Sprite* sprite) {
        pose(sprite, kRestScale, at, 0.0f);
        sprite->runAction(shiver());
        if (grows) sprite->runAction(growAfter(3.0f + 9.0f * a, 5.0f * b));
      };
      break;
    }
    case 1: {
      const engine::Vec2 loom = PlayLayout::fromTop(160, loomY(m_mouso_data->stage));
      dollGrid->runAction(PlayLayout::shakeForever(10, 10));
      doll->setScale(kHauntScale);
      doll->setPosition(loom);
      word = [=](engine::Node* grid, engine::Sprite* sprite) {
        grid->runAction(PlayLayout::shakeForever(10, 10));
        pose(sprite, kHauntScale, loom, 0.0f);
      };
      break;
    }
    case 2:
      dollGrid->runAction(twirl());
      doll->setScale(1.0f);
      doll->runAction(blackAndBack());
      word = [=](engine::Node* grid, engine::Sprite* sprite) {
        grid->runAction(twirl());
        pose(sprite, 1.0f, at, 0.0f);
      };
      break;
    case 3: {
      const float a = engine::random0To1();
      const float b = engine::random0To1();
      doll->runAction(flicker());
      // A sudden leap: 0.03 to 0.13 s long, after a wait of 3 to 12 s.
      doll->runAction(growAfter(3.0f + 9.0f * a, 0.03f + 0.1f * b));
      word = [=](engine::Node*, engine::Sprite* sprite) {
        pose(sprite, kRestScale, at, kTiltDegrees);
        sprite->runAction(growAfter(3.0f + 9.0f * a, 0.03f + 0.1f * b));
      };
      break;
    }
    default:
      return;
  }
  for (int i = 0; i < words && i < kCurseWordCount; ++i) {
    engine::Node* grid = getChildByTag(TAG_CURSE_GRID + i);
    engine::Sprite* sprite = getCurseWordSprite(i);
    // A missing word is passed over without moving the others up, as the delay comes from the
    // index.
    if (grid == nullptr || sprite == nullptr) continue;
    word(grid, sprite);
    sprite->setColor(engine::Color3B(255, 255, 255));
    // Transparent before it becomes visible, or the word could show in full while it waits for its
    // fade-in: word 2 waits 2.8 s.
    sprite->setOpacity(0);
    sprite->setVisible(true);
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kWordDelaySeconds * static_cast<float>(i)),
                                               engine::FadeIn::create(0.5f)));
    sprite->runAction(blackAndBack());
  }
}

void PlayLayerMouso::restoreByKind() {
  const engine::Vec2 at = centre();
  engine::Sprite* doll = getBodySprite();
  PlayNodes::stopGridEffect(getChildByTag(TAG_DOLL_GRID));
  if (doll != nullptr) {
    // The endless actions must stop before the values are set, or they would go on tinting and
    // moving the doll afterwards.
    doll->stopAllActions();
    // After a doll touch it is the picture that is put back to the level's own; tilt and tint are
    // reset for the other kinds only.
    if (m_poltergeist_kind == PoltergeistRules::kKindDollTouch) {
      doll->setSpriteFrame(PlayLayout::format("doll_delusion_%d.png", m_level));
    } else {
      doll->setRotation(0.0f);
      doll->setColor(engine::Color3B(255, 255, 255));
    }
    doll->setScale(kRestScale);
    doll->setPosition(at);
  }
  if (m_poltergeist_kind != PoltergeistRules::kKindDollTouch) {
    // Resets every word, since the number that haunt() showed is not kept.
    for (int i = 0; i < kCurseWordCount; ++i) {
      PlayNodes::stopGridEffect(getChildByTag(TAG_CURSE_GRID + i));
      engine::Sprite* word = getCurseWordSprite(i);
      if (word == nullptr) continue;
      word->stopAllActions();
      pose(word, kRestScale, at, 0.0f);
      word->setOpacity(0);
      word->setColor(engine::Color3B(255, 255, 255));
      word->setVisible(false);
    }
  }
}

bool PlayLayerMouso::checkTreasure() {
  // A damaged level points past the lists: there is nothing to win, and nothing is written.
  const int index = m_poltergeist_kind + m_level * PoltergeistRules::kKindsPerLevel;
  const int stage = m_mouso_data->stage;
  // Five pictures to a stage, picked by the branch taken there: stage 3 with branch 2 gives 17. A
  // stage outside the list counts as branch 0, so 15.
  int picture = stage * kPicturesPerStage + entry(m_mouso_data->destinyBranches, stage);
  if (m_poltergeist_kind == PoltergeistRules::kKindDollTouch) {
    picture = m_level == kSpecialLevel ? kSpecialPicture : stage * kPicturesPerStage + PoltergeistRules::kKindDollTouch;
  }
  return PoltergeistRules::showTreasure(this, m_textures, m_mouso_data->archiveFlags, index, kTreasureTags,
                                        kTreasureFolder, treasureAtlas(),
                                        PlayLayout::format("treasure_doll_delusion_%d.png", picture),
                                        ArchiveDataMouso::getInstance()->GetInfo(index));
}

void PlayLayerMouso::closeTreasure() {
  // The atlas name is worked out again from the stage, so the stage must not change while the
  // panel is open, or this would name another atlas than the one shown.
  PoltergeistRules::closeTreasure(this, m_textures, kTreasureTags, kTreasureFolder, treasureAtlas());
  saveData();
}

// Atlases are numbered from 1 and cover five stages each: stage 4 gives 1, stage 5 gives 2.
std::string PlayLayerMouso::treasureAtlas() const {
  return PlayLayout::format("treasure_delusion%d", m_mouso_data->stage / kStagesPerAtlas + 1);
}
