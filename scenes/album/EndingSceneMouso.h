#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "helpers/TextureLoadHelper.h"
#include "scenes/album/EndingSequence.h"

namespace engine {
class Scene;
}  // namespace engine

class DataPlayer;
class DataPlayerMouso;

// The delusion-mode ending sequence. After stage 8 the staff roll of the nine stages, the
// give-up screen and the reward screen; after the doll's death the give-up and reward
// screens only; after the special form the staff roll and the end letter. Then the run
// reset: the rewards added, the run cleared, a new generation saved, and the next run's play
// screen, or after the special ending the title with the store-review prompt. A replay from
// the gallery shows the staff roll (and the end letter) and goes back without touching any
// record.
class EndingSceneMouso : public engine::LayerColor, private EndingSequence {
 public:
  // Child tags; each node's z order is its tag. Several images share TAG_GIVEUP_MESSAGE and
  // TAG_LETTER_MESSAGE.
  enum Tag {
    TAG_SLIDE = 0,  // slides 0..8
    TAG_TITLE = 10,
    TAG_LOGO = 11,
    TAG_CREDIT = 12,
    TAG_MESSAGE = 13,
    TAG_GIVEUP_BG = 14,
    TAG_GIVEUP_MESSAGE = 15,
    TAG_GIVEUP_BUTTON = 17,
    TAG_LETTER_BG = 18,
    TAG_LETTER_MESSAGE = 19,
    TAG_LETTER_BUTTON = 20,
    TAG_BACKDROP = 21,
    TAG_EXP_BG = 22,
    TAG_EXP_TITLE = 23,
    TAG_EXP_WORD_0 = 24,
    TAG_EXP_WORD_1 = 25,
    TAG_EXP_BUTTON = 26,
    TAG_EXP_LABEL = 27,  // labels 27..30
    TAG_BACK = 31,
  };
  static constexpr int kSlideCount = 9;
  static constexpr int kSpecialLevel = 36;
  static constexpr int kSpecialReplay = 4;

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
  int getFinalLevel() const { return m_final_level; }
  int getSurvivalGain() const { return m_survival_gain; }
  int getRareGain() const { return m_rare_gain; }
  float getTimer() const { return m_timer; }

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  EndingSceneMouso();
  ~EndingSceneMouso() override;

 private:
  std::string slideFrame(int stage) const;

  // EndingSequence
  engine::Node* screen() override { return this; }
  const Layout& layout() const override;
  Members members() override { return {m_scene_state, m_timer, m_slide, m_touched, m_textures}; }
  bool isReplay() const override { return replaying(m_leaving); }
  // The ending shown and this run's rewards.
  int beginSequence() override;
  void enterStaffRoll() override;
  bool leadsToEndLetter() const override { return m_final_level == kSpecialLevel; }
  // Its entry of `endingSeen` reaches the file with the run reset.
  void staffRollWatched() override;
  bool addNotice() override { return false; }
  void rewardValues(int64_t (&values)[4]) const override;
  int afterGiveUp() const override;
  void startNextRun() override;
  void closeFinalEnding() override;

  DataPlayerMouso* m_mouso_data;
  DataPlayer* m_player_data;
  bool m_leaving = false;
  float m_timer = 0.0f;
  bool m_touched = false;
  int32_t m_scene_state = ENDING_START;
  int32_t m_ending = 0;  // this, m_final_level and the gains are chosen in state 1
  int32_t m_final_level = -1;
  int32_t m_slide = 0;
  int32_t m_survival_gain = 0;
  int32_t m_rare_gain = 0;
  TextureLoadHelper m_textures;
};
