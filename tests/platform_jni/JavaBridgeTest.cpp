/*
 * Calls the C++ bridge functions against a test Java VM and compares the text its activity records
 * with the call that was meant. The fixtures differ in the activity they start: one that records
 * and answers, one that lacks the methods, and one whose class is absent. Answers and exceptions
 * are set on TestJvm before a call, and takeCalls afterwards hands over what was recorded and
 * empties the record. That emptying lets each comparison cover just the calls made since the last
 * one, so a call left untaken would show up in the next comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/AndroidImplementations.h"
#include "platform/NativeControllerJni.h"
#include "tests/platform_jni/TestJvm.h"
#include "tests/support/GameTest.h"

namespace {

using NC = NativeControllerJni;

// One row of the table below: a label for failure messages, the call itself, and the text it must
// leave in the record. Results are dropped here; the tests further down check them.
struct Call {
  const char* what;
  std::function<void()> run;
  const char* recorded;  // the line the activity records, without its newline
};

// Every bridge function once, with arguments whose conversion would show a fault.
const std::vector<Call>& everyBridgeFunction() {
  // Built on first use and kept, so both the recording test and the tests of absent methods run
  // the same list. A bridge function added later needs a row here and a higher count in the test
  // that checks the size.
  static const std::vector<Call> calls = {
      {"openURL", [] { NC::openURL("https://example.com/a?b=1"); },
       R"(openURL("https://example.com/a?b=1"))"},
      {"review", [] { NC::review(); }, "review()"},
      {"share", [] { NC::share("one", "two", "three"); }, R"(share("one", "two", "three"))"},
      {"quorvelUUID", [] { NC::quorvelUUID(); }, "quorvelUUID()"},
      {"firebaseEventContentSelect", [] { NC::firebaseEventContentSelect("type", "item"); },
       R"(firebaseEventContentSelect("type", "item"))"},
      {"firebaseEventLevel", [] { NC::firebaseEventLevel(1234567890123L, "doll"); },
       R"(firebaseEventLevel(1234567890123L, "doll"))"},
      {"firebaseEventTutorialBegin", [] { NC::firebaseEventTutorialBegin(); },
       "firebaseEventTutorialBegin()"},
      {"firebaseEventTutorialComplete", [] { NC::firebaseEventTutorialComplete(); },
       "firebaseEventTutorialComplete()"},
      {"firebaseEventSpendCurrency", [] { NC::firebaseEventSpendCurrency("candle", "coin", -9000000000L); },
       R"(firebaseEventSpendCurrency("candle", "coin", -9000000000L))"},
      {"bannerLoad", [] { NC::bannerLoad(); }, "bannerLoad()"},
      {"bannerSetVisible", [] { NC::bannerSetVisible(-7); }, "bannerSetVisible(-7)"},
      {"interstitialLoad", [] { NC::interstitialLoad(); }, "interstitialLoad()"},
      {"interstitialIsLoaded", [] { NC::interstitialIsLoaded(); }, "interstitialIsLoaded()"},
      {"interstitialIsLoading", [] { NC::interstitialIsLoading(); }, "interstitialIsLoading()"},
      {"interstitialDisplay", [] { NC::interstitialDisplay(); }, "interstitialDisplay()"},
      {"interstitialIsClose", [] { NC::interstitialIsClose(); }, "interstitialIsClose()"},
      {"movieRewardLoad", [] { NC::movieRewardLoad(); }, "movieRewardLoad()"},
      {"movieRewardIsLoaded", [] { NC::movieRewardIsLoaded(); }, "movieRewardIsLoaded()"},
      {"movieRewardIsLoading", [] { NC::movieRewardIsLoading(); }, "movieRewardIsLoading()"},
      {"movieRewardDisplay", [] { NC::movieRewardDisplay(); }, "movieRewardDisplay()"},
      {"movieRewardIsClose", [] { NC::movieRewardIsClose(); }, "movieRewardIsClose()"},
      {"movieRewardIsReward", [] { NC::movieRewardIsReward(); }, "movieRewardIsReward()"},
      {"exitAdDisplay", [] { NC::exitAdDisplay(); }, "exitAdDisplay()"},
      {"showConsentForm", [] { NC::showConsentForm(); }, "showConsentForm()"},
      {"getPersonalizedAds", [] { NC::getPersonalizedAds(); }, "getPersonalizedAds()"},
      {"gdprIsEEArea", [] { NC::gdprIsEEArea(); }, "gdprIsEEArea()"},
      {"getDensity", [] { NC::getDensity(); }, "getDensity()"},
  };
  return calls;
}

class JavaBridgeTest : public kztest::GameTest {
 protected:
  // The base fixture is set up first, then the VM. Taking the calls once throws away anything
  // recorded before the test body, which would otherwise appear in its first comparison.
  void SetUp() override {
    GameTest::SetUp();
    TestJvm::start(TestJvm::Activity::Recording);
    TestJvm::takeCalls();
  }
  // JNI allows very few calls while a Java exception is pending, so one left behind by a bridge
  // function would disturb the calls after it.
  void expectNothingPending() { EXPECT_FALSE(TestJvm::env()->ExceptionCheck()); }
};

// JNI finds a static method by its name and its type signature together. A wrong letter in either
// makes the lookup fail, which shows here twice: as an empty record and as a "Failed to find" line
// in the log.
TEST_F(JavaBridgeTest, EveryMethodIsFoundByItsExactNameAndSignature) {
  // Stops the test at once if a row is lost, since the loop alone would pass with fewer functions
  // covered.
  ASSERT_EQ(everyBridgeFunction().size(), 27u);
  for (const Call& call : everyBridgeFunction()) {
    call.run();
    // The whole record is compared, not searched, so a function that called Java twice or called a
    // second method would fail too.
    EXPECT_EQ(TestJvm::takeCalls(), std::string(call.recorded) + "\n") << call.what;
    expectNothingPending();
  }
  EXPECT_FALSE(logContains("Failed to find"));
}

TEST_F(JavaBridgeTest, StringsArriveAsUtf8AndNullTextsAsNullStrings) {
  const struct {
    const char* first;
    const char* second;
    const char* third;
    const char* recorded;
  } cases[] = {
      // What the title screen sends: the share text second, null around it.
      {nullptr, "カザリボ : https://example.com", nullptr,
       R"(share(null, "\u{30AB}\u{30B6}\u{30EA}\u{30DC} : https://example.com", null))"},
      {"", "é", "😀", R"(share("", "\u{E9}", "\u{1F600}"))"},
      // Malformed bytes cannot reach the VM's own decoder: each bad run becomes U+FFFD.
      {"a\xff"
       "b",
       "\xe3\x82", "\xed\xa0\x80", R"(share("a\u{FFFD}b", "\u{FFFD}", "\u{FFFD}"))"},
  };
  for (const auto& c : cases) {
    NC::share(c.first, c.second, c.third);
    EXPECT_EQ(TestJvm::takeCalls(), std::string(c.recorded) + "\n");
  }
  NC::openURL(nullptr);
  EXPECT_EQ(TestJvm::takeCalls(), "openURL(null)\n");
}

TEST_F(JavaBridgeTest, SixtyFourBitLongsArriveWhole) {
  // 4294967296 is 2 to the 32nd, so its low 32 bits are all zero and a value cut to an int would
  // arrive as 0L. The smallest long is written as a subtraction because 9223372036854775808 does
  // not fit in a long before the minus sign is applied.
  const long values[] = {0L, 4294967296L, 9223372036854775807L, -9223372036854775807L - 1};
  for (long value : values) {
    NC::firebaseEventLevel(value, nullptr);
    // The long is the first argument in one method and the last in the other, after two
    // references, so its place among the arguments is covered as well. The null texts keep the
    // expected lines short.
    NC::firebaseEventSpendCurrency(nullptr, nullptr, value);
    const std::string v = std::to_string(value) + "L";
    EXPECT_EQ(TestJvm::takeCalls(),
              "firebaseEventLevel(" + v + ", null)\nfirebaseEventSpendCurrency(null, null, " + v + ")\n");
  }
}

TEST_F(JavaBridgeTest, BooleanResultsComeBackAsTheJavaSideAnswers) {
  // Plain function pointers suffice because these functions take nothing and return bool.
  const std::vector<std::pair<const char*, bool (*)()>> queries = {
      {"interstitialIsLoaded", NC::interstitialIsLoaded},
      {"interstitialIsLoading", NC::interstitialIsLoading},
      {"interstitialIsClose", NC::interstitialIsClose},
      {"movieRewardIsLoaded", NC::movieRewardIsLoaded},
      {"movieRewardIsLoading", NC::movieRewardIsLoading},
      {"movieRewardIsClose", NC::movieRewardIsClose},
      {"movieRewardIsReward", NC::movieRewardIsReward},
      {"gdprIsEEArea", NC::gdprIsEEArea},
  };
  // False is also what these functions give when Java cannot be reached, so the round with true is
  // the one that proves the answer came from Java. The round with false rules out a constant true.
  for (bool answer : {true, false}) {
    TestJvm::answerBoolean(answer);
    for (const auto& [name, query] : queries) EXPECT_EQ(query(), answer) << name;
  }
}

TEST_F(JavaBridgeTest, IntFloatAndStringResultsComeBackConverted) {
  // -1 and 2147483647 check the sign and the full width of the int. 0 is also the default for a
  // failed call, so the other values carry the proof.
  for (int status : {-1, 0, 1, 2, 2147483647}) {
    TestJvm::answerInt(status);
    EXPECT_EQ(NC::getPersonalizedAds(), status);
  }
  // These densities are exact in binary, so they can be compared with == after the trip through
  // Java.
  for (float density : {0.75f, 2.625f, 4.0f}) {
    TestJvm::answerFloat(density);
    EXPECT_EQ(NC::getDensity(), density);
  }
  // The text mixes characters of one, three and four bytes in UTF-8, the last being a surrogate
  // pair on the Java side.
  TestJvm::answerString(u"id-カ😀");
  EXPECT_EQ(NC::quorvelUUID(), "id-カ😀");
  TestJvm::answerString(u"");
  EXPECT_EQ(NC::quorvelUUID(), "");
  // A null Java string and an empty one both become an empty std::string, so a caller cannot tell
  // them apart.
  TestJvm::answerString(nullptr);
  EXPECT_EQ(NC::quorvelUUID(), "");
}

TEST_F(JavaBridgeTest, AJavaExceptionIsLoggedClearedAndAnsweredWithTheDefault) {
  // Each answer differs from the default of its type (false, 0, 1.0 and an empty string), so the
  // two predicates of a row cannot both hold for the same result.
  TestJvm::answerBoolean(true);
  TestJvm::answerInt(5);
  TestJvm::answerFloat(3.0f);
  TestJvm::answerString(u"device");
  const struct {
    const char* method;
    // A row calls its method twice, first with the exception and then without. Since review
    // returns nothing, its predicates use the comma operator to make the call and yield true; for
    // it the record, the pending check and the log do the testing.
    std::function<bool()> givesDefault;
    std::function<bool()> givesAnswer;
  } cases[] = {
      {"interstitialIsClose", [] { return !NC::interstitialIsClose(); },
       [] { return NC::interstitialIsClose(); }},
      {"getPersonalizedAds", [] { return NC::getPersonalizedAds() == 0; },
       [] { return NC::getPersonalizedAds() == 5; }},
      {"getDensity", [] { return NC::getDensity() == 1.0f; }, [] { return NC::getDensity() == 3.0f; }},
      {"quorvelUUID", [] { return NC::quorvelUUID().empty(); }, [] { return NC::quorvelUUID() == "device"; }},
      {"review", [] { return NC::review(), true; }, [] { return NC::review(), true; }},
  };
  for (const auto& c : cases) {
    // The throw applies to the next call of the named method only: the second call in this round
    // has to return the real answer.
    TestJvm::throwFrom(c.method);
    EXPECT_TRUE(c.givesDefault()) << c.method;
    expectNothingPending();
    // The next call is made normally: nothing was left pending for it to trip over.
    EXPECT_TRUE(c.givesAnswer()) << c.method;
    // The call that throws is recorded as well, so the line is expected twice.
    const std::string once = std::string(c.method) + "()\n";
    EXPECT_EQ(TestJvm::takeCalls(), once + once) << c.method;
  }
  // The log gathers over the whole loop, so the messages of the first and the last row can both be
  // looked up here.
  EXPECT_TRUE(logContains("java.lang.IllegalStateException: thrown by interstitialIsClose"));
  EXPECT_TRUE(logContains("java.lang.IllegalStateException: thrown by review"));
}

TEST_F(JavaBridgeTest, EachAndroidImplementationCallsItsOwnMethod) {
  // The implementations are used directly, without their dispatchers, so a wrong line can only
  // come from the class itself. The lambdas below hold them by reference, so they must be declared
  // before the table and outlive it.
  AndroidInterface_Android android;
  CommonInterface_Android common;
  ShareInterface_Android share;
  FirebaseInterface_Android firebase;
  InterstitialInterface_Android interstitial;
  MovieRewardInterface_Android movie;
  ExitAdInterface_Android exitAd;
  BannerAdInterface_Android banner;
  GDPRInterface_Android gdpr;
  const std::vector<std::pair<std::function<void()>, const char*>> cases = {
      {[&] { android.GetDensity(); }, "getDensity()"},
      {[&] { common.UrlOpen("u"); }, R"(openURL("u"))"},
      {[&] { common.Review(); }, "review()"},
      {[&] { share.Share(nullptr, "s", nullptr); }, R"(share(null, "s", null))"},
      {[&] { firebase.EventContentSelect("a", "b"); }, R"(firebaseEventContentSelect("a", "b"))"},
      {[&] { firebase.EventLevel(5000000000L, "c"); }, R"(firebaseEventLevel(5000000000L, "c"))"},
      {[&] { firebase.EventTutorialBegin(); }, "firebaseEventTutorialBegin()"},
      {[&] { firebase.EventTutorialComplete(); }, "firebaseEventTutorialComplete()"},
      {[&] { firebase.EventSpendCurrency("i", "c", 3L); }, R"(firebaseEventSpendCurrency("i", "c", 3L))"},
      {[&] { interstitial.Load(); }, "interstitialLoad()"},
      {[&] { interstitial.IsLoading(); }, "interstitialIsLoading()"},
      {[&] { interstitial.IsLoaded(); }, "interstitialIsLoaded()"},
      {[&] { interstitial.Display(); }, "interstitialDisplay()"},
      {[&] { interstitial.IsClose(); }, "interstitialIsClose()"},
      {[&] { movie.Load(); }, "movieRewardLoad()"},
      {[&] { movie.IsLoading(); }, "movieRewardIsLoading()"},
      {[&] { movie.IsLoaded(); }, "movieRewardIsLoaded()"},
      {[&] { movie.Display(); }, "movieRewardDisplay()"},
      {[&] { movie.IsClose(); }, "movieRewardIsClose()"},
      {[&] { movie.IsReward(); }, "movieRewardIsReward()"},
      {[&] { exitAd.Display(); }, "exitAdDisplay()"},
      {[&] { banner.Load(); }, "bannerLoad()"},
      {[&] { banner.SetVisible(1); }, "bannerSetVisible(1)"},
      {[&] { gdpr.GetPersonalizedAds(); }, "getPersonalizedAds()"},
      {[&] { gdpr.ShowConsentForm(); }, "showConsentForm()"},
      {[&] { gdpr.IsEEArea(); }, "gdprIsEEArea()"},
      // The consent setting is left to the Java side: no call at all.
      {[&] { gdpr.InitPersonalizedAdsSetting(); }, ""},
  };
  // An empty expected text stands for no call at all. It gets no newline added, because the record
  // must then be empty rather than hold one blank line.
  for (const auto& [run, recorded] : cases) {
    run();
    EXPECT_EQ(TestJvm::takeCalls(), *recorded ? std::string(recorded) + "\n" : std::string()) << recorded;
  }
}

// The defaults of the Java side's table, whatever makes the method absent.
void expectEveryAbsentDefault() {
  // Checks the values first, then runs the whole table, which also covers the functions without a
  // result.
  EXPECT_FALSE(NC::interstitialIsLoaded());
  EXPECT_FALSE(NC::interstitialIsLoading());
  EXPECT_FALSE(NC::interstitialIsClose());
  EXPECT_FALSE(NC::movieRewardIsLoaded());
  EXPECT_FALSE(NC::movieRewardIsLoading());
  EXPECT_FALSE(NC::movieRewardIsClose());
  EXPECT_FALSE(NC::movieRewardIsReward());
  EXPECT_FALSE(NC::gdprIsEEArea());
  EXPECT_EQ(NC::getPersonalizedAds(), 0);
  EXPECT_EQ(NC::getDensity(), 1.0f);
  EXPECT_EQ(NC::quorvelUUID(), "");
  // A failed class or method lookup leaves an exception pending in JNI, NoClassDefFoundError or
  // NoSuchMethodError. It has to be cleared each time, or the next lookup would start with it
  // still pending.
  for (const Call& call : everyBridgeFunction()) {
    call.run();
    EXPECT_FALSE(TestJvm::env()->ExceptionCheck()) << call.what;
  }
}

class JavaBridgeWithoutMethodsTest : public kztest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The class is there but its methods are not, so it is the method lookup that fails.
    TestJvm::start(TestJvm::Activity::WithoutMethods);
  }
};

TEST_F(JavaBridgeWithoutMethodsTest, EveryMethodGivesItsDefaultAndIsLogged) {
  expectEveryAbsentDefault();
  EXPECT_TRUE(logContains("Failed to find static method id of getPersonalizedAds()I"));
  EXPECT_TRUE(logContains("Failed to find static method id of share"));
}

TEST_F(JavaBridgeWithoutMethodsTest, RegisteredImplementationsAnswerTheJavaDefaultsNotTheDispatcherOnes) {
  // With no implementation set, the interstitial dispatcher answers true to IsClose. The false
  // expected below therefore shows that the question reached the implementation and that its
  // failed Java call gave the default.
  InterstitialDispatcher::getInstance()->SetInterface(new InterstitialInterface_Android);
  MovieRewardDispatcher::getInstance()->SetInterface(new MovieRewardInterface_Android);
  GDPRDispatcher::getInstance()->SetInterface(new GDPRInterface_Android);
  AndroidDispatcher::getInstance()->SetInterface(new AndroidInterface_Android);
  EXPECT_FALSE(InterstitialDispatcher::getInstance()->IsClose());
  EXPECT_FALSE(InterstitialDispatcher::getInstance()->IsLoaded());
  EXPECT_FALSE(MovieRewardDispatcher::getInstance()->IsClose());
  // Any answer but -1 ends the start-up screen's wait for consent.
  EXPECT_EQ(GDPRDispatcher::getInstance()->GetPersonalizedAds(), 0);
  EXPECT_EQ(AndroidDispatcher::getInstance()->GetDensity(), 1.0f);
}

class JavaBridgeWithoutActivityTest : public kztest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Here the lookup already fails at the class, one step before any method is searched for, so
    // the log names the class.
    TestJvm::start(TestJvm::Activity::Missing);
  }
};

TEST_F(JavaBridgeWithoutActivityTest, EveryMethodGivesItsDefaultAndTheMissingClassIsLogged) {
  expectEveryAbsentDefault();
  EXPECT_TRUE(logContains(std::string("Failed to find class ") + KZ_TEST_ACTIVITY_CLASS));
}

}  // namespace
