#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"

namespace engine {
class LayerColor;
class Node;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class TextureLoadHelper;

// The states of the two ending screens, which number them alike. Those marked "same frame"
// pass on to the next state's step within the frame that set them, so a timer zeroed there
// already holds that frame's time.
enum EndingState : int {
  ENDING_START = 0,  // same frame
  ENDING_WAIT_START = 1,
  ENDING_ROLL_BUILD = 2,  // same frame
  ENDING_ROLL_SLIDES = 3,
  ENDING_ROLL_END = 4,  // same frame
  ENDING_ROLL_WAIT = 5,
  ENDING_ROLL_FADE = 6,  // same frame
  ENDING_ROLL_REMOVE = 7,
  ENDING_GIVEUP_BUILD = 8,  // same frame
  ENDING_GIVEUP_WAIT = 9,
  ENDING_NOTICE_SHOW = 10,  // same frame; the normal mode's new-destiny notice only
  ENDING_NOTICE_WAIT = 11,
  ENDING_BUTTON_SHOW = 12,  // same frame
  ENDING_BUTTON_WAIT = 13,
  ENDING_BUTTON_CYCLE = 14,
  ENDING_GIVEUP_TOUCH = 15,
  ENDING_LETTER_FADE = 16,  // same frame
  ENDING_LETTER_SWAP = 17,
  ENDING_LETTER_BUILD = 18,  // same frame
  ENDING_LETTER_WAIT = 19,
  ENDING_LETTER_BUTTON = 20,
  ENDING_LETTER_TOUCH = 21,
  ENDING_REWARD_BUILD = 22,  // same frame
  ENDING_REWARD_TOUCH = 23,
  ENDING_NEXT_RUN = 24,
  ENDING_NEXT_RUN_LEFT = 25,
  ENDING_FINAL = 26,
  ENDING_FINAL_LEFT = 27,
};

// The one state machine of the two ending screens: the staff roll, the give-up screen, the
// end letter and the inheritance / reward screen, with each screen's tags, frames and
// timings in its Layout. A screen derives from it beside its colour layer, keeps its own
// members (lent through Members) and answers the hooks where the two modes differ.
class EndingSequence {
 public:
  struct Atlas {
    const char* folder;
    const char* name;
    bool useLang;
  };

  struct Layout {
    // Staff roll; the slides are tags 0 .. slideCount - 1.
    int slideCount;
    float slideSeconds;
    int creditInSlide, creditOutSlide, logoInSlide, logoOutSlide;
    int titleTag, logoTag, creditTag, messageTag, backTag;
    std::vector<Atlas> rollAtlases;  // loaded by the screen, released with the staff roll
    // The give-up atlases and effects come as the staff roll goes (else with the give-up screen).
    bool giveUpAssetsWithRollEnd;
    std::vector<const char*> giveUpEffects;
    int giveUpBackgroundTag, giveUpMessageTag, noticeTag, giveUpButtonTag;
    int letterBackgroundTag, letterMessageTag, letterButtonTag;
    // The backdrop; the five images and then the four labels follow it tag by tag.
    int rewardTag;
    const char* rewardWords[2];
  };

  // The colour layer of an ending screen at y -80.
  static bool initLayer(engine::LayerColor* layer);
  // Its per-frame update and its touch and key listeners.
  static void listen(engine::LayerColor* layer);
  // `frame` at (x, y from the top) with the tag as its z order, transparent.
  static engine::Sprite* addTransparent(engine::Node* layer, const std::string& frame, int tag, float x, float y,
                                        float scale = 1.0f);
  // The staff roll's logo, credit, closing message, title image and, in a replay, back button.
  static void buildRollCredits(engine::Node* layer, const Layout& layout, const std::string& titleFrame,
                               bool replay);
  static engine::Sprite* addSlide(engine::Node* layer, int tag, const std::string& frame);
  // A replay from the gallery. Leaving for the gallery clears the gallery's flag, and only a
  // replay leaves that way, so a screen that has left still counts as one.
  static bool replaying(bool leaving);
  // Leaves once for the gallery under a 1.0 s fade, the replay ended and the music stopped.
  static void leaveForGallery(bool& leaving, engine::Scene* (*gallery)());

 protected:
  // The screen's own members that the shared steps move.
  struct Members {
    int& state;
    float& timer;
    int& slide;
    bool& touched;
    TextureLoadHelper& textures;
  };

  EndingSequence() = default;
  ~EndingSequence() = default;

  // The per-frame function: the state's step, then those that follow in the same frame.
  void stepFrame(float dt);
  // The back key asks for the exit-ad prompt; other keys are ignored.
  static void keyPressed(engine::KeyCode key);
  // The first began touch that qualifies in the state acts; the others are ignored.
  void touchesBegan(const std::vector<engine::Touch*>& touches);

 private:
  // True when the next state's step runs in this frame too.
  bool step(float dt);
  void stepSlides(float dt);
  void removeRoll();
  void loadGiveUpAssets();
  void buildGiveUp();
  void buildEndLetter();
  void buildReward();

  virtual engine::Node* screen() = 0;
  virtual const Layout& layout() const = 0;
  virtual Members members() = 0;
  virtual bool isReplay() const = 0;

  // State 1 once its second has passed: the screen's start. Gives the next state.
  virtual int beginSequence() = 0;
  // State 2, before the slides: the staff roll of a screen that builds it then.
  virtual void enterStaffRoll() = 0;
  // State 5: the end letter follows the staff roll (in a replay too).
  virtual bool leadsToEndLetter() const = 0;
  // State 5 outside a replay, before the give-up screen.
  virtual void staffRollWatched() = 0;
  // State 9: true when a notice was added; it fades in next.
  virtual bool addNotice() = 0;
  // The four labels of the inheritance / reward screen.
  virtual void rewardValues(int64_t (&values)[4]) const = 0;
  // The state the give-up button leads to.
  virtual int afterGiveUp() const = 0;
  // States 24 and 26 (already moved on to 25 and 27): the bookkeeping, the save and the
  // scene change.
  virtual void startNextRun() = 0;
  virtual void closeFinalEnding() = 0;
  virtual void replaceEndingSelectScene() = 0;
};
