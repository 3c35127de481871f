/*
 * Implements the actions that do their work in a single update() and ignore the progress passed to
 * it. ActionInstant::step() makes that call when the action runs alone, while composites call
 * update() directly, so the effect has to stay there. startWithTarget() must have set m_target
 * before.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {
Show* Show::create() { return newAutoreleased<Show>(); }
void Show::update(float) { m_target->setVisible(true); }

Hide* Hide::create() { return newAutoreleased<Hide>(); }
void Hide::update(float) { m_target->setVisible(false); }

Place* Place::create(const Vec2& position) {
  Place* action = newAutoreleased<Place>();
  if (action) action->m_position = position;
  return action;
}
void Place::update(float) { m_target->setPosition(m_position); }

RemoveSelf* RemoveSelf::create() { return newAutoreleased<RemoveSelf>(); }
void RemoveSelf::update(float) { m_target->removeFromParentAndCleanup(true); }

CallFunc* CallFunc::create(std::function<void()> function) {
  CallFunc* action = newAutoreleased<CallFunc>();
  if (action) action->m_function = std::move(function);
  return action;
}
void CallFunc::update(float) {
  // An empty function is skipped, since calling it would throw std::bad_function_call.
  if (m_function) m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  CallFuncN* action = newAutoreleased<CallFuncN>();
  if (action) action->m_function = std::move(function);
  return action;
}
void CallFuncN::update(float) {
  if (m_function) m_function(m_target);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
  CallFuncND* action = newAutoreleased<CallFuncND>();
  if (action) {
    action->m_function = std::move(function);
    // Kept as a bare pointer that is never freed here, so the data must outlive the last run of
    // the action.
    action->m_data = data;
  }
  return action;
}
void CallFuncND::update(float) {
  if (m_function) m_function(m_target, m_data);
}

}  // namespace engine
