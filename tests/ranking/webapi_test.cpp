/*
 * Runs the request objects the way a frame loop does: construct, Begin, then Update once a frame
 * until it answers true. After that, started and code tell what happened. Code 1 is a success, 2 a
 * failure, 3 a skip of fresh data or a login refused with 401, and 0 stands for nothing sent or no
 * reply in time. The tests cover waiting, skipping, registering automatically before a request,
 * chains of requests, and what is saved and logged. Account, records and tables are shared
 * objects, so what one case leaves behind is seen by the next case of its test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "data/MessagepackUtil.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "ranking/ChainWebAPI.h"
#include "ranking/DB_Login.h"
#include "ranking/DB_Player.h"
#include "ranking/DB_Ranking.h"
#include "ranking/DataQuorvelManager.h"
#include "ranking/DataRankingManager.h"
#include "ranking/RegisterWebAPI.h"
#include "ranking/RequestWebAPI.h"
#include "ranking/VantrelNetHelper.h"
#include "ranking/VantrelNetInterfaceEngine.h"
#include "tests/ranking/RankingTest.h"

namespace {

using Kind = DataRankingManager::Kind;
constexpr Kind kKind = DataRankingManager::KindDummy;

class WebAPITest : public kztest::RankingTest {
 protected:
  static std::string top100(const std::vector<std::string>& items) {
    std::string body = "<result>";
    for (const std::string& i : items) body += i;
    return body + "</result>";
  }
  size_t requestsTo(const char* path) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise. Counting by path keeps an automatic
    // registration out of the count for the request under test.
    for (const auto& r : server.received()) n += r.path == path;
    return n;
  }
  // Belongs before a check that nothing was sent, since a request sent by mistake could still be
  // under way when its object has ended.
  void settle() {
    for (int i = 0; i < 20; ++i) pumpFrame();
  }
};

TEST_F(WebAPITest, UpdateBeforeBeginDoesNothing) {
  // A name without a password makes a request register first, so an object that started too early
  // would show up as traffic.
  storeAccount("doll", "", "dev-1");
  std::vector<std::unique_ptr<BaseWebAPI>> apis;
  apis.emplace_back(new LoginWebAPI());
  apis.emplace_back(new RegisterWebAPI("doll"));
  apis.emplace_back(new RankingWebAPI(kKind, true));
  apis.emplace_back(new AllNeedScoreWebAPI(true));
  apis.emplace_back(new RegisterSetWebAPI("doll"));
  // 31, one past the limit of 30, means that no update reported the end. Thirty frames of 1 s are
  // also more than the 20 s wait, so time passing before Begin does not count towards it.
  for (auto& api : apis) EXPECT_EQ(runFrames(*api, 1.0f, 30), 31);
  settle();
  EXPECT_EQ(requestCount(), 0u);
  EXPECT_EQ(BaseWebAPI::m_status_str, "待機中");
}

TEST_F(WebAPITest, ALoginOnAFreshInstallEndsOnItsThirdUpdateWithoutSending) {
  LoginWebAPI login;
  EXPECT_TRUE(logContains("constructor LoginWebAPI"));
  login.Begin();
  EXPECT_FALSE(login.Update(1.0f / 60));
  // 2 marks a login that found no account to use, apart from 0 for not sent and 1 for sent.
  EXPECT_EQ(login.started, 2);
  EXPECT_EQ(login.code, 0);
  EXPECT_EQ(BaseWebAPI::m_status_str, "Authenticating");
  // The outcome is settled on the first update, but true comes two updates later, so a caller has
  // to go on calling until it sees true.
  EXPECT_FALSE(login.Update(1.0f / 60));
  EXPECT_TRUE(login.Update(1.0f / 60));
  EXPECT_TRUE(login.Update(1.0f / 60)) << "and on every later call";
  login.Begin();
  EXPECT_TRUE(login.Update(1.0f / 60)) << "a second Begin does nothing";
  settle();
  EXPECT_EQ(requestCount(), 0u);
}

// The update that sends the request already counts its frame time: with 1 s frames the
// summed wait first exceeds 20 s on the 21st update, counting the sending one.
TEST_F(WebAPITest, TheWaitEndsOnTheFirstUpdatePastTwentySeconds) {
  storeAccount("doll", "pw", "dev-1");
  server.script(VantrelNetInterfaceEngine::kRankingPath, {200, "", 60, {}});
  RankingWebAPI ranking(kKind, true);
  ranking.Begin();
  // Whole seconds add up exactly in a float, so after 20 frames the sum is 20 and not yet above
  // the limit; the border lies between updates 20 and 21.
  for (int frame = 1; frame <= 20; ++frame) {
    ASSERT_FALSE(ranking.Update(1.0f)) << frame;
    ASSERT_FALSE(logContains("time out RankingWebAPI")) << frame;
  }
  EXPECT_EQ(ranking.started, 1);
  EXPECT_EQ(BaseWebAPI::m_status_str, "Receiving top100 ranking(1)");
  EXPECT_FALSE(ranking.Update(1.0f));
  EXPECT_TRUE(logContains("time out RankingWebAPI(0)"));
  EXPECT_FALSE(ranking.Update(1.0f));
  EXPECT_TRUE(ranking.Update(1.0f));
  // started keeps its 1 from the sending while code is still 0. Together they mean that a request
  // went out and no result came back in time.
  EXPECT_EQ(ranking.code, 0);

  // The slot stays busy until the late reply: the next object is refused at once.
  EXPECT_EQ(VantrelNetHelper::getInstance()->rankingSlot.state, 1);
  RankingWebAPI again(kKind, true);
  again.Begin();
  // A refusal also ends on the third update, so the second object does not go through a 20 s wait
  // of its own.
  EXPECT_EQ(runFrames(again, 1.0f, 5), 3);
  EXPECT_EQ(again.started, 0);
  EXPECT_EQ(again.code, 0);
  // The first request has to have arrived before the count below, which then shows that the second
  // object added none.
  ASSERT_TRUE(server.waitForRequests(1));
  settle();
  EXPECT_EQ(requestsTo(VantrelNetInterfaceEngine::kRankingPath), 1u);
}

// At 60 frames a second the float sum of 1200 frames stays at or below 20 s, so the wait
// ends on the 1201st update, counting the sending one.
TEST_F(WebAPITest, AtSixtyFramesASecondTheWaitEndsOnUpdate1201) {
  // With a password stored, the login goes straight to its own request, so the wait measured is
  // not that of a registration.
  storeAccount("doll", "pw", "dev-1");
  server.script(VantrelNetInterfaceEngine::kRegisterPath, {200, "", 60, {}});
  server.script(VantrelNetInterfaceEngine::kLoginPath, {200, "", 60, {}});
  struct Case {
    const char* line;
    std::function<BaseWebAPI*()> make;
  };
  const std::vector<Case> cases = {
      {"time out RegisterWebAPI", [] { return new RegisterWebAPI("doll"); }},
      {"time out LoginWebAPI", [] { return new LoginWebAPI(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::unique_ptr<BaseWebAPI> api(c.make());
    api->Begin();
    // 1/60 has no exact binary form, so the border depends on how the sum rounds. Adding the time
    // up in another way or in another type could move it by an update.
    for (int frame = 1; frame <= 1200; ++frame) ASSERT_FALSE(api->Update(1.0f / 60)) << frame;
    EXPECT_EQ(api->started, 1);
    EXPECT_FALSE(logContains(c.line));
    EXPECT_FALSE(api->Update(1.0f / 60));
    EXPECT_TRUE(logContains(c.line));
    EXPECT_EQ(api->code, 0);
  }
}

TEST_F(WebAPITest, AFreshTopHundredIsSkippedUnlessOldFlaggedOrForced) {
  storeAccount("doll", "pw", "dev-1");
  constexpr int64_t kNow = 1700000000;
  setClock(kNow);
  struct Case {
    const char* name;
    int64_t last;  // the stored lastRankingTime
    bool loaded;
    bool needLoad;
    bool force;
    bool sent;
  };
  // The clock minus this value does not fit into 64 bits, so a plain subtraction would overflow;
  // the age has to be clamped to the maximum, which counts as old.
  constexpr int64_t kEarliest = std::numeric_limits<int64_t>::min();
  // The clock minus this value is a large negative age, which is not above the limit and so counts
  // as fresh.
  constexpr int64_t kLatest = std::numeric_limits<int64_t>::max();
  // The limit is 1800 s: an age of exactly 1800 is still fresh and 1801 is not. Every other row
  // but the damaged ones has an age of 0, so there the loaded mark, the reload flag or the force
  // argument decides.
  const std::vector<Case> cases = {
      {"1800 s old", kNow - 1800, true, false, false, false},
      {"1801 s old", kNow - 1801, true, false, false, true},
      {"not loaded", kNow, false, false, false, true},
      {"flagged for reload", kNow, true, true, false, true},
      {"forced", kNow, true, false, true, true},
      // A damaged record: the age saturates, the earliest time is stale, the latest fresh.
      {"earliest time", kEarliest, true, false, false, true},
      {"latest time", kLatest, true, false, false, false},
  };
  DataRanking* data = DataRankingManager::getInstance()->getData(kKind);
  DB_Ranking* table = DB_Ranking::getInstance();
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.script(VantrelNetInterfaceEngine::kRankingPath, {200, top100({item("1", "a", "9")}), 0, {}});
    // A fetch in the case before has changed the time, the loaded mark and the reload flag, so all
    // three are set again for each case.
    data->lastRankingTime = c.last;
    table->SetLoadRanking(c.loaded, kKind);
    table->SetNeedLoadRanking(c.needLoad, kKind);
    RankingWebAPI ranking(kKind, c.force);
    ranking.Begin();
    ASSERT_TRUE(runToEnd(ranking));
    if (c.sent) ++sent;
    EXPECT_EQ(requestsTo(VantrelNetInterfaceEngine::kRankingPath), sent);
    // A skip ends with code 3 and started 0, which lets a caller tell it from a fetch that worked,
    // with 1 and 1.
    EXPECT_EQ(ranking.code, c.sent ? 1 : 3);
    EXPECT_EQ(ranking.started, c.sent ? 1 : 0);
  }
}

// The skip rules of the other three requests, each followed by its forced form: a skipped
// request ends with 3/0 and sends nothing; the cases run in order on one set of records.
TEST_F(WebAPITest, FreshDataIsSkippedUnlessFlaggedOrForced) {
  storeAccount("doll", "pw", "dev-1");
  server.script(VantrelNetInterfaceEngine::kMyRankingPath, {200, top100({item("4", "doll", "9", "<me>0</me>")}), 0, {}});
  server.script(VantrelNetInterfaceEngine::kOnlyRankPath, {200, "<r><rank>4</rank><score>9</score></r>", 0, {}});
  DataRanking* data = DataRankingManager::getInstance()->getData(kKind);
  DB_MyRanking* around = DB_MyRanking::getInstance();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<BaseWebAPI*()> make;
    const char* path;  // null: nothing sent (a submission never finds a score to send)
    int32_t started;
    int32_t code;
    const char* status;  // null: the status text is left alone
  };
  // The cases build on one another: the first one's reply fills the table that the second finds
  // loaded, and the first own rank reply makes the rank known for the case after it. Moving or
  // removing a case changes what the later ones see.
  const std::vector<Case> cases = {
      {"around the player, no table yet", [] {}, [] { return new MyRankingWebAPI(kKind, false); },
       VantrelNetInterfaceEngine::kMyRankingPath, 1, 1, "Receiving my100 ranking(1)"},
      {"around the player, loaded", [] {}, [] { return new MyRankingWebAPI(kKind, false); }, nullptr, 0, 3, nullptr},
      {"around the player, flagged for reload", [around] { around->SetNeedLoadRanking(true, kKind); },
       [] { return new MyRankingWebAPI(kKind, false); }, VantrelNetInterfaceEngine::kMyRankingPath, 1, 1,
       "Receiving my100 ranking(1)"},
      {"around the player, loaded but forced", [] {}, [] { return new MyRankingWebAPI(kKind, true); },
       VantrelNetInterfaceEngine::kMyRankingPath, 1, 1, "Receiving my100 ranking(1)"},
      {"own rank unknown", [] {}, [] { return new OnlyRankWebAPI(kKind, false); },
       VantrelNetInterfaceEngine::kOnlyRankPath, 1, 1, "Receiving rank(1)"},
      // The own rank shows its text from the start, also when it is skipped.
      {"own rank known", [] {}, [] { return new OnlyRankWebAPI(kKind, false); }, nullptr, 0, 3, "Receiving rank(1)"},
      {"own rank known but forced", [] {}, [] { return new OnlyRankWebAPI(kKind, true); },
       VantrelNetInterfaceEngine::kOnlyRankPath, 1, 1, "Receiving rank(1)"},
      {"score already sent", [data] { data->needSubmit = 0; }, [] { return new SubmitScoreWebAPI(kKind, false); },
       nullptr, 0, 3, nullptr},
      {"score already sent but forced", [] {}, [] { return new SubmitScoreWebAPI(kKind, true); }, nullptr, 0, 0,
       nullptr},
      {"score still to send", [data] { data->needSubmit = 1; }, [] { return new SubmitScoreWebAPI(kKind, false); },
       nullptr, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No expected text is a lone dash, so finding it at the end shows that the object left the
    // status alone.
    BaseWebAPI::m_status_str = "-";
    c.arrange();
    // The count before the case is also the index of the request the case may send, which is how
    // its path is looked up below.
    const size_t before = requestCount();
    std::unique_ptr<BaseWebAPI> api(c.make());
    api->Begin();
    ASSERT_TRUE(runToEnd(*api));
    EXPECT_EQ(api->started, c.started);
    EXPECT_EQ(api->code, c.code);
    settle();
    ASSERT_EQ(requestCount(), before + (c.path ? 1 : 0));
    if (c.path) {
      EXPECT_EQ(path(before), c.path);
    }
    EXPECT_EQ(BaseWebAPI::m_status_str, c.status ? c.status : "-");
  }
}

// A sent request ends with its slot's result as its code: a refused login is told apart
// from a failed one.
TEST_F(WebAPITest, ALoginEndsWithTheServersVerdict) {
  struct Case {
    int status;
    std::string body;
    int32_t code;
    const char* line;
  };
  // A 200 is not enough for a success: the reply must also carry a name, and without one the login
  // ends with 2 like a server error.
  const std::vector<Case> cases = {
      {200, "<r><name>doll</name></r>", 1, "WEB API : LOGIN : SUCCESS"},
      {401, "", 3, "WEB API : LOGIN : FAIL"},
      {500, "<r><name>doll</name></r>", 2, "WEB API : LOGIN : FAIL"},
      {200, "<r><name></name></r>", 2, "WEB API : LOGIN : FAIL"},
  };
  storeAccount("doll", "pw", "dev-1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    server.script(VantrelNetInterfaceEngine::kLoginPath, {c.status, c.body, 0, {}});
    LoginWebAPI login;
    login.Begin();
    ASSERT_TRUE(runToEnd(login));
    EXPECT_EQ(login.started, 1);
    EXPECT_EQ(login.code, c.code);
    EXPECT_TRUE(logContains(c.line));
    EXPECT_FALSE(logContains("time out"));
  }
}

TEST_F(WebAPITest, AFailedAutomaticRegistrationEndsBeforeTheRequest) {
  storeAccount("doll", "", "dev-1");
  server.script(VantrelNetInterfaceEngine::kRegisterPath, {500, "", 0, {}});
  RankingWebAPI ranking(kKind, false);
  ranking.Begin();
  ASSERT_TRUE(runToEnd(ranking));
  // The pair is that of the registration, which was sent (1) and failed (2); the ranking request
  // behind it was not begun.
  EXPECT_EQ(ranking.started, 1);
  EXPECT_EQ(ranking.code, 2);
  settle();
  EXPECT_EQ(requestsTo(VantrelNetInterfaceEngine::kRegisterPath), 1u);
  EXPECT_EQ(requestsTo(VantrelNetInterfaceEngine::kRankingPath), 0u);
}

TEST_F(WebAPITest, AfterAnAutomaticRegistrationTheRequestRunsWithTheNewAccount) {
  storeAccount("doll", "", "dev-1");
  server.script(VantrelNetInterfaceEngine::kRegisterPath, {200, "<r><power>issued</power></r>", 0, {}});
  server.script(VantrelNetInterfaceEngine::kRankingPath, {200, top100({item("3", "doll", "70")}), 0, {}});
  RankingWebAPI ranking(kKind, false);
  ranking.Begin();
  EXPECT_EQ(BaseWebAPI::m_status_str, "待機中") << "nothing starts before the first update";
  ASSERT_TRUE(runToEnd(ranking));
  EXPECT_EQ(ranking.started, 1);
  EXPECT_EQ(ranking.code, 1);
  // Request 0 is the registration and request 1 the ranking, which already carries the password
  // issued by the first reply.
  ASSERT_EQ(requestCount(), 2u);
  EXPECT_EQ(form(1), (std::vector<std::pair<std::string, std::string>>{
                         {"kvs", "Dummy"}, {"uuid", "dev-1"}, {"password", "issued"}, {"mode", "0"}, {"reverse", "1"}}));
}

// The child starts from 0/0: a skipped, refused or timed-out request never reports the
// registration's success as its own.
TEST_F(WebAPITest, AChildAfterRegistrationReportsOnlyItsOwnOutcome) {
  struct Case {
    const char* name;
    bool childSkipped;
    bool childRefused;
    int32_t started;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {"skipped", true, false, 0, 3},
      {"refused", false, true, 0, 0},
      {"timed out", false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeAccount("doll", "", "dev-1");
    // The registration of the case before left the issued password in the shared login record. If
    // it stayed there, the next case would not register first and would test something else.
    std::string none;
    DB_Login::getInstance()->SetPassword(none);
    DB_Player::getInstance()->SetPlayerName("doll");
    server.script(VantrelNetInterfaceEngine::kRegisterPath, {200, "<r><power>issued</power></r>", 0, {}});
    server.script(VantrelNetInterfaceEngine::kMyRankingPath, {200, "", 60, {}});
    // A table marked as loaded counts as fresh, so the child is skipped with 3.
    DB_MyRanking::getInstance()->SetLoadRanking(c.childSkipped, kKind);
    // A slot still waiting for an earlier reply refuses the child.
    VantrelNetHelper::getInstance()->myRankingSlot.state = c.childRefused ? 1 : 0;
    MyRankingWebAPI my(kKind, false);
    // With frames of 0.1 s, a limit of 0.5 s brings the timeout after a few updates instead of two
    // hundred.
    my.waitLimit = 0.5f;
    my.Begin();
    ASSERT_TRUE(runToEnd(my, 0.1f));
    // The registration itself ends with 1/1, a pair that no case expects, so a value left over
    // from it would be noticed.
    EXPECT_EQ(my.started, c.started);
    EXPECT_EQ(my.code, c.code);
  }
}

TEST_F(WebAPITest, ASubmissionWithNothingToSendEndsOnItsThirdUpdate) {
  storeAccount("doll", "pw", "dev-1");
  // The record asks for a submission although there is no score to send. The object therefore ends
  // with 0/0 and not with the 3 of a skip.
  ASSERT_EQ(DataRankingManager::getInstance()->getData(kKind)->needSubmit, 1);
  SubmitScoreWebAPI submit(kKind, false);
  submit.Begin();
  EXPECT_FALSE(submit.Update(1.0f / 60));
  EXPECT_EQ(submit.started, 0);
  EXPECT_EQ(submit.code, 0);
  EXPECT_FALSE(submit.Update(1.0f / 60));
  EXPECT_TRUE(submit.Update(1.0f / 60));
  EXPECT_FALSE(logContains("time out"));
  settle();
  EXPECT_EQ(requestCount(), 0u);
}

TEST_F(WebAPITest, SubmittingEverythingAsksTheOwnRankOnlyWhenTheScoreWasSent) {
  storeAccount("doll", "pw", "dev-1");
  server.script(VantrelNetInterfaceEngine::kOnlyRankPath, {200, "<r><rank>8</rank><score>5</score></r>", 0, {}});
  {
    AllNeedScoreWebAPI all(false);
    all.Begin();
    ASSERT_TRUE(runToEnd(all));
    EXPECT_EQ(all.code, 0);
    settle();
    EXPECT_EQ(requestCount(), 0u) << "needSubmit 1 with nothing to send: no own rank either";
  }
  // 0 means that the score was sent. The submission is then skipped, the chain goes on to the own
  // rank, and that step's 1/1 becomes the result of the whole chain.
  DataRankingManager::getInstance()->getData(kKind)->needSubmit = 0;
  AllNeedScoreWebAPI all(false);
  all.Begin();
  ASSERT_TRUE(runToEnd(all));
  EXPECT_EQ(all.started, 1);
  EXPECT_EQ(all.code, 1);
  EXPECT_EQ(requestsTo(VantrelNetInterfaceEngine::kOnlyRankPath), 1u);
  int64_t rank = 0, score = 0;
  ASSERT_TRUE(DB_Player::getInstance()->GetPlayerRanking(rank, score, kKind));
  EXPECT_EQ(rank, 8);
  EXPECT_EQ(BaseWebAPI::m_status_str, "Receiving rank(1)");
}

TEST_F(WebAPITest, NoKindsOrAKindOutsideTheTableEndWithNothing) {
  storeAccount("doll", "pw", "dev-1");
  std::vector<std::unique_ptr<BaseWebAPI>> apis;
  apis.emplace_back(new AllNeedScoreWebAPI(std::vector<Kind>{}, true));
  // Numbers such as 1, 5 and -1 are cast into the enum here to give kinds that the table lacks.
  apis.emplace_back(new AllNeedScoreWebAPI(std::vector<Kind>{static_cast<Kind>(1)}, true));
  apis.emplace_back(new RankingWebAPI(static_cast<Kind>(1), true));
  apis.emplace_back(new MyRankingWebAPI(static_cast<Kind>(-1), true));
  apis.emplace_back(new OnlyRankWebAPI(static_cast<Kind>(5), false));
  apis.emplace_back(new SubmitScoreWebAPI(static_cast<Kind>(1), false));
  for (auto& api : apis) {
    api->Begin();
    // Running out of frames would give 11, so 10 or less means that the object ended by itself.
    EXPECT_LE(runFrames(*api, 1.0f / 60, 10), 10);
    EXPECT_EQ(api->started, 0);
    EXPECT_EQ(api->code, 0);
  }
  settle();
  EXPECT_EQ(requestCount(), 0u);
}

TEST_F(WebAPITest, ChainsRunTheirStepsInOrder) {
  storeAccount("doll", "pw", "dev-1");
  // Lets the submission step end as a skip rather than as a submission with nothing to send.
  DataRankingManager::getInstance()->getData(kKind)->needSubmit = 0;
  server.script(VantrelNetInterfaceEngine::kMyRankingPath, {200, top100({item("2", "doll", "5", "<me>0</me>")}), 0, {}});
  server.script(VantrelNetInterfaceEngine::kRankingPath, {200, top100({item("1", "x", "9")}), 0, {}});
  AllNeedScoreMyRankingWebAPI around(false);
  around.Begin();
  ASSERT_TRUE(runToEnd(around));
  // The skipped submission alone would give 3, so the 1 is the code of the last step.
  EXPECT_EQ(around.code, 1) << "submission skipped, then the ranking around the player";
  int64_t myScore = 0;
  EXPECT_TRUE(DB_MyRanking::getInstance()->GetMyScore(myScore, kKind));

  AllNeedRankingWebAPI tops(true);
  tops.Begin();
  ASSERT_TRUE(runToEnd(tops));
  EXPECT_EQ(tops.code, 1);
  EXPECT_EQ(DB_Ranking::getInstance()->GetRankingNr(kKind), 1);
}

TEST_F(WebAPITest, RegisterSetRegistersThenSubmitsEverything) {
  storeAccount("", "", "dev-1");
  server.script(VantrelNetInterfaceEngine::kRegisterPath, {200, "<r><power>issued</power></r>", 0, {}});
  RegisterSetWebAPI set("doll");
  set.Begin();
  ASSERT_TRUE(runToEnd(set));
  // The text is still that of the registration, because a submission that sends nothing leaves the
  // status alone.
  EXPECT_EQ(BaseWebAPI::m_status_str, "Registering");
  // The forced submission finds nothing to send: its 0/0 is the chain's.
  EXPECT_EQ(set.started, 0);
  EXPECT_EQ(set.code, 0);
  // The chain's 0/0 says nothing about the registration, so its success is read from the password
  // it stored.
  std::string password;
  ASSERT_TRUE(DB_Login::getInstance()->GetPassword(password));
  EXPECT_EQ(password, "issued");
}

TEST_F(WebAPITest, ATopHundredRunThroughTheFrameLoopFillsTheTableAndSavesTheFetchTime) {
  storeAccount("doll", "pw", "dev-1");
  // A fixed clock lets the saved fetch time be compared exactly.
  setClock(1750000000);
  server.script(VantrelNetInterfaceEngine::kRankingPath,
                {200, top100({item("1", "alice", "900"), item("2", "doll", "800", "<me>1</me>")}), 0, {}});
  RankingWebAPI ranking(kKind, false);
  EXPECT_TRUE(logContains("constructor RankingWebAPI0 force = 0"));
  ranking.Begin();
  engine::Director* director = engine::Director::getInstance();
  bool finished = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Each pass is one frame: stepFrame delivers the replies before Update looks for them, so a
  // reply can be handled in the frame in which it arrives. The deadline ends the loop if none
  // comes.
  while (!finished && std::chrono::steady_clock::now() < deadline) {
    director->stepFrame(1.0f / 60);  // the HTTP client's replies arrive here
    finished = ranking.Update(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(finished);
  EXPECT_EQ(ranking.code, 1);
  DB_Ranking* table = DB_Ranking::getInstance();
  EXPECT_EQ(table->GetRankingNr(kKind), 2);
  int me = -1;
  ASSERT_TRUE(table->GetMyIndex(me, kKind));
  EXPECT_EQ(me, 1);
  DataRanking stored;
  // The record is read back from the file, since the copy in memory would not show that it was
  // saved.
  ASSERT_TRUE(MessagepackUtil<DataRanking>().Load(pathInWritable("RankingData_0").c_str(), stored));
  EXPECT_EQ(stored.lastRankingTime, 1750000000);
  EXPECT_TRUE(logContains("WEB API : RANKING(0) : SUCCESS"));
}

// Only a fetch that filled the table counts: a failed one leaves the fetch time, in memory
// and on disk, as it was, so the next request tries again.
TEST_F(WebAPITest, AFailedTopHundredFetchKeepsTheLastFetchTime) {
  storeAccount("doll", "pw", "dev-1");
  DataRanking* data = DataRankingManager::getInstance()->getData(kKind);
  data->lastRankingTime = 1740000000;
  ASSERT_TRUE(DataRankingManager::getInstance()->Save(kKind));
  // The file is kept as bytes and compared after each failure, so a change to another field would
  // be noticed as well as a new fetch time.
  std::vector<uint8_t> before;
  ASSERT_TRUE(engine::FileUtils::shared().getDataFromFile(pathInWritable("RankingData_0"), before));
  // The clock stands 10000000 s past the saved time, so a fetch time written after a failure could
  // not be mistaken for the old one.
  setClock(1750000000);
  // A good body under status 500, a readable reply without a usable item and a document that
  // breaks off end alike with code 2.
  const struct {
    const char* what;
    int status;
    std::string body;
  } cases[] = {
      {"server error", 500, top100({item("1", "alice", "900")})},
      {"no valid item", 200, top100({item("1", "", "900"), item("-1", "bob", "5")})},
      {"unreadable reply", 200, "<result><item>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.script(VantrelNetInterfaceEngine::kRankingPath, {c.status, c.body, 0, {}});
    RankingWebAPI ranking(kKind, true);
    ranking.Begin();
    ASSERT_TRUE(runToEnd(ranking));
    EXPECT_EQ(ranking.started, 1);
    EXPECT_EQ(ranking.code, 2);
    EXPECT_EQ(data->lastRankingTime, 1740000000);
    std::vector<uint8_t> after;
    ASSERT_TRUE(engine::FileUtils::shared().getDataFromFile(pathInWritable("RankingData_0"), after));
    EXPECT_EQ(after, before);
  }
}

// The password reaches no log line in any form: not in the requests (masked), not in the
// register reply nor in a login reply that echoes it (masked in the parsed document), not
// percent- or entity-encoded.
TEST_F(WebAPITest, NoLogLineCarriesThePassword) {
  // The ampersand, the less-than sign and the blank take different forms in a form body and in
  // XML, so each spelling can be searched for separately.
  const std::string password = "p&w<d=x y";
  // No password is stored, so the login registers first; this gives the two requests counted
  // below.
  storeAccount("doll", "", "dev-1");
  // The element comes twice, with named and then with numeric entities, so masking just the first
  // one, or just one spelling, would not be enough.
  server.script(VantrelNetInterfaceEngine::kRegisterPath,
                {200, "<r><power>p&amp;w&lt;d=x y</power><power>p&#38;w&#60;d=x y</power></r>", 0, {}});
  server.script(VantrelNetInterfaceEngine::kLoginPath,
                {200, "<r><name>doll</name><account><power>p&#x26;w&#x3C;d=x y</power></account></r>", 0, {}});
  LoginWebAPI login;
  login.Begin();
  ASSERT_TRUE(runToEnd(login));
  EXPECT_EQ(login.code, 1);
  ASSERT_EQ(requestCount(), 2u);
  // Field 1 of the login body is the password. Checking it here shows that the entities were
  // decoded correctly, so the search below looks for the password really in use.
  EXPECT_EQ(form(1)[1].second, password) << "the server got the issued password";
  std::string stored;
  ASSERT_TRUE(DB_Login::getInstance()->GetPassword(stored));
  EXPECT_EQ(stored, password);
  for (const std::string& line : logLines()) {
    // The shorter fragments also find a password that is cut, partly masked or written in a mix of
    // spellings.
    for (const std::string& form : {password, std::string("p%26w%3Cd%3Dx+y"), std::string("p&amp;w&lt;d"),
                                    std::string("p&#38;w"), std::string("p&#x26;w"), std::string("w<d")}) {
      EXPECT_EQ(line.find(form), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(logContains("field: uuid=dev-1&password=********)"));
  EXPECT_TRUE(logContains("<r><name>doll</name><account><power>********</power></account></r>"))
      << "the login reply is logged, masked";
  EXPECT_TRUE(logContains("<power>********</power><power>********</power>"));
}

// Replies without the password element are logged exactly as they came; an unreadable one,
// in which the element could not be found, is not shown.
TEST_F(WebAPITest, RepliesWithoutThePasswordAreLoggedAsTheyCame) {
  storeAccount("doll", "pw", "dev-1");
  // The line breaks, the indentation and the entity could change if the document were written out
  // again after parsing, so finding this exact text shows that the reply was logged as received.
  const std::string reply = "<r>\n  <name>doll &amp; co</name>\n</r>";
  server.script(VantrelNetInterfaceEngine::kLoginPath, {200, reply, 0, {}});
  LoginWebAPI login;
  login.Begin();
  ASSERT_TRUE(runToEnd(login));
  EXPECT_EQ(login.code, 1);
  EXPECT_TRUE(logContains(reply));

  // The closing tag breaks off, so the reply cannot be parsed and there is no element to mask. A
  // fixed note is logged in place of text that still holds the password.
  server.script(VantrelNetInterfaceEngine::kLoginPath, {200, "<r><name>doll</name><power>pw</power", 0, {}});
  LoginWebAPI again;
  again.Begin();
  ASSERT_TRUE(runToEnd(again));
  EXPECT_TRUE(logContains("(unreadable reply)"));
  for (const std::string& line : logLines()) EXPECT_EQ(line.find("<power>pw"), std::string::npos) << line;
}

}  // namespace
