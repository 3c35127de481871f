// The stage end of PlayLayerMouso: the decision, the level change and the first doll, the
// diary, the death route with the will; and the dispatch of the whole stage flow (ending
// monologue, stage end, destiny choice, questions) by state.
#include <vector>

#include "app/CommonGlobal.h"
#include "data/BouzuDataMouso.h"
#include "data/DataPlayerMouso.h"
#include "data/DialyDataMouso.h"
#include "data/RecordList.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/EventDispatcher.h"
#include "engine/FlipBook.h"
#include "engine/NodeGrid.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/DiaryLetter.h"
#include "play/GrowthFlash.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"
#include "play_mouso/PlayLayerMouso.h"

namespace {

using P = PlayLayerMouso;

constexpr const char* kGrowthMusic = "Sound/bgm_shinka.mp3";
// Stages count from 0, so this is the ninth; the special form lives in stage 9, beyond it.
constexpr int kLastStage = 8;
constexpr int kSpecialLevel = 36;
// A level is 4 * stage + branch: stage 2 with branch 3 is level 11, and stage 9 with branch 0 is
// the special level 36.
constexpr int kLevelsPerStage = 4;
constexpr int kDiaryNeglect = 2900;
constexpr float kDeathFadeTimer = 1.0f;  // the death waits until 1.6, so 0.6 s after the fade starts
constexpr int kRaisedDollZ = 107;        // above the white layer
constexpr int kDeadDollZ = 96;           // above the black layer
constexpr float kDollY = 240.0f;
constexpr float kDollScale = 1.25f;

// One letter serves both the diary of a new level and the will of a dead doll; they differ in the
// text that updateDialy writes and in the states around them.
constexpr DiaryLetter kDiary(P::TAG_LETTER, P::TAG_BACK, P::TAG_DIARY_LINE,
                             {P::TAG_CAPTION, P::TAG_WHITE, P::TAG_DOLL_GRID});

// A curse word at the doll's place, transparent; hidden too unless `shown`.
void placeCurseWord(engine::Sprite* word, bool shown) {
  word->setPosition(PlayLayout::fromTop(160.0f, kDollY));
  word->setScale(kDollScale);
  word->setOpacity(0);
  word->setVisible(shown);
}

}  // namespace

// Picks the step function by ranges of state values, both ends included. The order of the state
// enumerators therefore matters: a new state has to lie between the bounds of its own group, or it
// is stepped by another group or by none.
void PlayLayerMouso::stepStageFlow(float dt) {
  if (m_game_state >= STATE_ENDING_DARKEN && m_game_state <= STATE_ENDING_CLOSE_WAIT) {
    stepEnding(dt);
  } else if (m_game_state >= STATE_STAGE_END && m_game_state <= STATE_DEATH_RISE_WAIT) {
    stepStageEnd(dt);
  } else if (m_game_state >= STATE_DESTINY && m_game_state <= STATE_CHOICE_END) {
    stepDestiny(dt);
  } else if (m_game_state >= STATE_QUESTION && m_game_state <= STATE_ANSWER_CLOSE_WAIT) {
    stepQuestion(dt);
  }
}

// The points are converted to this layer's space, where the bounding boxes of its children are
// measured. The handlers are tried in turn, and the first that returns true ends the search.
bool PlayLayerMouso::touchBeganStageFlow(const std::vector<engine::Touch*>& touches) {
  std::vector<engine::Vec2> points;
  points.reserve(touches.size());
  for (engine::Touch* touch : touches) points.push_back(convertToNodeSpace(touch->getLocation()));
  return touchBeganStage(points) || touchBeganDestiny(points) || touchBeganQuestion(points);
}

// Adds dt on every call and doesn't reset the timer, so call it once per step and zero m_timer
// before a new wait. The limit is strict: with steps of 0.25 s, a wait of 0.3 s ends on the
// second.
bool PlayLayerMouso::waited(float dt, float seconds) {
  m_timer += dt;
  return m_timer > seconds;
}

// Another name stops the music playing, which then starts from its beginning.
void PlayLayerMouso::playMusic(const char* name, bool loop) {
  AudioHelper::getInstance()->PreloadAndPlayBGM(name, loop);
}

