/*
 * Sets up the play screen, restores the saved doll into it and steps its state machine. init loads
 * the atlases and shared actions, then initLocal copies the level from the record, builds the
 * children and leaves the machine in STATE_WAIT_ENTRY. From there updateGame handles the simple
 * states itself and passes ranges of state numbers on to the tutorial, play mode, poltergeist and
 * stage flow steps. To leave for the title or the album, the layer saves both records and moves to
 * a request state, which the host reads through IsFinishGame or IsThumbnailGame.
 */
#include "play_mouso/PlayLayerMouso.h"

#include <string>

#include "app/CommonGlobal.h"
#include "data/BouzuDataMouso.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/FlipBook.h"
#include "engine/Label.h"
#include "engine/NodeGrid.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/PlayLayout.h"

namespace {

// init shifts the layer by this amount and the PlayLayout helpers below are built with the same
// value, so both follow one constant.
constexpr float kLayerY = -80.0f;
constexpr const char* kMusic = "Sound/bgm.mp3";
constexpr int kLoveFull = 2500;
constexpr int kHighestDollLevel = 36;  // the special form
// A level number packs stage and form: level 7 is stage 1, form 3 (7 / 4 = 1, remainder 3).
// PlayLayerMousoDestiny.cpp holds its own copy of this number, and the two must stay equal.
constexpr int kLevelsPerStage = 4;

}  // namespace

PlayLayerMouso::PlayLayerMouso()
    : m_mouso_data(DataPlayerMousoManager::getInstance()->getData(0)),
      m_player_data(DataPlayerManager::getInstance()->getData(0)) {
  for (unsigned int i = 0; i < kFoodPoolSize; ++i) m_food_slots[i] = static_cast<int>(i);
}

PlayLayerMouso::~PlayLayerMouso() {
  // Children go first: the fire sprite was given the retained fire action, and the sprites should
  // be gone before m_textures, destroyed after this body, gives up their atlases.
  removeAllChildrenWithCleanup(true);
  // initLocal published the level through this shared object; -1 withdraws it when the screen
  // closes.
  CommonGlobal::getInstance()->m_play_level = -1;
  PlayLayout::release(m_food_fire_animation);
  PlayLayout::release(m_grow_animation);
  PlayLayout::release(m_food_pulse);
  // m_textures gives back every atlas this screen loaded as it is destroyed.
}

bool PlayLayerMouso::init() {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  // A failure here returns before anything is scheduled, loaded or retained, so the action members
  // are still null.
  if (!initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_GAME))) return false;
  schedule(&PlayLayerMouso::updateGame);

  PlayLayout::listenForTouches(this);

  // initLocal creates sprites by frame name, so these atlases have to be loaded before it runs.
  m_textures.Load("common", "common1", false, false);
  m_textures.Load("lo_common", "lo_common1", true, false);
  m_textures.Load("game", "game1", false, false);
  m_textures.Load("memory", "memory", false, false);

  setPosition(0.0f, kLayerY);
  m_game_state = STATE_CONSTRUCTED;

  PlayLayout::preloadSounds();

  m_grow_animation = nullptr;
  // Retained here and given back in the destructor. The fire action must exist before initLocal,
  // because buildLayout runs it.
  m_food_fire_animation = PlayLayout::retain(PlayLayout::foodFire());
  m_food_pulse = PlayLayout::retain(PlayLayout::heartPulse());
  initLocal();
  return true;
}

void PlayLayerMouso::initLocal() {
  const int level = m_mouso_data->level;
  // Integer division truncates toward zero, so level -1, a record without a doll, gives stage 0,
  // while level 6 gives stage 1.
  m_mouso_data->stage = level / kLevelsPerStage;
  // m_level is the level on screen. The record can run ahead of it: endChoice stores the first
  // doll's level there while m_level is still negative.
  m_level = level;

  // With a negative level no doll node is built, which is why users of getBodySprite check for
  // null.
  if (level >= 0) {
    CommonGlobal::getInstance()->m_play_level = level;
    const BouzuDataMouso::_levelInfo info = getBouzuData()->GetLevelInfo(getMode(), static_cast<unsigned int>(level));
    m_need_growth = info.needGrowth;
    m_next_question_growth = getNextQuestion();
    // The order counts: the atlas is loaded before buildDoll names its frames, and
    // buildGrowAnimation reads the m_level and stage set above.
    loadBouzu(level);
    buildDoll(level);
    buildGrowAnimation();
  }

  m_mouso_data->neglect += 500;  // every entry to the play screen costs 500

  m_feeding = false;
  m_food_touch_id = -1;
  m_game_state = STATE_WAIT_ENTRY;
  m_food_tags.AllRelease();
  m_food_sound_id = -1;
  m_old_level = -1;
  m_growth_in_flight = 0;
  m_forced_poltergeist = false;

  // updateGauge follows buildLayout, which creates the gauge bar and stores its full rectangle.
  buildLayout();
  updateGauge();
}

