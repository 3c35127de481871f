#pragma once

// Values chosen when the game is built (CMake cache variables), not at run time.
namespace BuildSettings {

// The save-file key text (65 characters). Never log or show it.
extern const char* const kSaveFileKey;
// Scheme and host of the cross-promotion pages and of the maker's site; the privacy policy
// is the site's "/privacy".
extern const char* const kPromotionHost;
extern const char* const kMakerSite;
// The maker's pages on three social sites.
extern const char* const kTwitterPage;
extern const char* const kInstagramPage;
extern const char* const kFacebookPage;
// The game's details page on the Android app store (shared and opened for reviews).
extern const char* const kStorePage;
// Base address of the ranking host; empty means every ranking request is refused.
extern const char* const kRankingHost;
// JNI class path of the Java activity whose static methods the bridge calls.
extern const char* const kJavaActivityClass;

}  // namespace BuildSettings
