// The rare destiny and the destiny choice of PlayLayerMouso: the reveal of a stage's fourth
// destiny, the choice of three or four with its yes/no confirmation, and the branch it stores.
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataPlayerMouso.h"
#include "data/DestinyDataMouso.h"
#include "data/RecordList.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/DestinyChoice.h"
#include "play/PlayNodes.h"
#include "play_mouso/PlayLayerMouso.h"

namespace {

using P = PlayLayerMouso;

constexpr const char* kChoiceMusic = "Sound/bgm_opening2.mp3";
constexpr const char* kRevealEffect = "Sound/hold_end_flag.mp3";
// z order equals tag, so 139 lies just above TAG_CHOICE_BG (138) and below the reveal and choice
// sprites, which start at 140.
constexpr int kRaisedDollZ = 139;  // above the black layer
// One above TAG_WHITE (106) but below TAG_CHOICE_BG (138), so the black layer covers the doll
// during the choice.
constexpr int kChoiceDollZ = 107;  // above the white layer
constexpr int kCommonOptions = 3;  // the fourth is the rare destiny
constexpr int kLevelsPerStage = 4;
// Leaves room for the doll's return, which confirmChoice delays by 4.5 s and fades in over 0.1 s.
constexpr float kChoiceEndSeconds = 5.8f;

// Holds nothing but tags; the layer, the picked option and the state are passed in with each call.
constexpr DestinyChoice kChoice({P::TAG_CHOICE_TITLE, P::TAG_CHOICE_PROMPT, P::TAG_CHOICE_YES, P::TAG_CHOICE_NO,
                                 P::TAG_CHOICE_BUTTON, P::TAG_CHOICE_MARK, P::TAG_CHOICE_WORD});

}  // namespace

// Steps the flow from the reveal decision to the stored branch. Both paths, with and without a
// reveal, meet in STATE_CHOICE_BUILD. A no on the confirmation loops back through
// STATE_CHOICE_RESET, while a yes runs on to endChoice.
void PlayLayerMouso::stepDestiny(float dt) {
  switch (m_game_state) {
    case STATE_DESTINY:
      revealOrNot();
      return;
    case STATE_NO_REVEAL:
      m_timer = 0.0f;
      m_game_state = STATE_NO_REVEAL_WAIT;
      darken();
      return;
    // 0.6 s outlasts the 0.5 s fade started by darken, so the choice is built on a fully black
    // background.
    case STATE_NO_REVEAL_WAIT:
      if (waited(dt, 0.6f)) m_game_state = STATE_CHOICE_BUILD;
      return;
    case STATE_CHOICE_BUILD:
      buildChoice();
      return;
    case STATE_CHOICE_UNUSED:
      m_game_state = STATE_CHOICE_RESET;
      return;
    // Entered after building and again after a no, so a new round starts without a pick.
    case STATE_CHOICE_RESET:
      DestinyChoice::preloadEffects();
      m_destiny_choice = -1;
      m_game_state = STATE_CHOICE;
      return;
    case STATE_CHOICE_PICKED:
      m_timer = 0.0f;
      m_game_state = STATE_CHOICE_PICK_WAIT;
      kChoice.pick(this, m_destiny_choice);
      return;
    case STATE_CHOICE_PICK_WAIT:
      if (waited(dt, 1.2f)) m_game_state = STATE_CHOICE_PICK_END;
      return;
    case STATE_CHOICE_PICK_END:
      m_game_state = STATE_CHOICE_CONFIRM;
      return;
    // undo still needs the old pick, which is why m_destiny_choice is cleared later, in
    // STATE_CHOICE_RESET.
    case STATE_CHOICE_NO:
      m_timer = 0.0f;
      m_game_state = STATE_CHOICE_UNDO_WAIT;
      kChoice.undo(this, m_destiny_choice);
      return;
    case STATE_CHOICE_UNDO_WAIT:
      if (waited(dt, 0.5f)) m_game_state = STATE_CHOICE_RESET;
      return;
    case STATE_CHOICE_YES:
      confirmChoice();
      return;
    // The time is counted here because growthMusicAfterConfirm needs the elapsed seconds on each
    // frame, not just at the end.
    case STATE_CHOICE_END:
      m_timer += dt;
      DestinyChoice::growthMusicAfterConfirm(m_timer);
      if (m_timer > kChoiceEndSeconds) endChoice();
      return;
    default:
      // The reveal; the choice and the confirmation wait for touches; 110 and 111 do nothing.
      stepReveal(dt);
      return;
  }
}

