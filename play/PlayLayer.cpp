/*
 * Runs the normal play screen as a state machine over the player's saved data. init loads the
 * atlases, then builds the retained actions and the nodes, an order the layout depends on. From
 * then on updateGame looks at m_state once a frame and passes control to the step for the
 * tutorial, idle screen, play mode, events, growth or destiny choice. The level, worked out from
 * experience and destiny, selects the doll's atlas and frame names. Leaving goes through request
 * states in which this layer does nothing more.
 */
#include "play/PlayLayer.h"

#include <string>

#include "app/CommonGlobal.h"
#include "data/BouzuData.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/FlipBook.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "helpers/AudioHelper.h"
#include "play/PlayLayout.h"

namespace {

// init places the layer at this height and every PlayLayout made here is given the same value, so
// the two must change together.
constexpr float kLayerY = -80.0f;
constexpr const char* kMusic = "Sound/bgm.mp3";
}  // namespace

PlayLayer::PlayLayer()
    : m_data_player(DataPlayerManager::getInstance()->getData(0)),
      m_data_system(DataSystemManager::getInstance()->getData()) {
  // FeedingRoad expects entry i of its slots to hold i, since a landed candle is known only by
  // what its entry contains.
  for (unsigned int i = 0; i < kFoodPoolSize; ++i) m_food_slot_ids[i] = static_cast<int>(i);
}

PlayLayer::~PlayLayer() {
  // The children go first, so nothing is still running the retained actions when they are released
  // below.
  removeAllChildrenWithCleanup(true);
  // The doll atlases this layer loaded go back with m_texture_helper; releasing other levels
  // here would drop references that other screens hold.
  CommonGlobal::getInstance()->m_play_level = -1;
  releaseAction(m_food_fire_action);
  releaseAction(m_grow_action);
  releaseAction(m_heart_pulse_action);
  releaseAction(m_sway_action);
}

engine::Vec2 PlayLayer::fromTop(float x, float y) { return PlayLayout::fromTop(x, y); }

PlayLayout PlayLayer::layout() { return PlayLayout(this, kLayerY); }

engine::Action* PlayLayer::retainAction(engine::Action* action) { return PlayLayout::retain(action); }

void PlayLayer::releaseAction(engine::Action*& action) { PlayLayout::release(action); }

bool PlayLayer::init() {
  // Returning here leaves nothing scheduled, loaded or retained.
  if (!initWithColor(GameData::GetSceneColor(m_data_system->gameKind, GameData::GAME_SCENE_GAME))) {
    return false;
  }
  schedule(&PlayLayer::updateGame);

  PlayLayout::listenForTouches(this);

  // The frames must be in the cache before initLocal, which creates sprites by frame name.
  m_texture_helper.Load("common", "common1", false, false);
  m_texture_helper.Load("game", "game1", false, false);
  m_texture_helper.Load("memory", "memory", false, false);
  m_texture_helper.Load("lo_common", "lo_common1", true, false);

  setPosition(0.0f, kLayerY);
  m_state = STATE_CONSTRUCTED;

  PlayLayout::preloadSounds();

  // The fire action has to exist before initLocal, whose layout runs it on the fire sprite.
  buildLongLivedActions();
  initLocal();
  return true;
}

void PlayLayer::buildLongLivedActions() {
  m_food_fire_action = retainAction(PlayLayout::foodFire());
  m_heart_pulse_action = retainAction(PlayLayout::heartPulse());
}