// A level change runs through growing, the new doll, a pause, the caption and the diary to the
// idle state; the first doll joins this path at STATE_PAUSE_START. An open diary has no case here
// and stays until touchBeganStage moves the state on.
void PlayLayerMouso::stepStageEnd(float dt) {
  switch (m_game_state) {
    case STATE_STAGE_END:
      decideStageEnd(dt);
      return;
    case STATE_STAGE_END_WAIT:
      waitStageEnd(dt);
      return;
    case STATE_LEVEL_CHANGE:
      changeLevel();
      return;
    case STATE_LEVEL_GROWING:
      // The new doll's frame is set only once the growth animation has stopped, which would
      // otherwise go on replacing it. Without an animation the change goes straight on.
      if (m_grow_animation == nullptr || m_grow_animation->isStopped()) showNewLevel();
      return;
    case STATE_PAUSE_START:
      m_timer = 0.0f;
      m_game_state = STATE_PAUSE;
      return;
    case STATE_PAUSE:
      if (waited(dt, DiaryLetter::kPauseSeconds)) m_game_state = STATE_CAPTION_START;
      return;
    case STATE_CAPTION_START:
      m_timer = 0.0f;
      m_game_state = STATE_CAPTION;
      kDiary.showCaption(this);
      return;
    case STATE_CAPTION:
      if (kDiary.captionOver(this, m_timer, dt)) m_game_state = STATE_DIARY_BUILD;
      return;
    case STATE_DIARY_BUILD:
      // The text is written before the letter is shown, and STATE_DIARY_OPEN comes last, so
      // touches reach only a finished setup.
      updateDialy(false);
      kDiary.show(this);
      m_game_state = STATE_DIARY_OPEN;
      return;
    case STATE_DIARY_CLOSED:
      closeDiary();
      return;
    case STATE_DIARY_UNUSED:
      m_game_state = STATE_IDLE_ENTRY;
      return;
    case STATE_FIRST_DOLL:
      buildFirstDoll();
      return;
    case STATE_FIRST_DOLL_WAIT:
      if (waited(dt, 1.8f)) m_game_state = STATE_PAUSE_START;
      return;
    default:
      stepDeath(dt);
      return;
  }
}

// The order of the tests matters. Too high a curse score comes before everything else, and the
// special level is tested before finalQuestion 1, because that mark may still be set there and
// would start the special growth again.
void PlayLayerMouso::decideStageEnd(float dt) {
  // The default for the branches that only start a fade and set the timer; the others overwrite it
  // with their own state.
  m_game_state = STATE_STAGE_END_WAIT;
  AudioHelper::getInstance()->StopBGM(false);
  const DataPlayerMouso& record = *m_mouso_data;
  // A negative level means there is no doll yet, so nothing can die and the flow goes on to the
  // destiny choice.
  if (m_level >= 0 && record.curseScore >= curseTolerance()) {
    fadeToBlack();
    m_timer = kDeathFadeTimer;
    waitStageEnd(dt);
  } else if (record.stage < kLastStage) {
    m_game_state = STATE_DESTINY;
  } else if (m_level == kSpecialLevel && record.finalQuestion != 2) {
    // The special form dies here whatever its curse score, unless the second true-end question was
    // asked.
    fadeToBlack();
    m_timer = kDeathFadeTimer;
  } else if (record.finalQuestion == 1) {
    // The special growth, into the special form.
    GrowthFlash::start(getChildByTag(TAG_WHITE));
    if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kRaisedDollZ);
    m_timer = GrowthFlash::kStartTimer;
  } else {
    m_game_state = STATE_ENDING_DARKEN;
  }
}

// Shared by the death and the special growth, so the route is worked out again from the record
// when the wait is over. The test repeats what decideStageEnd asked: a score at the tolerance, or
// stage 9, leads to death even with finalQuestion 1.
void PlayLayerMouso::waitStageEnd(float dt) {
  m_timer += dt;
  if (!(m_timer > GrowthFlash::kWaitSeconds)) return;
  const DataPlayerMouso& record = *m_mouso_data;
  const bool special = record.finalQuestion == 1 && record.curseScore < curseTolerance() && record.stage == kLastStage;
  m_game_state = special ? STATE_LEVEL_CHANGE : STATE_DEATH;
}

