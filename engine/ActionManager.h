#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes, once per frame, in the order they were started. It retains
// every running action and its target; a finished action is stopped and released in the
// frame it finishes. Actions of a node that is not running wait (they neither step nor end).
// Actions started while the actions are stepping take their first step in the next frame.
class ActionManager {
 public:
  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const { return m_live; }

  void update(float dt);

 private:
  struct Entry {
    Action* action;
    Node* target;
  };
  void removeAt(size_t index);
  void compact();

  std::vector<Entry> m_entries;
  size_t m_live = 0;
  bool m_updating = false;
  bool m_has_holes = false;
};

}  // namespace engine
