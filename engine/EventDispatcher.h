#pragma once

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Node;

// One finger. Locations are world points (design points, y up from the bottom of the design
// screen); the id stays the same from began to ended or cancelled.
class Touch : public Ref {
 public:
  Touch(int id, const Vec2& location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}
  int getID() const { return m_id; }
  Vec2 getLocation() const { return m_location; }
  Vec2 getPreviousLocation() const { return m_previous; }
  Vec2 getStartLocation() const { return m_start; }
  void moveTo(const Vec2& location) {
    m_previous = m_location;
    m_location = location;
  }

 private:
  int m_id;
  Vec2 m_start, m_previous, m_location;
};

class Event {
 public:
  virtual ~Event() = default;
  // Listeners behind the current one do not get this event.
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }

 private:
  bool m_stopped = false;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
 public:
  EventTouch(TouchPhase phase, std::vector<Touch*> touches) : m_phase(phase), m_touches(std::move(touches)) {}
  TouchPhase getEventCode() const { return m_phase; }
  const std::vector<Touch*>& getTouches() const { return m_touches; }

 private:
  TouchPhase m_phase;
  std::vector<Touch*> m_touches;
};

// Key codes; the Android back key arrives as KEY_BACK (the same code as KEY_ESCAPE).
enum class KeyCode { KEY_NONE = 0, KEY_ESCAPE = 6, KEY_BACK = KEY_ESCAPE, KEY_MENU = 15, KEY_ENTER = 35, KEY_SPACE = 59 };

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode key, bool pressed) : m_key(key), m_pressed(pressed) {}
  KeyCode getKeyCode() const { return m_key; }
  bool isPressed() const { return m_pressed; }

 private:
  KeyCode m_key;
  bool m_pressed;
};

class EventListener : public Ref {
 public:
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  Node* getNode() const { return m_node; }

 private:
  friend class EventDispatcher;
  bool m_enabled = true;
  bool m_registered = false;
  Node* m_node = nullptr;  // not owned; the node's destructor removes its listeners
};

// Takes every touch of an event at once.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
  static EventListenerTouchAllAtOnce* create();
  Callback onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
 public:
  using Callback = std::function<void(KeyCode, Event*)>;
  static EventListenerKeyboard* create();
  Callback onKeyPressed, onKeyReleased;
};

// Delivers input to listeners registered with scene-graph priority: the listener of the
// front-most node first (the node drawn last: higher z order, later added, deeper in the
// tree, and the incoming scene of a transition in front of the outgoing one). Only listeners
// of running nodes get events. A listener registered or removed during a delivery takes part
// from the next event. The director drops touches while a transition runs; keys still arrive.
class EventDispatcher {
 public:
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  size_t size() const { return m_listeners.size(); }

  // Delivers one event; roots are the scene graphs in back-to-front order.
  void dispatchTouchEvent(EventTouch& event, const std::vector<Node*>& roots);
  void dispatchKeyboardEvent(EventKeyboard& event, const std::vector<Node*>& roots);

 private:
  std::vector<EventListener*> orderedListeners(const std::vector<Node*>& roots) const;
  std::vector<EventListener*> m_listeners;  // retained
};

}  // namespace engine