void PlayLayerMouso::fadeToBlack() {
  engine::Node* black = getChildByTag(TAG_FLASH);
  // Starts the fade from clear, whatever an earlier flash left behind.
  if (black != nullptr) black->setOpacity(0);
  GrowthFlash::fadeIn(black, engine::Color3B(0, 0, 0));
}

// Moves the record to the next stage while the old doll is still playing its growth; showNewLevel
// swaps the pictures afterwards.
void PlayLayerMouso::changeLevel() {
  m_timer = 0.0f;
  m_game_state = STATE_LEVEL_GROWING;
  // The stage being left gives its doll atlas back when the new level's diary closes.
  m_old_level = m_level;
  engine::Sprite* doll = getBodySprite();
  // This animation was built for the level being left. It is replaced in showNewLevel, once it has
  // stopped.
  if (doll != nullptr && m_grow_animation != nullptr) doll->runAction(m_grow_animation);
  DataPlayerMouso& record = *m_mouso_data;
  record.stage += 1;
  // Read after the stage is raised, since the branch wanted is that of the new stage. Going from
  // stage 2 to 3 with branch 1 gives 1 + 12 = 13.
  const int level = RecordList::at(record.destinyBranches, record.stage) + kLevelsPerStage * record.stage;
  record.level = level;
  m_level = level;
  startLevel(level);
}

// What a new level starts with: its need, its question thresholds, its atlas and a new roll.
void PlayLayerMouso::startLevel(int level) {
  DataPlayerMouso& record = *m_mouso_data;
  CommonGlobal::getInstance()->m_play_level = level;
  m_need_growth = getBouzuData()->GetLevelInfo(getMode(), static_cast<unsigned int>(level)).needGrowth;
  // One of the lists that the first true-end question wants complete.
  RecordList::set(record.levelReached, level, 1);
  // Must be zeroed after the need is known but before getNextQuestion. With a need of 600 and two
  // questions the thresholds are 300 and 500: growth 0 gives 300, while an old growth of 600 would
  // give 1600 and skip both.
  record.growth = 0;
  // A negative value stands for "not rolled"; rare() does nothing while it is 0 or more.
  record.rareDestinyRoll = -1;
  m_next_question_growth = getNextQuestion();
  loadBouzu(level);
}

void PlayLayerMouso::showNewLevel() {
  if (engine::Sprite* doll = getBodySprite()) doll->setSpriteFrame(PlayLayout::format("doll_delusion_%d.png", m_level));
  for (int i = 0; i < kCurseWordCount; ++i) {
    engine::Sprite* word = getCurseWordSprite(i);
    if (word == nullptr) continue;
    // Names the frame by level and word, so level 13 and word 2 give doll_word_curse_13_2.png.
    word->setSpriteFrame("doll_word_curse_" + std::to_string(m_level) + "_" + std::to_string(i) + ".png");
    placeCurseWord(word, false);
  }
  updateGauge();
  // Prepares the growth out of this level, for the next changeLevel.
  buildGrowAnimation();
  m_game_state = STATE_PAUSE_START;
}

void PlayLayerMouso::buildFirstDoll() {
  m_timer = 0.0f;
  m_game_state = STATE_FIRST_DOLL_WAIT;
  m_level = m_mouso_data->level;
  if (m_level < 0) return;
  startLevel(m_level);
  // The old nodes go first, so that the tags lead to the new doll and not to a leftover.
  PlayNodes::remove(this, {TAG_DOLL_GRID, TAG_CURSE_GRID, TAG_CURSE_GRID + 1, TAG_CURSE_GRID + 2});
  buildDoll(m_level);
  if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kRaisedDollZ);
  if (engine::Sprite* doll = getBodySprite()) {
    // The doll starts clear and black, then fades in and takes on its own colours over the same
    // 0.4 s.
    doll->setOpacity(0);
    doll->setColor(engine::Color3B(0, 0, 0));
    doll->runAction(engine::Spawn::create(engine::FadeIn::create(0.4f), engine::TintTo::create(0.4f, 255, 255, 255)));
  }
  buildGrowAnimation();
}

