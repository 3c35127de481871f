/*
 * Drives the transport against a scripted server and checks both directions: which path and form
 * body a request produces, and what a reply does to the slot, the ranking tables, the player
 * record and the stored file. A request is handed a slot that the test owns. The call answers at
 * once whether it was accepted, and the outcome arrives later through the slot's onDone while
 * frames are pumped. ReplyTest wraps this cycle of sending, pumping and waiting, and the last test
 * checks the number reader on its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "ranking/DB_Player.h"
#include "ranking/DB_Ranking.h"
#include "ranking/DataRankingManager.h"
#include "ranking/RankingReply.h"
#include "data/MessagepackUtil.h"
#include "ranking/VantrelNetDispatcher.h"
#include "ranking/VantrelNetInterfaceEngine.h"
#include "tests/ranking/RankingTest.h"

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;
using Kind = DataRankingManager::Kind;

class TransportTest : public kztest::RankingTest {
 protected:
  VantrelNetDispatcher* net() { return VantrelNetDispatcher::getInstance(); }

  // The callback captures the fixture and not the slot, so the helpers below can fill a slot and
  // return it by value without the callback going stale.
  template <class Slot>
  void watch(Slot& slot) {
    slot.onDone = [this](bool ok) { done.push_back(ok); };
  }

  // The defaults describe a query that is accepted: a known kind name with its id 0 and both
  // account fields set.
  VantrelNetInterface::_rankingInfo rankingSlot(const std::string& uuid = "dev-1", const std::string& password = "pw",
                                                int64_t id = 0, bool reverse = true) {
    VantrelNetInterface::_rankingInfo slot;
    slot.kindName = "Dummy";
    slot.uuid = uuid;
    slot.password = password;
    slot.id = id;
    slot.reverse = reverse;
    watch(slot);
    return slot;
  }

  VantrelNetInterface::_loginInfo loginSlot() {
    VantrelNetInterface::_loginInfo slot;
    slot.uuid = "dev-1";
    slot.password = "pw";
    watch(slot);
    return slot;
  }
  VantrelNetInterface::_registerInfo registerSlot() {
    VantrelNetInterface::_registerInfo slot;
    slot.uuid = "dev-1";
    slot.name = "doll";
    watch(slot);
    return slot;
  }
  // The score, id and reverse fields keep the defaults of the slot type; tests using this helper
  // look at refusals or replies, not at the body sent.
  VantrelNetInterface::_scoreInfo scoreSlot() {
    VantrelNetInterface::_scoreInfo slot;
    slot.kindName = "Dummy";
    slot.uuid = "dev-1";
    slot.password = "pw";
    slot.point = "1";
    watch(slot);
    return slot;
  }
  VantrelNetInterface::_onlyRankInfo onlyRankSlot() {
    VantrelNetInterface::_onlyRankInfo slot;
    slot.kindName = "Dummy";
    slot.uuid = "dev-1";
    slot.password = "pw";
    watch(slot);
    return slot;
  }

  // Holds the values given to onDone in the order they came, for the watched slots of one test
  // together. An empty vector means that no completion was delivered, which is what the refusal
  // tests check.
  std::vector<bool> done;
};

// ---- request bodies ---------------------------------------------------------------------

TEST_F(TransportTest, EachRequestPostsItsFieldsInOrderToItsPath) {
  struct Case {
    const char* name;
    // The requests are different methods with different slot types; wrapping them in one function
    // type lets a single loop send them.
    std::function<bool(VantrelNetDispatcher*)> send;
    std::string path;
    std::string body;
  };
  VantrelNetInterface::_loginInfo login;
  login.uuid = "dev-1";
  login.password = "pw";
  VantrelNetInterface::_registerInfo reg;
  reg.uuid = "dev-1";
  reg.name = "doll";
  auto withAccount = rankingSlot();
  // The account goes out as a pair or not at all: when either uuid or password is missing, the top
  // 100 query drops both fields, as the expected bodies show.
  auto noAccountTop = rankingSlot("", "pw", 0, true);
  auto noPasswordTop = rankingSlot("dev-1", "", 0, false);
  auto my = rankingSlot("dev-1", "pw", 0, true);
  auto myPlain = rankingSlot("dev-1", "pw", 0, false);
  VantrelNetInterface::_scoreInfo score;
  score.kindName = "Dummy";
  score.uuid = "dev-1";
  score.password = "pw";
  score.point = "12";
  score.score = 3400;
  score.id = 0;
  score.reverse = true;
  VantrelNetInterface::_scoreInfo scorePlain = score;
  // A false reverse removes the field from the body instead of sending reverse=0, whereas mode=0
  // is still written out.
  scorePlain.reverse = false;
  scorePlain.score = -5;
  VantrelNetInterface::_onlyRankInfo only;
  only.kindName = "Dummy";
  only.uuid = "dev-1";
  only.password = "pw";
  only.id = 0;
  only.reverse = true;

  const std::vector<Case> cases = {
      {"login", [&](VantrelNetDispatcher* d) { return d->Login(login); }, "/quorvel/login.php",
       "uuid=dev-1&password=pw"},
      {"register", [&](VantrelNetDispatcher* d) { return d->Register(reg); }, "/quorvel/register.php",
       "uuid=dev-1&name=doll"},
      {"top 100 with account", [&](VantrelNetDispatcher* d) { return d->Ranking(withAccount); },
       "/quorvel/kvs_top100_2_2.php", "kvs=Dummy&uuid=dev-1&password=pw&mode=0&reverse=1"},
      {"top 100 without uuid", [&](VantrelNetDispatcher* d) { return d->Ranking(noAccountTop); },
       "/quorvel/kvs_top100_2_2.php", "kvs=Dummy&mode=0&reverse=1"},
      {"top 100 without password, mode or reverse", [&](VantrelNetDispatcher* d) { return d->Ranking(noPasswordTop); },
       "/quorvel/kvs_top100_2_2.php", "kvs=Dummy&mode=0"},
      {"around the player", [&](VantrelNetDispatcher* d) { return d->MyRanking(my); },
       "/quorvel/kvs_my_top100_2_2.php", "kvs=Dummy&uuid=dev-1&password=pw&mode=0&reverse=1"},
      {"around the player, plain", [&](VantrelNetDispatcher* d) { return d->MyRanking(myPlain); },
       "/quorvel/kvs_my_top100_2_2.php", "kvs=Dummy&uuid=dev-1&password=pw&mode=0"},
      {"score", [&](VantrelNetDispatcher* d) { return d->SubmitScore(score); }, "/quorvel/kvs_score_2_3.php",
       "kvs=Dummy&uuid=dev-1&password=pw&score=3400&mode=0&point=12&reverse=1"},
      {"score, plain", [&](VantrelNetDispatcher* d) { return d->SubmitScore(scorePlain); },
       "/quorvel/kvs_score_2_3.php", "kvs=Dummy&uuid=dev-1&password=pw&score=-5&mode=0&point=12"},
      {"own rank", [&](VantrelNetDispatcher* d) { return d->OnlyRank(only); }, "/quorvel/kvs_onlyrank_2_3.php",
       "kvs=Dummy&uuid=dev-1&password=pw&mode=0&reverse=1"},
  };
  // Requests go out one at a time, and waiting for i + 1 of them ties received()[i] to cases[i].
  // Sent together, their arrival order would not be certain.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // A refused send ends the test here, because the wait below would be for a request that does
    // not come.
    ASSERT_TRUE(cases[i].send(net()));
    ASSERT_TRUE(server.waitForRequests(i + 1));
    EXPECT_EQ(server.received()[i].path, cases[i].path);
    EXPECT_EQ(server.received()[i].body, cases[i].body);
    EXPECT_EQ(server.received()[i].contentType, "application/x-www-form-urlencoded");
  }
}

// Every kind of the table has an id of 0 or more, so a query without "mode" names no kind
// and is refused like any other unknown kind.
TEST_F(TransportTest, AQueryNamingNoKindOfTheTableSendsNothing) {
  struct Case {
    std::string kindName;
    int64_t id;
  };
  // Name and id must both match. Wrong case or a trailing blank fails with the valid id 0, and 1
  // or -1 fails with the valid name. The low 32 bits of 2^32 are zero, so that id would pass for
  // kind 0 if it were narrowed to 32 bits before the check.
  const std::vector<Case> cases = {{"dummy", 0}, {"Dummy ", 0}, {"", 0}, {"Dummy", 1}, {"Dummy", -1},
                                   {"Dummy", int64_t{1} << 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kindName + " " + std::to_string(c.id));
    auto slot = rankingSlot();
    slot.kindName = c.kindName;
    slot.id = c.id;
    auto score = scoreSlot();
    score.kindName = c.kindName;
    score.id = c.id;
    auto only = onlyRankSlot();
    only.kindName = c.kindName;
    only.id = c.id;
    EXPECT_FALSE(net()->Ranking(slot));
    EXPECT_FALSE(net()->MyRanking(slot));
    EXPECT_FALSE(net()->SubmitScore(score));
    EXPECT_FALSE(net()->OnlyRank(only));
    // A refused query leaves result at 0, which sets it apart from one that was sent and failed
    // with 2.
    EXPECT_EQ(slot.result, 0);
  }
  // These frames give a request sent by mistake the chance to arrive, and a stray completion the
  // chance to be delivered, before both are ruled out.
  for (int i = 0; i < 20; ++i) pumpFrame();
  EXPECT_EQ(requestCount(), 0u);
  EXPECT_TRUE(done.empty());
}

TEST_F(TransportTest, WithoutAnHttpBaseAddressEveryRequestIsRefused) {
  // Another scheme, a missing scheme and a scheme with no host after it are refused alike.
  for (const std::string base : {"", "ftp://127.0.0.1", "127.0.0.1:80", "http://"}) {
    SCOPED_TRACE(base);
    // The base address is given at construction, so each one needs an engine of its own; the
    // shared dispatcher is not touched.
    VantrelNetInterfaceEngine transport(base);
    auto login = loginSlot();
    auto reg = registerSlot();
    auto slot = rankingSlot();
    EXPECT_FALSE(transport.Login(login));
    EXPECT_FALSE(transport.Register(reg));
    EXPECT_FALSE(transport.Ranking(slot));
    EXPECT_FALSE(transport.MyRanking(slot));
  }
  for (int i = 0; i < 20; ++i) pumpFrame();
  EXPECT_EQ(requestCount(), 0u);
}

TEST_F(TransportTest, RegisterRefusesAnEmptyDeviceIdentifier) {
  // The uuid is left unset, so the slot's default value is what gets refused; a name alone is not
  // enough.
  VantrelNetInterface::_registerInfo reg;
  reg.name = "doll";
  watch(reg);
  EXPECT_FALSE(net()->Register(reg));
  for (int i = 0; i < 20; ++i) pumpFrame();
  EXPECT_EQ(requestCount(), 0u);
  EXPECT_TRUE(done.empty());
}

TEST_F(TransportTest, HostileValuesReachTheServerAsExactlyOneValueEach) {
  // These values would break a body made by plain joining: "a&password=x" would add a second
  // field, "+" would be read as a blank and "%26" as an ampersand.
  const std::vector<std::string> values = {
      "a&password=x", "=", "a=b", "+", "100%", "%26", "two words", "line\nbreak", "cr\r\nlf", "back\\slash",
      "カザリボ", "<tag>&amp;", "trailing&", "",
  };
  for (size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(values[i]);
    VantrelNetInterface::_registerInfo reg;
    reg.uuid = "dev-1";
    reg.name = values[i];
    VantrelNetInterface::_loginInfo login;
    // The ampersand in the uuid checks that the field in front of the tested value is escaped too.
    login.uuid = "dev&1";
    login.password = values[i];
    ASSERT_TRUE(net()->Register(reg));
    ASSERT_TRUE(net()->Login(login));
    // Two requests go out per value, so value i owns requests 2i and 2i + 1: the third value, with
    // i = 2, is checked at 4 and 5. The pairs are compared in decoded form, so the test does not
    // fix one escaped spelling.
    ASSERT_TRUE(server.waitForRequests(2 * i + 2));
    EXPECT_EQ(form(2 * i), (Form{{"uuid", "dev-1"}, {"name", values[i]}}));
    EXPECT_EQ(form(2 * i + 1), (Form{{"uuid", "dev&1"}, {"password", values[i]}}));
  }
}

// ---- replies ----------------------------------------------------------------------------

class ReplyTest : public TransportTest {
 protected:
  // Sends through `send` with the reply scripted at `path` and pumps until the slot's
  // completion came; answers the value it was given.
  bool answer(const std::string& path, int status, const std::string& body, const std::function<bool()>& send) {
    // The reply must be in place before the send, as the request may reach the server right away.
    server.script(path, {status, body, 0, {}});
    // A test may call this several times on one fixture, so the completions from earlier calls
    // have to be left out of the count.
    const size_t before = done.size();
    EXPECT_TRUE(send());
    // The reply crosses a real socket, so the wait is limited in real time; without a limit a lost
    // completion would hang the test. The steady clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (done.size() == before && std::chrono::steady_clock::now() < deadline) {
      // Pumping is what delivers the completion; sleeping alone would just run into the deadline.
      pumpFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(done.size(), before + 1) << "exactly one completion";
    // The size is tested first because back() on an empty vector is undefined, and the vector is
    // still empty when a first request gets no completion.
    return done.size() > before && done.back();
  }

  // Sends the member slot top again on each call, so a test can read its result afterwards and no
  // slot goes out of scope while a request is open.
  bool top100(int status, const std::string& body) {
    return answer(VantrelNetInterfaceEngine::kRankingPath, status, body, [this] { return net()->Ranking(top); });
  }

  // The pieces are joined as they are, which lets a test mix in elements that are not items.
  static std::string items(const std::vector<std::string>& list) {
    std::string body = "<?xml version=\"1.0\"?><result>";
    for (const std::string& i : list) body += i;
    return body + "</result>";
  }

  VantrelNetInterface::_rankingInfo top = rankingSlot();
  DB_Ranking* table = DB_Ranking::getInstance();
  const Kind kind = DataRankingManager::KindDummy;
};

TEST_F(ReplyTest, TheItemWalkStoresAcceptedItemsInOrder) {
  // Three of the eight elements are stored. The note is no item, two items come without a usable
  // name, and a negative rank or a negative score is refused. "  4x" reads as 4 and "+600junk" as
  // 600, because leading blanks are skipped and reading stops at the first character that is not a
  // digit.
  const std::string body = items({
      item("1", "alice", "900"),
      "<note>not an item</note>",
      item("2", "bob", "800", "<me>7</me>"),
      item("2", "", "800"),
      "<item><rank>3</rank><score>700</score></item>",
      item("-1", "neg", "700"),
      item("3", "carol", "-5"),
      item("  4x", "dave", "+600junk"),
  });
  ASSERT_TRUE(top100(200, body));
  EXPECT_EQ(top.result, 1);
  EXPECT_TRUE(top.succeeded);
  EXPECT_TRUE(table->IsLoadRanking(kind));
  EXPECT_FALSE(table->GetNeedLoadRanking(kind));
  EXPECT_EQ(table->GetRankingNr(kind), 3);
  struct Want {
    int64_t rank;
    std::string name;
    int64_t score;
  };
  const std::vector<Want> want = {{1, "alice", 900}, {2, "bob", 800}, {4, "dave", 600}};
  for (size_t i = 0; i < want.size(); ++i) {
    DB_Ranking::_tDB_Ranking entry;
    ASSERT_TRUE(table->GetRanking(static_cast<int>(i), entry, kind));
    EXPECT_TRUE(entry.valid);
    EXPECT_EQ(entry.rank, want[i].rank);
    EXPECT_EQ(entry.name, want[i].name);
    EXPECT_EQ(entry.score, want[i].score);
  }
  // Starting from -1 shows whether the lookup wrote anything. Bob sits at index 1, but the 7 from
  // his me element is what is kept.
  int me = -1;
  ASSERT_TRUE(table->GetMyIndex(me, kind));
  EXPECT_EQ(me, 7) << "the index the reply named, not the item's own";
}

TEST_F(ReplyTest, TheItemWalkSkipsLeadingElementsUntilTheFirstItem) {
  ASSERT_TRUE(top100(200, items({"<head>x</head>", item("5", "erin", "10")})));
  EXPECT_EQ(table->GetRankingNr(kind), 1);
}

TEST_F(ReplyTest, TheItemWalkStopsAfterOneHundredItems) {
  std::vector<std::string> list;
  // Item i has rank i + 1 and the name p followed by i, so the hundredth item is p99 at index 99
  // and the 50 after it are dropped.
  for (int i = 0; i < 150; ++i) list.push_back(item(std::to_string(i + 1), "p" + std::to_string(i), "10"));
  ASSERT_TRUE(top100(200, items(list)));
  EXPECT_EQ(table->GetRankingNr(kind), 100);
  DB_Ranking::_tDB_Ranking last;
  ASSERT_TRUE(table->GetRanking(99, last, kind));
  EXPECT_EQ(last.name, "p99");
}

TEST_F(ReplyTest, ANewTableReplacesTheOldOneAndANamelessOneKeepsIt) {
  ASSERT_TRUE(top100(200, items({item("1", "a", "3", "<me>0</me>"), item("2", "b", "2"), item("3", "c", "1")})));
  // Raised by hand, so that the check further down shows a successful load lowering it again.
  table->SetNeedLoadRanking(true, kind);
  // A shorter table: entries beyond it become invalid, the own index is forgotten.
  ASSERT_TRUE(top100(200, items({item("9", "z", "1")})));
  EXPECT_EQ(table->GetRankingNr(kind), 1);
  DB_Ranking::_tDB_Ranking entry;
  // Index 1 held b in the old table. It can still be read but is marked invalid, so a caller has
  // to look at valid as well as at the return value.
  ASSERT_TRUE(table->GetRanking(1, entry, kind));
  EXPECT_FALSE(entry.valid);
  int me = 0;
  EXPECT_FALSE(table->GetMyIndex(me, kind));
  EXPECT_FALSE(table->GetNeedLoadRanking(kind));

  // Raised once more, this time to show that a reply without a usable item leaves the flag up and
  // the table as it was.
  table->SetNeedLoadRanking(true, kind);
  // The three bodies hold two items that are both refused, no item, and a different root element.
  for (const std::string& body : {items({item("1", "", "1"), item("x", "y", "")}), items({}), std::string("<a/>")}) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(top100(200, body));
    EXPECT_EQ(top.result, 2);
    EXPECT_EQ(table->GetRankingNr(kind), 1);
    EXPECT_TRUE(table->IsLoadRanking(kind));
    EXPECT_TRUE(table->GetNeedLoadRanking(kind));
  }
}

TEST_F(ReplyTest, TheAroundThePlayerReplyFillsItsOwnTable) {
  auto slot = rankingSlot();
  ASSERT_TRUE(answer(VantrelNetInterfaceEngine::kMyRankingPath, 200, items({item("40", "me", "5", "<me>0</me>")}),
                     [&] { return net()->MyRanking(slot); }));
  int64_t score = 0;
  ASSERT_TRUE(DB_MyRanking::getInstance()->GetMyScore(score, kind));
  // The 5 belongs to the item at index 0, the one its me element names as the player's own.
  EXPECT_EQ(score, 5);
  EXPECT_FALSE(table->IsLoadRanking(kind)) << "the top 100 is another table";
}

TEST_F(ReplyTest, StatusRulesOfEveryReply) {
  struct Case {
    const char* name;
    std::string path;
    int status;
    std::string body;
    bool success;
    int32_t result;
  };
  const std::string good = items({item("1", "a", "1")});
  const std::string rank = "<r><rank>4</rank><score>50</score><entry>90</entry></r>";
  // The rules differ by request. A 401 gives 3 for a login but 2 for the ranking around the
  // player, and an empty body is a success for a score but a failure for a registration. A 500
  // fails even when its body is well formed.
  const std::vector<Case> cases = {
      {"login 200", VantrelNetInterfaceEngine::kLoginPath, 200, "<r><name>doll</name></r>", true, 1},
      {"login 200 empty name", VantrelNetInterfaceEngine::kLoginPath, 200, "<r><name></name></r>", false, 2},
      {"login 401", VantrelNetInterfaceEngine::kLoginPath, 401, "", false, 3},
      {"login 500", VantrelNetInterfaceEngine::kLoginPath, 500, "<r><name>doll</name></r>", false, 2},
      {"login parse error", VantrelNetInterfaceEngine::kLoginPath, 200, "<r><name>doll</r>", false, 2},
      {"register 200", VantrelNetInterfaceEngine::kRegisterPath, 200, "<r><power>s3</power></r>", true, 1},
      {"register empty body", VantrelNetInterfaceEngine::kRegisterPath, 200, "", false, 2},
      {"register 400", VantrelNetInterfaceEngine::kRegisterPath, 400, "<r><power>s3</power></r>", false, 2},
      {"top 100 500", VantrelNetInterfaceEngine::kRankingPath, 500, good, false, 2},
      {"top 100 parse error", VantrelNetInterfaceEngine::kRankingPath, 200, "<result><item>", false, 2},
      {"around 401", VantrelNetInterfaceEngine::kMyRankingPath, 401, good, false, 2},
      {"score 200 empty body", VantrelNetInterfaceEngine::kScorePath, 200, "", true, 1},
      {"score 500", VantrelNetInterfaceEngine::kScorePath, 500, rank, false, 2},
      {"own rank 200", VantrelNetInterfaceEngine::kOnlyRankPath, 200, rank, true, 1},
      {"own rank 200 without score", VantrelNetInterfaceEngine::kOnlyRankPath, 200, "<r><rank>4</rank></r>", false, 2},
      {"own rank 400", VantrelNetInterfaceEngine::kOnlyRankPath, 400, "", false, 2},
      {"own rank 500", VantrelNetInterfaceEngine::kOnlyRankPath, 500, rank, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New slots for each case keep a result from being carried over from the case before.
    auto login = loginSlot();
    auto reg = registerSlot();
    auto query = rankingSlot();
    auto score = scoreSlot();
    auto only = onlyRankSlot();
    // Points to the common base of the slot types, so the checks after the branches can read
    // result and succeeded without knowing which request was sent.
    const VantrelNetInterface::_replyTail* slot = nullptr;
    std::function<bool()> send;
    if (c.path == VantrelNetInterfaceEngine::kLoginPath) {
      slot = &login;
      send = [&] { return net()->Login(login); };
    } else if (c.path == VantrelNetInterfaceEngine::kRegisterPath) {
      slot = &reg;
      send = [&] { return net()->Register(reg); };
    } else if (c.path == VantrelNetInterfaceEngine::kRankingPath) {
      slot = &query;
      send = [&] { return net()->Ranking(query); };
    } else if (c.path == VantrelNetInterfaceEngine::kMyRankingPath) {
      slot = &query;
      send = [&] { return net()->MyRanking(query); };
    } else if (c.path == VantrelNetInterfaceEngine::kScorePath) {
      slot = &score;
      send = [&] { return net()->SubmitScore(score); };
    } else {
      // Any path not named above is treated as the own rank, so a case with a further path needs
      // its own branch before this one.
      slot = &only;
      send = [&] { return net()->OnlyRank(only); };
    }
    EXPECT_EQ(answer(c.path, c.status, c.body, send), c.success);
    EXPECT_EQ(slot->result, c.result);
    // succeeded says that a reply came in, not that it was a good one: it is true for 401 and 500
    // too, while result carries the verdict.
    EXPECT_TRUE(slot->succeeded) << "every case got a complete reply";
    if (c.path == VantrelNetInterfaceEngine::kLoginPath && c.success) {
      EXPECT_EQ(login.name, "doll");
    }
    if (c.path == VantrelNetInterfaceEngine::kRegisterPath && c.success) {
      EXPECT_EQ(reg.password, "s3");
    }
  }
}

TEST_F(ReplyTest, AConnectionThatFailsReportsFalseExactlyOnce) {
  // The connection itself fails here, so there is no reply and succeeded stays false. The result
  // is 2, the same as for a 500, which makes succeeded the field that tells the two apart.
  VantrelNetInterfaceEngine refused("http://127.0.0.1:" + std::to_string(kztest::LoopbackServer::closedPort()));
  auto login = loginSlot();
  ASSERT_TRUE(refused.Login(login));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (done.empty() && std::chrono::steady_clock::now() < deadline) pumpFrame();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_FALSE(done[0]);
  EXPECT_FALSE(login.succeeded);
  EXPECT_EQ(login.result, 2);
}

TEST_F(ReplyTest, ScoreAndOwnRankRepliesStoreThePlayersRank) {
  auto score = scoreSlot();
  DB_Player* player = DB_Player::getInstance();
  int64_t rank = 0, points = 0, entries = 0;
  ASSERT_TRUE(answer(VantrelNetInterfaceEngine::kScorePath, 200, "", [&] { return net()->SubmitScore(score); }));
  EXPECT_FALSE(player->GetPlayerRanking(rank, points, kind)) << "an empty reply leaves the player alone";

  ASSERT_TRUE(answer(VantrelNetInterfaceEngine::kScorePath, 200, "<r><rank>12</rank><score>340</score><entry>99</entry></r>",
                     [&] { return net()->SubmitScore(score); }));
  ASSERT_TRUE(player->GetPlayerRanking(rank, points, entries, kind));
  EXPECT_EQ(rank, 12);
  EXPECT_EQ(points, 340);
  EXPECT_EQ(entries, 99);

  auto only = onlyRankSlot();
  ASSERT_TRUE(answer(VantrelNetInterfaceEngine::kOnlyRankPath, 200, "<r><rank>7</rank><score>341</score></r>",
                     [&] { return net()->OnlyRank(only); }));
  ASSERT_TRUE(player->GetPlayerRanking(rank, points, entries, kind));
  EXPECT_EQ(rank, 7);
  EXPECT_EQ(points, 341);
  EXPECT_EQ(entries, 99) << "a reply without entry keeps the count";
}

TEST_F(ReplyTest, OwnRankStatus400AsksForTheScoreAgainInTheFile) {
  DataRankingManager* manager = DataRankingManager::getInstance();
  manager->getData(kind)->needSubmit = 0;
  // Saving the 0 first makes the file differ from the expected end state, so the 1 read back has
  // to come from the handling of the 400 reply.
  ASSERT_TRUE(manager->Save(kind));
  auto only = onlyRankSlot();
  EXPECT_FALSE(answer(VantrelNetInterfaceEngine::kOnlyRankPath, 400, "", [&] { return net()->OnlyRank(only); }));
  EXPECT_EQ(manager->getData(kind)->needSubmit, 1);
  DataRanking stored;
  // 5 is neither the saved 0 nor the expected 1, so a load that left the field alone would be
  // noticed.
  stored.needSubmit = 5;
  ASSERT_TRUE(MessagepackUtil<DataRanking>().Load(pathInWritable("RankingData_0").c_str(), stored));
  EXPECT_EQ(stored.needSubmit, 1);
}

TEST(RankingReplyTest, NumbersReadLikeAtolButSaturate) {
  struct Case {
    const char* text;
    int64_t asLong;
    int32_t asInt;
  };
  // 2147483648 is one past the largest 32-bit value: it is exact as a long and clamped as an int,
  // where wrapping would make it negative. 9223372036854775808 is one past the 64-bit limit and is
  // clamped in both. "- 3" gives 0 because the blank ends the number before its first digit.
  const std::vector<Case> cases = {
      {"42", 42, 42},
      {"  \t\n-17abc", -17, -17},
      {"+8", 8, 8},
      {"x9", 0, 0},
      {"", 0, 0},
      {"- 3", 0, 0},
      {"2147483648", 2147483648LL, INT32_MAX},
      {"-2147483649", -2147483649LL, INT32_MIN},
      {"9223372036854775807", INT64_MAX, INT32_MAX},
      {"9223372036854775808", INT64_MAX, INT32_MAX},
      {"-9223372036854775808", INT64_MIN, INT32_MIN},
      {"-99999999999999999999999", INT64_MIN, INT32_MIN},
      {"00012", 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RankingReply::ToLong(c.text), c.asLong);
    EXPECT_EQ(RankingReply::ToInt(c.text), c.asInt);
  }
  // A null pointer is accepted and reads as 0, just like text without digits.
  EXPECT_EQ(RankingReply::ToLong(nullptr), 0);
}

}  // namespace
