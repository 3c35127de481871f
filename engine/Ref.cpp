#include "engine/Ref.h"

namespace engine {

void Ref::release() {
  if (--m_reference_count == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::shared().addObject(this);
  return this;
}

AutoreleasePool& AutoreleasePool::shared() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  // A destructor may autorelease more objects; they are released in the same drain.
  while (!m_objects.empty()) {
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
  }
}

}  // namespace engine