void PlayLayer::initLocal() {
  BouzuData* table = getBouzuData();
  // The level is recomputed from experience and destiny at each opening rather than read from a
  // stored level.
  m_level = table->GetLevel(getMode(), m_data_player->exp, m_data_player->destiny);
  CommonGlobal::getInstance()->m_play_level = m_level;
  // Asks for the level above the current one: at level 12 this is the need of level 13.
  m_need_exp = table->GetNeedExp(getMode(), static_cast<unsigned int>(m_level + 1), m_data_player->destiny);
  // Opening the screen raises neglect by itself, before any idle tick: four openings add 2000.
  m_data_player->neglect += 500;
  // The doll's frames are needed by both the layout and rebuildLevelActions, so its atlas is
  // loaded before either.
  loadBouzu(m_level);

  m_feeding = false;
  m_state = STATE_WAIT_ENTRY;
  m_food_pool.AllRelease();
  // Goes with the emptied pool: an amount left over here would count towards the limit and keep
  // the first candle from starting a burst.
  m_exp_in_flight = 0;
  m_force_poltergeist = false;
  m_food_effect_id = -1;

  addPoolAndLayout();

  rebuildLevelActions();
  // Comes after the layout, which has created the gauge bar and noted its full rectangle.
  updateGauge();
}

// The doll's sway and growth of the current level.
void PlayLayer::rebuildLevelActions() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  std::vector<engine::SpriteFrame*> sway;
  for (const char* format : {"game_doll_%d.png", "doll_sway_%d_0.png"}) {
    // A frame missing from the cache is left out, so the sway may have fewer than two pictures.
    if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(PlayLayout::format(format, m_level))) sway.push_back(frame);
  }
  engine::Animation* swayAnimation = engine::Animation::createWithSpriteFrames(sway, 0.03f, 1);
  swayAnimation->setRestoreOriginalFrame(true);
  // The old action is given back before the pointer is overwritten; otherwise each rebuild would
  // leak one retained action.
  releaseAction(m_sway_action);
  m_sway_action = retainAction(engine::RepeatForever::create(engine::Animate::create(swayAnimation)));

  // Released even when no new one follows: level 37 and levels without growth frames get no flip
  // book here.
  releaseAction(m_grow_action);
  const BouzuData::_levelInfo info = getBouzuData()->GetLevelInfo(getMode(), static_cast<unsigned int>(m_level));
  constexpr int kDestinyLevel = 37;  // its growth is the destiny choice's transformation
  if (m_level != kDestinyLevel && info.growFrames >= 1) {
    // The level is filled in first and the second placeholder appended afterwards, so level 12
    // gives doll_grow_12_%d.png with the frame number still open for the flip book.
    const std::string format = PlayLayout::format("doll_grow_%d", m_level) + "_%d.png";
    m_grow_action = retainAction(engine::createFlipBook(format.c_str(), info.growFrames, 0.1f, false, false));
  }
}

