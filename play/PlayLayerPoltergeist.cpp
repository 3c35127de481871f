// The poltergeist events of PlayLayer and their treasures (states 19, 20 and 42 to 57).
#include <initializer_list>
#include <string>

#include "data/ArchiveData.h"
#include "data/DataPlayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/PlayLayer.h"
#include "play/IdleScreen.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"
#include "play/PoltergeistRules.h"

namespace {

constexpr const char* kTreasureFolder = "treasure";
constexpr float kRestScale = 1.25f;
constexpr float kDropFromY = -760.0f;  // kind 3 drops the doll from 760 above the top edge

// The buttons hidden during an event.
const std::initializer_list<int> kEventButtons = {
    PlayLayer::TAG_BTN_ALBUM, PlayLayer::TAG_BTN_FARM, PlayLayer::TAG_BTN_FOOD,  PlayLayer::TAG_FOOD_FIRE,
    PlayLayer::TAG_BTN_PLAY,  PlayLayer::TAG_STOCK,    PlayLayer::TAG_BTN_MENU,  PlayLayer::TAG_GAUGE_BAR,
    PlayLayer::TAG_GAUGE_FRAME, PlayLayer::TAG_GAUGE_ICON};

constexpr PoltergeistRules::TreasureTags kTreasureTags{
    PlayLayer::TAG_TREASURE_DIM,   PlayLayer::TAG_TREASURE_PANEL, PlayLayer::TAG_TREASURE_TITLE,
    PlayLayer::TAG_TREASURE_OK,    PlayLayer::TAG_TREASURE_MEDAL, PlayLayer::TAG_TREASURE_DOLL,
    PlayLayer::TAG_TREASURE_NAME};

// States 44, 50 and 52 run on into the next state's step in the same frame.
const PoltergeistRules::Steps kEventSteps{
    {PlayLayer::STATE_POLTERGEIST, PlayLayer::STATE_POLTERGEIST_FLASH, PlayLayer::STATE_DOLL_EVENT_SETUP,
     PlayLayer::STATE_DOLL_EVENT_LUNGE, PlayLayer::STATE_POLTERGEIST_PLACE, PlayLayer::STATE_POLTERGEIST_PLACE_WAIT,
     PlayLayer::STATE_PRAYER_SETUP, PlayLayer::STATE_PRAYER_HOLD, PlayLayer::STATE_EVENT_END,
     PlayLayer::STATE_TREASURE_CHECK, PlayLayer::STATE_TREASURE_SHOWN, PlayLayer::STATE_TREASURE_WAIT,
     PlayLayer::STATE_TREASURE_READY, PlayLayer::STATE_TREASURE_PANEL, PlayLayer::STATE_TREASURE_CLOSED,
     PlayLayer::STATE_EVENT_BACK_TO_IDLE, PlayLayer::STATE_IDLE_ENTRY},
    true,
    PlayLayer::TAG_FLICKER,
    PlayLayer::kPrayerTags,
    kEventButtons};

// Where kinds 1 to 3 put the doll: scale and centre from the top, by level.
struct Pose {
  float scale, y;
};
struct Placement {
  int lastLevel;  // the row holds the levels after the previous row's up to this one
  Pose kind[3];   // kinds 1, 2 and 3
};
constexpr Placement kPlacements[] = {
    {0, {{5.0f, 290}, {5.0f, 60}, {4.0f, 140}}},    {1, {{5.0f, 290}, {5.0f, 120}, {4.0f, 170}}},
    {2, {{5.0f, 290}, {5.0f, 170}, {4.0f, 200}}},   {34, {{5.0f, 290}, {5.0f, 290}, {4.0f, 240}}},
    {36, {{5.0f, 430}, {5.0f, 430}, {4.0f, 380}}},  {37, {{3.0f, 370}, {3.0f, 370}, {4.0f, 380}}},
    {38, {{5.0f, 290}, {5.0f, 60}, {4.0f, 140}}},   {39, {{5.0f, 290}, {5.0f, 290}, {4.0f, 240}}},
    {43, {{2.5f, 290}, {2.5f, 290}, {2.0f, 300}}},  {44, {{5.0f, 290}, {5.0f, 10}, {4.0f, 240}}},
    {51, {{5.0f, 290}, {5.0f, 290}, {4.0f, 240}}},  {52, {{5.0f, 170}, {5.0f, 170}, {4.0f, 120}}},
    {53, {{5.0f, 90}, {5.0f, 90}, {4.0f, 40}}},     {54, {{5.0f, 90}, {5.0f, 90}, {4.0f, 120}}},
    {55, {{5.0f, 90}, {5.0f, 90}, {4.0f, 150}}},    {61, {{5.0f, 290}, {5.0f, 290}, {4.0f, 240}}},
};

Pose placement(int level, int kind) {
  for (const Placement& row : kPlacements) {
    if (level <= row.lastLevel) return row.kind[kind - 1];
  }
  return kPlacements[std::size(kPlacements) - 1].kind[kind - 1];
}

void restPose(engine::Node* node) {
  node->setScale(kRestScale);
  node->setPosition(PlayLayout::fromTop(160, 240));
}

}  // namespace

PoltergeistRules::Prayer PlayLayer::prayer() { return {m_pray_held, m_pray_touch_id, m_pray_timer}; }

PoltergeistRules::Event PlayLayer::poltergeistEvent() {
  return {this,
          kEventSteps,
          m_state,
          m_timer,
          m_poltergeist_kind,
          prayer(),
          m_level,
          m_data_player->archiveFlags,
          getBodySprite(),
          [this] { placeByKind(); },
          [this] { restoreByKind(); },
          [this] { return checkTreasure(); },
          [this] { closeTreasure(); }};
}

