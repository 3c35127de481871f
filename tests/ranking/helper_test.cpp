/*
 * Sends the net helper's requests through the transport and checks the returned code, the slot,
 * the log and the account on disk. A typical test stores an account, scripts the server's reply
 * for a path, sends, waits for the slot and then reads the effects. A slot goes from state 0
 * (idle) to 1 (waiting) to 2 (answered), and its result is 1 after a success and 2 after a
 * failure. Missing account data stops a request before it is sent, so those tests also check that
 * the server received nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/MessagepackUtil.h"
#include "engine/network/HttpClient.h"
#include "ranking/DB_Login.h"
#include "ranking/DB_Player.h"
#include "ranking/DataQuorvelManager.h"
#include "ranking/VantrelNetHelper.h"
#include "ranking/VantrelNetInterfaceEngine.h"
#include "tests/ranking/RankingTest.h"

namespace {

class VantrelNetHelperTest : public kztest::RankingTest {
 protected:
  VantrelNetHelper* net() { return VantrelNetHelper::getInstance(); }

  // Reads the file instead of the manager's copy in memory, which proves that the change was
  // saved. EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a
  // value.
  DataQuorvel storedAccount() {
    DataQuorvel stored;
    EXPECT_TRUE(MessagepackUtil<DataQuorvel>().Load(pathInWritable("Quorvel").c_str(), stored));
    return stored;
  }
};

TEST_F(VantrelNetHelperTest, LoginWithoutAnAccountTellsWhetherANameIsStored) {
  EXPECT_EQ(net()->Login(), VantrelNetHelper::LoginNoAccount);
  DB_Player::getInstance()->SetPlayerName("doll");
  EXPECT_EQ(net()->Login(), VantrelNetHelper::LoginNameOnly);
  EXPECT_EQ(net()->loginSlot.state, 0);
  // Gives a request sent by mistake some frames to go out before the count is read.
  for (int i = 0; i < 10; ++i) pumpFrame();
  EXPECT_EQ(requestCount(), 0u);
}

TEST_F(VantrelNetHelperTest, ALoginStoresTheNameTheServerReturned) {
  storeAccount("old name", "pw", "dev-1");
  server.script(VantrelNetInterfaceEngine::kLoginPath, {200, "<r><name>new name</name></r>", 0, {}});
  ASSERT_EQ(net()->Login(), VantrelNetHelper::LoginSent);
  EXPECT_EQ(net()->loginSlot.state, 1);
  ASSERT_TRUE(waitAnswered(net()->loginSlot));
  EXPECT_EQ(net()->loginSlot.result, 1);
  EXPECT_TRUE(logContains("WEB API : LOGIN : SUCCESS"));
  // The name in the reply replaces the stored "old name", while the password, which the reply does
  // not carry, stays "pw".
  EXPECT_EQ(storedAccount().playerName, "new name");
  EXPECT_EQ(storedAccount().password, "pw");
}

TEST_F(VantrelNetHelperTest, ABusySlotRefusesAndKeepsTheWaitingRequest) {
  storeAccount("doll", "pw", "dev-1");
  server.script(VantrelNetInterfaceEngine::kRankingPath, {200, "", 30, {}});
  server.script(VantrelNetInterfaceEngine::kLoginPath, {200, "", 30, {}});
  ASSERT_TRUE(net()->Ranking("Dummy", 0, true));
  // Differs from the waiting request in all three arguments, so a refused call that overwrote a
  // field of the slot would show in the checks below. Nothing is pumped in this test, so the slot
  // stays at state 1.
  EXPECT_FALSE(net()->Ranking("Other", 5, false));
  EXPECT_EQ(net()->rankingSlot.kindName, "Dummy");
  EXPECT_EQ(net()->rankingSlot.id, 0);
  EXPECT_TRUE(net()->rankingSlot.reverse);
  EXPECT_EQ(net()->rankingSlot.state, 1);
  // Login has a slot of its own: it goes out while the ranking request still waits, and only its
  // second call is refused.
  ASSERT_EQ(net()->Login(), VantrelNetHelper::LoginSent);
  EXPECT_EQ(net()->Login(), VantrelNetHelper::LoginRefused);
  EXPECT_FALSE(logContains("RANKING(5)")) << "a refusal of a busy slot logs nothing";
}

// Starts with no account at all, then adds the device identifier and the password. No player name
// is set at any point, and the score is still sent at the end, so that request does not depend on
// a name.
TEST_F(VantrelNetHelperTest, QueriesNeedTheWholeAccount) {
  std::string point = "12";
  std::string noPoint;
  EXPECT_FALSE(net()->Ranking("Dummy", 0, true));
  EXPECT_FALSE(net()->MyRanking("Dummy", 0, true));
  EXPECT_FALSE(net()->OnlyRank("Dummy", 0, true));
  EXPECT_FALSE(net()->SubmitScore("Dummy", 1, 0, point, true));
  std::string uuid = "dev-1";
  std::string password = "pw";
  DB_Login::getInstance()->SetUUID(uuid);
  DB_Login::getInstance()->SetPassword(password);
  EXPECT_FALSE(net()->SubmitScore("Dummy", 1, 0, noPoint, true)) << "an empty point";
  EXPECT_FALSE(logContains("WEB API")) << "missing account data logs nothing";
  EXPECT_EQ(requestCount(), 0u);
  server.script(VantrelNetInterfaceEngine::kScorePath, {200, "", 0, {}});
  EXPECT_TRUE(net()->SubmitScore("Dummy", 1, 0, point, true));
  EXPECT_TRUE(logContains("WEB API : SUBMIT SCORE(0) : CONNECT START"));
  ASSERT_TRUE(waitAnswered(net()->scoreSlot));
  EXPECT_TRUE(logContains("WEB API : SUBMIT SCORE(0) : SUCCESS"));
}

// Every slot carries 10 s, and its send sets the HTTP client's read and connect time-outs
// to it, whatever they were before.
TEST_F(VantrelNetHelperTest, EverySendSetsTheClientsTimeOutsToTenSeconds) {
  storeAccount("doll", "pw", "dev-1");
  std::string point = "12";
  struct Case {
    const char* what;
    std::function<bool()> send;
    // A reference, so the loop sees the slot as the send left it and not a copy from before.
    const VantrelNetInterface::_replyTail& slot;
  };
  const std::vector<Case> cases = {
      {"login", [this] { return net()->Login() == VantrelNetHelper::LoginSent; }, net()->loginSlot},
      {"register", [this] { return net()->Register("doll"); }, net()->registerSlot},
      {"top 100", [this] { return net()->Ranking("Dummy", 0, true); }, net()->rankingSlot},
      {"around the player", [this] { return net()->MyRanking("Dummy", 0, true); }, net()->myRankingSlot},
      {"score", [this, &point] { return net()->SubmitScore("Dummy", 1, 0, point, true); }, net()->scoreSlot},
      {"own rank", [this] { return net()->OnlyRank("Dummy", 0, true); }, net()->onlyRankSlot},
  };
  engine::network::HttpClient* client = engine::network::HttpClient::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 1 and 2 differ from each other and from 10, so a time-out that a send left alone would show
    // up.
    client->setTimeoutForRead(1);
    client->setTimeoutForConnect(2);
    ASSERT_TRUE(c.send());
    EXPECT_EQ(c.slot.timeout, 10);
    EXPECT_EQ(client->getTimeoutForRead(), 10);
    EXPECT_EQ(client->getTimeoutForConnect(), 10);
    // Ends this request before the next case changes the client's time-outs. Any answer will do
    // here, as the result is not checked.
    ASSERT_TRUE(waitAnswered(c.slot));
  }
}

// Two separate refusals: first the name is empty, then the name is given but no identifier is
// stored or available. Both come before the slot or the log is touched.
TEST_F(VantrelNetHelperTest, RegisterNeedsANameAndADeviceIdentifier) {
  EXPECT_FALSE(net()->Register(""));
  EXPECT_FALSE(net()->Register("doll")) << "no device identifier on this machine";
  EXPECT_FALSE(logContains("REGISTER"));
  EXPECT_EQ(net()->registerSlot.state, 0);
  EXPECT_EQ(requestCount(), 0u);
}

// Begins with the identifier alone. The name comes from the call and the password from the reply's
// power element, and both must be in the file once the slot is answered.
TEST_F(VantrelNetHelperTest, ARegistrationCompletesTheAccountOnDisk) {
  storeAccount("", "", "dev-1");
  server.script(VantrelNetInterfaceEngine::kRegisterPath, {200, "<r><power>issued</power></r>", 0, {}});
  ASSERT_TRUE(net()->Register("doll"));
  EXPECT_TRUE(logContains("WEB API : REGISTER : CONNECT START"));
  ASSERT_TRUE(waitAnswered(net()->registerSlot));
  EXPECT_TRUE(logContains("WEB API : REGISTER : SUCCESS"));
  const DataQuorvel stored = storedAccount();
  EXPECT_EQ(stored.playerName, "doll");
  EXPECT_EQ(stored.password, "issued");
  EXPECT_EQ(stored.uuid, "dev-1");
  // Compares a list of pairs, so the order of the fields counts too: uuid before name.
  EXPECT_EQ(kztest::decodeForm(server.received()[0].body),
            (std::vector<std::pair<std::string, std::string>>{{"uuid", "dev-1"}, {"name", "doll"}}));
}

TEST_F(VantrelNetHelperTest, AFailedRegistrationStillStoresTheName) {
  storeAccount("", "", "dev-1");
  server.script(VantrelNetInterfaceEngine::kRegisterPath, {500, "", 0, {}});
  ASSERT_TRUE(net()->Register("doll"));
  ASSERT_TRUE(waitAnswered(net()->registerSlot));
  EXPECT_EQ(net()->registerSlot.result, 2);
  EXPECT_TRUE(logContains("WEB API : REGISTER : FAIL"));
  EXPECT_EQ(storedAccount().playerName, "doll");
  EXPECT_EQ(storedAccount().password, "");
  // The failed registration left a name without a password, so Login answers as it does for a name
  // alone and sends nothing.
  EXPECT_EQ(net()->Login(), VantrelNetHelper::LoginNameOnly);
}

// SetUp builds the transport with this empty address, which makes it refuse the sends even though
// the account is complete.
class RefusingTransportTest : public VantrelNetHelperTest {
 protected:
  std::string rankingHost() const override { return ""; }
};

TEST_F(RefusingTransportTest, ARefusedSendIsLoggedAndLeavesTheSlotIdle) {
  storeAccount("doll", "pw", "dev-1");
  EXPECT_FALSE(net()->Register("doll"));
  EXPECT_TRUE(logContains("WEB API : REGISTER : FAIL : NO CONNECT"));
  EXPECT_EQ(net()->registerSlot.state, 0);
  EXPECT_FALSE(net()->Ranking("Dummy", 0, true));
  EXPECT_TRUE(logContains("WEB API : RANKING(0) : FAIL : NO CONNECT"));
  // Login gives the same code here as for a busy slot. The slot tells the two apart: state 0 after
  // a refused send, 1 while an earlier login waits.
  EXPECT_EQ(net()->Login(), VantrelNetHelper::LoginRefused);
  EXPECT_EQ(net()->loginSlot.state, 0);
  EXPECT_FALSE(logContains("LOGIN")) << "login logs neither line";
}

}  // namespace
