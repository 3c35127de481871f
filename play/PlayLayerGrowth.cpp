// The level-up with its diary, and the ending monologue of PlayLayer.
#include "app/CommonGlobal.h"
#include "data/BouzuData.h"
#include "data/DataPlayer.h"
#include "data/DialyData.h"
#include "data/MessageData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/NodeGrid.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/DiaryLetter.h"
#include "play/EndingMonologue.h"
#include "play/GrowthFlash.h"
#include "play/PlayLayer.h"
#include "play/PlayLayout.h"

namespace {

constexpr int kDestinyLevel = 37;  // its level-up leads into the destiny choice
constexpr const char* kGrowthMusic = "Sound/bgm_shinka.mp3";
constexpr const char* kEndingMusic = "Sound/ending.mp3";
constexpr float kFlashFadeSeconds = 0.5f;
// Added to neglect when a diary closes outside the tutorial.
constexpr int kDiaryNeglect = 2900;
// Just longer than the 0.3 s zoom of route 1. The other endings start the timer at -3, which makes
// their wait 3.34 s.
constexpr float kMonologueEndSeconds = 0.34f;
// The doll and its blink overlay stay above the flash layer while a level-up runs.
constexpr int kRaisedDollZ = 96;
constexpr int kRaisedBlinkZ = 97;

constexpr DiaryLetter kDiary(PlayLayer::TAG_LETTER, PlayLayer::TAG_DIARY_BACK, PlayLayer::TAG_DIARY_LINE,
                             {PlayLayer::TAG_CAPTION, PlayLayer::TAG_FLASH, PlayLayer::TAG_DOLL_GRID});

}  // namespace

// A new name stops the music playing; the piece then starts from its beginning.
void PlayLayer::switchMusic(const char* name, bool loop) {
  AudioHelper::getInstance()->PreloadAndPlayBGM(name, loop);
}

// Runs one step per frame, from the flash through growth, pause and caption to the diary.
// STATE_DIARY_OPEN has no case, so the letter stays up until the state is changed elsewhere. Level
// 37 detours through the destiny screen and rejoins at STATE_GROWTH.
void PlayLayer::stepGrowth(float dt) {
  switch (m_state) {
    case STATE_LEVEL_UP:
      startLevelUp();
      return;
    case STATE_LEVEL_UP_WAIT:
      m_timer += dt;
      // startLevelUp chooses the starting value of m_timer, so the real wait is kWaitSeconds minus
      // that value.
      if (!(m_timer > GrowthFlash::kWaitSeconds)) return;
      // Level 37 is tested before the grow action, so it leads to the choice whether or not it has
      // an action of its own.
      if (m_level == kDestinyLevel) {
        buildDestinyScreen();
      } else if (m_grow_action == nullptr) {
        m_state = STATE_MONOLOGUE_START;  // the last level of a route does not grow
      } else {
        // Both atlases are held from here on: going from 12 to 13, level 13 is loaded while the
        // doll still grows with doll_grow_12 frames. Level 12 is given back in closeDiary.
        loadBouzu(m_level + 1);
        m_state = STATE_GROWTH;
      }
      return;
    case STATE_GROWTH: {
      m_timer = 0.0f;
      m_state = STATE_NEW_LEVEL;
      engine::Sprite* doll = getBodySprite();
      if (doll != nullptr) {
        // Level 37 grows through the chosen route's transformation, whose frames differ.
        if (m_level != kDestinyLevel) doll->setSpriteFrame(PlayLayout::format("doll_grow_%d_0.png", m_level));
        if (m_grow_action != nullptr) doll->runAction(m_grow_action);
      }
      // The overlay belongs to the old level's doll and would lie over the growth frames.
      // takeNewLevel replaces it.
      if (engine::Node* blink = getChildByTag(TAG_BLINK)) blink->setVisible(false);
      return;
    }
    case STATE_NEW_LEVEL:
      m_timer += dt;
      // A growth that was never started (no doll) does not hold the level-up up.
      if (m_grow_action != nullptr && !m_grow_action->isStopped()) return;
      takeNewLevel();
      return;
    case STATE_PAUSE_START:
      // m_timer still holds the time the growth took, so the pause has to start again from zero.
      m_timer = 0.0f;
      m_state = STATE_PAUSE;
      return;
    case STATE_PAUSE:
      m_timer += dt;
      if (m_timer > DiaryLetter::kPauseSeconds) m_state = STATE_CAPTION_START;
      return;
    case STATE_CAPTION_START:
      m_timer = 0.0f;
      m_state = STATE_CAPTION;
      kDiary.showCaption(this);
      return;
    case STATE_CAPTION:
      // Unlike in the other waits, m_timer is not advanced in this step; captionOver receives it
      // together with dt and decides when the caption ends.
      if (kDiary.captionOver(this, m_timer, dt)) m_state = STATE_DIARY_BUILD;
      return;
    case STATE_DIARY_BUILD:
      updateDialy();
      kDiary.show(this);
      m_state = STATE_DIARY_OPEN;
      return;
    case STATE_DIARY_CLOSED:
      closeDiary();
      return;
    case STATE_HAND_OVER:
      // The level-up of the tutorial goes on with page 4, any other returns to idle.
      m_state = m_data_player->tutorialPending != 0 ? STATE_TUTORIAL_PAGE4_BUILD : STATE_IDLE_ENTRY;
      return;
    default:
      return;
  }
}

