#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Ownership of engine objects.
//
// Every engine object is reference counted. It is born with a count of 1 that belongs to
// whoever created it; create() functions hand that reference to the autorelease pool, so a
// created object lives until the end of the current frame unless someone retains it. A parent
// retains its children, the action manager retains running actions and their targets, the
// director retains its scenes, the event dispatcher retains its listeners. A game object that
// keeps an action or a node for later calls retain() and releases it in its destructor.
// release() that brings the count to 0 deletes the object at once.
class Ref {
 public:
  void retain() { ++m_reference_count; }
  void release();
  // Hands one reference to the autorelease pool, which gives it back when the frame ends.
  Ref* autorelease();
  unsigned int getReferenceCount() const { return m_reference_count; }

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  unsigned int m_reference_count = 1;
};

// The one autorelease pool; the director drains it as the last step of every frame.
class AutoreleasePool {
 public:
  static AutoreleasePool& shared();
  void addObject(Ref* object) { m_objects.push_back(object); }
  // Releases every object handed over so far, including those handed over while draining.
  void drain();
  size_t size() const { return m_objects.size(); }

 private:
  std::vector<Ref*> m_objects;
};

// Non-throwing creation: allocates T with new (std::nothrow), runs init() and hands the new
// object to the pool. Null when the allocation or init() fails (the object is then deleted).
template <class T>
T* createAutoreleased() {
  T* object = new (std::nothrow) T();
  if (object && object->init()) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

// Non-throwing allocation handed to the pool at once, for objects made without init().
template <class T>
T* newAutoreleased() {
  T* object = new (std::nothrow) T();
  if (object) object->autorelease();
  return object;
}

// Keeps one reference to an engine object; copying retains, destruction releases.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : m_object(object) {  // NOLINT: implicit on purpose
    if (m_object) m_object->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
  RefPtr& operator=(const RefPtr& other) {
    reset(other.m_object);
    return *this;
  }
  ~RefPtr() { reset(nullptr); }
  void reset(T* object) {
    if (object) object->retain();
    if (m_object) m_object->release();
    m_object = object;
  }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  T* m_object = nullptr;
};

}  // namespace engine