// A doll touch runs 19 and 20 in its own frame, 44 and 45 in the next and 48 in the one after,
// so that event has no flicker and no placement wait. 50 and 52 run on into 51 and 53.
void PlayLayer::stepPoltergeist(float dt) {
  if (m_state == STATE_DOLL_TOUCHED) {
    // Cancels the rest of the doll change; the idle entry clears m_doll_changing later.
    IdleScreen::shakeDoll(getChildByTag(TAG_DOLL_GRID), getBodySprite(), [this] { CB_doll_change(); });
    m_state = STATE_DOLL_EVENT_SETUP;
    return;
  }
  if (m_state == STATE_DOLL_EVENT) {
    m_state = STATE_DOLL_EVENT_SETUP;
    return;
  }
  PoltergeistRules::Event event = poltergeistEvent();
  PoltergeistRules::step(event, dt);
}

void PlayLayer::placeByKind() {
  engine::Node* grid = getChildByTag(TAG_DOLL_GRID);
  engine::Sprite* doll = getBodySprite();
  engine::Node* blink = getChildByTag(TAG_BLINK);
  if (m_poltergeist_kind == 0) {
    if (doll != nullptr && m_sway_action != nullptr) doll->runAction(m_sway_action);
    if (blink != nullptr) blink->setVisible(false);
    return;
  }
  if (m_poltergeist_kind < 1 || m_poltergeist_kind > 3) return;
  const Pose pose = placement(m_level, m_poltergeist_kind);
  const engine::Vec2 at = PlayLayout::fromTop(160, pose.y);
  if (m_poltergeist_kind == 3) {
    // The doll drops in after a wait that the doll and its blink overlay share.
    const float wait = 1.0f + 7.0f * engine::random0To1();
    if (engine::Sprite* bg = getBgSprite()) bg->setColor(engine::Color3B(200, 50, 50));
    for (engine::Node* node : {static_cast<engine::Node*>(doll), blink}) {
      if (node == nullptr) continue;
      node->setScale(pose.scale);
      node->setPosition(PlayLayout::fromTop(160, kDropFromY));
      node->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                               engine::EaseIn::create(engine::MoveTo::create(0.3f, at), 3.0f)));
    }
    return;
  }
  // Kind 1 looms over 5 s with a light tremble, kind 2 is there at once and shakes hard.
  const float seconds = m_poltergeist_kind == 1 ? 5.0f : 0.0f;
  if (grid != nullptr) grid->runAction(PlayLayout::shakeForever(10, m_poltergeist_kind == 1 ? 2 : 10));
  if (doll != nullptr) {
    doll->runAction(
        engine::Spawn::create(engine::MoveTo::create(seconds, at), engine::ScaleTo::create(seconds, pose.scale)));
  }
  if (blink != nullptr) {
    blink->runAction(engine::Spawn::create(engine::MoveTo::create(seconds, at),
                                           engine::ScaleTo::create(seconds, pose.scale),
                                           engine::TintTo::create(seconds, 0, 0, 0)));
  }
}

void PlayLayer::restoreByKind() {
  engine::Sprite* doll = getBodySprite();
  engine::Node* blink = getChildByTag(TAG_BLINK);
  const std::string restFrame = PlayLayout::format("game_doll_%d.png", m_level);
  const engine::Color3B white(255, 255, 255);
  auto stopped = [](engine::Node* node) {
    if (node != nullptr) node->stopAllActions();
    return node;
  };
  switch (m_poltergeist_kind) {
    case 0:
      if (stopped(doll)) doll->setSpriteFrame(restFrame);
      if (blink != nullptr) blink->setVisible(true);
      break;
    case 1:
    case 2:
      PlayNodes::stopGridEffect(getChildByTag(TAG_DOLL_GRID));
      if (stopped(doll)) restPose(doll);
      if (stopped(blink)) {
        blink->setColor(white);
        restPose(blink);
      }
      break;
    case 3:
      if (engine::Sprite* bg = getBgSprite()) bg->setColor(white);
      if (stopped(doll)) restPose(doll);
      if (stopped(blink)) restPose(blink);
      break;
    default:  // the doll touched during a doll change
      PlayNodes::stopGridEffect(getChildByTag(TAG_DOLL_GRID));
      if (stopped(doll)) {
        doll->setSpriteFrame(restFrame);
        restPose(doll);
      }
      if (stopped(blink)) {
        blink->setColor(white);
        restPose(blink);
        blink->setVisible(true);
      }
      break;
  }
}

bool PlayLayer::checkTreasure() {
  const int index = m_level * PoltergeistRules::kKindsPerLevel + m_poltergeist_kind;
  return PoltergeistRules::showTreasure(this, m_texture_helper, m_data_player->archiveFlags, index, kTreasureTags,
                                        kTreasureFolder, treasureAtlas(),
                                        PlayLayout::format("treasure_doll_%d.png", m_level),
                                        ArchiveData::getInstance()->GetInfo(index));
}

void PlayLayer::closeTreasure() {
  PoltergeistRules::closeTreasure(this, m_texture_helper, kTreasureTags, kTreasureFolder, treasureAtlas());
  // The event saves once, won or not: the neglect reset and a new treasure reach the file here.
  saveData();
}

std::string PlayLayer::treasureAtlas() const { return PlayLayout::format("treasure%d", m_level / 5 + 1); }
