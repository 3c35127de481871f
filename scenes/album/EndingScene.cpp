/*
 * Feeds the normal-mode choices into a run that EndingSequence steps: which ending, which slides,
 * the reward figures and the two exits that save. init settles the ending and builds the roll at
 * once; after that the base calls the overrides, some of which return the state to go to next.
 * m_player_data points at the manager's own slot 0, so both exits change the live record first,
 * then call Save(0), then replace the scene.
 */
#include "scenes/album/EndingScene.h"

#include <string>

#include "app/CommonGlobal.h"
#include "app/ScreenScene.h"
#include "data/BouzuData.h"
#include "data/DataPlayerManager.h"
#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "play/GameScene.h"
#include "scenes/album/EndingBookkeeping.h"
#include "scenes/album/EndingSelectScene.h"
#include "scenes/title/TitleScene.h"

namespace {

constexpr const char* kTitleMusic = "Sound/bgm_title.mp3";

// Filled by position, so the order must follow EndingSequence::Layout. The four atlases are the
// ones init loads by hand; keep both lists in step.
const EndingSequence::Layout kLayout{
    EndingScene::kSlideCount,
    2.5f,
    1, 3, 6, 8,  // the credit fades in and out on these slides, then the logo
    EndingScene::TAG_TITLE,
    EndingScene::TAG_LOGO,
    EndingScene::TAG_CREDIT,
    EndingScene::TAG_MESSAGE,
    EndingScene::TAG_BACK,
    {{"staffroll", "staffroll1", false},
     {"thumbnail", "thumbnail1", false},
     {"thumbnail", "thumbnail2", false},
     {"lo_staffroll", "lo_staffroll", true}},
    true,
    {"Sound/giveup.mp3", "Sound/hold_end_flag.mp3"},
    EndingScene::TAG_GIVEUP_BG,
    EndingScene::TAG_GIVEUP_MESSAGE,
    EndingScene::TAG_NOTICE,
    EndingScene::TAG_GIVEUP_BUTTON,
    EndingScene::TAG_LETTER_BG,
    EndingScene::TAG_LETTER_MESSAGE,
    EndingScene::TAG_LETTER_BUTTON,
    EndingScene::TAG_BACKDROP,
    {"bg_exp_word_0.png", "bg_exp_word_1.png"},
};

}  // namespace

engine::Scene* EndingScene::scene() { return makeScreenScene<EndingScene>(); }

EndingScene::EndingScene() : m_player_data(DataPlayerManager::getInstance()->getData(0)) {}

// Members are destroyed after this body, so the child nodes go while m_textures still exists.
EndingScene::~EndingScene() { removeAllChildrenWithCleanup(true); }

const EndingSequence::Layout& EndingScene::layout() const { return kLayout; }

bool EndingScene::init() {
  if (!initLayer(this)) return false;
  m_scene_state = ENDING_START;
  m_leaving = false;

  AudioHelper* audio = AudioHelper::getInstance();
  audio->PreloadBGM(kTitleMusic);
  if (audio->IsPlayBGM()) audio->StopBGM(false);
  listen(this);

  // A frame name in two atlases comes from the one loaded last.
  m_textures.Load("staffroll", "staffroll1", false, false);
  m_textures.Load("thumbnail", "thumbnail1", false, false);
  m_textures.Load("thumbnail", "thumbnail2", false, false);
  m_textures.Load("lo_common", "lo_common1", true, false);
  m_textures.Load("lo_staffroll", "lo_staffroll", true, false);

  m_touched = false;
  m_timer = 0.0f;
  m_slide = 0;
  const CommonGlobal* global = CommonGlobal::getInstance();
  // A replay shows the gallery's pick and ignores the record's destiny. Either value goes through
  // normalEnding first, because m_ending then indexes m_destiny_info and names the title picture.
  m_ending = EndingBookkeeping::normalEnding(isReplay() ? global->m_ending_replay_index : m_player_data->destiny);
  buildStaffRoll();
  return true;
}

void EndingScene::buildStaffRoll() {
  buildRollCredits(this, kLayout, "end_no_" + std::to_string(m_ending) + ".png", isReplay());
  const BouzuData::_destinyRange& route = BouzuData::m_destiny_info[m_ending];
  // Ten fixed levels, then the first and last level of the ending's own route. Raising kSlideCount
  // without adding entries would fill the rest with 0 and show doll 0 again.
  const int levels[kSlideCount] = {0, 7, 11, 17, 22, 24, 26, 27, 29, 37, route.firstLevel, route.lastLevel};
  for (int n = 0; n < kSlideCount; ++n) {
    addSlide(this, TAG_SLIDE + n, "thumbnail_doll_" + std::to_string(levels[n]) + ".png");
  }
}

int EndingScene::beginSequence() {
  AudioHelper::getInstance()->PlayBGM(kTitleMusic, false);
  return ENDING_ROLL_BUILD;
}

bool EndingScene::addNotice() {
  bool seen[EndingBookkeeping::kNormalEndingCount] = {};
  for (int i = 0; i < EndingBookkeeping::kNormalEndingCount; ++i) {
    const std::vector<int32_t>& stored = m_player_data->endingSeen;
    // This ending counts, though it is stored only when the run closes.
    seen[i] = (static_cast<size_t>(i) < stored.size() && stored[i] != 0) || i == m_player_data->destiny;
  }
  // With stored {1, 0, 1, 0} and destiny 1, entries 0 to 2 count as seen and 3 does not, so the
  // notice is added. Entries missing from a shorter stored list count as unseen.
  if (!seen[0] || !seen[1] || !seen[2] || seen[kTrueEnding]) return false;
  addTransparent(this, "giveup_new.png", TAG_NOTICE, 160.0f, 325.0f);
  return true;
}

void EndingScene::rewardValues(int64_t (&values)[4]) const {
  const int32_t raise = EndingBookkeeping::kRateRaise;
  // Two pairs of before and after, growthRate in 0 and 1, repayRate in 2 and 3. Nothing is written
  // here; the record changes in startNextRun.
  values[0] = m_player_data->growthRate;
  values[1] = EndingBookkeeping::saturatingAdd(m_player_data->growthRate, raise);
  values[2] = m_player_data->repayRate;
  values[3] = EndingBookkeeping::saturatingAdd(m_player_data->repayRate, raise);
}

int EndingScene::afterGiveUp() const {
  // Only repayRate decides, and a rate exactly at the limit already skips the reward screen.
  return m_player_data->repayRate < EndingBookkeeping::kRepayRateLimit ? ENDING_REWARD_BUILD : ENDING_NEXT_RUN;
}

void EndingScene::startNextRun() {
  // GameScene::scene() runs while the transition is being created, so the record has to be
  // advanced before that call.
  EndingBookkeeping::nextGeneration(*m_player_data);
  DataPlayerManager::getInstance()->Save(0);
  // The give-up music goes on into the next generation.
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(1.0f, GameScene::scene(GAME_SCENE_MODE_NORMAL)));
  EndingBookkeeping::askReview(1);
}

void EndingScene::closeFinalEnding() {
  AudioHelper::getInstance()->StopBGM(false);
  // Changed and saved before the title scene is built, as in startNextRun, but here the music is
  // stopped first.
  EndingBookkeeping::closeTrueEnding(*m_player_data);
  DataPlayerManager::getInstance()->Save(0);
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(3.0f, TitleScene::scene(true, false)));
  EndingBookkeeping::askReview(2);
}

void EndingScene::replaceEndingSelectScene() { leaveForGallery(m_leaving, &EndingSelectScene::scene); }
