#pragma once

// The interstitial ad, polled like the rewarded movie.
class InterstitialInterface {
 public:
  virtual ~InterstitialInterface() = default;
  virtual void Load() = 0;
  virtual bool IsLoading() = 0;
  virtual bool IsLoaded() = 0;
  virtual void Display() = 0;
  // Whether the ad shown last was closed (the dispatcher answers true while none is
  // registered, so no caller waits).
  virtual bool IsClose() = 0;
};

// Forwards to the registered InterstitialInterface, which it owns; without one every operation
// answers its default. One static object for the run (see getInstance).
class InterstitialDispatcher {
 public:
  static InterstitialDispatcher* getInstance();
  virtual ~InterstitialDispatcher();
  InterstitialDispatcher(const InterstitialDispatcher&) = delete;
  InterstitialDispatcher& operator=(const InterstitialDispatcher&) = delete;

  // Deletes the implementation held so far, then keeps impl (which may be null).
  void SetInterface(InterstitialInterface* impl);

  virtual void Load();
  virtual bool IsLoading();
  virtual bool IsLoaded();
  virtual void Display();
  virtual bool IsClose();

 private:
  InterstitialDispatcher() = default;

  InterstitialInterface* m_interface = nullptr;
};
