#pragma once

#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
}  // namespace engine

// What the two play screens' host layers do alike: their colour and back-key listener, and the
// one scene change that leaves the play screen.
struct PlayHost {
  static constexpr int kPlayLayerTag = 0;
  // Where an end state leads.
  struct Exit {
    engine::Scene* (*target)();
    float fadeSeconds;
  };
  struct Exits {
    Exit finish, album, ending;
  };

  // Builds the play layer Play as child tag 0 unless `allowed` is false or a host is live
  // already (there is one play screen at a time); answers whether it did. A play layer whose
  // init fails is not added.
  template <class Play, class Host>
  static bool open(Host* host, Host*& live, bool& leaving, bool allowed);
  // Every frame: the first end state the play layer reports, in the order finish, album,
  // ending, makes the one scene change. Nothing without a play layer or once leaving.
  template <class Play>
  static void poll(Play* play, bool& leaving, const Exits& exits);

  // The game screen's colour and a key listener that calls the host's onKeyPressed.
  static bool init(engine::LayerColor* host);
  // The back key asks for the exit-ad prompt; it never leaves the screen. Other keys do nothing.
  static void answerKey(engine::KeyCode key);
  // Stops the music, replaces the running scene with the one `target` builds under a fade to
  // black, stops every effect and marks the host as leaving.
  static void leave(bool& leaving, float fadeSeconds, engine::Scene* (*target)());
};

template <class Play, class Host>
bool PlayHost::open(Host* host, Host*& live, bool& leaving, bool allowed) {
  if (!allowed || live != nullptr) return false;
  Play* play = engine::createAutoreleased<Play>();
  host->scheduleUpdate();
  leaving = false;
  live = host;
  if (play != nullptr) host->addChild(play, 0, kPlayLayerTag);
  return true;
}

template <class Play>
void PlayHost::poll(Play* play, bool& leaving, const Exits& exits) {
  if (play == nullptr || leaving) return;
  if (play->IsFinishGame()) {
    leave(leaving, exits.finish.fadeSeconds, exits.finish.target);
  } else if (play->IsThumbnailGame()) {
    leave(leaving, exits.album.fadeSeconds, exits.album.target);
  } else if (play->IsEndingGame()) {
    leave(leaving, exits.ending.fadeSeconds, exits.ending.target);
  }
}
