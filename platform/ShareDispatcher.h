#pragma once

// The share sheet.
class ShareInterface {
 public:
  virtual ~ShareInterface() = default;
  // Opens the share sheet with three texts, any of which may be null.
  virtual void Share(const char* first, const char* second, const char* third) = 0;
};

// Forwards to the registered ShareInterface, which it owns; without one every operation
// answers its default. One static object for the run (see getInstance).
class ShareDispatcher {
 public:
  static ShareDispatcher* getInstance();
  virtual ~ShareDispatcher();
  ShareDispatcher(const ShareDispatcher&) = delete;
  ShareDispatcher& operator=(const ShareDispatcher&) = delete;

  // Deletes the implementation held so far, then keeps impl (which may be null).
  void SetInterface(ShareInterface* impl);

  virtual void Share(const char* first, const char* second, const char* third);

 private:
  ShareDispatcher() = default;

  ShareInterface* m_interface = nullptr;
};
