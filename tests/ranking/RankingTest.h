#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "ranking/VantrelNetInterface.h"
#include "tests/loopback/LoopbackServer.h"
#include "tests/support/GameTest.h"

namespace kztest {

// The ranking client with the file layer registered, the ranking transport pointed at a
// loopback server of its own and replies delivered by pumping the HTTP client the way the
// frame loop does.
class RankingTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The account as stored in "Quorvel" before anything of the ranking client is made.
  void storeAccount(const std::string& name, const std::string& password, const std::string& uuid);

  // One frame of the main loop for the HTTP client.
  void pumpFrame();
  // Pumps until the slot was answered (bounded); false when it was not.
  bool waitAnswered(const VantrelNetInterface::_replyTail& slot);
  // The decoded form of the i-th request the server received.
  std::vector<std::pair<std::string, std::string>> form(size_t i) const;
  std::string path(size_t i) const;
  size_t requestCount() const { return server.received().size(); }

  static std::string item(const std::string& rank, const std::string& name, const std::string& score,
                          const std::string& extra = "");

  LoopbackServer server;
};

}  // namespace kztest