// Plays the reveal as a timed chain of 0.6, 2.0, 3.2 and 0.3 s, about 6.1 s in all, and then joins
// the ordinary choice.
void PlayLayerMouso::stepReveal(float dt) {
  switch (m_game_state) {
    case STATE_REVEAL:
      m_timer = 0.0f;
      m_textures.Load("question", "question1", false, false);
      m_game_state = STATE_REVEAL_DARKEN;
      // The doll is lifted before the black layer fades in, so it stays visible in front of it.
      if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kRaisedDollZ);
      darken();
      return;
    case STATE_REVEAL_DARKEN:
      if (waited(dt, 0.6f)) m_game_state = STATE_REVEAL_GOOD;
      return;
    case STATE_REVEAL_GOOD:
      m_game_state = STATE_REVEAL_GOOD_WAIT;
      m_timer = 0.0f;
      PlayNodes::addSprite(this, TAG_REVEAL_GOOD, "play_good.png", 160, 420, 1.0f, true, 0)
          ->runAction(engine::FadeIn::create(0.3f));
      // Preloaded here because the effect plays when the 2 s wait ends.
      AudioHelper::getInstance()->PreloadEffect(kRevealEffect);
      return;
    case STATE_REVEAL_GOOD_WAIT:
      if (waited(dt, 2.0f)) m_game_state = STATE_REVEAL_NEW;
      return;
    case STATE_REVEAL_NEW:
      m_timer = 0.0f;
      m_game_state = STATE_REVEAL_NEW_WAIT;
      PlayNodes::fadeTo(this, {TAG_REVEAL_GOOD}, 0.3f, 0);
      if (engine::Sprite* doll = getBodySprite()) doll->runAction(engine::FadeOut::create(0.3f));
      AudioHelper::getInstance()->PlayEffect(kRevealEffect, false);
      // Starts transparent and is fully shown after 0.2 + 0.4 = 0.6 s, well inside the 3.2 s wait.
      PlayNodes::addSprite(this, TAG_REVEAL_NEW, "destiny_select_new.png", 160, 250, 1.0f, true, 0)
          ->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeIn::create(0.4f)));
      return;
    case STATE_REVEAL_NEW_WAIT:
      if (!waited(dt, 3.2f)) return;
      PlayNodes::fadeTo(this, {TAG_REVEAL_NEW}, 0.3f, 0);
      m_game_state = STATE_REVEAL_END;
      return;
    case STATE_REVEAL_END:
      m_timer = 0.0f;
      m_game_state = STATE_REVEAL_END_WAIT;
      return;
    // Waits out the 0.3 s fade of the new-destiny sprite before removing it.
    case STATE_REVEAL_END_WAIT:
      if (!waited(dt, 0.3f)) return;
      PlayNodes::remove(this, {TAG_REVEAL_GOOD, TAG_REVEAL_NEW});
      // Stored before STATE_CHOICE_BUILD, because buildChoice reads this entry to decide whether
      // the fourth option is offered.
      RecordList::set(m_mouso_data->rareDestinyUnlocked, choiceStage(), 1);
      m_textures.Release("question", "question1", false, false);
      m_game_state = STATE_CHOICE_BUILD;
      return;
    default:
      return;
  }
}

// The stage whose destiny is chosen: the next one, or the first while no doll exists.
int PlayLayerMouso::choiceStage() const { return m_level >= 0 ? m_mouso_data->stage + 1 : m_mouso_data->stage; }

// Chooses the reveal when the roll is 1 and the coming stage's rare destiny is still locked;
// anything else resets the roll to -1 and goes straight to the choice.
void PlayLayerMouso::revealOrNot() {
  DataPlayerMouso& record = *m_mouso_data;
  if (RecordList::at(record.rareDestinyUnlocked, choiceStage()) != 0 || record.rareDestinyRoll != 1) {
    // A successful roll for a destiny already revealed is used up without effect.
    record.rareDestinyRoll = -1;
    if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kChoiceDollZ);
    m_game_state = STATE_NO_REVEAL;
  } else {
    m_game_state = STATE_REVEAL;
  }
}

