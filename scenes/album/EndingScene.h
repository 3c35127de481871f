#pragma once

#include <cstdint>
#include <vector>

#include "engine/Layer.h"
#include "helpers/TextureLoadHelper.h"
#include "scenes/album/EndingSequence.h"

namespace engine {
class Scene;
}  // namespace engine

class DataPlayer;

// The normal-mode ending sequence. The staff roll of twelve photos of the doll's life, then
// after endings 0 to 2 the give-up screen, the inheritance screen while `repayRate` is below
// 250 and the next generation in the play screen; after the true ending the end letter and
// the title. The record is written only at those two exits. A replay from the gallery shows
// the staff roll (and the end letter) and goes back without touching any record.
class EndingScene : public engine::LayerColor, private EndingSequence {
 public:
  // Child tags; each node's z order is its tag. Several images share TAG_GIVEUP_MESSAGE and
  // TAG_LETTER_MESSAGE.
  enum Tag {
    TAG_SLIDE = 0,  // slides 0..11
    TAG_TITLE = 13,
    TAG_LOGO = 14,
    TAG_CREDIT = 15,
    TAG_MESSAGE = 16,
    TAG_GIVEUP_BG = 17,
    TAG_GIVEUP_MESSAGE = 18,
    TAG_NOTICE = 19,
    TAG_GIVEUP_BUTTON = 20,
    TAG_LETTER_BG = 21,
    TAG_LETTER_MESSAGE = 22,
    TAG_LETTER_BUTTON = 23,
    TAG_BACKDROP = 24,
    TAG_EXP_BG = 25,
    TAG_EXP_TITLE = 26,
    TAG_EXP_WORD_0 = 27,
    TAG_EXP_WORD_1 = 28,
    TAG_EXP_BUTTON = 29,
    TAG_EXP_LABEL = 30,  // labels 30..33
    TAG_BACK = 34,
  };
  static constexpr int kSlideCount = 12;
  static constexpr int kTrueEnding = 3;

  static engine::Scene* scene();

  bool init() override;
  void update(float dt) override { stepFrame(dt); }
  void replaceEndingSelectScene() override;

  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) override { touchesBegan(touches); }
  void onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) override { m_touched = false; }
  void onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) override { m_touched = false; }
  void onKeyPressed(engine::KeyCode key, engine::Event*) override { keyPressed(key); }

  int getState() const { return m_scene_state; }
  int getEnding() const { return m_ending; }
  float getTimer() const { return m_timer; }

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  EndingScene();
  ~EndingScene() override;

 private:
  void buildStaffRoll();

  // EndingSequence
  engine::Node* screen() override { return this; }
  const Layout& layout() const override;
  Members members() override { return {m_scene_state, m_timer, m_slide, m_touched, m_textures}; }
  bool isReplay() const override { return replaying(m_leaving); }
  int beginSequence() override;
  void enterStaffRoll() override {}  // built in init
  bool leadsToEndLetter() const override { return m_ending == kTrueEnding; }
  void staffRollWatched() override {}
  // Endings 0, 1 and 2 all seen with this one, the true ending not yet: the new-destiny notice.
  bool addNotice() override;
  void rewardValues(int64_t (&values)[4]) const override;
  int afterGiveUp() const override;
  void startNextRun() override;
  void closeFinalEnding() override;

  DataPlayer* m_player_data;
  bool m_leaving = false;
  float m_timer = 0.0f;
  bool m_touched = false;
  int32_t m_scene_state = ENDING_START;
  int32_t m_ending = 0;
  int32_t m_slide = 0;
  TextureLoadHelper m_textures;
};
