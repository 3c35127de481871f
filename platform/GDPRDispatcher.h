#pragma once

// Ad consent.
class GDPRInterface {
 public:
  virtual ~GDPRInterface() = default;
  virtual void InitPersonalizedAdsSetting() = 0;
  // The consent status for personalised ads; -1 while the Java side has no answer yet.
  virtual int GetPersonalizedAds() = 0;
  virtual void ShowConsentForm() = 0;
  // Whether the device is in the European Economic Area.
  virtual bool IsEEArea() = 0;
};

// Forwards to the registered GDPRInterface, which it owns; without one every operation
// answers its default. One static object for the run (see getInstance).
class GDPRDispatcher {
 public:
  static GDPRDispatcher* getInstance();
  virtual ~GDPRDispatcher();
  GDPRDispatcher(const GDPRDispatcher&) = delete;
  GDPRDispatcher& operator=(const GDPRDispatcher&) = delete;

  // Deletes the implementation held so far, then keeps impl (which may be null).
  void SetInterface(GDPRInterface* impl);

  void InitPersonalizedAdsSetting();
  int GetPersonalizedAds();
  void ShowConsentForm();
  bool IsEEArea();

 private:
  GDPRDispatcher() = default;

  GDPRInterface* m_interface = nullptr;
};
