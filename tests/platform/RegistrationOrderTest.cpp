#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ServiceRegistration.h"
#include "platform/AndroidImplementations.h"

namespace {

// Deletions of the implementations swapped in below, oldest first.
std::string g_deleted;

template <class Impl>
class Logged : public Impl {
 public:
  explicit Logged(const char* name) : m_name(name) {}
  ~Logged() override { g_deleted += std::string(m_name) + " "; }

 private:
  const char* m_name;
};

// Registered before any dispatcher exists, so it runs after every dispatcher is destroyed.
void reportDeletions() { std::fprintf(stderr, "deleted: %s\n", g_deleted.c_str()); }

// Each registration makes its dispatcher on first use, and the dispatchers are destroyed in
// the reverse order of their making: the deletions at exit give the registration order
// backwards. Swapping the implementations afterwards does not change that order.
void registerLikeTheLaunchAndExit() {
  std::atexit(reportDeletions);
  registerAdServices();
  registerDeviceServices();
  registerLateServices();
  BannerAdDispatcher::getInstance()->SetInterface(new Logged<BannerAdInterface_Android>("banner"));
  InterstitialDispatcher::getInstance()->SetInterface(new Logged<InterstitialInterface_Android>("interstitial"));
  MovieRewardDispatcher::getInstance()->SetInterface(new Logged<MovieRewardInterface_Android>("movie"));
  AndroidDispatcher::getInstance()->SetInterface(new Logged<AndroidInterface_Android>("android"));
  GDPRDispatcher::getInstance()->SetInterface(new Logged<GDPRInterface_Android>("consent"));
  CommonDispatcher::getInstance()->SetInterface(new Logged<CommonInterface_Android>("common"));
  ShareDispatcher::getInstance()->SetInterface(new Logged<ShareInterface_Android>("share"));
  ExitAdDispatcher::getInstance()->SetInterface(new Logged<ExitAdInterface_Android>("exit-ad"));
  std::exit(0);
}

TEST(RegistrationOrderDeathTest, TheLaunchRegistersTheServicesInItsFixedOrder) {
  EXPECT_EXIT(registerLikeTheLaunchAndExit(), ::testing::ExitedWithCode(0),
              "deleted: exit-ad share common consent android movie interstitial banner \n");
}

}  // namespace
