#pragma once

namespace engine {
class Node;
struct Color3B;
}  // namespace engine

// The flash layer that opens a growth in both play layers: white with the growth music played
// once, after which the growth goes on when a timer started at kStartTimer passes kWaitSeconds;
// or a plain fade to a colour.
class GrowthFlash {
 public:
  static constexpr float kStartTimer = -3.0f;
  static constexpr float kWaitSeconds = 1.6f;

  // Stops the music and starts the growth music once, and the layer fades in white.
  static void start(engine::Node* flash);
  // The layer, shown in the colour, fades in over 0.5 s; a missing layer is skipped.
  static void fadeIn(engine::Node* flash, const engine::Color3B& color);
};