// The black layer behind the reveal, the choice and the ending monologue fades in.
void PlayLayerMouso::darken() {
  engine::Node* black = getChildByTag(TAG_CHOICE_BG);
  if (black == nullptr) return;
  // Opacity is cleared before the layer becomes visible; otherwise a value left from an earlier
  // fade could flash for a frame.
  black->setOpacity(0);
  black->setVisible(true);
  black->runAction(engine::FadeIn::create(0.5f));
}

void PlayLayerMouso::buildChoice() {
  m_textures.Load("lo_destiny", "lo_destiny", true, false);
  playMusic(kChoiceMusic, true);
  kChoice.buildHeader(this);
  const DataPlayerMouso& record = *m_mouso_data;
  const int64_t stage = choiceStage();
  // Picks the same stage as choiceStage: 0 without a doll, otherwise the one after the current, so
  // stage 1 reads the words of stage 2.
  const DestinyDataMouso::_destinyInfo words =
      DestinyDataMouso::getInstance()->GetDestinyInfo(record.level < 0 ? 0 : record.stage + 1);
  const int offered = RecordList::at(record.rareDestinyUnlocked, stage) != 0 ? DestinyChoice::kOptions : kCommonOptions;
  for (int i = 0; i < offered; ++i) {
    kChoice.addButton(this, i, "btn_destiny_bg.png");
    kChoice.addLabel(this, i, words.words[static_cast<size_t>(i)]);
  }
  // The marks of the forms already reached, the rare one's too when it is not offered.
  for (int i = 0; i < DestinyChoice::kOptions; ++i) {
    // Levels are numbered 4 x stage + option, so option 3 of stage 2 looks up level 11.
    if (RecordList::at(record.levelReached, i + kLevelsPerStage * stage) != 0) kChoice.addBadge(this, i);
  }
  m_game_state = STATE_CHOICE_RESET;
}

void PlayLayerMouso::confirmChoice() {
  AudioHelper* audio = AudioHelper::getInstance();
  DestinyChoice::playYesEffect();
  audio->StopBGM(false);
  m_timer = 0.0f;
  m_game_state = STATE_CHOICE_END;
  kChoice.confirm(this, m_destiny_choice);
  if (engine::Sprite* doll = getBodySprite()) {
    // The doll vanishes at once and returns 4.5 s later, lifted above the black layer that is
    // still up.
    doll->setOpacity(0);
    if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kRaisedDollZ);
    doll->runAction(engine::Sequence::create(engine::DelayTime::create(4.5f), engine::FadeIn::create(0.1f)));
  }
}

// Clears the choice and stores its branch. The choice nodes are removed before their atlas is
// released.
void PlayLayerMouso::endChoice() {
  kChoice.remove(this);
  m_textures.Release("lo_destiny", "lo_destiny", true, false);
  if (engine::Node* white = getChildByTag(TAG_WHITE)) {
    white->setVisible(true);
    white->setColor(engine::Color3B(255, 255, 255));
    white->setOpacity(255);
  }
  // The black layer lies above the white one (138 against 106), so it must be hidden for the white
  // to be seen.
  PlayNodes::setVisible(this, {TAG_CHOICE_BG}, false);
  DataPlayerMouso& record = *m_mouso_data;
  if (m_level < 0) {
    // The first doll belongs to stage 0, where option and level number coincide, so the pick
    // serves as both branch and level.
    RecordList::set(record.destinyBranches, record.stage, m_destiny_choice);
    record.level = m_destiny_choice;
    m_game_state = STATE_FIRST_DOLL;
  } else {
    // The branch goes to the coming stage: from stage 1, option 2 is stored at index 2. The
    // record's level is left unchanged here.
    RecordList::set(record.destinyBranches, static_cast<int64_t>(record.stage) + 1, m_destiny_choice);
    if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kChoiceDollZ);
    m_game_state = STATE_LEVEL_CHANGE;
  }
}

bool PlayLayerMouso::touchBeganDestiny(const std::vector<engine::Vec2>& points) {
  switch (m_game_state) {
    case STATE_CHOICE:
      // Touches count as handled in this state even when they hit no button.
      kChoice.pickAt(this, points, m_destiny_choice, m_game_state, STATE_CHOICE_PICKED);
      return true;
    case STATE_CHOICE_CONFIRM:
      kChoice.answerAt(this, points, m_game_state, STATE_CHOICE_YES, STATE_CHOICE_NO);
      return true;
    default:
      return false;
  }
}