// Creates the fixed children once. Drawing order follows the tags, not the order of these calls,
// and nodes made hidden or with opacity 0 wait for a later state to show them.
void PlayLayerMouso::buildLayout() {
  const PlayLayout layout(this, kLayerY);
  const engine::Color3B black(0, 0, 0);
  const engine::Color3B white(255, 255, 255);
  layout.grid(TAG_BG_GRID, TAG_BG, "bg_game.png", 1.0f);
  layout.sprite(TAG_BTN_ALBUM, "btn_game_memory.png", 45, 435, 1.0f, true);
  layout.sprite(TAG_BTN_FARM, "btn_supply.png", 275, 435, 1.0f, true);
  // The button is visible while love is below 2500: 2499 shows it, 2500 hides it.
  layout.sprite(TAG_BTN_PLAY, "btn_play.png", 280, 125, 1.0f, m_mouso_data->love < kLoveFull);
  layout.sprite(TAG_HEADER, "bg_game_header.png", 160, -40, 1.0f, true);
  layout.sprite(TAG_FOOTER, "bg_game_footer.png", 160, 529, 1.0f, true);
  layout.windowLayer(TAG_DARK, engine::Color4B(0, 0, 0, 0));
  layout.sprite(TAG_BTN_FOOD, "btn_food.png", 160, 414, 1.0f, true);
  layout.sprite(TAG_FOOD_FIRE, "btn_food_fire_0.png", 160, 414, 1.0f, true)->runAction(m_food_fire_animation);
  layout.label(TAG_STOCK, std::to_string(m_player_data->foodStock), 18, black, 160, 462, true);
  layout.sprite(TAG_HEART, "game_heart_0.png", 160, 240, 1.5f, true)->setOpacity(0);
  for (unsigned int i = 0; i < kFoodPoolSize; ++i) {
    layout.sprite(TAG_FOOD_POOL + static_cast<int>(i), "food_0.png", -320, 0, 1.0f, false);
  }
  layout.sprite(TAG_GAUGE_FRAME, "bg_point_meter.png", 135, 75, 1.0f, true);
  engine::Sprite* bar = layout.sprite(TAG_GAUGE_BAR, "point_meter.png", 20, 75, 1.0f, true);
  // Anchored at its left edge, the bar keeps that edge at x = 20 when its width changes. The
  // rectangle saved next is the uncropped one.
  bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  m_growth_gauge_rect = bar->getTextureRect();
  layout.sprite(TAG_GAUGE_ICON, "doll_heart_0.png", 20, 74, 1.0f, true);
  layout.sprite(TAG_BTN_MENU, "btn_menu_game.png", 295, 75, 1.0f, true);
  layout.windowLayer(TAG_FLASH, engine::Color4B(255, 255, 255, 0));
  layout.windowLayer(TAG_WHITE, engine::Color4B(255, 255, 255, 0));
  layout.sprite(TAG_BTN_PRAY, "btn_pray.png", 160, 430, 1.0f, false);
  layout.sprite(TAG_TREASURE_PANEL, "bg_treasure_get.png", 160, 240, 1.25f, false)->setOpacity(0);
  layout.sprite(TAG_TREASURE_TITLE, "treasure_title.png", 160, 159, 1.0f, false)->setOpacity(0);
  layout.sprite(TAG_TREASURE_OK, "btn_ok.png", 160, 310, 1.0f, false)->setOpacity(0);
  layout.sprite(TAG_CAPTION, "play_letter.png", 160, 420, 1.0f, false)->setOpacity(0);
  layout.sprite(TAG_LETTER, "bg_letter.png", 160, 240, 1.25f, false);
  layout.sprite(TAG_BACK, "btn_back_game.png", 160, 450, 1.0f, false);
  layout.windowLayer(TAG_CHOICE_BG, engine::Color4B(0, 0, 0, 0));
  layout.label(TAG_MONOLOGUE, "", 20, white, 160, 400, false);
}

