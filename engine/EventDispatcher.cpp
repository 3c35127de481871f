/*
 * Keeps one flat list of retained listeners and, for each event, ranks them by the draw position
 * of their nodes. Dispatch snapshots that ranking with references held, then walks it front to
 * back, skipping listeners that have since been removed or whose node no longer runs. A dynamic
 * cast passes over listeners of the other input kind, so touch and keyboard listeners can share
 * the list.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Node.h"

namespace engine {
namespace {

// Draw order: children with negative z, the node, then the others.
void visit(const Node* node, std::unordered_map<const Node*, size_t>& order) {
  const std::vector<Node*> children = node->getChildrenInDrawOrder();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], order);
  // The rank is the map's size before insertion: in an empty map, a node with childless children
  // at z -1 and 2 gets rank 1, and they get 0 and 2. A node met twice keeps its first rank.
  order.emplace(node, order.size());
  for (; i < children.size(); ++i) visit(children[i], order);
}

}  // namespace

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() { return newAutoreleased<EventListenerTouchAllAtOnce>(); }
EventListenerKeyboard* EventListenerKeyboard::create() { return newAutoreleased<EventListenerKeyboard>(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  // m_registered keeps a listener in the list at most once; adding it again, even for another
  // node, changes nothing.
  if (!listener || !node || listener->m_registered) return;
  listener->retain();
  listener->m_registered = true;
  listener->m_node = node;
  m_listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it == m_listeners.end()) return;
  m_listeners.erase(it);
  listener->m_registered = false;
  listener->m_node = nullptr;
  // Released last, since dropping the list's reference may destroy the listener that the lines
  // above write to.
  listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  // Collected first because removeEventListener erases from m_listeners, which would invalidate
  // the iterators of the loop below.
  std::vector<EventListener*> doomed;
  for (EventListener* l : m_listeners)
    if (l->m_node == node) doomed.push_back(l);
  for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> doomed = m_listeners;
  for (EventListener* l : doomed) removeEventListener(l);
}

std::vector<EventListener*> EventDispatcher::orderedListeners(const std::vector<Node*>& roots) const {
  std::unordered_map<const Node*, size_t> order;
  for (const Node* root : roots)
    if (root) visit(root, order);
  std::vector<std::pair<size_t, EventListener*>> ranked;
  for (EventListener* l : m_listeners) {
    if (!l->m_enabled || !l->m_node->isRunning()) continue;
    auto it = order.find(l->m_node);
    // A running node that no root reaches has no rank, so its listener gets nothing.
    if (it != order.end()) ranked.emplace_back(it->second, l);
  }
  // Front-most first; listeners of one node in the order they were added.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<EventListener*> result;
  for (const auto& r : ranked) result.push_back(r.second);
  return result;
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event, const std::vector<Node*>& roots) {
  std::vector<RefPtr<EventListener>> listeners;
  for (EventListener* l : orderedListeners(roots)) listeners.emplace_back(l);
  for (const RefPtr<EventListener>& l : listeners) {
    if (event.isStopped()) break;
    // The flag is tested first because removal also nulls m_node.
    if (!l->m_registered || !l->m_node->isRunning()) continue;  // removed by an earlier listener
    auto* touch = dynamic_cast<EventListenerTouchAllAtOnce*>(l.get());
    if (!touch) continue;
    // The callback may drop the last other reference to the node, so one is held until this pass
    // of the loop ends.
    RefPtr<Node> keep(l->m_node);
    const EventListenerTouchAllAtOnce::Callback* callback = nullptr;
    switch (event.getEventCode()) {
      case TouchPhase::Began: callback = &touch->onTouchesBegan; break;
      case TouchPhase::Moved: callback = &touch->onTouchesMoved; break;
      case TouchPhase::Ended: callback = &touch->onTouchesEnded; break;
      case TouchPhase::Cancelled: callback = &touch->onTouchesCancelled; break;
    }
    if (callback && *callback) {
      EventListenerTouchAllAtOnce::Callback call = *callback;  // the listener may reset it inside
      call(event.getTouches(), &event);
    }
  }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard& event, const std::vector<Node*>& roots) {
  std::vector<RefPtr<EventListener>> listeners;
  for (EventListener* l : orderedListeners(roots)) listeners.emplace_back(l);
  for (const RefPtr<EventListener>& l : listeners) {
    if (event.isStopped()) break;
    if (!l->m_registered || !l->m_node->isRunning()) continue;
    auto* keyboard = dynamic_cast<EventListenerKeyboard*>(l.get());
    if (!keyboard) continue;
    RefPtr<Node> keep(l->m_node);
    // Copied, not referenced, so a handler that replaces its own callback does not destroy the
    // function being run.
    EventListenerKeyboard::Callback call = event.isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
    if (call) call(event.getKeyCode(), &event);
  }
}

}  // namespace engine
