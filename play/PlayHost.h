#pragma once

#include "engine/EventDispatcher.h"

namespace engine {
class LayerColor;
class Scene;
}  // namespace engine

// What the two play screens' host layers do alike: their colour and back-key listener, and the
// one scene change that leaves the play screen.
struct PlayHost {
  // The game screen's colour and a key listener that calls the host's onKeyPressed.
  static bool init(engine::LayerColor* host);
  // The back key asks for the exit-ad prompt; it never leaves the screen. Other keys do nothing.
  static void answerKey(engine::KeyCode key);
  // Stops the music, replaces the running scene with the one `target` builds under a fade to
  // black, stops every effect and marks the host as leaving.
  static void leave(bool& leaving, float fadeSeconds, engine::Scene* (*target)());
};
