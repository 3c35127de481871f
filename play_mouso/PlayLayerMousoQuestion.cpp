// The questions of PlayLayerMouso: the darkened screen with the question letter and three
// answers, the yes/no confirmation, and the curse score the confirmed answer moves.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "data/QuestionDataMouso.h"
#include "data/RecordList.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "helpers/AudioHelper.h"
#include "play/DestinyChoice.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"
#include "play_mouso/PlayLayerMouso.h"

namespace {

using P = PlayLayerMouso;

// The looping music of the question screen, started by openQuestion; confirmAnswer stops it, and
// kIdleMusic takes over 2.1 s later.
constexpr const char* kQuestionMusic = "Sound/poltergeist.mp3";
constexpr const char* kIdleMusic = "Sound/bgm.mp3";
constexpr const char* kGiveUpEffect = "Sound/giveup.mp3";
constexpr int kRaisedDollZ = 162;
constexpr int kQuestionLines = 3;  // the address and the two lines of the question
constexpr float kFirstLineDelay = 0.5f;

// Answer rows 285 + 70 i; the picked one goes to 360; yes and the prompt go 1 s after a yes,
// the picked answer swells after 1.9 s, still pulsing as it was.
constexpr DestinyChoice kAnswers({-1, P::TAG_ANSWER_PROMPT, P::TAG_ANSWER_YES, P::TAG_ANSWER_NO, P::TAG_ANSWER_BUTTON,
                                  -1, P::TAG_ANSWER_LABEL},
                                 {QuestionDataMouso::kAnswerCount, 285.0f, 360.0f, 0.3f, 1.0f, 1.9f, false});

// The lists the first true-end question wants complete: every entry below the count non-zero.
bool allSet(const std::vector<int32_t>& list, int count) {
  // A count of zero or less passes without a look at the list.
  for (int i = 0; i < count; ++i) {
    if (RecordList::at(list, i) == 0) return false;
  }
  return true;
}

bool allBranches(const std::vector<int32_t>& branches, int stages, int32_t branch) {
  for (int i = 0; i < stages; ++i) {
    if (RecordList::at(branches, i) != branch) return false;
  }
  return true;
}

// The opacity goes to 0 before the node is made visible, so it can't show at full strength for a
// frame before the fade starts.
void fadeInShown(engine::Node* node, float seconds) {
  if (node == nullptr) return;
  node->setOpacity(0);
  node->setVisible(true);
  node->runAction(engine::FadeIn::create(seconds));
}

}  // namespace

