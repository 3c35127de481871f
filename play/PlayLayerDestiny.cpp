// The destiny choice at level 37 of PlayLayer: the screen, the pick, yes or no, and the
// transformation into the first level of the chosen route.
#include <string>

#include "data/BouzuData.h"
#include "data/DataPlayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/FlipBook.h"
#include "engine/NodeGrid.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/DestinyChoice.h"
#include "play/PlayLayer.h"
#include "play/PlayLayout.h"

namespace {

constexpr const char* kChoiceMusic = "Sound/bgm_opening2.mp3";
// Both waits start from zero in m_timer and end on the first frame past the limit, so they run up
// to one frame longer than the constant.
constexpr float kPickSeconds = 1.2f;
constexpr float kUndoSeconds = 0.5f;
// Counted from the zero that confirmDestiny puts in m_timer. The base doll fades in between 4.5 s
// and 4.6 s, which leaves it about 4.7 s at full opacity before finishEvolution runs.
constexpr float kEvolutionSeconds = 9.3f;
constexpr int kEvolutionDollZ = 128;  // above the black layer
constexpr int kRaisedDollZ = 96;

constexpr DestinyChoice kChoice({PlayLayer::TAG_DESTINY_TITLE, PlayLayer::TAG_DESTINY_PROMPT, PlayLayer::TAG_DESTINY_YES,
                                 PlayLayer::TAG_DESTINY_NO, PlayLayer::TAG_DESTINY_BUTTON, PlayLayer::TAG_DESTINY_BADGE,
                                 -1});

// Button i stands for route i but shows these pictures.
constexpr const char* kButtonFrames[DestinyChoice::kOptions] = {"btn_destiny_1.png", "btn_destiny_2.png",
                                                                "btn_destiny_0.png", "btn_destiny_3.png"};

}  // namespace

// Entered from STATE_LEVEL_UP_WAIT at level 37. The lo_destiny atlas loaded here is kept until
// finishEvolution, because answering no only undoes the pick on this same screen and does not
// build it again.
void PlayLayer::buildDestinyScreen() {
  m_state = STATE_DESTINY_RESET;
  switchMusic(kChoiceMusic, true);
  m_texture_helper.Load("lo_destiny", "lo_destiny", true, false);

  kChoice.buildHeader(this);
  const std::vector<int32_t>& seen = m_data_player->endingSeen;
  // A route past the end of the list counts as not seen, so an empty endingSeen gives three
  // buttons and no badges.
  auto wasSeen = [&seen](int route) { return static_cast<size_t>(route) < seen.size() && seen[route] != 0; };
  // The fourth route opens once the first three endings have been seen.
  const bool fourth = wasSeen(0) && wasSeen(1) && wasSeen(2);
  for (int i = 0; i < DestinyChoice::kOptions; ++i) {
    if (i < 3 || fourth) kChoice.addButton(this, i, kButtonFrames[i]);
    if (wasSeen(i)) kChoice.addBadge(this, i);
  }
}

// STATE_DESTINY_CHOICE and STATE_DESTINY_CONFIRM have no case here: they hold until the state is
// changed from outside this function. A no runs the undo and then returns through
// STATE_DESTINY_RESET to the choice.
void PlayLayer::stepDestiny(float dt) {
  switch (m_state) {
    case STATE_DESTINY_RESET:
      DestinyChoice::preloadEffects();
      // The pick is cleared here and not in the no step, since undo still needs the index of the
      // button it puts back.
      m_destiny_choice = -1;
      m_state = STATE_DESTINY_CHOICE;
      return;
    case STATE_DESTINY_PICKED:
      m_timer = 0.0f;
      m_state = STATE_DESTINY_PICK_WAIT;
      kChoice.pick(this, m_destiny_choice);
      return;
    case STATE_DESTINY_PICK_WAIT:
      m_timer += dt;
      if (m_timer > kPickSeconds) m_state = STATE_DESTINY_PICK_END;
      return;
    case STATE_DESTINY_PICK_END:
      m_state = STATE_DESTINY_CONFIRM;
      return;
    case STATE_DESTINY_NO:
      m_timer = 0.0f;
      m_state = STATE_DESTINY_UNDO_WAIT;
      kChoice.undo(this, m_destiny_choice);
      return;
    case STATE_DESTINY_UNDO_WAIT:
      m_timer += dt;
      if (m_timer > kUndoSeconds) m_state = STATE_DESTINY_RESET;
      return;
    case STATE_DESTINY_YES:
      confirmDestiny();
      return;
    case STATE_DESTINY_EVOLUTION:
      m_timer += dt;
      DestinyChoice::growthMusicAfterConfirm(m_timer);
      if (m_timer > kEvolutionSeconds) finishEvolution();
      return;
    default:
      return;
  }
}

