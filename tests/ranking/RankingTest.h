#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "ranking/BaseWebAPI.h"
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
  // The base address the ranking transport is registered with.
  virtual std::string rankingHost() const { return server.baseUrl(); }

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

  // Pumps and updates like a screen's frame (dt each) until the object answers true or
  // `frames` frames ran; answers the frames it took (frames + 1 when it did not finish).
  int runFrames(BaseWebAPI& api, float dt, int frames);
  // The same, but bounded by real time, for objects waiting on the loopback server.
  bool runToEnd(BaseWebAPI& api, float dt = 1.0f / 60);

  static std::string item(const std::string& rank, const std::string& name, const std::string& score,
                          const std::string& extra = "");

  LoopbackServer server;
};

}  // namespace kztest
