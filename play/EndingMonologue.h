#pragma once

#include <string>

namespace engine {
class Label;
}

// The line-by-line monologue of both play layers' endings, the galleries and the delusion
// opening: one label shows a line every 3.5 s (or the given time) until the closing empty
// string. A line that only looks blank (a full-width space) is shown like any other.
class EndingMonologue {
 public:
  enum class Step { Waiting, LineShown, Ended };

  static constexpr float kLineSeconds = 3.5f;
  static constexpr float kFadeSeconds = 0.5f;

  // One frame: adds dt to timer; past the line time the timer restarts and the next line
  // (lines[next], next then advancing) fades in on the label, or the closing empty string is
  // reached.
  static Step step(float& timer, float dt, engine::Label* label, const std::string* lines, int& next,
                   float lineSeconds = kLineSeconds);
};
