// The tutorial pages of PlayLayer: seven panels of three lines that lead a new player through
// the farm, the feeding and the first level-up.
#include <string>

#include "data/DataPlayer.h"
#include "data/DataSystem.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "play/IdleScreen.h"
#include "play/PlayLayer.h"
#include "play/PlayLayout.h"

namespace {

// Builds the tutorial pages from a table and runs the keep-feeding page. buildTutorialPage() finds
// the row for a build state, moves m_state one further and creates the nodes under fixed tags, by
// which touches find them and removeTutorialPage() clears them. Page 3 is built hidden, and
// stepTutorialFeeding() shows it while no feeding goes on and hides it again when candles are
// given.
constexpr float kFontSize = 15.0f;
constexpr int kLineCount = 3;
constexpr float kArrowBobSeconds = 0.7f;
constexpr float kArrowBobDistance = 20.0f;

// None creates no button, Unfaded creates one that stays at opacity 0, and FadedIn creates one
// that fades in with its page.
enum class OkButton { None, Unfaded, FadedIn };

struct TutorialPage {
  // The key of the row: lookup goes by this value, not by the position in the table.
  int buildState;
  bool arrow;
  float arrowX, arrowY;  // from the top
  float panelScale;
  // Replaces the horizontal scale only: page 1 in English is 1.6 wide but keeps its panelScale of
  // 1.25 in height.
  float englishScaleX;  // English lines are longer: the panel widens
  OkButton ok;
  float lineY[kLineCount];  // from the top
  float fadeSeconds;         // 0: built hidden, shown by the feeding page's step
  const char* english[kLineCount];
  const char* japanese[kLineCount];
};

// Each line fits one size-15 line across its panel.
const TutorialPage kPages[] = {
    {PlayLayer::STATE_TUTORIAL_PAGE1_BUILD, true, 275, 355, 1.25f, 1.6f, OkButton::Unfaded, {203, 238, 273}, 1.0f,
     {"How to raise Kazaribo.", "Collect candle lights as its food.", "Touch the candle icon."},
     {"カザリボの育て方", "エサのロウソクの灯を集めよう", "ロウソクのアイコンをタッチ！"}},
    {PlayLayer::STATE_TUTORIAL_PAGE2_BUILD, true, 160, 340, 1.25f, 1.6f, OkButton::Unfaded, {203, 238, 273}, 0.1f,
     {"Now feed Kazaribo the candles.", "Touch the candles to give them.", ""},
     {"集めたロウソクをあげよう", "ロウソクをタッチすると", "カザリボにあげられます"}},
    {PlayLayer::STATE_TUTORIAL_PAGE3_BUILD, true, 160, 340, 1.25f, 1.5f, OkButton::None, {203, 238, 273}, 0.0f,
     {"Kazaribo still looks hungry.", "Keep feeding it candles.", "Something may happen..."},
     {"まだ足りないみたい", "どんどんあげてみよう", "何かが起こるかも…"}},
    {PlayLayer::STATE_TUTORIAL_PAGE4_BUILD, false, 0, 0, 1.4f, 1.6f, OkButton::FadedIn, {203, 223, 243}, 0.1f,
     {"Raise Kazaribo this way.", "Candles grow back in about 5 min,", "even while you are not playing."},
     {"こうしてカザリボを育てよう", "ロウソクは約5分で元に戻ります", "遊んでいない間も戻ります"}},
    {PlayLayer::STATE_TUTORIAL_PAGE5_BUILD, false, 0, 0, 1.4f, 1.6f, OkButton::FadedIn, {203, 223, 243}, 0.1f,
     {"A tip:", "Play with Kazaribo from the play", "button to gather lots of candles."},
     {"ヒント", "あそぶボタンでカザリボと遊ぶと", "ロウソクがたくさん集まります"}},
    {PlayLayer::STATE_TUTORIAL_PAGE6_BUILD, false, 0, 0, 1.5f, 1.67f, OkButton::FadedIn, {203, 223, 243}, 0.1f,
     {"Touch it while it changes, or just", "watch it a long time: poltergeists", "will come. Try to see them all."},
     {"変化中に触れたり見つめ続けると", "ポルターガイストが起こります", "全部体験してみよう"}},
    {PlayLayer::STATE_TUTORIAL_PAGE7_BUILD, false, 0, 0, 1.5f, 1.65f, OkButton::FadedIn, {203, 223, 243}, 0.1f,
     {"That is all.", "The ending depends on the destiny", "you choose. Choose it with care."},
     {"説明はここまで", "結末は選んだ運命で変わります", "その時が来たら慎重に選んでね"}},
};

// The nodes of the keep-feeding page, in the order the feeding hides and shows them.
constexpr int kFeedingPageTags[] = {PlayLayer::TAG_TUTORIAL_PANEL, PlayLayer::TAG_TUTORIAL_ARROW,
                                    PlayLayer::TAG_TUTORIAL_LINE1, PlayLayer::TAG_TUTORIAL_LINE2,
                                    PlayLayer::TAG_TUTORIAL_LINE3};

}  // namespace