// Remembers the level being left, since its atlas must outlive the change of m_level. The cover
// then depends on the level: a black layer before the destiny choice, a flash faded in with black
// for a level without growth, and the usual flash otherwise.
void PlayLayer::startLevelUp() {
  m_state = STATE_LEVEL_UP_WAIT;
  m_old_level = m_level;
  if (engine::Node* blink = getChildByTag(TAG_BLINK)) reorderChild(blink, kRaisedBlinkZ);
  if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kRaisedDollZ);

  AudioHelper* audio = AudioHelper::getInstance();
  engine::Node* flash = getChildByTag(TAG_FLASH);
  if (m_level == kDestinyLevel) {
    audio->StopBGM(false);
    // Created with alpha 0 so that the fade starts from nothing. It stays behind the whole choice
    // and is removed in finishEvolution.
    engine::LayerColor* black = layout().windowLayer(TAG_DESTINY_BLACK, engine::Color4B(0, 0, 0, 0));
    black->setVisible(true);
    black->runAction(engine::FadeIn::create(kFlashFadeSeconds));
    // Starts one second in, so the destiny screen comes a second earlier than a wait from zero
    // would bring it.
    m_timer = 1.0f;
  } else if (m_grow_action == nullptr) {
    GrowthFlash::fadeIn(flash, engine::Color3B(0, 0, 0));
    m_timer = 0.0f;
  } else {
    GrowthFlash::start(flash);
    m_timer = GrowthFlash::kStartTimer;
  }
}

// Runs once the growth has stopped. The level is looked up from experience and route instead of
// being counted up, so the level after 37 follows the chosen route. m_level is set first because
// the lookups below depend on it.
void PlayLayer::takeNewLevel() {
  BouzuData* table = getBouzuData();
  m_level = table->GetLevel(getMode(), m_data_player->exp, m_data_player->destiny);
  CommonGlobal::getInstance()->m_play_level = m_level;
  // The experience needed is that of the level after the new one: on reaching 13, the entry for
  // 14.
  m_need_exp = table->GetNeedExp(getMode(), static_cast<unsigned int>(m_level + 1), m_data_player->destiny);
  std::vector<int32_t>& reached = m_data_player->levelReached;
  // A level outside the list is not recorded; the list is never enlarged here.
  if (m_level >= 0 && static_cast<size_t>(m_level) < reached.size()) reached[static_cast<size_t>(m_level)] = 1;

  if (engine::Node* blink = getChildByTag(TAG_BLINK)) blink->removeFromParentAndCleanup(true);
  const BouzuData::_levelInfo info = table->GetLevelInfo(getMode(), static_cast<unsigned int>(m_level));
  // Not every level has a blink overlay, so after this the tag may have no node, and its users
  // check for null. A new overlay stays raised until closeDiary.
  if (info.hasBlink >= 1) {
    engine::Sprite* blink =
        layout().sprite(TAG_BLINK, PlayLayout::format("doll_blink_%d_0.png", m_level), 160, 240, 1.25f, true);
    reorderChild(blink, kRaisedBlinkZ);
  }

  if (engine::Sprite* doll = getBodySprite()) doll->setSpriteFrame(PlayLayout::format("game_doll_%d.png", m_level));
  releaseAction(m_grow_action);
  updateGauge();
  rebuildLevelActions();
  m_state = STATE_PAUSE_START;
}

// m_level is already the new level here, so growing from 12 to 13 shows the letter of 13.
// m_dialy_shown stays false until the callback reports the text written, or skipDialy sets it.
void PlayLayer::updateDialy() {
  m_dialy_shown = false;
  const DialyData::_dialyInfo letter =
      DialyData::getInstance()->GetDialyInfo(getMode(), static_cast<unsigned int>(m_level));
  kDiary.write(this, letter.lines, [this] { m_dialy_shown = true; });
}

void PlayLayer::skipDialy() {
  m_dialy_shown = true;
  kDiary.skip(this);
}