void PlayLayer::addPoolAndLayout() {
  const PlayLayout layout(this, kLayerY);
  auto addSprite = [&layout](int tag, const std::string& frame, float x, float y, float scale, bool visible) {
    return layout.sprite(tag, frame, x, y, scale, visible);
  };
  auto addFullWindowLayer = [&layout](int tag, const engine::Color4B& color) { layout.windowLayer(tag, color); };
  auto addLabel = [&layout](int tag, const std::string& text, float size, const engine::Color3B& color, float x,
                            float y, bool visible) { layout.label(tag, text, size, color, x, y, visible); };
  auto addGrid = [&layout](int tag, int childTag, const std::string& frame, float scale) {
    layout.grid(tag, childTag, frame, scale);
  };

  for (unsigned int i = 0; i < kFoodPoolSize; ++i) {
    // Tags run on from TAG_FOOD_POOL without gaps because FeedingRoad finds a sprite as first tag
    // plus pool index. The tag is also the z order until send raises the candle.
    const int tag = TAG_FOOD_POOL + static_cast<int>(i);
    engine::Sprite* candle = engine::Sprite::createWithSpriteFrameName("food_0.png");
    candle->setPosition(fromTop(-320.0f, 0.0f));
    candle->setVisible(false);
    addChild(candle, tag, tag);
  }
  addSprite(TAG_BTN_MENU, "btn_menu_game.png", 295, 75, 1.0f, true);
  // Zero alpha keeps both window layers unseen until something fades them in.
  addFullWindowLayer(TAG_FLASH, engine::Color4B(255, 255, 255, 0));
  addFullWindowLayer(TAG_DARK, engine::Color4B(0, 0, 0, 0));
  addGrid(TAG_BG_GRID, TAG_BG, "bg_game.png", 1.0f);
  addSprite(TAG_HEADER, "bg_game_header.png", 160, -40, 1.0f, true);
  addSprite(TAG_FOOTER, "bg_game_footer.png", 160, 529, 1.0f, true);
  // Visible but fully transparent: startBurst only fades the heart's opacity and never calls
  // setVisible on it.
  addSprite(TAG_HEART, "game_heart_0.png", 160, 240, 1.5f, true)->setOpacity(0);
  addSprite(TAG_BTN_FOOD, "btn_food.png", 160, 414, 1.0f, true);
  addSprite(TAG_FOOD_FIRE, "btn_food_fire_0.png", 160, 414, 1.0f, true)->runAction(m_food_fire_action);
  addSprite(TAG_BTN_FARM, "btn_supply.png", 275, 435, 1.0f, true);
  addSprite(TAG_GAUGE_ICON, "doll_heart_0.png", 20, 74, 1.0f, true);
  constexpr int kLoveFull = 2500;
  // At a love of 2499 the button shows, at 2500 it does not; IdleScreen::touch tests its
  // visibility, so a hidden button takes no touch.
  addSprite(TAG_BTN_PLAY, "btn_play.png", 280, 125, 1.0f, m_data_player->love < kLoveFull);
  addSprite(TAG_BTN_PRAY, "btn_pray.png", 160, 430, 1.0f, false);
  addSprite(TAG_BTN_ALBUM, "btn_game_memory.png", 45, 435, 1.0f, true);
  addSprite(TAG_LETTER, "bg_letter.png", 160, 240, 1.25f, false);
  addSprite(TAG_DIARY_BACK, "btn_back_game.png", 160, 450, 1.0f, false);
  // The treasure sprites are both hidden and transparent, so showing them takes setVisible as well
  // as a fade.
  addSprite(TAG_TREASURE_PANEL, "bg_treasure_get.png", 160, 240, 1.25f, false)->setOpacity(0);
  addSprite(TAG_TREASURE_TITLE, "treasure_title.png", 160, 159, 1.0f, false)->setOpacity(0);
  addSprite(TAG_TREASURE_OK, "btn_ok.png", 160, 310, 1.0f, false)->setOpacity(0);
  addLabel(TAG_MONOLOGUE, "", 20, engine::Color3B(255, 255, 255), 160, 400, false);
  addSprite(TAG_CAPTION, "play_letter.png", 160, 420, 1.0f, false)->setOpacity(0);
  addLabel(TAG_STOCK, PlayLayout::format("%d", m_data_player->foodStock), 18, engine::Color3B(0, 0, 0), 160, 462, true);
  addSprite(TAG_GAUGE_FRAME, "bg_point_meter.png", 135, 75, 1.0f, true);
  engine::Sprite* bar = addSprite(TAG_GAUGE_BAR, "point_meter.png", 20, 75, 1.0f, true);
  // Anchored at the middle of its left edge, the bar keeps that end at x 20 when its width
  // changes.
  bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // Keeps the rectangle of the full bar, read before anything has altered it.
  m_growth_gauge_rect = bar->getTextureRect();
  addGrid(TAG_DOLL_GRID, TAG_DOLL, PlayLayout::format("game_doll_%d.png", m_level), 1.25f);
  const BouzuData::_levelInfo info = getBouzuData()->GetLevelInfo(getMode(), static_cast<unsigned int>(m_level));
  // Without a blink there is no TAG_BLINK child, which is why the doll call-backs check for null.
  if (info.hasBlink >= 1)
    addSprite(TAG_BLINK, PlayLayout::format("doll_blink_%d_0.png", m_level), 160, 240, 1.25f, true);
}

BouzuData* PlayLayer::getBouzuData() { return BouzuData::getInstance(); }