// Most steps come in pairs: one state acts once, zeroes m_timer and moves on, and the next counts
// with waited until its time is over. A new waiting state needs the same reset before it, because
// waited goes on from whatever m_timer holds.
void PlayLayerMouso::stepQuestion(float dt) {
  AudioHelper* audio = AudioHelper::getInstance();
  switch (m_game_state) {
    case STATE_QUESTION:
      openQuestion();
      return;
    case STATE_QUESTION_DARKEN:
      // openQuestion has zeroed the timer, and 0.3 s is also the length of the black layer's fade
      // there.
      if (!waited(dt, 0.3f)) return;
      audio->StopAllEffects();
      m_game_state = STATE_QUESTION_PROMPT;
      return;
    case STATE_QUESTION_PROMPT:
      m_timer = 0.0f;
      m_game_state = STATE_QUESTION_PROMPT_WAIT;
      fadeInShown(getChildByTag(TAG_QUESTION_PROMPT), 0.2f);
      audio->PreloadEffect(kGiveUpEffect);
      return;
    case STATE_QUESTION_PROMPT_WAIT:
      // touchBeganQuestion can set m_timer to 4, which makes this pass on the next step.
      if (waited(dt, 1.0f)) m_game_state = STATE_QUESTION_ASK;
      return;
    case STATE_QUESTION_ASK:
      // Must run before the wait below, since it sets m_question_wait and zeroes m_timer. The
      // fallthrough counts this frame's dt towards that wait.
      askQuestion();
      [[fallthrough]];
    case STATE_QUESTION_LINES:
      if (waited(dt, m_question_wait)) m_game_state = STATE_ANSWERS;
      return;
    case STATE_ANSWERS:
      m_timer = 0.0f;
      m_game_state = STATE_ANSWERS_WAIT;
      for (int i = 0; i < QuestionDataMouso::kAnswerCount; ++i) {
        // The label's fade of 0.7 s is the longer of the two, and STATE_ANSWERS_WAIT lasts as
        // long, so touches on the answers count only once both fades are due to be over.
        if (engine::Node* label = getChildByTag(TAG_ANSWER_LABEL + i)) label->runAction(engine::FadeIn::create(0.7f));
        if (engine::Node* button = getChildByTag(TAG_ANSWER_BUTTON + i)) {
          button->setVisible(true);
          button->runAction(engine::FadeIn::create(0.5f));
        }
      }
      return;
    case STATE_ANSWERS_WAIT:
      if (waited(dt, 0.7f)) m_game_state = STATE_ANSWER_RESET;
      return;
    // Entered after the answers appear and again after each "no", so the choice can be repeated
    // without limit.
    case STATE_ANSWER_RESET:
      DestinyChoice::preloadEffects();
      m_timer = 0.0f;
      m_game_state = STATE_ANSWER;
      return;
    // The flow is pick, 1.4 s of wait, then STATE_ANSWER_CONFIRM, which stays until a touch says
    // yes or no.
    case STATE_ANSWER_PICKED:
      m_timer = 0.0f;
      m_game_state = STATE_ANSWER_PICK_WAIT;
      kAnswers.pick(this, m_answer_choice);
      return;
    case STATE_ANSWER_PICK_WAIT:
      if (waited(dt, 1.4f)) m_game_state = STATE_ANSWER_PICK_END;
      return;
    case STATE_ANSWER_PICK_END:
      m_timer = 0.0f;
      m_game_state = STATE_ANSWER_CONFIRM;
      return;
    case STATE_ANSWER_NO:
      m_timer = 0.0f;
      m_game_state = STATE_ANSWER_UNDO_WAIT;
      // A "no" changes nothing in the record: the curse score moves only in closeQuestion, which a
      // "yes" leads to.
      kAnswers.undo(this, m_answer_choice);
      return;
    case STATE_ANSWER_UNDO_WAIT:
      if (waited(dt, 0.5f)) m_game_state = STATE_ANSWER_RESET;
      return;
    case STATE_ANSWER_YES:
      confirmAnswer();
      return;
    case STATE_ANSWER_YES_WAIT:
      // Longer than the 1.9 s after which the picked answer swells, so the screen isn't taken down
      // before that starts.
      if (!waited(dt, 2.1f)) return;
      m_game_state = STATE_ANSWER_CLOSE;
      // The grid's tag doubles as its normal z order; this takes back the raise made in
      // openQuestion.
      if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, TAG_DOLL_GRID);
      // A fade of zero length brings the doll back at once, after the fade-out that askQuestion
      // ran on it.
      if (engine::Sprite* doll = getBodySprite()) doll->runAction(engine::FadeIn::create(0.0f));
      if (engine::Node* black = getChildByTag(TAG_QUESTION_BLACK)) {
        // The layer removes itself after 0.1 s, within the 0.3 s of the closing wait, which is why
        // closeQuestion doesn't list its tag.
        black->runAction(engine::Sequence::create(engine::FadeOut::create(0.1f), engine::RemoveSelf::create()));
      }
      playMusic(kIdleMusic, true);
      return;
    case STATE_ANSWER_CLOSE:
      m_timer = 0.0f;
      m_game_state = STATE_ANSWER_CLOSE_WAIT;
      [[fallthrough]];
    case STATE_ANSWER_CLOSE_WAIT:
      if (waited(dt, 0.3f)) closeQuestion();
      return;
    default:
      // The answer states wait for touches; 142 and 143 are never entered.
      return;
  }
}

