/*
 * Paces a text one line at a time: the caller keeps the timer and the line index between frames,
 * and one step function moves both on.
 */
#include "play/EndingMonologue.h"

#include "engine/ActionInterval.h"
#include "engine/Label.h"

EndingMonologue::Step EndingMonologue::step(float& timer, float dt, engine::Label* label, const std::string* lines,
                                            int& next, float lineSeconds) {
  timer += dt;
  if (!(timer > lineSeconds)) return Step::Waiting;
  timer = 0.0f;
  if (lines == nullptr) return Step::Ended;
  const std::string& line = lines[next];
  // The index stays on the empty string, so later waits answer Ended again instead of reading past
  // it.
  if (line.empty()) return Step::Ended;
  if (label != nullptr) {
    label->setOpacity(0);
    label->setString(line);
    label->setVisible(true);
    label->runAction(engine::FadeIn::create(kFadeSeconds));
  }
  ++next;
  return Step::LineShown;
}
