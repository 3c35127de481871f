/*
 * Binds each platform interface to a concrete class that a dispatcher can hold through a base
 * pointer. Game code calls the dispatcher, the dispatcher calls the virtual method, and the
 * override goes to the bridge. The classes have no fields, so they need no setup beyond
 * construction.
 */
#pragma once

// The Android implementations of the platform interfaces: each operation is one call of the
// Java bridge. The launch registers them with their dispatchers, which own them from then on;
// the analytics one is never constructed.

#include "platform/AndroidDispatcher.h"
#include "platform/BannerAdDispatcher.h"
#include "platform/CommonDispatcher.h"
#include "platform/ExitAdDispatcher.h"
#include "platform/FirebaseDispatcher.h"
#include "platform/GDPRDispatcher.h"
#include "platform/InterstitialDispatcher.h"
#include "platform/MovieRewardDispatcher.h"
#include "platform/ShareDispatcher.h"

class AndroidInterface_Android : public AndroidInterface {
 public:
  // Overrides a virtual destructor, which lets the dispatcher delete the object through its
  // interface pointer.
  ~AndroidInterface_Android() override = default;
  float GetDensity() override;
};

class CommonInterface_Android : public CommonInterface {
 public:
  ~CommonInterface_Android() override = default;
  void UrlOpen(const char* url) override;
  void Review() override;
};

class ShareInterface_Android : public ShareInterface {
 public:
  ~ShareInterface_Android() override = default;
  void Share(const char* first, const char* second, const char* third) override;
};

// The event methods return nothing, so a caller cannot tell whether an event was delivered.
class FirebaseInterface_Android : public FirebaseInterface {
 public:
  ~FirebaseInterface_Android() override = default;
  void EventContentSelect(const char* contentType, const char* itemId) override;
  void EventLevel(long level, const char* character) override;
  void EventTutorialBegin() override;
  void EventTutorialComplete() override;
  void EventSpendCurrency(const char* itemName, const char* currency, long value) override;
};

// Load and Display only start something; progress is read through the three bool queries.
class InterstitialInterface_Android : public InterstitialInterface {
 public:
  ~InterstitialInterface_Android() override = default;
  void Load() override;
  bool IsLoading() override;
  bool IsLoaded() override;
  void Display() override;
  bool IsClose() override;
};

// Works like the interstitial, with IsReward added to report whether the viewer has earned the
// reward.
class MovieRewardInterface_Android : public MovieRewardInterface {
 public:
  ~MovieRewardInterface_Android() override = default;
  void Load() override;
  bool IsLoading() override;
  bool IsLoaded() override;
  void Display() override;
  bool IsClose() override;
  bool IsReward() override;
};

class ExitAdInterface_Android : public ExitAdInterface {
 public:
  ~ExitAdInterface_Android() override = default;
  void Display() override;
};

// Has no status queries, so a caller gets no word on whether the banner has loaded.
class BannerAdInterface_Android : public BannerAdInterface {
 public:
  ~BannerAdInterface_Android() override = default;
  void Load() override;
  void SetVisible(int visible) override;
};

class GDPRInterface_Android : public GDPRInterface {
 public:
  ~GDPRInterface_Android() override = default;
  // Has an empty body in this implementation and exists because the interface asks for it; calling
  // it changes nothing.
  void InitPersonalizedAdsSetting() override;
  int GetPersonalizedAds() override;
  void ShowConsentForm() override;
  bool IsEEArea() override;
};
