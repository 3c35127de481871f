// The tutorial of PlayLayerMouso (states 5 to 18): seven pages of four lines over the play
// screen, each closed by its OK button.
#include "data/DataPlayerMouso.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"
#include "play_mouso/PlayLayerMouso.h"

namespace {

constexpr int kPageCount = 7;
constexpr int kLineCount = 4;
constexpr float kFontSize = 15.0f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kFirstPageLineY[kLineCount] = {190, 216, 239, 262};  // from the top; the heading sits higher
constexpr float kLineY[kLineCount] = {193, 216, 239, 262};

// Shown in Japanese whatever the language setting; the first line is the heading.
constexpr const char* kPages[kPageCount][kLineCount] = {
    {"妄想モードの遊び方", "カザリボが妄想の世界で育ちます", "ロウソクをあげて成長させよう",
     "ステージは全部で9つあります"},
    {"成長の途中でカザリボが", "あなたに問いかけてきます", "答えによって呪いの強さと",
     "カザリボの運命が変わります"},
    {"呪いが強くなりすぎると", "ステージの終わりに", "カザリボは死んでしまいます", "答えは慎重に選びましょう"},
    {"放っておいたり変化中に触ると", "ポルターガイストが起こります", "祈るボタンを4秒押し続けて",
     "呪いを鎮めてください"},
    {"浮かび上がる呪いの言葉の数は", "今の呪いの強さを表しています", "三つ全部見えたら危険です",
     "死が近づいています"},
    {"あそぶボタンでカザリボと遊ぶと", "愛情ゲージがたまります", "ゲージが満タンになると",
     "ロウソクがたくさん集まります"},
    {"説明はここまで", "カザリボの運命は", "あなたの答えしだいです", "よい妄想を…"},
};

}  // namespace

void PlayLayerMouso::buildTutorialPage() {
  const int page = (m_game_state - STATE_TUTORIAL) / 2;
  if (page < 0 || page >= kPageCount) return;
  const PlayLayout layout(this, getPositionY());
  layout.sprite(TAG_TUTORIAL_PAGE, "bg_tutorial.png", 160, 240, 1.5f, true);
  layout.sprite(TAG_TUTORIAL_OK, "btn_ok_tutorial.png", 160, 290, 1.0f, true);
  const float* lineY = page == 0 ? kFirstPageLineY : kLineY;
  for (int i = 0; i < kLineCount; ++i) {
    engine::Label* line = layout.label(TAG_TUTORIAL_LINE + i, kPages[page][i], kFontSize,
                                       engine::Color3B(255, 255, 255), 160, lineY[i], true);
    if (line != nullptr) line->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  }
  for (int tag = TAG_TUTORIAL_PAGE; tag < TAG_TUTORIAL_LINE + kLineCount; ++tag) {
    engine::Node* node = getChildByTag(tag);
    if (node == nullptr) continue;  // a line that could not be made
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(kFadeSeconds));
  }
  m_timer = 0.0f;
  m_game_state += 1;
}

bool PlayLayerMouso::onTutorialPage() const {
  return m_game_state > STATE_TUTORIAL && m_game_state <= STATE_TUTORIAL_LAST_PAGE &&
         (m_game_state - STATE_TUTORIAL) % 2 == 1;
}

bool PlayLayerMouso::touchBeganTutorial(const engine::Vec2& point) {
  if (!PlayNodes::hits(this, TAG_TUTORIAL_OK, point)) return false;
  for (int tag = TAG_TUTORIAL_PAGE; tag < TAG_TUTORIAL_LINE + kLineCount; ++tag) PlayNodes::remove(this, {tag});
  if (m_game_state != STATE_TUTORIAL_LAST_PAGE) {
    m_game_state += 1;
    return true;
  }
  // The start runs again and, with the tutorial done, leads on to the doll or its first choice.
  m_mouso_data->tutorialStep = 2;
  saveData();
  m_game_state = STATE_WAIT_ENTRY;
  return true;
}
