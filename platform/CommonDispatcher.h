#pragma once

// The browser and the store-review prompt.
class CommonInterface {
 public:
  virtual ~CommonInterface() = default;
  // Opens the page in the external browser.
  virtual void UrlOpen(const char* url) = 0;
  // Opens the store-review prompt.
  virtual void Review() = 0;
};

// Forwards to the registered CommonInterface, which it owns; without one every operation
// answers its default. One static object for the run (see getInstance).
class CommonDispatcher {
 public:
  static CommonDispatcher* getInstance();
  virtual ~CommonDispatcher();
  CommonDispatcher(const CommonDispatcher&) = delete;
  CommonDispatcher& operator=(const CommonDispatcher&) = delete;

  // Deletes the implementation held so far, then keeps impl (which may be null).
  void SetInterface(CommonInterface* impl);

  virtual void UrlOpen(const char* url);
  virtual void Review();

 private:
  CommonDispatcher() = default;

  CommonInterface* m_interface = nullptr;
};
