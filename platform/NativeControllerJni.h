#pragma once

#include <string>

// The Java side of the platform services: each function calls one static method of the
// app's activity (class path: BuildSettings::kJavaActivityClass) through the engine's
// Java bridge. The method names and signatures are the contract with the Java side. When
// the class or method cannot be found, or the Java method throws, the call gives the
// default noted beside it; the bridge leaves no Java exception pending.
class NativeControllerJni {
 public:
  NativeControllerJni() = delete;

  static void openURL(const char* url);
  static void review();
  // Any of the three texts may be null; a null text reaches Java as a null string.
  static void share(const char* first, const char* second, const char* third);
  static std::string quorvelUUID();  // "" when absent or null

  static void firebaseEventContentSelect(const char* contentType, const char* itemId);
  static void firebaseEventLevel(long level, const char* character);
  static void firebaseEventTutorialBegin();
  static void firebaseEventTutorialComplete();
  static void firebaseEventSpendCurrency(const char* itemName, const char* currency, long value);

  static void bannerLoad();
  static void bannerSetVisible(int visible);

  static void interstitialLoad();
  static bool interstitialIsLoaded();   // false when absent
  static bool interstitialIsLoading();  // false when absent
  static void interstitialDisplay();
  static bool interstitialIsClose();  // false when absent

  static void movieRewardLoad();
  static bool movieRewardIsLoaded();   // false when absent
  static bool movieRewardIsLoading();  // false when absent
  static void movieRewardDisplay();
  static bool movieRewardIsClose();   // false when absent
  static bool movieRewardIsReward();  // false when absent

  static void exitAdDisplay();

  static void showConsentForm();
  static int getPersonalizedAds();  // 0 when absent
  static bool gdprIsEEArea();       // false when absent
  static float getDensity();        // 1.0 when absent
};
