#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "data/MessagepackUtil.h"
#include "tests/play_mouso/PlayMousoScreenTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {

// The delusion play screen's stage flow: questions, stage ends, the destiny choice and the
// ending monologue, stepped at 1/60 s with the audio stand-in advanced with the frames.
class StageFlowTest : public PlayMousoScreenTest {
 protected:
  using P = PlayLayerMouso;

  void SetUp() override {
    PlayMousoScreenTest::SetUp();
    runAudioWithFrames();
    player().foodStock = 3000;
    mouso().neglect = -1000000;  // no poltergeist gets in the way
  }

  // The idle screen at a level (and its stage) with this growth.
  void openAt(int level, int growth) {
    mouso().level = level;
    mouso().growth = growth;
    openPlayScreen();
  }
  int state() const { return play()->getState(); }
  void setState(int state) { PlayLayerMousoProbe::setState(play(), state); }
  // Steps until the play layer is in the state; the frames stepped, -1 when not within maxFrames.
  int stepUntilState(int wanted, int maxFrames = 3000) {
    return stepUntil([this, wanted] { return state() == wanted; }, maxFrames);
  }
  // Steps the frames and gives, for each state seen after a frame, the first frame (from 1)
  // after which it was seen.
  std::map<int, int> firstFrames(int frames) {
    std::map<int, int> seen;
    for (int f = 1; f <= frames; ++f) {
      stepFrames(1);
      seen.emplace(state(), f);
    }
    return seen;
  }
  // A tap on the node with the tag in the play layer's state; the tap is handled on return.
  void tapIn(int wantedState, int tag) {
    ASSERT_GT(stepUntilState(wantedState) + 1, 0) << "never reached " << wantedState;
    tapTag(tag);
  }

  // Answers the question on screen: answer i, then yes.
  void answer(int i) {
    tapIn(P::STATE_ANSWER, P::TAG_ANSWER_BUTTON + i);
    tapIn(P::STATE_ANSWER_CONFIRM, P::TAG_ANSWER_YES);
  }

  // The records as the last writes left them in the save files.
  DataPlayerMouso savedMouso() {
    DataPlayerMouso loaded;
    EXPECT_TRUE(MessagepackUtil<DataPlayerMouso>().Load((writableDir() + "PlayLayerMouso_0").c_str(), loaded));
    return loaded;
  }
  DataPlayer savedPlayer() {
    DataPlayer loaded;
    EXPECT_TRUE(MessagepackUtil<DataPlayer>().Load((writableDir() + "PlayLayer_0").c_str(), loaded));
    return loaded;
  }
  static int writes(const std::string& name) { return SaveRecorder::get().count(name); }
};

}  // namespace kztest