// By now doll and blink show the new level's frames, so the old atlas can go. The -1 left behind
// keeps it from being released a second time.
void PlayLayer::closeDiary() {
  kDiary.close(this);
  if (engine::Node* blink = getChildByTag(TAG_BLINK)) reorderChild(blink, TAG_BLINK);
  // The level-up's first level gives its atlas back once: here, unless the destiny choice
  // already did.
  if (m_old_level >= 0) {
    releaseBouzu(m_old_level);
    m_old_level = -1;
  }
  m_state = STATE_HAND_OVER;
  if (m_data_player->tutorialPending == 0) {
    // Raised before saveData so that the saved data includes it. During the tutorial neither
    // happens.
    m_data_player->neglect += kDiaryNeglect;
    saveData();
  }
}

// Takes one from the food stock and redraws it; an empty stock is left at zero.
void PlayLayer::bugAppear() {
  if (m_data_player->foodStock < 1) return;
  m_data_player->foodStock -= 1;
  showStock();
}

void PlayLayer::stepMonologue(float dt) {
  switch (m_state) {
    case STATE_MONOLOGUE_START:
      startMonologue();
      return;
    case STATE_MONOLOGUE_LINES: {
      auto* label = dynamic_cast<engine::Label*>(getChildByTag(TAG_MONOLOGUE));
      // The label is null if the node is absent or of another type, and is handed on as such. As
      // with the caption, the timer is not advanced here but passed along with dt.
      switch (EndingMonologue::step(m_timer, dt, label, m_monologue_lines, m_monologue_line)) {
        case EndingMonologue::Step::Ended:
          m_state = STATE_MONOLOGUE_CLOSE;
          break;
        case EndingMonologue::Step::LineShown:
          // Route 3 opens with the growth music and goes on with the ending music once it ended.
          if (m_data_player->destiny == 3 && !AudioHelper::getInstance()->IsPlayBGM()) switchMusic(kEndingMusic, false);
          break;
        case EndingMonologue::Step::Waiting:
          break;
      }
      return;
    }
    case STATE_MONOLOGUE_CLOSE:
      closeMonologue();
      return;
    case STATE_MONOLOGUE_CLOSE_WAIT:
      m_timer += dt;
      if (m_timer > kMonologueEndSeconds) m_state = STATE_ENDING_REACHED;
      return;
    default:
      return;
  }
}

// Resets the line index and stops the level's music before the route picks its own piece. A route
// outside 0 to 3 gets neither music nor shaking.
void PlayLayer::startMonologue() {
  AudioHelper::getInstance()->StopBGM(false);
  m_monologue_line = 0;
  m_state = STATE_MONOLOGUE_LINES;
  m_timer = 3.0f;  // the first line comes 0.5 s in

  auto shake = [this](int columns, int range) {
    if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) grid->runAction(PlayLayout::shakeForever(columns, range));
  };
  const int route = m_data_player->destiny;
  switch (route) {
    case 0:
      switchMusic(kEndingMusic, true);
      shake(10, 2);
      break;
    case 1:
      switchMusic(kEndingMusic, true);
      shake(100, 3);
      break;
    case 2:
      switchMusic(kEndingMusic, true);
      break;
    case 3:
      // Must not loop: stepMonologue starts the ending music only when it finds nothing playing as
      // a line is shown.
      switchMusic(kGrowthMusic, false);
      break;
    default:
      break;
  }
  // Points into the table's own storage, so it is valid only as long as that row's lines are not
  // changed.
  m_monologue_lines = MessageData::getInstance()->GetBreedEnd(static_cast<unsigned int>(route))->lines.data();
}

// The timer's starting value sets how long the last picture stays. Route 1 zooms doll and blink to
// five times their size and starts at 0. Route 3 falls through all the steps below it: blue tint,
// doll fade and the long wait. Route 2 skips the tint, and route 0 only waits.
void PlayLayer::closeMonologue() {
  m_state = STATE_MONOLOGUE_CLOSE_WAIT;
  engine::Sprite* doll = getBodySprite();
  engine::Node* blink = getChildByTag(TAG_BLINK);
  switch (m_data_player->destiny) {
    case 1:
      m_timer = 0.0f;
      if (doll != nullptr) doll->runAction(engine::ScaleTo::create(0.3f, 5.0f));
      if (blink != nullptr) blink->runAction(engine::ScaleTo::create(0.3f, 5.0f));
      break;
    case 3:
      if (blink != nullptr) blink->runAction(engine::TintTo::create(3.0f, 0, 0, 255));
      [[fallthrough]];
    case 2:
      if (doll != nullptr) doll->runAction(engine::FadeOut::create(3.0f));
      [[fallthrough]];
    case 0:
      m_timer = -3.0f;
      break;
    default:
      m_timer = 0.0f;
      break;
  }
}
