#include "app/ServiceRegistration.h"

#include "platform/AndroidDispatcher.h"
#include "platform/AndroidImplementations.h"
#include "platform/BannerAdDispatcher.h"
#include "platform/CommonDispatcher.h"
#include "platform/ExitAdDispatcher.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"
#include "platform/GDPRDispatcher.h"
#include "platform/InterstitialDispatcher.h"
#include "platform/MovieRewardDispatcher.h"
#include "platform/ShareDispatcher.h"
#include "ranking/VantrelNetDispatcher.h"
#include "ranking/VantrelNetInterfaceEngine.h"

// Each dispatcher receives exactly one implementation in a run and owns it from then on.
// No analytics implementation is registered.

void registerAdServices() {
  BannerAdDispatcher::getInstance()->SetInterface(new BannerAdInterface_Android);
  InterstitialDispatcher::getInstance()->SetInterface(new InterstitialInterface_Android);
  MovieRewardDispatcher::getInstance()->SetInterface(new MovieRewardInterface_Android);
}

void registerDeviceServices() {
  AndroidDispatcher::getInstance()->SetInterface(new AndroidInterface_Android);
  GDPRDispatcher::getInstance()->SetInterface(new GDPRInterface_Android);
}

void registerLateServices() {
  // Files first: the first screen loads the save records right after this. The file and
  // ranking dispatchers keep an earlier implementation without deleting it, so a launch
  // that runs again in the same process (the activity made anew) must not hand them a
  // second one: it would never be deleted.
  static const bool keptOnceRegistered = [] {
    FileDispatcher::getInstance()->SetInterface(new FileInterfaceEngine);
    // Makes the transport only; nothing is sent until a request object runs.
    VantrelNetDispatcher::getInstance()->SetInterface(new VantrelNetInterfaceEngine);
    return true;
  }();
  (void)keptOnceRegistered;
  CommonDispatcher::getInstance()->SetInterface(new CommonInterface_Android);
  ShareDispatcher::getInstance()->SetInterface(new ShareInterface_Android);
  ExitAdDispatcher::getInstance()->SetInterface(new ExitAdInterface_Android);
}
