#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/ServiceRegistration.h"
#include "platform/AndroidDispatcher.h"
#include "platform/BannerAdDispatcher.h"
#include "platform/CommonDispatcher.h"
#include "platform/ExitAdDispatcher.h"
#include "platform/FileDispatcher.h"
#include "platform/GDPRDispatcher.h"
#include "platform/InterstitialDispatcher.h"
#include "platform/MovieRewardDispatcher.h"
#include "platform/ShareDispatcher.h"
#include "tests/platform_jni/TestJvm.h"
#include "tests/support/GameTest.h"
#include "tests/support/SceneTest.h"

namespace {

// Asks every dispatcher once; the Java side records each call that reached it.
std::string askEveryDispatcher() {
  BannerAdDispatcher::getInstance()->Load();
  InterstitialDispatcher::getInstance()->Load();
  MovieRewardDispatcher::getInstance()->Load();
  AndroidDispatcher::getInstance()->GetDensity();
  GDPRDispatcher::getInstance()->GetPersonalizedAds();
  CommonDispatcher::getInstance()->Review();
  ShareDispatcher::getInstance()->Share(nullptr, "text", nullptr);
  ExitAdDispatcher::getInstance()->Display();
  return TestJvm::takeCalls();
}

class ServiceRegistrationTest : public kztest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    TestJvm::start(TestJvm::Activity::Recording);
    TestJvm::takeCalls();
    TestJvm::answerInt(3);
    TestJvm::answerFloat(2.5f);
  }

  bool fileServiceWorks() {
    const char bytes[] = "record";
    const std::string path = pathInWritable("System");
    if (!FileDispatcher::getInstance()->Save(bytes, sizeof bytes, path.c_str())) return false;
    unsigned long size = 0;
    char* loaded = FileDispatcher::getInstance()->Load(path.c_str(), size);
    const bool same = loaded && size == sizeof bytes && std::memcmp(loaded, bytes, size) == 0;
    delete[] loaded;
    return same;
  }
};

TEST_F(ServiceRegistrationTest, EachLaunchStepConnectsItsOwnServices) {
  EXPECT_EQ(askEveryDispatcher(), "");
  registerAdServices();
  EXPECT_EQ(askEveryDispatcher(), "bannerLoad()\ninterstitialLoad()\nmovieRewardLoad()\n");
  registerDeviceServices();
  EXPECT_EQ(askEveryDispatcher(),
            "bannerLoad()\ninterstitialLoad()\nmovieRewardLoad()\ngetDensity()\ngetPersonalizedAds()\n");
  EXPECT_FALSE(fileServiceWorks()) << "no file implementation before the last step";
  registerLateServices();
  EXPECT_EQ(askEveryDispatcher(),
            "bannerLoad()\ninterstitialLoad()\nmovieRewardLoad()\ngetDensity()\ngetPersonalizedAds()\n"
            "review()\nshare(null, \"text\", null)\nexitAdDisplay()\n");
  EXPECT_TRUE(fileServiceWorks());
}

TEST_F(ServiceRegistrationTest, RegisteredServicesAnswerWhatTheJavaSideAnswers) {
  registerAdServices();
  registerDeviceServices();
  registerLateServices();
  TestJvm::answerBoolean(false);
  // No longer the dispatcher's default of true.
  EXPECT_FALSE(InterstitialDispatcher::getInstance()->IsClose());
  EXPECT_FALSE(MovieRewardDispatcher::getInstance()->IsClose());
  EXPECT_EQ(GDPRDispatcher::getInstance()->GetPersonalizedAds(), 3);
  EXPECT_EQ(AndroidDispatcher::getInstance()->GetDensity(), 2.5f);
}

// The file dispatcher does not delete an implementation it is handed over; a second launch
// in one process must not leave one behind (the sanitizer build's leak check sees it).
TEST_F(ServiceRegistrationTest, ALaunchRunAgainKeepsTheOneFileImplementation) {
  registerLateServices();
  registerLateServices();
  EXPECT_TRUE(fileServiceWorks());
}

class LaunchWithJavaTest : public kztest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    TestJvm::start(TestJvm::Activity::Recording);
    TestJvm::takeCalls();
  }
};

TEST_F(LaunchWithJavaTest, AfterTheLaunchEveryDispatcherButAnalyticsForwardsToJava) {
  launch();
  TestJvm::takeCalls();  // whatever the first screen asked
  EXPECT_EQ(askEveryDispatcher(),
            "bannerLoad()\ninterstitialLoad()\nmovieRewardLoad()\ngetDensity()\ngetPersonalizedAds()\n"
            "review()\nshare(null, \"text\", null)\nexitAdDisplay()\n");
  TestJvm::answerBoolean(false);
  EXPECT_FALSE(InterstitialDispatcher::getInstance()->IsClose()) << "the Java answer, not the default true";
}

}  // namespace