// Builds all the nodes of the question screen up front; the later states only show, fade or move
// them. The labels are the exception, as their texts depend on the question that askQuestion
// chooses.
void PlayLayerMouso::openQuestion() {
  AudioHelper::getInstance()->StopBGM(false);
  playMusic(kQuestionMusic, true);
  m_timer = 0.0f;
  m_game_state = STATE_QUESTION_DARKEN;
  if (engine::Node* grid = getChildByTag(TAG_DOLL_GRID)) reorderChild(grid, kRaisedDollZ);
  // These two loads are matched by the two releases in closeQuestion, with the same arguments.
  // Keep the pairs equal when either side changes.
  m_textures.Load("question", "question1", false, false);
  m_textures.Load("lo_destiny", "lo_destiny", true, false);

  PlayNodes::addSprite(this, TAG_ANSWER_PROMPT, "word_yes_no.png", 160, 290, 1.0f, false, 0);
  PlayNodes::addSprite(this, TAG_ANSWER_YES, "btn_yes.png", 90, 435, 1.0f, false, 0);
  PlayNodes::addSprite(this, TAG_ANSWER_NO, "btn_no.png", 230, 435, 1.0f, false, 0);
  PlayNodes::addSprite(this, TAG_QUESTION_PROMPT, "play_question.png", 160, 420, 1.0f, false, 0);
  PlayNodes::addSprite(this, TAG_QUESTION_LETTER, "bg_letter_question.png", 160, 150, 1.0f, false, 0);
  for (int i = 0; i < QuestionDataMouso::kAnswerCount; ++i) {
    PlayNodes::addSprite(this, TAG_ANSWER_BUTTON + i, "btn_answer_question.png", DestinyChoice::kButtonX,
                         kAnswers.rowY(i), 1.0f, false, 0);
  }
  // The layer starts with alpha 0, so the screen darkens gradually.
  PlayNodes::addWindowLayer(this, TAG_QUESTION_BLACK, engine::Color4B(0, 0, 0, 0))
      ->runAction(engine::FadeIn::create(0.3f));
}

void PlayLayerMouso::askQuestion() {
  m_timer = 0.0f;
  m_game_state = STATE_QUESTION_LINES;
  // The question is chosen before it is marked as asked, because the search is given the
  // questionAsked list. The call can also set finalQuestion and play a sound, so it should run
  // once for each question.
  m_question_id = chooseQuestion();
  RecordList::set(m_mouso_data->questionAsked, m_question_id, 1);
  // The returned seconds are how long STATE_QUESTION_LINES waits before the answers come.
  m_question_wait = updateQuestion(m_question_id);
  if (engine::Node* prompt = getChildByTag(TAG_QUESTION_PROMPT)) prompt->runAction(engine::FadeOut::create(1.3f));

  const QuestionDataMouso::_questionInfo question = QuestionDataMouso::getInstance()->GetQuestionInfo(m_question_id);
  const PlayLayout layout(this, getPositionY());
  for (int i = 0; i < QuestionDataMouso::kAnswerCount; ++i) {
    // Drops the label of an earlier question, so that one node at most carries this tag when
    // getChildByTag looks for it.
    PlayNodes::remove(this, {TAG_ANSWER_LABEL + i});
    // The answers follow the question's lines in the same array: answer 0 is lines[3], answer 2 is
    // lines[5].
    const std::string& answer = question.lines[static_cast<size_t>(kQuestionLines + i)];
    layout.label(TAG_ANSWER_LABEL + i, answer, 20.0f, engine::Color3B(255, 255, 255), DestinyChoice::kButtonX,
                 kAnswers.rowY(i), true)
        ->setOpacity(0);
  }
  fadeInShown(getChildByTag(TAG_QUESTION_LETTER), 1.0f);
  if (engine::Sprite* doll = getBodySprite()) doll->runAction(engine::FadeOut::create(1.1f));
}

