#pragma once

// The exit-ad prompt of the back key.
class ExitAdInterface {
 public:
  virtual ~ExitAdInterface() = default;
  virtual void Display() = 0;
};

// Forwards to the registered ExitAdInterface, which it owns; without one every operation
// answers its default. One static object for the run (see getInstance).
class ExitAdDispatcher {
 public:
  static ExitAdDispatcher* getInstance();
  virtual ~ExitAdDispatcher();
  ExitAdDispatcher(const ExitAdDispatcher&) = delete;
  ExitAdDispatcher& operator=(const ExitAdDispatcher&) = delete;

  // Deletes the implementation held so far, then keeps impl (which may be null).
  void SetInterface(ExitAdInterface* impl);

  virtual void Display();

 private:
  ExitAdDispatcher() = default;

  ExitAdInterface* m_interface = nullptr;
};
