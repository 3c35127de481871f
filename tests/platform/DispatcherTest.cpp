/*
 * Tests the thin dispatchers between the game and its platform services: a call goes to the
 * implementation handed to SetInterface(), or gives a fixed default when there is none. The other
 * half is ownership, that is, who deletes an implementation and when. Dispatchers reached through
 * getInstance() are shared by the whole process, so the tests put nullptr back before they end.
 * gMock classes act as implementations, and a wrapper counts how often they are destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/AndroidDispatcher.h"
#include "platform/BannerAdDispatcher.h"
#include "platform/CommonDispatcher.h"
#include "platform/ExitAdDispatcher.h"
#include "platform/FileDispatcher.h"
#include "platform/FirebaseDispatcher.h"
#include "platform/GDPRDispatcher.h"
#include "platform/InterstitialDispatcher.h"
#include "platform/MovieRewardDispatcher.h"
#include "platform/ShareDispatcher.h"
#include "ranking/VantrelNetDispatcher.h"

namespace {

using ::testing::Return;
using ::testing::StrictMock;

// The mocks declare their methods with override, so a changed signature in an interface stops the
// build here instead of leaving a mocked method that is never called.
class MockAndroid : public AndroidInterface {
 public:
  MOCK_METHOD(float, GetDensity, (), (override));
};
class MockCommon : public CommonInterface {
 public:
  MOCK_METHOD(void, UrlOpen, (const char*), (override));
  MOCK_METHOD(void, Review, (), (override));
};
class MockShare : public ShareInterface {
 public:
  MOCK_METHOD(void, Share, (const char*, const char*, const char*), (override));
};
class MockFirebase : public FirebaseInterface {
 public:
  MOCK_METHOD(void, EventContentSelect, (const char*, const char*), (override));
  MOCK_METHOD(void, EventLevel, (long, const char*), (override));
  MOCK_METHOD(void, EventTutorialBegin, (), (override));
  MOCK_METHOD(void, EventTutorialComplete, (), (override));
  MOCK_METHOD(void, EventSpendCurrency, (const char*, const char*, long), (override));
};
class MockMovieReward : public MovieRewardInterface {
 public:
  MOCK_METHOD(void, Load, (), (override));
  MOCK_METHOD(bool, IsLoading, (), (override));
  MOCK_METHOD(bool, IsLoaded, (), (override));
  MOCK_METHOD(void, Display, (), (override));
  MOCK_METHOD(bool, IsClose, (), (override));
  MOCK_METHOD(bool, IsReward, (), (override));
};
class MockInterstitial : public InterstitialInterface {
 public:
  MOCK_METHOD(void, Load, (), (override));
  MOCK_METHOD(bool, IsLoading, (), (override));
  MOCK_METHOD(bool, IsLoaded, (), (override));
  MOCK_METHOD(void, Display, (), (override));
  MOCK_METHOD(bool, IsClose, (), (override));
};
class MockExitAd : public ExitAdInterface {
 public:
  MOCK_METHOD(void, Display, (), (override));
};
class MockBannerAd : public BannerAdInterface {
 public:
  MOCK_METHOD(void, Load, (), (override));
  MOCK_METHOD(void, SetVisible, (int), (override));
};
class MockGDPR : public GDPRInterface {
 public:
  MOCK_METHOD(void, InitPersonalizedAdsSetting, (), (override));
  MOCK_METHOD(int, GetPersonalizedAds, (), (override));
  MOCK_METHOD(void, ShowConsentForm, (), (override));
  MOCK_METHOD(bool, IsEEArea, (), (override));
};

// Like the ranking mock below, used for ownership alone: no test here calls its methods.
class MockFile : public FileInterface {
 public:
  MOCK_METHOD(char*, Load, (const char*, unsigned long&), (override));
  MOCK_METHOD(bool, Save, (const void*, unsigned long, const char*), (override));
};
class MockRanking : public VantrelNetInterface {
 public:
  MOCK_METHOD(bool, Login, (_loginInfo&), (override));
  MOCK_METHOD(bool, Register, (_registerInfo&), (override));
  MOCK_METHOD(bool, Ranking, (_rankingInfo&), (override));
  MOCK_METHOD(bool, MyRanking, (_rankingInfo&), (override));
  MOCK_METHOD(bool, SubmitScore, (_scoreInfo&), (override));
  MOCK_METHOD(bool, OnlyRank, (_onlyRankInfo&), (override));
};

// Counts its own deletions, so a test sees who deleted an implementation and how often.
template <class Base>
class Tracked : public Base {
 public:
  // The counter must outlive the object: it is a local of the test, or the global array for
  // objects that die at process end.
  explicit Tracked(int* deletions) : m_deletions(deletions) {}
  // Runs even when a dispatcher deletes through an interface pointer, because the interface's
  // destructor is virtual; override would not compile otherwise.
  ~Tracked() override { ++*m_deletions; }

 private:
  int* m_deletions;
};

// Relies on no implementation being installed, so a test that left one behind would break this one
// when both run in the same process.
TEST(DispatcherTest, WithoutAnImplementationEveryQueryAnswersItsDefault) {
  EXPECT_EQ(AndroidDispatcher::getInstance()->GetDensity(), 1.0f);
  EXPECT_FALSE(MovieRewardDispatcher::getInstance()->IsLoading());
  EXPECT_FALSE(MovieRewardDispatcher::getInstance()->IsLoaded());
  // True, unlike the other state queries: code that waits for the ad to close is not held up by an
  // ad that can never be shown.
  EXPECT_TRUE(MovieRewardDispatcher::getInstance()->IsClose());
  EXPECT_FALSE(MovieRewardDispatcher::getInstance()->IsReward());
  EXPECT_FALSE(InterstitialDispatcher::getInstance()->IsLoading());
  EXPECT_FALSE(InterstitialDispatcher::getInstance()->IsLoaded());
  EXPECT_TRUE(InterstitialDispatcher::getInstance()->IsClose());
  EXPECT_EQ(GDPRDispatcher::getInstance()->GetPersonalizedAds(), -1);
  EXPECT_FALSE(GDPRDispatcher::getInstance()->IsEEArea());
  FirebaseDispatcher analytics;
  analytics.EventLevel(3, "x");
}

// There is nothing to compare: the test passes when the calls return without having used a null
// implementation.
TEST(DispatcherTest, WithoutAnImplementationEveryCommandDoesNothing) {
  CommonDispatcher::getInstance()->UrlOpen("https://example.com");
  CommonDispatcher::getInstance()->Review();
  ShareDispatcher::getInstance()->Share(nullptr, "text", nullptr);
  MovieRewardDispatcher::getInstance()->Load();
  MovieRewardDispatcher::getInstance()->Display();
  InterstitialDispatcher::getInstance()->Load();
  InterstitialDispatcher::getInstance()->Display();
  ExitAdDispatcher::getInstance()->Display();
  BannerAdDispatcher::getInstance()->Load();
  BannerAdDispatcher::getInstance()->SetVisible(1);
  GDPRDispatcher::getInstance()->InitPersonalizedAdsSetting();
  GDPRDispatcher::getInstance()->ShowConsentForm();
  FirebaseDispatcher analytics;
  analytics.EventContentSelect("a", "b");
  analytics.EventTutorialBegin();
  analytics.EventTutorialComplete();
  analytics.EventSpendCurrency("a", "b", 1);
}

// StrictMock turns a call without an expectation into a failure, and an EXPECT_CALL without a
// count means exactly once, so a wrong or doubled call is caught. The mocked results all differ
// from the defaults, such as 2.75 against 1, false against true for IsClose() and 2 against -1, so
// a dispatcher that answered by itself would fail.
TEST(DispatcherTest, EveryOperationForwardsItsArgumentsAndResultUnchanged) {
  const char* url = "https://example.com/page";
  const char* text = "text";
  auto* android = new StrictMock<MockAndroid>;
  auto* common = new StrictMock<MockCommon>;
  auto* share = new StrictMock<MockShare>;
  auto* movie = new StrictMock<MockMovieReward>;
  auto* interstitial = new StrictMock<MockInterstitial>;
  auto* exitAd = new StrictMock<MockExitAd>;
  auto* banner = new StrictMock<MockBannerAd>;
  auto* gdpr = new StrictMock<MockGDPR>;
  auto* firebase = new StrictMock<MockFirebase>;
  // gMock needs expectations to be set before the mocked methods are called, so they all stand
  // ahead of the SetInterface() block.
  EXPECT_CALL(*android, GetDensity()).WillOnce(Return(2.75f));
  // A const char* argument is matched by address, so this demands the very same pointer and not a
  // copy with equal text.
  EXPECT_CALL(*common, UrlOpen(url));
  EXPECT_CALL(*common, Review());
  // Null must arrive as null: the dispatcher may neither swap it for an empty string nor skip the
  // call.
  EXPECT_CALL(*share, Share(nullptr, text, nullptr));
  EXPECT_CALL(*movie, Load());
  EXPECT_CALL(*movie, IsLoading()).WillOnce(Return(true));
  EXPECT_CALL(*movie, IsLoaded()).WillOnce(Return(true));
  EXPECT_CALL(*movie, Display());
  EXPECT_CALL(*movie, IsClose()).WillOnce(Return(false));
  EXPECT_CALL(*movie, IsReward()).WillOnce(Return(true));
  EXPECT_CALL(*interstitial, Load());
  EXPECT_CALL(*interstitial, IsLoading()).WillOnce(Return(true));
  EXPECT_CALL(*interstitial, IsLoaded()).WillOnce(Return(true));
  EXPECT_CALL(*interstitial, Display());
  EXPECT_CALL(*interstitial, IsClose()).WillOnce(Return(false));
  EXPECT_CALL(*exitAd, Display());
  EXPECT_CALL(*banner, Load());
  EXPECT_CALL(*banner, SetVisible(0));
  EXPECT_CALL(*gdpr, InitPersonalizedAdsSetting());
  EXPECT_CALL(*gdpr, GetPersonalizedAds()).WillOnce(Return(2));
  EXPECT_CALL(*gdpr, ShowConsentForm());
  EXPECT_CALL(*gdpr, IsEEArea()).WillOnce(Return(true));
  EXPECT_CALL(*firebase, EventContentSelect(text, url));
  // 5000000000 lies above 4294967295, the largest unsigned 32-bit number, so narrowing on the way
  // would change it. The check needs a long of 64 bits.
  EXPECT_CALL(*firebase, EventLevel(5000000000L, text));
  EXPECT_CALL(*firebase, EventTutorialBegin());
  EXPECT_CALL(*firebase, EventTutorialComplete());
  EXPECT_CALL(*firebase, EventSpendCurrency(text, url, -5000000000L));

  // From here on the dispatchers own the mocks, and the test must not delete them.
  AndroidDispatcher::getInstance()->SetInterface(android);
  CommonDispatcher::getInstance()->SetInterface(common);
  ShareDispatcher::getInstance()->SetInterface(share);
  MovieRewardDispatcher::getInstance()->SetInterface(movie);
  InterstitialDispatcher::getInstance()->SetInterface(interstitial);
  ExitAdDispatcher::getInstance()->SetInterface(exitAd);
  BannerAdDispatcher::getInstance()->SetInterface(banner);
  GDPRDispatcher::getInstance()->SetInterface(gdpr);
  FirebaseDispatcher analytics;
  // Has no reset at the end: analytics is a local, and its destructor deletes this mock and so
  // verifies it.
  analytics.SetInterface(firebase);

  EXPECT_EQ(AndroidDispatcher::getInstance()->GetDensity(), 2.75f);
  CommonDispatcher::getInstance()->UrlOpen(url);
  CommonDispatcher::getInstance()->Review();
  ShareDispatcher::getInstance()->Share(nullptr, text, nullptr);
  MovieRewardDispatcher* m = MovieRewardDispatcher::getInstance();
  m->Load();
  EXPECT_TRUE(m->IsLoading());
  EXPECT_TRUE(m->IsLoaded());
  m->Display();
  EXPECT_FALSE(m->IsClose());
  EXPECT_TRUE(m->IsReward());
  InterstitialDispatcher* i = InterstitialDispatcher::getInstance();
  i->Load();
  EXPECT_TRUE(i->IsLoading());
  EXPECT_TRUE(i->IsLoaded());
  i->Display();
  EXPECT_FALSE(i->IsClose());
  ExitAdDispatcher::getInstance()->Display();
  BannerAdDispatcher::getInstance()->Load();
  BannerAdDispatcher::getInstance()->SetVisible(0);
  GDPRDispatcher* g = GDPRDispatcher::getInstance();
  g->InitPersonalizedAdsSetting();
  EXPECT_EQ(g->GetPersonalizedAds(), 2);
  g->ShowConsentForm();
  EXPECT_TRUE(g->IsEEArea());
  analytics.EventContentSelect(text, url);
  analytics.EventLevel(5000000000L, text);
  analytics.EventTutorialBegin();
  analytics.EventTutorialComplete();
  analytics.EventSpendCurrency(text, url, -5000000000L);

  // Unregister so the strict mocks are verified here, not at process end.
  AndroidDispatcher::getInstance()->SetInterface(nullptr);
  // gMock checks a mock's expectations when it is destroyed, so a forwarded call that never came
  // is reported at this point.
  CommonDispatcher::getInstance()->SetInterface(nullptr);
  ShareDispatcher::getInstance()->SetInterface(nullptr);
  MovieRewardDispatcher::getInstance()->SetInterface(nullptr);
  InterstitialDispatcher::getInstance()->SetInterface(nullptr);
  ExitAdDispatcher::getInstance()->SetInterface(nullptr);
  BannerAdDispatcher::getInstance()->SetInterface(nullptr);
  GDPRDispatcher::getInstance()->SetInterface(nullptr);
}

TEST(DispatcherTest, SetInterfaceDeletesTheImplementationItHeld) {
  int firstDeleted = 0;
  int secondDeleted = 0;
  InterstitialDispatcher* d = InterstitialDispatcher::getInstance();
  auto* first = new Tracked<MockInterstitial>(&firstDeleted);
  auto* second = new Tracked<MockInterstitial>(&secondDeleted);
  // The answer is not the default true, so it proves that second is the one being asked.
  EXPECT_CALL(*second, IsClose()).WillOnce(Return(false));
  d->SetInterface(first);
  d->SetInterface(second);
  EXPECT_EQ(firstDeleted, 1);
  EXPECT_EQ(secondDeleted, 0);
  EXPECT_FALSE(d->IsClose());
  d->SetInterface(nullptr);
  // nullptr is a replacement like any other: second is deleted, and the query falls back to its
  // default instead of using the freed object.
  EXPECT_EQ(secondDeleted, 1);
  EXPECT_TRUE(d->IsClose()) << "back to the default";
}

TEST(DispatcherTest, EveryOwningDispatcherDeletesOnReplacement) {
  // One counter for all the mocks. The seven shared dispatchers bring it to 7; the interstitial
  // one has its own test above.
  int deleted = 0;
  AndroidDispatcher::getInstance()->SetInterface(new Tracked<MockAndroid>(&deleted));
  AndroidDispatcher::getInstance()->SetInterface(nullptr);
  CommonDispatcher::getInstance()->SetInterface(new Tracked<MockCommon>(&deleted));
  CommonDispatcher::getInstance()->SetInterface(nullptr);
  ShareDispatcher::getInstance()->SetInterface(new Tracked<MockShare>(&deleted));
  ShareDispatcher::getInstance()->SetInterface(nullptr);
  MovieRewardDispatcher::getInstance()->SetInterface(new Tracked<MockMovieReward>(&deleted));
  MovieRewardDispatcher::getInstance()->SetInterface(nullptr);
  ExitAdDispatcher::getInstance()->SetInterface(new Tracked<MockExitAd>(&deleted));
  ExitAdDispatcher::getInstance()->SetInterface(nullptr);
  BannerAdDispatcher::getInstance()->SetInterface(new Tracked<MockBannerAd>(&deleted));
  BannerAdDispatcher::getInstance()->SetInterface(nullptr);
  GDPRDispatcher::getInstance()->SetInterface(new Tracked<MockGDPR>(&deleted));
  GDPRDispatcher::getInstance()->SetInterface(nullptr);
  {
    FirebaseDispatcher analytics;
    analytics.SetInterface(new Tracked<MockFirebase>(&deleted));
    // Replaces the mock from the line above, which is the eighth deletion; this one lives until
    // the scope ends.
    analytics.SetInterface(new Tracked<MockFirebase>(&deleted));
    EXPECT_EQ(deleted, 8);
  }
  EXPECT_EQ(deleted, 9) << "the analytics dispatcher deletes what it holds when it dies";
}

// The file and ranking dispatchers are handed their one implementation by the launch and
// leave an earlier one alone; whoever handed it over keeps it.
TEST(DispatcherTest, TheFileAndRankingDispatchersLeaveAnEarlierImplementationAlone) {
  int fileDeleted = 0;
  int rankingDeleted = 0;
  auto* file = new Tracked<MockFile>(&fileDeleted);
  auto* ranking = new Tracked<MockRanking>(&rankingDeleted);
  FileDispatcher::getInstance()->SetInterface(file);
  // An owning dispatcher would delete its mock here; with these two the counters must stay at 0.
  FileDispatcher::getInstance()->SetInterface(nullptr);
  VantrelNetDispatcher::getInstance()->SetInterface(ranking);
  VantrelNetDispatcher::getInstance()->SetInterface(nullptr);
  EXPECT_EQ(fileDeleted, 0);
  EXPECT_EQ(rankingDeleted, 0);
  // The zero counters show that the test still owns both mocks, so it frees them itself.
  delete file;
  delete ranking;
}

// Deletions seen at process end; printed by an exit handler registered before any
// dispatcher exists, so it runs after every dispatcher has been destroyed.
int g_deletedAtExit[10] = {};

// Writes to stderr because that is the stream a death test matches. The counters are plain ints
// with static storage, so they can still be read once the dispatchers are gone.
void reportDeletions() {
  std::fprintf(stderr, "deleted:");
  for (int n : g_deletedAtExit) std::fprintf(stderr, " %d", n);
  std::fprintf(stderr, "\n");
}

// Runs in the death test's child process and does not return. Exit handlers and static destructors
// run in the reverse order of their registration, so the atexit() call must stay ahead of the
// first getInstance(). Moved below, the report would come before some of the deletions and print 0
// for them.
void registerEverythingAndExit() {
  std::atexit(reportDeletions);
  AndroidDispatcher::getInstance()->SetInterface(new Tracked<MockAndroid>(&g_deletedAtExit[0]));
  CommonDispatcher::getInstance()->SetInterface(new Tracked<MockCommon>(&g_deletedAtExit[1]));
  ShareDispatcher::getInstance()->SetInterface(new Tracked<MockShare>(&g_deletedAtExit[2]));
  MovieRewardDispatcher::getInstance()->SetInterface(new Tracked<MockMovieReward>(&g_deletedAtExit[3]));
  InterstitialDispatcher::getInstance()->SetInterface(new Tracked<MockInterstitial>(&g_deletedAtExit[4]));
  ExitAdDispatcher::getInstance()->SetInterface(new Tracked<MockExitAd>(&g_deletedAtExit[5]));
  BannerAdDispatcher::getInstance()->SetInterface(new Tracked<MockBannerAd>(&g_deletedAtExit[6]));
  GDPRDispatcher::getInstance()->SetInterface(new Tracked<MockGDPR>(&g_deletedAtExit[7]));
  // The file and ranking dispatchers do not delete on replacement, but at process end they do
  // delete what they hold, so slots 8 and 9 must show 1 as well.
  FileDispatcher::getInstance()->SetInterface(new Tracked<MockFile>(&g_deletedAtExit[8]));
  VantrelNetDispatcher::getInstance()->SetInterface(new Tracked<MockRanking>(&g_deletedAtExit[9]));
  // std::exit() runs static destructors and exit handlers; abort() or _exit() would skip them, and
  // nothing would be printed.
  std::exit(0);
}

// The suite's name matters: gTest runs suites ending in DeathTest before the others, so the child
// does not start with dispatchers that the ordinary tests have made.
TEST(DispatcherDeathTest, AtProcessEndEachDispatcherDeletesItsImplementationOnce) {
  // Ten slots in the order of registration: a 0 would be an implementation that was never deleted,
  // a 2 one deleted twice. FirebaseDispatcher is not among them; an earlier test covers its end
  // with a local object.
  EXPECT_EXIT(registerEverythingAndExit(), ::testing::ExitedWithCode(0), "deleted: 1 1 1 1 1 1 1 1 1 1\n");
}

}  // namespace
