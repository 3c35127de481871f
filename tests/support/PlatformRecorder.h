#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kztest {

// Recording implementations of the platform services the screens call: banner,
// interstitial, rewarded movie, Android information, consent, common, share and exit ad.
// install() registers one of each with its dispatcher (after launch() too, which registers
// the Android ones). Every call is appended, in order, to one log as "Service.Operation"
// with its arguments in brackets: "Banner.SetVisible(1)", "Common.UrlOpen(http://x)",
// "Share.Share(null,text,null)". Answers come from the scripted fields below; a scripted
// queue is answered front first and falls back to its default once empty.
class PlatformRecorder {
 public:
  // The one recorder of the test process, its script reset; registers the implementations.
  static PlatformRecorder& install();
  static PlatformRecorder& get();

  // The calls since the last take, and clears them.
  std::vector<std::string> take();
  const std::vector<std::string>& calls() const { return m_calls; }
  // How many logged calls are exactly `call` (e.g. "Interstitial.Display").
  int count(const std::string& call) const;
  // How many logged calls start with `prefix` (e.g. "Common.UrlOpen(").
  int countPrefix(const std::string& prefix) const;
  // The log without the polling calls (IsLoaded, IsLoading, IsClose, IsReward,
  // GetPersonalizedAds), for order checks of what a screen does.
  std::vector<std::string> actions() const;
  void clear() { m_calls.clear(); }

  // Scripted answers; the defaults are those of a dispatcher without an implementation
  // (nothing loaded, every ad closed at once, no reward, no consent answer yet).
  bool interstitialLoaded = false;
  bool interstitialLoading = false;
  std::deque<bool> interstitialClose;  // IsClose answers in order
  bool interstitialCloseDefault = true;

  bool movieLoaded = false;
  bool movieLoading = false;
  std::deque<bool> movieClose;
  bool movieCloseDefault = true;
  bool movieReward = false;

  std::deque<int> personalizedAds;  // GetPersonalizedAds answers in order
  int personalizedAdsDefault = -1;
  bool eeaArea = false;
  float density = 1.0f;

  // Runs after each call is logged, to see what else had happened by then (the audio, a save).
  std::function<void(const std::string& call)> onCall;

  void log(std::string call) {
    m_calls.push_back(std::move(call));
    if (onCall) onCall(m_calls.back());
  }

 private:
  PlatformRecorder() = default;
  std::vector<std::string> m_calls;
};

}  // namespace kztest
