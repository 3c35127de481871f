/*
 * Keeps a flat list of action and target pairs and steps them in insertion order. A removal while
 * m_updating is set only blanks its slot, so indices held by loops further up the call stack stay
 * valid; compact() closes the holes once the flag is off. Each live entry holds one reference on
 * its action and one on its target, both given up in removeAt().
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  removeAction(action);  // a retained action still running elsewhere moves here
  action->retain();
  target->retain();
  m_entries.push_back({action, target});
  ++m_live;
  action->startWithTarget(target);
}

void ActionManager::removeAt(size_t index) {
  // The slot is blanked and the count lowered before stop() and the releases, because these can
  // re-enter the manager and must not find the entry again.
  Entry entry = m_entries[index];
  m_entries[index] = {nullptr, nullptr};
  --m_live;
  m_has_holes = true;
  entry.action->stop();
  entry.action->release();
  entry.target->release();  // may destroy the target, whose destructor comes back here
  if (!m_updating) compact();
}

void ActionManager::compact() {
  if (!m_has_holes || m_updating) return;
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.action; }),
                  m_entries.end());
  m_has_holes = false;
}

void ActionManager::removeAction(Action* action) {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].action == action) {
      removeAt(i);
      return;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (!target) return;
  // The old flag is put back, not cleared, since this can run inside update(), whose loop still
  // relies on fixed indices.
  const bool wasUpdating = m_updating;
  m_updating = true;  // keeps indices stable while targets are released
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].target == target) removeAt(i);
  m_updating = wasUpdating;
  compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].target == target && m_entries[i].action->getTag() == tag) {
      removeAt(i);
      return;
    }
}

void ActionManager::removeAllActions() {
  const bool wasUpdating = m_updating;
  m_updating = true;
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].action) removeAt(i);
  m_updating = wasUpdating;
  compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const Entry& e : m_entries)
    if (e.target == target && e.action->getTag() == tag) return e.action;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return static_cast<size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [target](const Entry& e) { return e.target == target; }));
}

void ActionManager::update(float dt) {
  m_updating = true;
  // Entries appended by a step wait for the next call: with 3 entries now, one added at index 3 is
  // not stepped in this pass.
  const size_t count = m_entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry entry = m_entries[i];
    if (!entry.action || !entry.target->isRunning()) continue;
    // Keep both alive through the step: a call-back may stop the action or remove the node.
    entry.action->retain();
    entry.target->retain();
    entry.action->step(dt);
    // The slot is compared again because the step may have removed the action itself, and a second
    // removeAt() would then call through null pointers.
    if (m_entries[i].action == entry.action && entry.action->isDone()) removeAt(i);
    entry.action->release();
    entry.target->release();
  }
  m_updating = false;
  compact();
}

}  // namespace engine
