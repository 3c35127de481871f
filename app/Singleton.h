#pragma once

#include <cstdlib>

// The single-instance template: T derives from Singleton<T>. The instance is made on the
// first getInstance() and deleted, through its virtual destructor, when the process's
// static objects are destroyed (in the reverse order of creation). getInstance() answers
// null after that point; a constructor that throws leaves the next call to try again.
template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T* getInstance() {
    static T* s_singleton = [] {
      T* instance = createInstance();
      std::atexit([] {
        T* doomed = s_singleton;
        s_singleton = nullptr;
        delete doomed;
      });
      return instance;
    }();
    return s_singleton;
  }

 protected:
  Singleton() = default;
  static T* createInstance() { return new T(); }

 private:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
};
