#pragma once

#include <gtest/gtest.h>

#include "engine/audio/SimpleAudioEngine.h"
#include "play/PlayModeRules.h"

namespace kztest {

// Satisfies the play mode's requests with finger 1 on either play screen: a stroke moves 121
// points across the doll, a tap is two touches that begin on the doll, a hold keeps the finger
// down. The screen test below it says how many praises the request has had and whether the
// request still runs.
template <class ScreenTest>
class PlayModeDriving : public ScreenTest {
 protected:
  static constexpr float kDollX = 160, kDollY = 300;  // inside the doll, away from every button

  virtual int praiseCount() const = 0;
  virtual bool requestRunning() const = 0;

  // The finger that strokes or holds goes down; one frame.
  void beginPraising(int request) {
    if (request != PlayModeRules::REQUEST_TAP) this->press(m_x, kDollY, 1);
    this->stepFrames(1);
  }
  // One praise; it comes in the last frame stepped.
  void praiseOnce(int request) {
    switch (request) {
      case PlayModeRules::REQUEST_STROKE:
        m_x = m_x == 100 ? 221 : 100;
        this->move(m_x, kDollY, 1);
        this->stepFrames(1);
        break;
      case PlayModeRules::REQUEST_TAP:
        this->press(kDollX, kDollY, 1);
        this->stepFrames(1);
        this->release(kDollX, kDollY, 1);
        this->stepFrames(1);
        this->press(kDollX, kDollY, 1);
        this->stepFrames(1);
        this->release(kDollX, kDollY, 1);
        break;
      default: {
        const int count = praiseCount();
        this->stepUntil([&] { return praiseCount() != count; }, 100);
        break;
      }
    }
  }
  // Praises until the turn is complete; the praises given.
  int completeTurn(int request) {
    beginPraising(request);
    int praises = 0;
    while (requestRunning() && praises < 40) {
      praiseOnce(request);
      ++praises;
    }
    return praises;
  }

  static engine::SimpleAudioEngine::State music() {
    return engine::SimpleAudioEngine::getInstance()->backgroundMusicState();
  }
  // The music pauses while the doll is ignored and the next praise resumes it: from a request
  // just begun, the frames from the finger's lift after a praise until the music pauses.
  int framesToMusicPause(int request) {
    using State = engine::SimpleAudioEngine::State;
    EXPECT_EQ(music(), State::Paused);  // until the first praise
    this->stepFrames(100);              // past the request's first 1.5 s
    beginPraising(request);
    praiseOnce(request);
    EXPECT_EQ(music(), State::Playing);
    if (request != PlayModeRules::REQUEST_TAP) this->release(m_x, kDollY, 1);
    this->stepFrames(1);  // the lift
    const int frames = this->stepUntil([] { return music() == State::Paused; }, 200);
    beginPraising(request);
    praiseOnce(request);
    EXPECT_EQ(music(), State::Playing);
    return frames;
  }

  float m_x = 100;  // where the stroking finger is
};

}  // namespace kztest