BouzuDataMouso* PlayLayerMouso::getBouzuData() { return BouzuDataMouso::getInstance(); }

// Four levels share an atlas: 4 to 7 load doll_delusion1, and 36 loads doll_delusion9. Higher
// levels load nothing.
void PlayLayerMouso::loadBouzu(int level) {
  if (level > kHighestDollLevel) return;
  m_textures.Load("doll_delusion", PlayLayout::format("doll_delusion%d", level / kLevelsPerStage), false, false);
}

// Mirrors loadBouzu in guard, name and flags so that a release matches its load; a change to one
// belongs in the other.
void PlayLayerMouso::releaseBouzu(int level) {
  if (level > kHighestDollLevel) return;
  m_textures.Release("doll_delusion", PlayLayout::format("doll_delusion%d", level / kLevelsPerStage), false, false);
}

// Builds the doll and its curse words for one level; word 2 of level 5 takes
// doll_word_curse_5_2.png. Grid and word tags count up in step, so getCurseWordSprite finds a word
// from its index alone.
void PlayLayerMouso::buildDoll(int level) {
  const PlayLayout layout(this, kLayerY);
  layout.grid(TAG_DOLL_GRID, TAG_DOLL, PlayLayout::format("doll_delusion_%d.png", level), 1.25f);
  for (int i = 0; i < kCurseWordCount; ++i) {
    const std::string frame = "doll_word_curse_" + std::to_string(level) + "_" + std::to_string(i) + ".png";
    engine::NodeGrid* grid = layout.grid(TAG_CURSE_GRID + i, TAG_CURSE_WORD + i, frame, 1.25f);
    engine::Node* word = grid->getChildByTag(TAG_CURSE_WORD + i);
    // To show a word, both its visibility and its opacity have to be raised.
    word->setVisible(false);
    word->setOpacity(0);
  }
}

// The growth flip-book of m_level, which its stage's atlas holds; none for a level without one.
void PlayLayerMouso::buildGrowAnimation() {
  PlayLayout::release(m_grow_animation);
  const int frames = getBouzuData()->GetLevelInfo(getMode(), static_cast<unsigned int>(m_level)).growFrames;
  if (frames < 1) return;
  // The stage is filled in first and the frame placeholder appended afterwards, so stage 2 hands
  // createFlipBook the pattern doll_delusion_grow_2_%d.png.
  const std::string format = PlayLayout::format("doll_delusion_grow_%d", m_mouso_data->stage) + "_%d.png";
  m_grow_animation = PlayLayout::retain(engine::createFlipBook(format.c_str(), frames, 0.1f, false, false));
}

engine::Sprite* PlayLayerMouso::getBodySprite() const { return PlayLayout::gridSprite(this, TAG_DOLL_GRID, TAG_DOLL); }

engine::Sprite* PlayLayerMouso::getBgSprite() const { return PlayLayout::gridSprite(this, TAG_BG_GRID, TAG_BG); }

engine::Sprite* PlayLayerMouso::getCurseWordSprite(int i) const {
  return PlayLayout::gridSprite(this, TAG_CURSE_GRID + i, TAG_CURSE_WORD + i);
}

// Puts up the frame shared by the stage's levels; CB_doll_animation sets the level's own. Level 6
// uses doll_delusion_instant_1.png here and doll_delusion_6.png there.
void PlayLayerMouso::CB_doll_change() {
  if (engine::Sprite* doll = getBodySprite()) {
    doll->setSpriteFrame(PlayLayout::format("doll_delusion_instant_%d.png", m_level / kLevelsPerStage));
  }
}

void PlayLayerMouso::CB_doll_animation() {
  if (engine::Sprite* doll = getBodySprite()) doll->setSpriteFrame(PlayLayout::format("doll_delusion_%d.png", m_level));
}

