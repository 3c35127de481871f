/*
 * Passes the game's platform requests on to static functions of NativeControllerJni, with
 * arguments and results unchanged. The classes keep no state of their own, so every status query
 * asks the bridge afresh. Ads follow a pattern of request and polling: Load and Display return
 * nothing, and the caller learns the outcome from the status queries.
 */
#include "platform/AndroidImplementations.h"

#include "platform/NativeControllerJni.h"

// Once this class is registered, its answer replaces the dispatcher's default of 1.0.
float AndroidInterface_Android::GetDensity() { return NativeControllerJni::getDensity(); }

void CommonInterface_Android::UrlOpen(const char* url) { NativeControllerJni::openURL(url); }

void CommonInterface_Android::Review() { NativeControllerJni::review(); }

// The three strings are told apart only by position, so their order must match the bridge's.
void ShareInterface_Android::Share(const char* first, const char* second, const char* third) {
  NativeControllerJni::share(first, second, third);
}

void FirebaseInterface_Android::EventContentSelect(const char* contentType, const char* itemId) {
  NativeControllerJni::firebaseEventContentSelect(contentType, itemId);
}

void FirebaseInterface_Android::EventLevel(long level, const char* character) {
  NativeControllerJni::firebaseEventLevel(level, character);
}

void FirebaseInterface_Android::EventTutorialBegin() { NativeControllerJni::firebaseEventTutorialBegin(); }

void FirebaseInterface_Android::EventTutorialComplete() {
  NativeControllerJni::firebaseEventTutorialComplete();
}

void FirebaseInterface_Android::EventSpendCurrency(const char* itemName, const char* currency, long value) {
  NativeControllerJni::firebaseEventSpendCurrency(itemName, currency, value);
}

void InterstitialInterface_Android::Load() { NativeControllerJni::interstitialLoad(); }

// IsLoading and IsLoaded are separate questions, so a caller can tell a pending load from a
// finished one.
bool InterstitialInterface_Android::IsLoading() { return NativeControllerJni::interstitialIsLoading(); }

bool InterstitialInterface_Android::IsLoaded() { return NativeControllerJni::interstitialIsLoaded(); }

void InterstitialInterface_Android::Display() { NativeControllerJni::interstitialDisplay(); }

bool InterstitialInterface_Android::IsClose() { return NativeControllerJni::interstitialIsClose(); }

void MovieRewardInterface_Android::Load() { NativeControllerJni::movieRewardLoad(); }

bool MovieRewardInterface_Android::IsLoading() { return NativeControllerJni::movieRewardIsLoading(); }

bool MovieRewardInterface_Android::IsLoaded() { return NativeControllerJni::movieRewardIsLoaded(); }

void MovieRewardInterface_Android::Display() { NativeControllerJni::movieRewardDisplay(); }

bool MovieRewardInterface_Android::IsClose() { return NativeControllerJni::movieRewardIsClose(); }

// Asked separately from IsClose, so a closed movie does not by itself mean that a reward is due.
bool MovieRewardInterface_Android::IsReward() { return NativeControllerJni::movieRewardIsReward(); }

void ExitAdInterface_Android::Display() { NativeControllerJni::exitAdDisplay(); }

void BannerAdInterface_Android::Load() { NativeControllerJni::bannerLoad(); }

// Stays an int all the way to the bridge, with 1 to show and 0 to hide.
void BannerAdInterface_Android::SetVisible(int visible) { NativeControllerJni::bannerSetVisible(visible); }

// The consent setting is prepared on the Java side by itself.
void GDPRInterface_Android::InitPersonalizedAdsSetting() {}

// The bridge's number is returned as it is, without being reduced to a yes or no.
int GDPRInterface_Android::GetPersonalizedAds() { return NativeControllerJni::getPersonalizedAds(); }

void GDPRInterface_Android::ShowConsentForm() { NativeControllerJni::showConsentForm(); }

bool GDPRInterface_Android::IsEEArea() { return NativeControllerJni::gdprIsEEArea(); }