void PlayLayer::loadBouzu(int level) {
  // Level 61 still loads and 62 is ignored; releaseBouzu has the same bound, so loads and releases
  // stay paired.
  if (level > 61) return;
  m_texture_helper.Load("doll", PlayLayout::format("doll%d", level), false, false);
}

void PlayLayer::releaseBouzu(int level) {
  if (level > 61) return;
  m_texture_helper.Release("doll", PlayLayout::format("doll%d", level), false, false);
}

engine::Sprite* PlayLayer::getBodySprite() const { return PlayLayout::gridSprite(this, TAG_DOLL_GRID, TAG_DOLL); }

engine::Sprite* PlayLayer::getBgSprite() const { return PlayLayout::gridSprite(this, TAG_BG_GRID, TAG_BG); }

void PlayLayer::CB_doll_change() {
  if (engine::Sprite* doll = getBodySprite()) doll->setSpriteFrame(PlayLayout::format("doll_instant_%d.png", m_level));
  // The blink belongs to the normal face and stays hidden until CB_doll_animation restores that
  // face.
  if (engine::Node* blink = getChildByTag(TAG_BLINK)) blink->setVisible(false);
}

void PlayLayer::CB_doll_animation() {
  if (engine::Sprite* doll = getBodySprite()) doll->setSpriteFrame(PlayLayout::format("game_doll_%d.png", m_level));
  if (engine::Node* blink = getChildByTag(TAG_BLINK)) blink->setVisible(true);
}

// Last of a change's three call-backs; the change counts as running until then, even though the
// normal face is already back.
void PlayLayer::CB_doll_change_end() { m_doll_changing = false; }

void PlayLayer::saveData() { DataPlayerManager::getInstance()->Save(0); }

void PlayLayer::ReturnTitle() {
  // Progress is saved at once; the music stops on the next update, which then sets the state that
  // requests the title.
  saveData();
  m_state = STATE_LEAVING_TITLE;
}

void PlayLayer::ResumeGameFromFarm() {
  // A call in another state is ignored, so a repeated resume cannot restart the return.
  if (m_state == STATE_FARM_OPEN) m_state = STATE_FARM_RETURN;
}

void PlayLayer::resumeGame() { ResumeGameFromFarm(); }