void PlayLayerMouso::CB_doll_change_end() { m_doll_changing = false; }

void PlayLayerMouso::saveData() {
  DataPlayerManager::getInstance()->Save(0);
  DataPlayerMousoManager::getInstance()->Save(0);
}

// Takes one from the food stock and redraws the count. An empty stock is left alone, so the number
// cannot go negative here.
void PlayLayerMouso::bugAppear() {
  if (m_player_data->foodStock < 1) return;
  m_player_data->foodStock -= 1;
  showStock();
}

// The exit needs one more update: STATE_LEAVING_TITLE stops the music and moves on to the state
// IsFinishGame reports.
void PlayLayerMouso::ReturnTitle() {
  saveData();
  m_game_state = STATE_LEAVING_TITLE;
}

// Outside STATE_FARM_OPEN the call has no effect, so a repeated one cannot disturb another state.
void PlayLayerMouso::ResumeGameFromFarm() {
  if (m_game_state == STATE_FARM_OPEN) m_game_state = STATE_FARM_RETURN;
}

// Runs one step per frame. The explicit cases win over the ranges in the default branch, so a
// waiting state inside such a range, like 47, must stay listed to keep it from the range's
// handler.
void PlayLayerMouso::updateGame(float dt) {
  switch (m_game_state) {
    case STATE_WAIT_ENTRY:
      if (!isEnterTransitionFinished()) return;
      m_timer = 0.0f;
      m_game_state = STATE_START;
      rare();
      return;
    case STATE_START: {
      m_timer += dt;
      // The tutorial wins over a missing doll: with tutorialStep 1 and level -1 the pages come
      // first.
      if (m_mouso_data->tutorialStep == 1) {
        m_game_state = STATE_TUTORIAL;
      } else if (m_mouso_data->level < 0) {
        m_game_state = STATE_STAGE_END;  // leads to the first destiny choice
      } else {
        m_game_state = STATE_IDLE_ENTRY;
      }
      AudioHelper* audio = AudioHelper::getInstance();
      // Music that is already playing continues instead of starting over.
      if (!audio->IsPlayBGM()) audio->PlayBGM(kMusic, true);
      return;
    }
    // States that wait for a touch, counting the time.
    case 6:
    case 8:
    case 10:
    case 12:
    case 14:
    case 16:
    case 18:
    case 47:
    case 76:
    case 92:
    case 131:
    case 135:
      m_timer += dt;
      return;
    // Falls through so that the first idle step runs in the same frame as enterIdle.
    case STATE_IDLE_ENTRY:
      enterIdle();
      [[fallthrough]];
    case STATE_IDLE:
      stepIdle(dt);
      return;
    case STATE_DOLL_TOUCHED:
      m_game_state = STATE_DOLL_SHAKING;
      shakeTouchedDoll();
      return;
    case STATE_DOLL_SHAKING:
      m_game_state = STATE_DOLL_POLTERGEIST;
      return;
    case STATE_FARM_HANDOFF:
      handOffToFarm();
      return;
    case STATE_FARM_RETURN:
      returnFromFarm();
      return;
    case STATE_ALBUM_EXIT:
      saveData();
      m_game_state = STATE_ALBUM_REQUESTED;
      return;
    case STATE_LEAVING_TITLE:
      AudioHelper::getInstance()->StopBGM(false);
      m_game_state = STATE_TITLE_REQUESTED;
      return;
    default:
      // The tutorial builds its pages in the odd states (the even ones wait above).
      if (m_game_state >= STATE_TUTORIAL && m_game_state < STATE_TUTORIAL_LAST_PAGE) {
        buildTutorialPage();
      } else if (m_game_state >= STATE_PLAY_ENTRY && m_game_state <= STATE_PLAY_BACK) {
        stepPlayMode(dt);
      } else if (m_game_state >= STATE_POLTERGEIST && m_game_state <= STATE_EVENT_BACK_TO_IDLE) {
        stepPoltergeist(dt);
      } else {
        // The ending monologue, the stage end, the destiny choice and the questions; the end
        // states, the treasure panel and the farm's open state wait for a touch, the host or
        // the farm.
        stepStageFlow(dt);
      }
      return;
  }
}
