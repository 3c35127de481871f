#pragma once

// The banner ad.
class BannerAdInterface {
 public:
  virtual ~BannerAdInterface() = default;
  virtual void Load() = 0;
  // 1 shows the banner, 0 hides it.
  virtual void SetVisible(int visible) = 0;
};

// Forwards to the registered BannerAdInterface, which it owns; without one every operation
// answers its default. One static object for the run (see getInstance).
class BannerAdDispatcher {
 public:
  static BannerAdDispatcher* getInstance();
  virtual ~BannerAdDispatcher();
  BannerAdDispatcher(const BannerAdDispatcher&) = delete;
  BannerAdDispatcher& operator=(const BannerAdDispatcher&) = delete;

  // Deletes the implementation held so far, then keeps impl (which may be null).
  void SetInterface(BannerAdInterface* impl);

  virtual void Load();
  virtual void SetVisible(int visible);

 private:
  BannerAdDispatcher() = default;

  BannerAdInterface* m_interface = nullptr;
};