void PlayLayer::updateGame(float dt) {
  // The switch mainly routes: grouped states share one step function. A new state must be added to
  // a group, or it falls to the default and stands still.
  switch (m_state) {
    case STATE_WAIT_ENTRY:
      // Waiting for the entry transition keeps its duration out of the timer.
      if (!isEnterTransitionFinished()) return;
      m_timer = 0.0f;
      m_state = STATE_START;
      [[fallthrough]];
    case STATE_START: {
      m_timer += dt;
      m_state = m_data_player->tutorialPending != 0 ? STATE_TUTORIAL_PAGE1_BUILD : STATE_IDLE_ENTRY;
      AudioHelper* audio = AudioHelper::getInstance();
      // Music that is already playing carries on instead of starting over.
      if (!audio->IsPlayBGM()) audio->PlayBGM(kMusic, true);
      return;
    }
    case STATE_TUTORIAL_PAGE1_BUILD:
    case STATE_TUTORIAL_PAGE2_BUILD:
    case STATE_TUTORIAL_PAGE4_BUILD:
    case STATE_TUTORIAL_PAGE5_BUILD:
    case STATE_TUTORIAL_PAGE6_BUILD:
    case STATE_TUTORIAL_PAGE7_BUILD:
      buildTutorialPage(m_state);
      return;
    case STATE_TUTORIAL_PAGE3_BUILD:
      buildTutorialPage(m_state);
      // Page three is the feeding lesson, so its first feeding step runs in the frame that builds
      // it.
      [[fallthrough]];
    case STATE_TUTORIAL_FEEDING:
      stepTutorialFeeding(dt);
      return;
    case STATE_TUTORIAL_PAGE1:
    case STATE_TUTORIAL_PAGE2:
    case STATE_TUTORIAL_PAGE4:
    case STATE_TUTORIAL_PAGE5:
    case STATE_TUTORIAL_PAGE6:
    case STATE_TUTORIAL_PAGE7:
    case STATE_POLTERGEIST_FLASH:
    case STATE_DIARY_OPEN:
      // Only the clock advances; nothing in this switch moves these states on.
      m_timer += dt;
      return;
    case STATE_IDLE_ENTRY:
      enterIdle();
      // The idle clocks have just been set up, so the first idle step can run without losing a
      // frame.
      [[fallthrough]];
    case STATE_IDLE:
      stepIdle(dt);
      return;
    case STATE_PLAY_ENTRY:
    case STATE_PLAY_OPENING:
    case STATE_PLAY_NEXT_REQUEST:
    case STATE_PLAY_REQUEST:
    case STATE_PLAY_TURN_PAUSE:
    case STATE_PLAY_TURN_COMPLETE:
    case STATE_PLAY_REPAY_START:
    case STATE_PLAY_REPAY:
    case STATE_PLAY_NEXT_DELAY:
    case STATE_PLAY_NEXT_WAIT:
    case STATE_PLAY_FULL:
    case STATE_PLAY_FULL_WAIT:
    case STATE_PLAY_LEAVE_DELAY:
    case STATE_PLAY_LEAVE_WAIT:
    case STATE_PLAY_LEAVE:
    case STATE_PLAY_BACK:
      stepPlayMode(dt);
      return;
    case STATE_DOLL_TOUCHED:
    case STATE_DOLL_EVENT:
    case STATE_POLTERGEIST:
    case STATE_DOLL_EVENT_SETUP:
    case STATE_DOLL_EVENT_LUNGE:
    case STATE_POLTERGEIST_PLACE:
    case STATE_POLTERGEIST_PLACE_WAIT:
    case STATE_PRAYER_SETUP:
    case STATE_PRAYER_HOLD:
    case STATE_EVENT_END:
    case STATE_TREASURE_CHECK:
    case STATE_TREASURE_SHOWN:
    case STATE_TREASURE_WAIT:
    case STATE_TREASURE_READY:
    case STATE_TREASURE_CLOSED:
    case STATE_EVENT_BACK_TO_IDLE:
      stepPoltergeist(dt);
      return;
    case STATE_FARM_HANDOFF:
      handOffToFarm();
      return;
    case STATE_FARM_RETURN:
      returnFromFarm();
      return;
    case STATE_ALBUM_EXIT:
      // Saved before the state asks for the album, and only once, since the next update no longer
      // comes here.
      saveData();
      m_state = STATE_ALBUM_REQUESTED;
      return;
    case STATE_MONOLOGUE_START:
    case STATE_MONOLOGUE_LINES:
    case STATE_MONOLOGUE_CLOSE:
    case STATE_MONOLOGUE_CLOSE_WAIT:
      stepMonologue(dt);
      return;
    case STATE_LEVEL_UP:
    case STATE_LEVEL_UP_WAIT:
    case STATE_GROWTH:
    case STATE_NEW_LEVEL:
    case STATE_PAUSE_START:
    case STATE_PAUSE:
    case STATE_CAPTION_START:
    case STATE_CAPTION:
    case STATE_DIARY_BUILD:
    case STATE_DIARY_CLOSED:
    case STATE_HAND_OVER:
      stepGrowth(dt);
      return;
    case STATE_DESTINY_RESET:
    case STATE_DESTINY_PICKED:
    case STATE_DESTINY_PICK_WAIT:
    case STATE_DESTINY_PICK_END:
    case STATE_DESTINY_NO:
    case STATE_DESTINY_UNDO_WAIT:
    case STATE_DESTINY_YES:
    case STATE_DESTINY_EVOLUTION:
      stepDestiny(dt);
      return;
    case STATE_LEAVING_TITLE:
      AudioHelper::getInstance()->StopBGM(false);
      // Moving on at once means the music is stopped a single time.
      m_state = STATE_TITLE_REQUESTED;
      return;
    default:
      // The end states, the farm's open state, the treasure panel and the states that wait for
      // a touch have no step.
      return;
  }
}