void PlayLayerMouso::updateDialy(bool isWill) {
  // Cleared before the writing starts, as the callback given to write sets it again. While it is
  // false, a touch completes the letter instead of closing it.
  m_diary_skipped = false;
  const DialyDataMouso* table = DialyDataMouso::getInstance();
  const unsigned int level = static_cast<unsigned int>(m_level);
  const DialyDataMouso::_dialyInfo letter =
      isWill ? table->GetDeadDialyInfo(getMode(), level) : table->GetDialyInfo(getMode(), level);
  kDiary.write(this, letter.lines, [this] { m_diary_skipped = true; });
}

void PlayLayerMouso::skipDialy() {
  m_diary_skipped = true;
  kDiary.skip(this);
}

void PlayLayerMouso::closeDiary() {
  kDiary.close(this);
  // A damaged stage can lead into a level of the same stage, whose atlas the new form uses.
  if (m_old_level >= 0 && m_old_level / kLevelsPerStage != m_level / kLevelsPerStage) releaseBouzu(m_old_level);
  m_old_level = -1;
  m_mouso_data->neglect += kDiaryNeglect;
  // Saves what changeLevel and startLevel put into the record, along with the neglect added here.
  saveData();
  m_game_state = STATE_IDLE_ENTRY;
}

// Runs the death from the dying doll over the still one, the curse words and the will to the rise,
// then hands over to STATE_ENDING_REACHED. STATE_WILL_OPEN has no case, as it waits for a touch.
void PlayLayerMouso::stepDeath(float dt) {
  switch (m_game_state) {
    case STATE_DEATH:
      startDeath();
      return;
    case STATE_DEATH_DOLL:
      if (!waited(dt, 0.9f)) return;
      m_game_state = STATE_DEATH_DOLL_OUT;
      if (engine::Node* dead = getChildByTag(TAG_DEAD_DOLL)) dead->runAction(engine::FadeOut::create(0.3f));
      return;
    case STATE_DEATH_DOLL_OUT:
      m_timer = 0.0f;
      m_game_state = STATE_DEATH_DOLL_OUT_WAIT;
      return;
    case STATE_DEATH_STILL:
      m_timer = 0.0f;
      m_game_state = STATE_DEATH_STILL_WAIT;
      return;
    case STATE_WILL_CLOSED:
      m_timer = 0.0f;
      m_game_state = STATE_WILL_CLOSE_WAIT;
      kDiary.hide(this);
      return;
    case STATE_DEATH_DOLL_OUT_WAIT:
      if (!waited(dt, 0.3f)) return;
      if (engine::Sprite* doll = getBodySprite()) {
        // The doll fades back in from clear in the place of the dying one, which is removed in the
        // same step.
        doll->setOpacity(0);
        doll->runAction(engine::FadeIn::create(0.1f));
      }
      if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kDeadDollZ);
      PlayNodes::remove(this, {TAG_DEAD_DOLL});
      // Gives back the atlas loaded in startDeath, after the sprite that was using it has been
      // removed.
      m_textures.Release("doll", "doll29", false, false);
      m_game_state = STATE_DEATH_STILL;
      return;
    case STATE_DEATH_STILL_WAIT:
      if (waited(dt, 1.8f)) m_game_state = STATE_DEATH_WORDS;
      return;
    case STATE_DEATH_WORDS:
      m_timer = 0.0f;
      m_game_state = STATE_DEATH_WORDS_WAIT;
      playMusic(kGrowthMusic, true);
      for (int i = 0; i < kCurseWordCount; ++i) {
        engine::Sprite* word = getCurseWordSprite(i);
        if (word == nullptr) continue;
        placeCurseWord(word, true);
        // Rotation and colour are reset because the words may still carry those of the play
        // before.
        word->setRotation(0.0f);
        word->setColor(engine::Color3B(255, 255, 255));
        // The words come at 0, 1.4 and 2.8 s; the last is fully shown at 3.3 s, well within the
        // wait of 4.5 s.
        word->runAction(engine::Sequence::create(engine::DelayTime::create(1.4f * static_cast<float>(i)),
                                                 engine::FadeIn::create(0.5f)));
      }
      return;
    case STATE_DEATH_WORDS_WAIT:
      if (waited(dt, 4.5f)) m_game_state = STATE_WILL_CAPTION_START;
      return;
    case STATE_WILL_CAPTION_START:
      m_timer = 0.0f;
      m_game_state = STATE_WILL_CAPTION;
      if (engine::Node* black = getChildByTag(TAG_FLASH)) black->runAction(engine::TintTo::create(0.3f, 0, 0, 0));
      kDiary.showCaption(this);
      return;
    case STATE_WILL_CAPTION:
      if (kDiary.captionOver(this, m_timer, dt)) m_game_state = STATE_WILL_BUILD;
      return;
    case STATE_WILL_BUILD:
      updateDialy(true);
      kDiary.show(this);
      m_game_state = STATE_WILL_OPEN;
      return;
    case STATE_WILL_CLOSE_WAIT:
      if (waited(dt, 0.8f)) m_game_state = STATE_DEATH_RISE;
      return;
    case STATE_DEATH_RISE:
      m_game_state = STATE_DEATH_RISE_WAIT;
      m_timer = 0.0f;
      if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) {
        grid->runAction(engine::Shake3D::create(0.01f, engine::Size(10.0f, 10.0f), 10, false));
      }
      for (engine::Sprite* sprite :
           {getBodySprite(), getCurseWordSprite(0), getCurseWordSprite(1), getCurseWordSprite(2)}) {
        if (sprite == nullptr) continue;
        // Each sprite is gone after 0.5 s, before its rise ends at 0.6 s, when the next state
        // takes over.
        sprite->runAction(engine::Spawn::create(engine::MoveBy::create(0.6f, engine::Vec2(0.0f, 220.0f)),
                                                engine::FadeOut::create(0.5f)));
      }
      return;
    case STATE_DEATH_RISE_WAIT:
      if (!waited(dt, 0.6f)) return;
      // The will counts as seen only here, at the end of the route. These flags are among those
      // that the first true-end question checks.
      RecordList::set(m_mouso_data->willFlags, m_level, 1);
      m_mouso_data->rareDestinyRoll = -1;
      m_mouso_data->dollDied = 1;
      saveData();
      m_game_state = STATE_ENDING_REACHED;
      return;
    default:
      return;
  }
}

