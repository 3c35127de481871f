#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

// Per-frame callbacks of nodes: the node's update(dt), member functions such as updateGame,
// and keyed closures. Callbacks run every frame, in the order they were scheduled, with the
// frame time in seconds, and only while their node is running.
//
// Scheduling during a frame's updates takes effect from the next frame; unscheduling takes
// effect at once (a callback unscheduled by an earlier one in the same frame does not run).
// Scheduling a callback that is already scheduled changes nothing. The scheduler does not
// own the nodes: it keeps each node alive only while its callback runs, so a callback may
// remove or destroy its own node. A node's destructor unschedules everything it scheduled.
class Scheduler {
 public:
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  void schedule(Node* target, SEL_SCHEDULE selector);
  void unschedule(Node* target, SEL_SCHEDULE selector);
  bool isScheduled(const Node* target, SEL_SCHEDULE selector) const;
  void schedule(Node* target, std::function<void(float)> callback, const std::string& key);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAllForTarget(Node* target);
  void unscheduleAll();

  // One frame's callbacks; the director calls it.
  void update(float dt);
  size_t size() const;

 private:
  enum class Kind { Update, Selector, Closure };
  struct Entry {
    Node* target;
    Kind kind;
    SEL_SCHEDULE selector;
    std::function<void(float)> callback;
    std::string key;
    bool dead;
  };
  Entry* find(const Node* target, Kind kind, SEL_SCHEDULE selector, const std::string& key);
  void add(Entry entry);
  void kill(Entry& entry);

  std::vector<Entry> m_entries;
  bool m_updating = false;
  bool m_has_dead = false;
};

}  // namespace engine
