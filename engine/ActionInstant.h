#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

class Node;

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float t) override;

 private:
  Vec2 m_position;
};

// Removes its node from the parent with cleanup (which stops this action's sequence too).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  void update(float t) override;
};

// Calls a function. The function may remove the node, run actions or replace the scene.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  template <class T>
  static CallFunc* create(T* object, void (T::*method)()) {
    return create([object, method] { (object->*method)(); });
  }
  void update(float t) override;

 protected:
  std::function<void()> m_function;
};

// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);
  template <class T>
  static CallFuncN* create(T* object, void (T::*method)(Node*)) {
    return create([object, method](Node* node) { (object->*method)(node); });
  }
  void update(float t) override;

 private:
  std::function<void(Node*)> m_function;
};

// Calls a function with the node and a user pointer given at creation.
class CallFuncND : public ActionInstant {
 public:
  static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);
  template <class T>
  static CallFuncND* create(T* object, void (T::*method)(Node*, void*), void* data) {
    return create([object, method](Node* node, void* d) { (object->*method)(node, d); }, data);
  }
  template <class T>
  static CallFuncND* create(T* object, void (T::*method)(void*), void* data) {
    return create([object, method](Node*, void* d) { (object->*method)(d); }, data);
  }
  void update(float t) override;

 private:
  std::function<void(Node*, void*)> m_function;
  void* m_data = nullptr;
};

}  // namespace engine
