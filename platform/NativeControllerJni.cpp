/*
 * Calls static Java methods of the app's activity, one for each platform service. Each function
 * builds a short-lived JniStaticCall from the class, a method name and a JNI signature, converts
 * its arguments and makes the call. Functions that return a value also pass the fallback to use
 * when the call fails. Methods without arguments that return nothing or a boolean share two
 * helpers.
 */
#include "platform/NativeControllerJni.h"

#include "app/BuildSettings.h"
#include "engine/jni/JniHelper.h"

namespace {

using engine::JniStaticCall;

// In a JNI signature the parentheses hold the argument types and the letter after them is the
// result: V for void, Z for boolean. Name and signature must both match the Java method, or the
// lookup fails at run time; the C++ compiler cannot check them.
const char* const kNoArgs = "()V";
const char* const kBooleanResult = "()Z";

void callVoid(const char* name) {
  JniStaticCall call(BuildSettings::kJavaActivityClass, name, kNoArgs);
  call.callVoid();
}

bool callBoolean(const char* name) {
  JniStaticCall call(BuildSettings::kJavaActivityClass, name, kBooleanResult);
  return call.callBoolean(false);
}

}  // namespace

// An object type is spelled L, the class path with slashes, then a semicolon. The string is made
// through the same call object that uses it.
void NativeControllerJni::openURL(const char* url) {
  JniStaticCall call(BuildSettings::kJavaActivityClass, "openURL", "(Ljava/lang/String;)V");
  call.callVoid(call.string(url));
}

void NativeControllerJni::review() { callVoid("review"); }

void NativeControllerJni::share(const char* first, const char* second, const char* third) {
  JniStaticCall call(BuildSettings::kJavaActivityClass, "share",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  // Made in argument order, as the Java side sees them.
  jstring a = call.string(first);
  jstring b = call.string(second);
  jstring c = call.string(third);
  call.callVoid(a, b, c);
}

std::string NativeControllerJni::quorvelUUID() {
  JniStaticCall call(BuildSettings::kJavaActivityClass, "quorvelUUID", "()Ljava/lang/String;");
  return call.callString(std::string());
}

void NativeControllerJni::firebaseEventContentSelect(const char* contentType, const char* itemId) {
  JniStaticCall call(BuildSettings::kJavaActivityClass, "firebaseEventContentSelect",
                     "(Ljava/lang/String;Ljava/lang/String;)V");
  // Separate statements fix the order in which the strings are made; C++ does not fix the order in
  // which function arguments are evaluated.
  jstring type = call.string(contentType);
  jstring item = call.string(itemId);
  call.callVoid(type, item);
}

void NativeControllerJni::firebaseEventLevel(long level, const char* character) {
  JniStaticCall call(BuildSettings::kJavaActivityClass, "firebaseEventLevel", "(JLjava/lang/String;)V");
  // J is Java's 64-bit long, while a C++ long has 32 bits on 32-bit Android, hence the cast. With
  // only one string to make, no named local is needed.
  call.callVoid(static_cast<jlong>(level), call.string(character));
}

void NativeControllerJni::firebaseEventTutorialBegin() { callVoid("firebaseEventTutorialBegin"); }

void NativeControllerJni::firebaseEventTutorialComplete() { callVoid("firebaseEventTutorialComplete"); }

void NativeControllerJni::firebaseEventSpendCurrency(const char* itemName, const char* currency, long value) {
  JniStaticCall call(BuildSettings::kJavaActivityClass, "firebaseEventSpendCurrency",
                     "(Ljava/lang/String;Ljava/lang/String;J)V");
  jstring item = call.string(itemName);
  jstring money = call.string(currency);
  call.callVoid(item, money, static_cast<jlong>(value));
}

void NativeControllerJni::bannerLoad() { callVoid("bannerLoad"); }

void NativeControllerJni::bannerSetVisible(int visible) {
  JniStaticCall call(BuildSettings::kJavaActivityClass, "bannerSetVisible", "(I)V");
  // The signature declares an int, so the value goes over as a number and not as a boolean.
  call.callVoid(static_cast<jint>(visible));
}

void NativeControllerJni::interstitialLoad() { callVoid("interstitialLoad"); }
bool NativeControllerJni::interstitialIsLoaded() { return callBoolean("interstitialIsLoaded"); }
bool NativeControllerJni::interstitialIsLoading() { return callBoolean("interstitialIsLoading"); }
void NativeControllerJni::interstitialDisplay() { callVoid("interstitialDisplay"); }
bool NativeControllerJni::interstitialIsClose() { return callBoolean("interstitialIsClose"); }

void NativeControllerJni::movieRewardLoad() { callVoid("movieRewardLoad"); }
bool NativeControllerJni::movieRewardIsLoaded() { return callBoolean("movieRewardIsLoaded"); }
bool NativeControllerJni::movieRewardIsLoading() { return callBoolean("movieRewardIsLoading"); }
void NativeControllerJni::movieRewardDisplay() { callVoid("movieRewardDisplay"); }
bool NativeControllerJni::movieRewardIsClose() { return callBoolean("movieRewardIsClose"); }
bool NativeControllerJni::movieRewardIsReward() { return callBoolean("movieRewardIsReward"); }

void NativeControllerJni::exitAdDisplay() { callVoid("exitAdDisplay"); }

void NativeControllerJni::showConsentForm() { callVoid("showConsentForm"); }

int NativeControllerJni::getPersonalizedAds() {
  JniStaticCall call(BuildSettings::kJavaActivityClass, "getPersonalizedAds", "()I");
  // The fallback is 0, whereas GDPRDispatcher answers -1 without an implementation, so the two
  // defaults are not interchangeable.
  return call.callInt(0);
}

bool NativeControllerJni::gdprIsEEArea() { return callBoolean("gdprIsEEArea"); }

float NativeControllerJni::getDensity() {
  JniStaticCall call(BuildSettings::kJavaActivityClass, "getDensity", "()F");
  // With a fallback of 1.0, sizes multiplied by the density stay as they are.
  return call.callFloat(1.0f);
}
