#pragma once

// The launch's registrations of the platform-service implementations with their dispatchers.

// Banner-ad, interstitial and rewarded-movie implementations, in that order.
void registerAdServices();
// Android-information and consent implementations, in that order.
void registerDeviceServices();
// File implementation, then the ranking transport, common, share and exit-ad implementations.
void registerLateServices();
