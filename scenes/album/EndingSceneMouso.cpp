/*
 * Supplies the delusion-mode choices to the run that EndingSequence steps. beginSequence fixes
 * m_ending, m_final_level and the two gains, and the roll, the reward screen and the run reset all
 * read them afterwards, so it has to come first. The run itself lives in m_mouso_data, the
 * manager's live slot 0; m_player_data is read only for a bonus on the rare rate. Both exits reset
 * the run, save it and then replace the scene.
 */
#include "scenes/album/EndingSceneMouso.h"

#include "app/CommonGlobal.h"
#include "app/ScreenScene.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "play_mouso/GameSceneMouso.h"
#include "scenes/album/EndingBookkeeping.h"
#include "scenes/album/EndingSelectSceneMouso.h"
#include "scenes/title/TitleScene.h"

namespace {

constexpr const char* kTitleMusic = "Sound/bgm_title.mp3";
constexpr const char* kQuestionFrame = "thumbnail_delusion_doll_question.png";
// Levels are numbered 4 * stage + branch: stage 0 holds 0 to 3 and stage 8 holds 32 to 35, which
// leaves kSpecialLevel, 36, just past the ordinary ones.
constexpr int kBranchesPerStage = 4;
constexpr int kLastStage = EndingSceneMouso::kSlideCount - 1;

// Filled by position, so the order must follow EndingSequence::Layout. enterStaffRoll loads the
// atlases listed here in this order.
const EndingSequence::Layout kLayout{
    EndingSceneMouso::kSlideCount,
    3.3f,
    0, 2, 3, 5,  // the credit fades in and out on these slides, then the logo
    EndingSceneMouso::TAG_TITLE,
    EndingSceneMouso::TAG_LOGO,
    EndingSceneMouso::TAG_CREDIT,
    EndingSceneMouso::TAG_MESSAGE,
    EndingSceneMouso::TAG_BACK,
    {{"staffroll", "staffroll1", false},
     {"thumbnail_delusion", "thumbnail_delusion1", false},
     {"lo_staffroll", "lo_staffroll", true}},
    false,
    {"Sound/giveup.mp3"},
    EndingSceneMouso::TAG_GIVEUP_BG,
    EndingSceneMouso::TAG_GIVEUP_MESSAGE,
    -1,  // no notice
    EndingSceneMouso::TAG_GIVEUP_BUTTON,
    EndingSceneMouso::TAG_LETTER_BG,
    EndingSceneMouso::TAG_LETTER_MESSAGE,
    EndingSceneMouso::TAG_LETTER_BUTTON,
    EndingSceneMouso::TAG_BACKDROP,
    {"bg_exp_word_delusion_0.png", "bg_exp_word_delusion_1.png"},
};

std::string dollFrame(int64_t level) { return "thumbnail_delusion_doll_" + std::to_string(level) + ".png"; }

// A list entry, 0 past the end of a list shorter than the game reads.
int32_t entryOf(const std::vector<int32_t>& list, int64_t index) {
  // The callers read the 0 differently: as branch 0 in destinyBranches, as not reached in
  // levelReached.
  return index >= 0 && static_cast<uint64_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

}  // namespace

engine::Scene* EndingSceneMouso::scene() { return makeScreenScene<EndingSceneMouso>(); }

EndingSceneMouso::EndingSceneMouso()
    : m_mouso_data(DataPlayerMousoManager::getInstance()->getData(0)),
      m_player_data(DataPlayerManager::getInstance()->getData(0)) {}

EndingSceneMouso::~EndingSceneMouso() { removeAllChildrenWithCleanup(true); }

const EndingSequence::Layout& EndingSceneMouso::layout() const { return kLayout; }

bool EndingSceneMouso::init() {
  if (!initLayer(this)) return false;
  m_scene_state = ENDING_START;
  m_leaving = false;
  listen(this);
  // The roll's atlases wait for enterStaffRoll, since a run that ended in the doll's death goes to
  // the give-up screen without a roll.
  m_textures.Load("common", "common1", false, false);
  m_textures.Load("lo_common", "lo_common1", true, false);
  m_touched = false;
  m_timer = 0.0f;
  m_slide = 0;
  return true;
}

int EndingSceneMouso::beginSequence() {
  if (isReplay()) {
    const int index = EndingBookkeeping::delusionReplayIndex(CommonGlobal::getInstance()->m_ending_replay_index);
    const bool special = index == kSpecialReplay;
    // The special replay shares m_ending with the last ordinary ending, so only m_final_level
    // tells the two apart. An ordinary replay gets -1, which can't match kSpecialLevel.
    m_ending = special ? EndingBookkeeping::kDelusionEndingCount - 1 : index;
    m_final_level = special ? kSpecialLevel : -1;
  } else {
    m_ending = EndingBookkeeping::delusionEnding(entryOf(m_mouso_data->destinyBranches, kLastStage));
    m_final_level = m_mouso_data->level;
  }
  // Worked out once, so that the reward screen, afterGiveUp and the reset use the same figures.
  const EndingBookkeeping::Gains gains =
      EndingBookkeeping::delusionGains(m_mouso_data->stage, m_mouso_data->survivalRate, m_mouso_data->rareRate);
  m_survival_gain = gains.survival;
  m_rare_gain = gains.rare;
  // A replay goes to the roll whatever dollDied says about the run in progress.
  return isReplay() || m_mouso_data->dollDied == 0 ? ENDING_ROLL_BUILD : ENDING_GIVEUP_BUILD;
}

std::string EndingSceneMouso::slideFrame(int stage) const {
  // Tested first and for the last slide only; the eight slides before it follow the ordinary
  // numbering even after the special form.
  if (stage == kLastStage && m_final_level == kSpecialLevel) return dollFrame(kSpecialLevel);
  if (isReplay()) {
    // Ending 2 at stage 3 gives level 14, shown as a doll if levelReached[14] is set and as the
    // question mark otherwise.
    const int level = kBranchesPerStage * stage + m_ending;
    return entryOf(m_mouso_data->levelReached, level) != 0 ? dollFrame(level) : kQuestionFrame;
  }
  // A damaged branch only names a frame that does not exist: an empty slide.
  return dollFrame(int64_t{kBranchesPerStage} * stage + entryOf(m_mouso_data->destinyBranches, stage));
}

void EndingSceneMouso::enterStaffRoll() {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->PreloadAndPlayBGM(kTitleMusic, false);
  // Loaded before the title and the slides, whose pictures come from these atlases.
  for (const Atlas& atlas : kLayout.rollAtlases) m_textures.Load(atlas.folder, atlas.name, atlas.useLang, false);
  const std::string title = m_final_level == kSpecialLevel ? "end_delusion_no_4.png"
                                                          : "end_delusion_no_" + std::to_string(m_ending) + ".png";
  buildRollCredits(this, kLayout, title, isReplay());
  for (int i = 0; i < kSlideCount; ++i) {
    const std::string frame = slideFrame(i);
    engine::Sprite* slide = addSlide(this, TAG_SLIDE + i, frame);
    // One draw per question mark, in slide order: a turn in [-15, 15) degrees.
    if (frame == kQuestionFrame) slide->setRotation(engine::random0To1() * 30.0f - 15.0f);
  }
}

// Has to run before resetDelusionRun clears the run. It is given the record alone, so m_ending
// plays no part in what gets marked.
void EndingSceneMouso::staffRollWatched() { EndingBookkeeping::markDelusionEnding(*m_mouso_data); }

void EndingSceneMouso::rewardValues(int64_t (&values)[4]) const {
  // The bonus is in both rare figures but not in the gains handed to the reset. With survival 10
  // and gain 3, rare 5, bonus 2 and gain 1, the values are 10, 13, 7 and 8.
  const int64_t bonus = EndingBookkeeping::rareBonus(*m_player_data);
  values[0] = m_mouso_data->survivalRate;
  values[1] = values[0] + m_survival_gain;
  values[2] = m_mouso_data->rareRate + bonus;
  values[3] = values[2] + m_rare_gain;
}

int EndingSceneMouso::afterGiveUp() const {
  // One gain other than zero is enough to show the reward screen.
  return m_survival_gain == 0 && m_rare_gain == 0 ? ENDING_NEXT_RUN : ENDING_REWARD_BUILD;
}

void EndingSceneMouso::startNextRun() {
  // The gains come from the members, because the stage and rates they were derived from belong to
  // the run being reset here.
  EndingBookkeeping::resetDelusionRun(*m_mouso_data, {m_survival_gain, m_rare_gain}, false);
  DataPlayerMousoManager::getInstance()->Save(0);
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(1.0f, GameSceneMouso::scene(GAME_SCENE_MOUSO_MODE_NORMAL)));
}

void EndingSceneMouso::closeFinalEnding() {
  AudioHelper::getInstance()->StopBGM(false);
  // The final true is the only difference from the reset in startNextRun.
  EndingBookkeeping::resetDelusionRun(*m_mouso_data, {m_survival_gain, m_rare_gain}, true);
  DataPlayerMousoManager::getInstance()->Save(0);
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, TitleScene::scene(true, true)));
  EndingBookkeeping::askReview(3);
}

void EndingSceneMouso::replaceEndingSelectScene() { leaveForGallery(m_leaving, &EndingSelectSceneMouso::scene); }