// Only records the pick; the next stepDestiny starts its animation. A miss returns false and
// leaves the state and any earlier pick as they were.
bool PlayLayer::touchBeganDestiny(const engine::Vec2& point) {
  const int option = kChoice.optionAt(this, point);
  if (option < 0) return false;
  m_destiny_choice = option;
  m_state = STATE_DESTINY_PICKED;
  return true;
}

// Takes the old doll apart before building the evolution base: nodes first, then the actions made
// for them, then the atlas, so that no node still shows a frame of the atlas being given back.
void PlayLayer::confirmDestiny() {
  AudioHelper* audio = AudioHelper::getInstance();
  DestinyChoice::playYesEffect();
  audio->StopBGM(false);
  m_timer = 0.0f;
  m_state = STATE_DESTINY_EVOLUTION;

  if (engine::Node* blink = getChildByTag(TAG_BLINK)) blink->removeFromParentAndCleanup(true);
  if (engine::Sprite* doll = getBodySprite()) doll->removeFromParentAndCleanup(true);
  if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) grid->removeFromParentAndCleanup(true);
  releaseAction(m_grow_action);
  releaseAction(m_sway_action);
  // Level 37's atlas goes back here, once; the diary close then has nothing to give back.
  if (m_old_level >= 0) {
    releaseBouzu(m_old_level);
    m_old_level = -1;
  }

  m_texture_helper.Load("doll", "doll37_evo_base", false, false);
  // The new grid and doll reuse the tags of the removed ones. The removal above must therefore
  // come first, and getBodySprite then finds the new base.
  reorderChild(layout().grid(TAG_DOLL_GRID, TAG_DOLL, "doll37_evo_base.png", 1.25f), kEvolutionDollZ);
  engine::Sprite* base = getBodySprite();
  if (base != nullptr) base->setOpacity(0);

  kChoice.confirm(this, m_destiny_choice);
  if (base != nullptr) {
    base->runAction(engine::Sequence::create(engine::DelayTime::create(4.5f), engine::FadeIn::create(0.1f)));
  }
}

void PlayLayer::finishEvolution() {
  // Must be stored before GetLevel is asked below, as the route is part of that lookup. An index
  // outside 0 to 3 keeps the destiny already in the data.
  if (m_destiny_choice >= 0 && m_destiny_choice < DestinyChoice::kOptions) m_data_player->destiny = m_destiny_choice;
  const std::string route = std::to_string(m_data_player->destiny);

  // The choice nodes go before the atlas that was loaded for them is released.
  kChoice.remove(this);
  m_texture_helper.Release("lo_destiny", "lo_destiny", true, false);
  m_texture_helper.Load("doll", "doll_37_evo_" + route, false, false);
  loadBouzu(getBouzuData()->GetLevel(getMode(), m_data_player->exp, m_data_player->destiny));
  releaseAction(m_grow_action);
  // Retained because STATE_GROWTH runs it later and STATE_NEW_LEVEL polls it until it stops. Route
  // 2, for example, uses the frames doll_grow_2_37_%d.png.
  m_grow_action = retainAction(engine::createFlipBook(("doll_grow_" + route + "_37_%d.png").c_str(), 4, 0.1f, false, false));

  if (engine::Node* flash = getChildByTag(TAG_FLASH)) {
    flash->setColor(engine::Color3B(255, 255, 255));
    flash->setVisible(true);
    flash->setOpacity(255);
  }
  if (engine::Node* black = getChildByTag(TAG_DESTINY_BLACK)) black->removeFromParentAndCleanup(true);
  // The black layer is gone, so the doll drops from 128 to the height it has in any other
  // level-up, and STATE_GROWTH carries on from there. m_level stays 37 until takeNewLevel.
  if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kRaisedDollZ);
  m_state = STATE_GROWTH;
}