void PlayLayer::buildTutorialPage(int state) {
  const TutorialPage* page = nullptr;
  for (const TutorialPage& candidate : kPages) {
    if (candidate.buildState == state) page = &candidate;
  }
  // A state without a row leaves both m_state and the screen as they are.
  if (page == nullptr) return;
  // Moves on at once so that the page is built a single time. Each page's waiting state must
  // therefore be numbered one above its build state.
  m_state = state + 1;

  const bool shown = page->fadeSeconds > 0.0f;
  // Opacity drops to 0 before the fade starts, so the node does not flash up at full strength. On
  // the hidden page it just stays at 0 until stepTutorialFeeding() fades it in.
  auto fadeIn = [page, shown](engine::Node* node) {
    node->setOpacity(0);
    if (shown) node->runAction(engine::FadeIn::create(page->fadeSeconds));
  };
  const PlayLayout screen = layout();

  if (page->arrow) {
    engine::Sprite* arrow =
        screen.sprite(TAG_TUTORIAL_ARROW, "arrow_tutorial.png", page->arrowX, page->arrowY, 1.5f, shown);
    fadeIn(arrow);
    // Only an arrow that is shown bobs; the keep-feeding page's stays still.
    if (shown) {
      // The arrow glides 20 down in 0.7 s and then jumps back to its start. On page 1 it runs from
      // 355 to 375 from the top; both ends are fixed, so it does not drift over the rounds.
      arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::MoveTo::create(kArrowBobSeconds, fromTop(page->arrowX, page->arrowY + kArrowBobDistance)),
          engine::Place::create(arrow->getPosition()))));
    }
  }

  // Language 1 selects Japanese; every other value gets English.
  const bool english = m_data_system->GetLang() != 1;
  engine::Sprite* panel = screen.sprite(TAG_TUTORIAL_PANEL, "bg_tutorial.png", 160, 240, page->panelScale, shown);
  if (english) panel->setScaleX(page->englishScaleX);
  fadeIn(panel);

  if (page->ok != OkButton::None) {
    engine::Sprite* ok = screen.sprite(TAG_TUTORIAL_OK, "btn_ok_tutorial.png", 160, 275, 1.0f, true);
    // Pages 1 and 2 move on through their own button; their OK stays see-through.
    ok->setOpacity(0);
    if (page->ok == OkButton::FadedIn) fadeIn(ok);
  }

  for (int i = 0; i < kLineCount; ++i) {
    const char* text = english ? page->english[i] : page->japanese[i];
    // The tags are counted up from the first line's, so the three line tags must be consecutive.
    engine::Label* line = screen.label(TAG_TUTORIAL_LINE1 + i, text, kFontSize, engine::Color3B(255, 255, 255), 160,
                                       page->lineY[i], shown);
    line->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    fadeIn(line);
  }
}

// While the finger is down the page is hidden and candles go out as they fall due. After it lifts,
// the page returns once nothing is in flight.
void PlayLayer::stepTutorialFeeding(float dt) {
  if (m_feeding) {
    for (int tag : kFeedingPageTags) {
      if (engine::Node* node = getChildByTag(tag)) {
        node->setVisible(false);
        // Ends a fade that is still running, so it cannot go on beside the one started at the next
        // showing.
        node->stopAllActions();
      }
    }
    if (idleScreen().candleDue(dt, m_data_player->foodStock)) feed();
    return;
  }
  // Candles still on their way may bring the level-up, whose landing removes this page, so the
  // text waits for them.
  if (m_exp_in_flight != 0) return;
  for (int tag : kFeedingPageTags) {
    engine::Node* node = getChildByTag(tag);
    // This runs each frame, so nodes already visible are skipped; otherwise their fade would start
    // over every time and they would stay unseen.
    if (node == nullptr || node->isVisible()) continue;
    node->setOpacity(0);
    node->setVisible(true);
    // With the wait of 0.2 s and the fade of 1 s the text is fully readable 1.2 s after the last
    // landing.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeIn::create(1.0f)));
  }
}
