/*
 * Follows the three registration steps of the launch and checks which services are connected after
 * each one. A probe asks the dispatchers in a fixed order, and the Java side's record then shows
 * which questions got through. The first tests call the registration functions directly. The later
 * ones run the real launch, once looking at the end result and once taking snapshots from log and
 * scene callbacks while it is under way. File storage leaves no line in the Java record, so it is
 * checked by saving and loading.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "app/ApplicationConfig.h"
#include "app/ServiceRegistration.h"
#include "engine/Director.h"
#include "engine/Log.h"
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
  // A dispatcher without an implementation adds no line, so the returned text lists the connected
  // services. The order here is the order in the expected strings; changing it means changing them
  // all.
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
    // 3 and 2.5 differ from the 0 and 1.0 that a failed Java call gives, so they can be recognised
    // as real answers.
    TestJvm::answerInt(3);
    TestJvm::answerFloat(2.5f);
  }

  bool fileServiceWorks() {
    // The terminating zero is saved too: sizeof is 7 for the six letters, and the loaded size must
    // be 7 as well.
    const char bytes[] = "record";
    const std::string path = pathInWritable("System");
    if (!FileDispatcher::getInstance()->Save(bytes, sizeof bytes, path.c_str())) return false;
    unsigned long size = 0;
    char* loaded = FileDispatcher::getInstance()->Load(path.c_str(), size);
    const bool same = loaded && size == sizeof bytes && std::memcmp(loaded, bytes, size) == 0;
    // Load hands over an array that the caller must free. After a failed load the pointer may be
    // null, which delete[] accepts.
    delete[] loaded;
    return same;
  }
};

TEST_F(ServiceRegistrationTest, EachLaunchStepConnectsItsOwnServices) {
  // The starting point matters: with nothing registered no question reaches Java, so the lines
  // seen later come from the steps in between.
  EXPECT_EQ(askEveryDispatcher(), "");
  registerAdServices();
  EXPECT_EQ(askEveryDispatcher(), "bannerLoad()\ninterstitialLoad()\nmovieRewardLoad()\n");
  registerDeviceServices();
  // The probe asks all of its dispatchers again, so the expected text grows with each step and
  // also shows that a later step leaves the earlier services connected.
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

// What the launch has done so far, seen from outside at the moments it logs and starts the
// first screen: the registrations must sit at their own steps of the sequence.
struct LaunchSnapshot {
  std::string javaCalls;
  bool files = false;
  float screenScale = 0;
  std::string viewName;
  // Starts as true, the opposite of what is expected, so that a false can only have been read from
  // the director.
  bool stats = true;
  float interval = 0;
  float contentScale = 0;
};

TEST_F(LaunchWithJavaTest, EachStepFindsTheStepsBeforeItDoneAndTheStepsAfterItNotYet) {
  const std::string firstTwoGroups =
      "bannerLoad()\ninterstitialLoad()\nmovieRewardLoad()\ngetDensity()\ngetPersonalizedAds()\n";
  const std::string allGroups = firstTwoGroups + "review()\nshare(null, \"text\", null)\nexitAdDisplay()\n";
  engine::Director* director = engine::Director::getInstance();
  // Holds one snapshot for each moment, keyed by the text that marks it.
  std::map<std::string, LaunchSnapshot> seen;
  bool inside = false;
  auto snapshot = [&](const std::string& moment) {
    // Probing the services can itself write log lines, which would come back here through the log
    // sink. The flag stops that, as the entry in seen is made only at the end. The count keeps the
    // first snapshot if a moment comes up again.
    if (inside || seen.count(moment)) return;
    inside = true;
    LaunchSnapshot now;
    // This also collects any Java call the launch made since the last snapshot. Such a call would
    // stand ahead of the probe's own lines and fail the comparison.
    now.javaCalls = askEveryDispatcher();
    const char probe[] = "probe";
    now.files = FileDispatcher::getInstance()->Save(probe, sizeof probe, pathInWritable("LaunchProbe").c_str());
    now.screenScale = ApplicationConfig::getInstance()->m_screen_scale;
    now.viewName = director->getOpenGLView() ? director->getOpenGLView()->getViewName() : "";
    now.stats = director->isDisplayStats();
    now.interval = static_cast<float>(director->getAnimationInterval());
    now.contentScale = director->getContentScaleFactor();
    seen[moment] = now;
    inside = false;
  };
  // Matches a line only where the text stands at its very start, so the same words later in a line
  // do not trigger a snapshot.
  engine::setLogSink([&](engine::LogPriority, const std::string&, const std::string& line) {
    for (const char* moment : {"t = ", "frameSize", "glview"})
      if (line.rfind(moment, 0) == 0) snapshot(moment);
  });
  director->setSceneChangeObserver([&](const engine::Director::SceneChange&) { snapshot("first scene"); });
  // Settings the launch must change before it fits the screen.
  director->setDisplayStats(true);
  // The launch must turn 1/30 into 1/60, which as a float is the 0.016666668 expected below; had
  // it started at 1/60, a missing step would go unnoticed.
  director->setAnimationInterval(1.0 / 30.0);
  setDevice(1080, 2160, 80);
  launch();
  // Must come before the lookups below: indexing the map with a moment that never came would
  // quietly add an empty snapshot and compare its initial values.
  ASSERT_EQ(seen.size(), 4u);

  const LaunchSnapshot& insets = seen["t = "];
  EXPECT_EQ(insets.javaCalls, firstTwoGroups) << "the ad and device services come first";
  EXPECT_FALSE(insets.files);
  EXPECT_EQ(insets.screenScale, 0.0f) << "the screen scale is set after the insets are read";

  const LaunchSnapshot& frame = seen["frameSize"];
  EXPECT_EQ(frame.javaCalls, firstTwoGroups);
  EXPECT_EQ(frame.screenScale, 1.0f);
  EXPECT_EQ(frame.viewName, "gameview");
  EXPECT_FALSE(frame.stats);
  EXPECT_EQ(frame.interval, 0.016666668f);
  EXPECT_FALSE(frame.files);

  const LaunchSnapshot& scales = seen["glview"];
  EXPECT_EQ(scales.contentScale, 1.0f) << "the content scale factor comes after the fitting";
  EXPECT_FALSE(scales.files) << "the last services come after the fitting";
  EXPECT_EQ(scales.javaCalls, firstTwoGroups);

  const LaunchSnapshot& first = seen["first scene"];
  // The factor was still 1.0 at the "glview" line, so it is set between that line and the first
  // scene, as are the file service and the last group of Java services.
  EXPECT_EQ(first.contentScale, 2.0f);
  EXPECT_TRUE(first.files);
  EXPECT_EQ(first.javaCalls, allGroups);
}

}  // namespace
