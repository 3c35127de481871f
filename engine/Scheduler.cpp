/*
 * Keeps one flat list of callback entries and runs it front to back on each update(). Callbacks
 * may schedule and unschedule while that loop is indexing the list, so removal has two modes.
 * Outside update() entries are erased at once; during it they are only marked dead, and a sweep
 * after the loop erases them.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

// Dead entries never match, so a callback unscheduled and scheduled again within one frame gets a
// fresh entry. For Kind::Update the target and kind alone identify the entry.
Scheduler::Entry* Scheduler::find(const Node* target, Kind kind, SEL_SCHEDULE selector, const std::string& key) {
  for (Entry& e : m_entries) {
    if (e.dead || e.target != target || e.kind != kind) continue;
    if (kind == Kind::Selector && e.selector != selector) continue;
    if (kind == Kind::Closure && e.key != key) continue;
    return &e;
  }
  return nullptr;
}

// A duplicate is dropped, not replaced: a new closure under a key still in use is ignored until
// the old one is unscheduled.
void Scheduler::add(Entry entry) {
  if (!entry.target || find(entry.target, entry.kind, entry.selector, entry.key)) return;
  m_entries.push_back(std::move(entry));
}

void Scheduler::kill(Entry& entry) {
  if (m_updating) {
    entry.dead = true;  // erased after the loop; the loop may be inside this entry's callback
    // The node may be destroyed before the sweep, so its pointer is not kept.
    entry.target = nullptr;
    m_has_dead = true;
  } else {
    entry.dead = true;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                    m_entries.end());
  }
}

void Scheduler::scheduleUpdate(Node* target) { add({target, Kind::Update, nullptr, nullptr, {}, false}); }

void Scheduler::unscheduleUpdate(Node* target) {
  if (Entry* e = find(target, Kind::Update, nullptr, {})) kill(*e);
}

void Scheduler::schedule(Node* target, SEL_SCHEDULE selector) {
  if (selector) add({target, Kind::Selector, selector, nullptr, {}, false});
}

void Scheduler::unschedule(Node* target, SEL_SCHEDULE selector) {
  if (Entry* e = find(target, Kind::Selector, selector, {})) kill(*e);
}

bool Scheduler::isScheduled(const Node* target, SEL_SCHEDULE selector) const {
  return const_cast<Scheduler*>(this)->find(target, Kind::Selector, selector, {}) != nullptr;
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, const std::string& key) {
  if (callback) add({target, Kind::Closure, nullptr, std::move(callback), key, false});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  if (Entry* e = find(target, Kind::Closure, nullptr, key)) kill(*e);
}

void Scheduler::unscheduleAllForTarget(Node* target) {
  bool any = false;
  for (Entry& e : m_entries)
    if (!e.dead && e.target == target) {
      e.dead = true;
      e.target = nullptr;
      any = true;
    }
  if (!any) return;
  if (m_updating)
    m_has_dead = true;
  else
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                    m_entries.end());
}

void Scheduler::unscheduleAll() {
  for (Entry& e : m_entries) {
    e.dead = true;
    e.target = nullptr;
  }
  if (m_updating)
    m_has_dead = true;
  else
    m_entries.clear();
}

void Scheduler::update(float dt) {
  m_updating = true;
  const size_t count = m_entries.size();  // entries added by callbacks wait for the next frame
  // Indexes are used because a callback's push_back may reallocate the vector; nothing is erased
  // meanwhile, so they stay valid.
  for (size_t i = 0; i < count; ++i) {
    // The dead test must come first, since a dead entry's target is null. Entries of nodes that
    // are not running stay in the list.
    if (m_entries[i].dead || !m_entries[i].target->isRunning()) continue;
    // If this is the last reference, the node dies at the end of this pass, while m_updating is
    // still set, so unscheduling from its destructor only marks entries.
    RefPtr<Node> keep(m_entries[i].target);
    switch (m_entries[i].kind) {
      case Kind::Update:
        keep->update(dt);
        break;
      case Kind::Selector: {
        SEL_SCHEDULE selector = m_entries[i].selector;
        (keep.get()->*selector)(dt);
        break;
      }
      case Kind::Closure: {
        std::function<void(float)> callback = m_entries[i].callback;  // the entry may go away inside
        callback(dt);
        break;
      }
    }
  }
  m_updating = false;
  if (m_has_dead) {
    m_has_dead = false;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                    m_entries.end());
  }
}

size_t Scheduler::size() const {
  return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace engine