// The two true-end checks ask for different stages, 9 and 8, so at most one can hold. Both leave a
// mark in finalQuestion, which the stage end reads later; an ordinary question leaves that field
// as it was.
int PlayLayerMouso::chooseQuestion() {
  if (is_true_end_question_2_unlock()) {
    // With 2 set, decideStageEnd no longer sends the special level to its death but lets it go on
    // to the ending.
    m_mouso_data->finalQuestion = 2;
    AudioHelper::getInstance()->PlayEffect(kGiveUpEffect, false);
    return kTrueEndQuestion2;
  }
  if (is_true_end_question_unlock()) {
    AudioHelper::getInstance()->PlayEffect(kGiveUpEffect, false);
    // With 1 set, the end of stage 8 grows the doll into the special form, provided the curse
    // score is still below the tolerance by then.
    m_mouso_data->finalQuestion = 1;
    return kTrueEndQuestion;
  }
  return QuestionDataMouso::getInstance()->SearchQuestionID(m_mouso_data->stage, m_mouso_data->questionAsked);
}

// Gives the time to wait for the lines. They start at 0.5, 1.5 and 2.5 s, delay ends at 3.5 and
// the result is 3.0 s, just after the last fade ends at 2.9 s. A label that can't be made adds no
// delay, so one missing line shortens the wait to 2.0 s.
float PlayLayerMouso::updateQuestion(int id) {
  PlayNodes::remove(this, {TAG_QUESTION_LINE, TAG_QUESTION_LINE + 1, TAG_QUESTION_LINE + 2});
  const QuestionDataMouso::_questionInfo question = QuestionDataMouso::getInstance()->GetQuestionInfo(id);
  float delay = kFirstLineDelay;
  for (int k = 0; k < kQuestionLines; ++k) {
    engine::Label* label = engine::Label::createWithSystemFont(question.lines[static_cast<size_t>(k)], "Arial-BoldMT",
                                                               17.0f);
    if (label == nullptr) continue;
    label->setPosition(PlayLayout::fromTop(160.0f, 110.0f + 35.0f * static_cast<float>(k)));
    label->setScale(1.0f);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setOpacity(0);
    label->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.4f)));
    // The tag serves as z order too, and it is the handle by which the lines are faded and
    // removed.
    addChild(label, TAG_QUESTION_LINE + k, TAG_QUESTION_LINE + k);
    delay += 1.0f;
  }
  return delay - kFirstLineDelay;
}

// Everything must hold at the moment the question is asked. The growth test keeps it for late in
// the stage: with a need of 1000 the growth must be about 900, and as four questions come at 300,
// 500, 700 and 900, the third is still too early.
bool PlayLayerMouso::is_true_end_question_unlock() {
  const DataPlayerMouso& record = *m_mouso_data;
  constexpr int kStages = 9;
  constexpr int kEndings = 4;
  // Levels 0 to 35, four branches in each of nine stages. For willFlags this means that a doll has
  // died in each of them, as the flag is set at the end of the death route.
  constexpr int kLevels = 36;  // the special form's entry is not asked for
  constexpr int kArchives = 180;
  // The score must be strictly below the tolerance; a score equal to it already means death in
  // decideStageEnd.
  return record.curseScore < curseTolerance() && record.stage == 8 &&
         static_cast<float>(m_need_growth) * 0.9f <= static_cast<float>(record.growth) &&
         allBranches(record.destinyBranches, kStages, 3) && allSet(record.endingSeen, kEndings) &&
         allSet(record.levelReached, kLevels) && allSet(record.willFlags, kLevels) &&
         allSet(record.archiveFlags, kArchives) &&
         allSet(m_player_data->archiveFlags, static_cast<int>(DataPlayer::kArchiveCount));
}

// Asks for none of the lists: changeLevel takes the stage from 8 to 9 when finalQuestion is 1, and
// that mark is set where the first check has passed.
bool PlayLayerMouso::is_true_end_question_2_unlock() {
  const DataPlayerMouso& record = *m_mouso_data;
  return record.curseScore < curseTolerance() && record.stage == 9 &&
         static_cast<float>(m_need_growth) * 0.9f <= static_cast<float>(record.growth);
}