void PlayLayerMouso::startDeath() {
  m_timer = 0.0f;
  m_game_state = STATE_DEATH_DOLL;
  m_textures.Load("doll", "doll29", false, false);
  engine::Sprite* dead = PlayNodes::addSprite(this, TAG_DEAD_DOLL, "game_doll_29.png", 160, kDollY, kDollScale, true, 0);
  dead->runAction(engine::Sequence::create(engine::FadeIn::create(0.1f), engine::DelayTime::create(0.07f),
                                           engine::createFlipBook("doll_grow_29_%d.png", 4, 0.15f, false, false)));
}

bool PlayLayerMouso::touchBeganStage(const std::vector<engine::Vec2>& points) {
  switch (m_game_state) {
    case STATE_CAPTION:
      DiaryLetter::skipCaption(m_timer);
      return true;
    case STATE_DIARY_OPEN:
    case STATE_WILL_OPEN: {
      const engine::Node* back = getChildByTag(TAG_BACK);
      for (const engine::Vec2& point : points) {
        // Only a touch on the letter's back counts; with that node missing the letter can't be
        // closed by touch.
        if (back == nullptr || !back->getBoundingBox().containsPoint(point)) continue;
        // The first touch shows the whole letter while it is still being written.
        if (!m_diary_skipped) {
          skipDialy();
        } else {
          m_game_state = m_game_state == STATE_DIARY_OPEN ? STATE_DIARY_CLOSED : STATE_WILL_CLOSED;
        }
        // Leaves after the first hit, so two fingers in one event can't both complete the letter
        // and close it.
        return true;
      }
      // A touch beside the letter is used up as well and doesn't reach the other handlers.
      return true;
    }
    default:
      return false;
  }
}
