/*
 * Stands in for the platform services, so that a test can script their answers and check which
 * calls the screens made. The small structs below hold no state: each method logs its call in the
 * one process-wide recorder, and those with a result then read the scripted answer from its
 * fields. install() resets that recorder and hands a new struct to each dispatcher; afterwards the
 * test sets the script, drives the game and reads the log.
 */
#include "tests/support/PlatformRecorder.h"

#include "platform/AndroidDispatcher.h"
#include "platform/BannerAdDispatcher.h"
#include "platform/CommonDispatcher.h"
#include "platform/ExitAdDispatcher.h"
#include "platform/GDPRDispatcher.h"
#include "platform/InterstitialDispatcher.h"
#include "platform/MovieRewardDispatcher.h"
#include "platform/ShareDispatcher.h"

namespace kztest {
namespace {

PlatformRecorder& rec() { return PlatformRecorder::get(); }

// A null argument is logged as the word null, because building a std::string from a null pointer
// is undefined.
std::string text(const char* s) { return s ? std::string(s) : std::string("null"); }

// Takes the front answer off the queue, or gives the fallback without changing anything. With
// interstitialClose holding false, false and a default of true, IsClose answers false, false, true
// and then stays true. Each poll uses up one entry, so the queue's length sets how many polls an
// ad stays open for.
template <class Queue, class T>
T next(Queue& queue, T fallback) {
  if (queue.empty()) return fallback;
  T value = queue.front();
  queue.pop_front();
  return value;
}

struct Banner : BannerAdInterface {
  void Load() override { rec().log("Banner.Load"); }
  void SetVisible(int visible) override { rec().log("Banner.SetVisible(" + std::to_string(visible) + ")"); }
};

struct Interstitial : InterstitialInterface {
  void Load() override { rec().log("Interstitial.Load"); }
  bool IsLoading() override {
    // The call is logged before its answer is read, here and in the other methods with a result.
    // An onCall hook can therefore change the script in time for the very call that triggered it.
    rec().log("Interstitial.IsLoading");
    return rec().interstitialLoading;
  }
  bool IsLoaded() override {
    rec().log("Interstitial.IsLoaded");
    return rec().interstitialLoaded;
  }
  void Display() override { rec().log("Interstitial.Display"); }
  bool IsClose() override {
    rec().log("Interstitial.IsClose");
    return next(rec().interstitialClose, rec().interstitialCloseDefault);
  }
};

struct MovieReward : MovieRewardInterface {
  void Load() override { rec().log("MovieReward.Load"); }
  bool IsLoading() override {
    rec().log("MovieReward.IsLoading");
    return rec().movieLoading;
  }
  bool IsLoaded() override {
    rec().log("MovieReward.IsLoaded");
    return rec().movieLoaded;
  }
  void Display() override { rec().log("MovieReward.Display"); }
  bool IsClose() override {
    rec().log("MovieReward.IsClose");
    return next(rec().movieClose, rec().movieCloseDefault);
  }
  bool IsReward() override {
    rec().log("MovieReward.IsReward");
    return rec().movieReward;
  }
};

struct Android : AndroidInterface {
  float GetDensity() override {
    rec().log("Android.GetDensity");
    return rec().density;
  }
};

struct Consent : GDPRInterface {
  void InitPersonalizedAdsSetting() override { rec().log("GDPR.InitPersonalizedAdsSetting"); }
  int GetPersonalizedAds() override {
    rec().log("GDPR.GetPersonalizedAds");
    return next(rec().personalizedAds, rec().personalizedAdsDefault);
  }
  void ShowConsentForm() override { rec().log("GDPR.ShowConsentForm"); }
  bool IsEEArea() override {
    rec().log("GDPR.IsEEArea");
    return rec().eeaArea;
  }
};

struct Common : CommonInterface {
  void UrlOpen(const char* url) override { rec().log("Common.UrlOpen(" + text(url) + ")"); }
  void Review() override { rec().log("Common.Review"); }
};

struct Sharing : ShareInterface {
  void Share(const char* first, const char* second, const char* third) override {
    rec().log("Share.Share(" + text(first) + "," + text(second) + "," + text(third) + ")");
  }
};

struct ExitAd : ExitAdInterface {
  void Display() override { rec().log("ExitAd.Display"); }
};

// Matches the end of the logged text, so the service name in front does not matter:
// "Interstitial.IsLoaded" has 21 characters and ".IsLoaded" 9, so the comparison starts at 12. The
// size check comes first because the unsigned subtraction would wrap for a shorter call and
// compare would throw. IsEEArea and GetDensity are not in the list and stay in actions().
bool isPoll(const std::string& call) {
  for (const char* poll : {".IsLoaded", ".IsLoading", ".IsClose", ".IsReward", ".GetPersonalizedAds"}) {
    if (call.size() >= std::char_traits<char>::length(poll) &&
        call.compare(call.size() - std::char_traits<char>::length(poll), std::string::npos, poll) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

PlatformRecorder& PlatformRecorder::get() {
  static PlatformRecorder recorder;
  return recorder;
}

PlatformRecorder& PlatformRecorder::install() {
  PlatformRecorder& recorder = get();
  // Assigning over the static object clears the log, the scripted answers and onCall, while
  // references taken earlier remain valid. A script must therefore be set after install(), not
  // before.
  recorder = PlatformRecorder();
  // Each dispatcher owns and deletes what it held before.
  BannerAdDispatcher::getInstance()->SetInterface(new Banner);
  InterstitialDispatcher::getInstance()->SetInterface(new Interstitial);
  MovieRewardDispatcher::getInstance()->SetInterface(new MovieReward);
  AndroidDispatcher::getInstance()->SetInterface(new Android);
  GDPRDispatcher::getInstance()->SetInterface(new Consent);
  CommonDispatcher::getInstance()->SetInterface(new Common);
  ShareDispatcher::getInstance()->SetInterface(new Sharing);
  ExitAdDispatcher::getInstance()->SetInterface(new ExitAd);
  return recorder;
}

std::vector<std::string> PlatformRecorder::take() {
  std::vector<std::string> taken;
  taken.swap(m_calls);
  return taken;
}

int PlatformRecorder::count(const std::string& call) const {
  int n = 0;
  for (const std::string& c : m_calls) n += c == call ? 1 : 0;
  return n;
}

int PlatformRecorder::countPrefix(const std::string& prefix) const {
  int n = 0;
  // A call shorter than the prefix compares unequal, and an empty prefix counts every call.
  for (const std::string& c : m_calls) n += c.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  return n;
}

std::vector<std::string> PlatformRecorder::actions() const {
  std::vector<std::string> out;
  for (const std::string& c : m_calls) {
    if (!isPoll(c)) out.push_back(c);
  }
  return out;
}

}  // namespace kztest