// Starts the closing animations and leaves the record alone. The answer takes effect about 2.4 s
// later, when closeQuestion runs.
void PlayLayerMouso::confirmAnswer() {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->StopBGM(false);
  DestinyChoice::playYesEffect();
  m_timer = 0.0f;
  m_game_state = STATE_ANSWER_YES_WAIT;
  kAnswers.confirm(this, m_answer_choice);
  PlayNodes::fadeTo(this, {TAG_QUESTION_LINE, TAG_QUESTION_LINE + 1, TAG_QUESTION_LINE + 2, TAG_QUESTION_LETTER}, 0.3f,
                    0);
}

// Adds the effect of the chosen answer, looked up by answer and by the branch of the current
// stage, to the curse score. The stage must not have moved on since the question was asked.
void PlayLayerMouso::applyAnswer() {
  const int32_t branch = RecordList::at(m_mouso_data->destinyBranches, m_mouso_data->stage);
  // A branch outside 0 to 3 takes column 0, as the ending monologue takes it for branch 0.
  const int column = branch >= 0 && branch < QuestionDataMouso::kBranchCount ? branch : 0;
  // Keeps the index inside the effects table even if no valid choice is stored; -1 becomes 0.
  const int answer = std::min(std::max(m_answer_choice, 0), QuestionDataMouso::kAnswerCount - 1);
  const QuestionDataMouso::_questionInfo question = QuestionDataMouso::getInstance()->GetQuestionInfo(m_question_id);
  // Summed in 64 bits so that a large stored score can't overflow before it is clamped. A score of
  // 10 with an effect of -15 ends at 0.
  const int64_t score = static_cast<int64_t>(m_mouso_data->curseScore) + question.effects[answer][column];
  m_mouso_data->curseScore = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(score, 0), INT32_MAX));
}

void PlayLayerMouso::closeQuestion() {
  // Depends on the growth and not on the curse score, so its place before applyAnswer makes no
  // difference. Once the last threshold is passed it gives the need plus 1000.
  m_next_question_growth = getNextQuestion();
  applyAnswer();
  m_game_state = STATE_IDLE_ENTRY;
  PlayNodes::remove(this, {TAG_QUESTION_PROMPT, TAG_QUESTION_LETTER, TAG_ANSWER_PROMPT, TAG_ANSWER_YES, TAG_ANSWER_NO,
                           TAG_ANSWER_BUTTON, TAG_ANSWER_LABEL, TAG_ANSWER_BUTTON + 1, TAG_ANSWER_LABEL + 1,
                           TAG_ANSWER_BUTTON + 2, TAG_ANSWER_LABEL + 2, TAG_QUESTION_LINE, TAG_QUESTION_LINE + 1,
                           TAG_QUESTION_LINE + 2});
  m_textures.Release("question", "question1", false, false);
  m_textures.Release("lo_destiny", "lo_destiny", true, false);
  // Comes after applyAnswer, so that the new curse score is part of what is saved.
  saveData();
}

// True means the touch is used up, even where it hits no button; touchBeganStageFlow passes that
// on.
bool PlayLayerMouso::touchBeganQuestion(const std::vector<engine::Vec2>& points) {
  switch (m_game_state) {
    case STATE_QUESTION_PROMPT_WAIT:
      // The first half second ignores touches, so the prompt, which fades in over 0.2 s, is seen
      // before it can be skipped.
      if (m_timer > 0.5f) m_timer = 4.0f;  // ends the wait
      return true;
    case STATE_ANSWER:
      kAnswers.pickAt(this, points, m_answer_choice, m_game_state, STATE_ANSWER_PICKED);
      return true;
    case STATE_ANSWER_CONFIRM:
      kAnswers.answerAt(this, points, m_game_state, STATE_ANSWER_YES, STATE_ANSWER_NO);
      return true;
    default:
      return false;
  }
}
