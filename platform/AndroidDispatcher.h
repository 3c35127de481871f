#pragma once

// What the game may ask about the device.
class AndroidInterface {
 public:
  virtual ~AndroidInterface() = default;
  // The display's density factor.
  virtual float GetDensity() = 0;
};

// Forwards to the registered AndroidInterface, which it owns; without one every operation
// answers its default. One static object for the run (see getInstance).
class AndroidDispatcher {
 public:
  static AndroidDispatcher* getInstance();
  virtual ~AndroidDispatcher();
  AndroidDispatcher(const AndroidDispatcher&) = delete;
  AndroidDispatcher& operator=(const AndroidDispatcher&) = delete;

  // Deletes the implementation held so far, then keeps impl (which may be null).
  void SetInterface(AndroidInterface* impl);

  virtual float GetDensity();

 private:
  AndroidDispatcher() = default;

  AndroidInterface* m_interface = nullptr;
};
