/*
 * Checks the small app helpers that other code builds on: an index pool, the run-wide globals, the
 * Singleton base and a random timer. The pool, the globals and the singletons are used directly,
 * while the timer tests run on a fixture that can script the random generator. Singleton instances
 * last for the whole process, so the tests that read starting values need to run before anything
 * in the same process changes them. The order of deletion at exit is observed in a child process.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/BuildSettings.h"
#include "app/CommonGlobal.h"
#include "app/NodeTagAdmin.h"
#include "app/Singleton.h"
#include "app/TimeHelper.h"
#include "tests/support/GameTest.h"

namespace {

// Fifty indices run from 0 to 49 and the next request gets kNone. A released index is handed out
// again before any other, as it is then the lowest free one.
TEST(NodeTagAdminTest, HandsOutTheLowestFreeIndexUntilFull) {
  NodeTagAdmin pool(50);
  for (unsigned int i = 0; i < 50; ++i) EXPECT_EQ(pool.Get(), i);
  EXPECT_EQ(pool.Get(), NodeTagAdmin::kNone);
  pool.Release(7);
  EXPECT_FALSE(pool.IsGet(7));
  EXPECT_EQ(pool.Get(), 7u);
  pool.AllRelease();
  EXPECT_EQ(pool.Get(), 0u);
}

TEST(NodeTagAdminTest, IgnoresIndicesOutsideThePool) {
  NodeTagAdmin pool(50);
  // 50 is one past the last index. Releasing it must change nothing, and the pool still starts at
  // 0.
  pool.Release(50);
  EXPECT_FALSE(pool.IsGet(50));
  EXPECT_EQ(pool.Get(), 0u);
  NodeTagAdmin empty(0);
  EXPECT_EQ(empty.Get(), NodeTagAdmin::kNone);
}

TEST(CommonGlobalTest, StartsWithTheRunValues) {
  CommonGlobal* global = CommonGlobal::getInstance();
  EXPECT_EQ(global->m_interstitial_count, 1);
  EXPECT_EQ(global->m_reward_offer_count, 2);
  EXPECT_EQ(global->m_play_level, -1);
  EXPECT_EQ(global->m_ending_replay, 0);
  EXPECT_EQ(global->m_ending_replay_index, 0);
  const std::string query = "?app_id=44";
  for (const std::string* url : {&global->m_production_url, &global->m_icon_url, &global->m_homepage_url,
                                 &global->m_applist_url}) {
    // Stops the test before the subtraction below, which would wrap round to a huge position for
    // an address shorter than the query.
    ASSERT_GE(url->size(), query.size());
    EXPECT_EQ(url->substr(url->size() - query.size()), query) << *url;
  }
  EXPECT_NE(global->m_production_url.find("/api/production/screen2/screen2_index.php?"), std::string::npos);
  EXPECT_NE(global->m_icon_url.find("/api/production/icon/icon_index.php?"), std::string::npos);
  EXPECT_NE(global->m_applist_url.find("/applist?"), std::string::npos);
}

TEST(CommonGlobalTest, EachAddressIsItsBuildBaseWithThePathAndTheAppNumber) {
  const std::string promotion = BuildSettings::kPromotionHost;
  const std::string maker = BuildSettings::kMakerSite;
  // With equal bases the checks below could not tell an address built on the wrong one.
  ASSERT_NE(promotion, maker);
  const CommonGlobal* global = CommonGlobal::getInstance();
  EXPECT_EQ(global->m_production_url, promotion + "/api/production/screen2/screen2_index.php?app_id=44");
  EXPECT_EQ(global->m_icon_url, promotion + "/api/production/icon/icon_index.php?app_id=44");
  EXPECT_EQ(global->m_homepage_url, maker + "?app_id=44");
  EXPECT_EQ(global->m_applist_url, maker + "/applist?app_id=44");
}

struct Counted : Singleton<Counted> {
  Counted() { ++constructed; }
  static int constructed;
};
int Counted::constructed = 0;

// Throws on the first construction and succeeds from the second on. The count goes up before the
// throw, so two attempts leave it at 2.
struct Failing : Singleton<Failing> {
  Failing() {
    if (attempts++ == 0) throw 1;
  }
  static int attempts;
};
int Failing::attempts = 0;

// Built before main and therefore destroyed after the instances made later, so their destructors
// and the exit report can still use it.
std::string g_exit_trace;

struct MadeFirst : Singleton<MadeFirst> {
  ~MadeFirst() override { g_exit_trace += "first "; }
};
struct MadeSecond : Singleton<MadeSecond> {
  ~MadeSecond() override { g_exit_trace += "second "; }
};

// Registered before either instance exists, so it runs after both are gone.
void reportExit() {
  // There is no space before "after" in the format because each destructor's text already ends
  // with one.
  std::fprintf(stderr, "deleted: %safter: %s\n", g_exit_trace.c_str(),
               MadeFirst::getInstance() == nullptr && MadeSecond::getInstance() == nullptr ? "null" : "live");
}

// Exit handlers run in reverse order of registration. Registering the report first makes it run
// last; after the two getInstance calls it would still find both alive.
void makeBothAndExit() {
  std::atexit(reportExit);
  MadeFirst::getInstance();
  MadeSecond::getInstance();
  std::exit(0);
}

TEST(SingletonDeathTest, InstancesAreDeletedAtExitNewestFirstAndAnswerNullAfterwards) {
  // The statement runs in a child process, so its exit does not end the test program. The text is
  // matched against the child's stderr.
  EXPECT_EXIT(makeBothAndExit(), ::testing::ExitedWithCode(0), "deleted: second first after: null\n");
}

TEST(SingletonTest, CreatesOneInstanceOnFirstUse) {
  EXPECT_EQ(Counted::constructed, 0);
  Counted* first = Counted::getInstance();
  EXPECT_EQ(Counted::getInstance(), first);
  EXPECT_EQ(Counted::constructed, 1);
}

TEST(SingletonTest, RetriesAfterAConstructorThrew) {
  // A failed construction must leave no half-made instance behind, so that the next call tries
  // again.
  EXPECT_ANY_THROW(Failing::getInstance());
  EXPECT_NE(Failing::getInstance(), nullptr);
  EXPECT_EQ(Failing::attempts, 2);
}

class TimeHelperTest : public kztest::GameTest {};

TEST_F(TimeHelperTest, LimitLiesInTheRangeAndUpdateReachesIt) {
  // The second argument is a span, not an upper end: the limit lies between 2 and 2 + 3 = 5.
  TimeHelper timer(2.0f, 3.0f);
  EXPECT_GE(timer.limit(), 2.0f);
  EXPECT_LE(timer.limit(), 5.0f);
  int seconds = 0;
  while (!timer.update(1.0f)) ++seconds;
  // seconds counts the updates that returned false. With a limit of 3.5 the fourth update succeeds
  // and seconds is 3, so the limit lies between 3 and 4.
  EXPECT_LE(static_cast<float>(seconds), timer.limit());
  EXPECT_GE(static_cast<float>(seconds + 1), timer.limit());
}

TEST_F(TimeHelperTest, ExtremeOutputsGiveTheEndsOfTheRange) {
  // The largest outputs round up to a draw of 1: the top of the range is reached, not missed.
  struct Case {
    uint32_t output;
    float limit;
  };
  // 0x80000000 is half the range and gives 2 + 0.5 * 3 = 3.5. 0xFFFFFF80 lies halfway between two
  // single-precision values and rounds up to 2^32, a draw of 1.
  const std::vector<Case> cases = {{0xFFFFFFFFu, 5.0f}, {0xFFFFFF80u, 5.0f}, {0x80000000u, 3.5f}, {0u, 2.0f}};
  for (const Case& c : cases) {
    scriptRandom({c.output});
    TimeHelper timer(2.0f, 3.0f);
    EXPECT_EQ(timer.limit(), c.limit) << c.output;
  }
}

TEST_F(TimeHelperTest, ResetDrawsANewLimitAndStartsTheTimeAgain) {
  scriptRandom({0u, 0x80000000u});
  TimeHelper timer(2.0f, 3.0f);
  EXPECT_FALSE(timer.update(1.5f));
  EXPECT_TRUE(timer.update(0.5f));  // the summed 2 s reach the limit of 2 s
  // Draws the second scripted value, half the range, and clears the elapsed 2 s. Without the
  // clearing the update by 3.0 would already pass 3.5.
  timer.resetTime();
  EXPECT_EQ(timer.limit(), 3.5f);
  EXPECT_FALSE(timer.update(3.0f));
  EXPECT_TRUE(timer.update(0.5f));
}

}  // namespace
