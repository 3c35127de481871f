/*
 * Runs the ranking client's transport against a loopback server. SetUp registers the file layer
 * and then a transport built with the address from rankingHost(); TearDown stops the HTTP client
 * before the base fixture goes down. Replies reach their slots through pumpFrame(), so the waiting
 * helpers pump in a loop: runFrames is bounded by a frame count, waitAnswered and runToEnd by 20
 * seconds of steady clock.
 */
#include "tests/ranking/RankingTest.h"

#include <thread>

#include "engine/network/HttpClient.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"
#include "ranking/BaseWebAPI.h"
#include "ranking/DataQuorvelManager.h"
#include "ranking/VantrelNetDispatcher.h"
#include "ranking/VantrelNetInterfaceEngine.h"

namespace kztest {

void RankingTest::SetUp() {
  GameTest::SetUp();
  // Once per process, as the launch does (each test runs in a process of its own).
  auto* files = new FileInterfaceEngine();
  files->setSyncToDisk(false);
  FileDispatcher::getInstance()->SetInterface(files);
  // SetUp runs after construction, so this virtual call reaches a derived fixture's rankingHost().
  VantrelNetDispatcher::getInstance()->SetInterface(new VantrelNetInterfaceEngine(rankingHost()));
}

void RankingTest::TearDown() {
  // Slots of the test body are gone: no reply may reach them any more.
  engine::network::HttpClient::getInstance()->shutdown();
  server.releaseDelays();
  GameTest::TearDown();
}

void RankingTest::storeAccount(const std::string& name, const std::string& password, const std::string& uuid) {
  DataQuorvel* account = DataQuorvelManager::getInstance()->getData();
  account->playerName = name;
  account->password = password;
  account->uuid = uuid;
  ASSERT_TRUE(DataQuorvelManager::getInstance()->Save());
}

void RankingTest::pumpFrame() { engine::network::HttpClient::getInstance()->pump(); }

bool RankingTest::waitAnswered(const VantrelNetInterface::_replyTail& slot) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // State 2 means answered, not succeeded: a failed request ends the wait too, so callers check
  // the slot's result themselves.
  while (slot.state != 2) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pumpFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

int RankingTest::runFrames(BaseWebAPI& api, float dt, int frames) {
  for (int frame = 1; frame <= frames; ++frame) {
    // Pumping comes first so that Update sees a reply delivered in the same frame. With frames =
    // 3, finishing at once answers 1 and not finishing answers 4.
    pumpFrame();
    if (api.Update(dt)) return frame;
  }
  return frames + 1;
}

bool RankingTest::runToEnd(BaseWebAPI& api, float dt) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    pumpFrame();
    if (api.Update(dt)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

std::vector<std::pair<std::string, std::string>> RankingTest::form(size_t i) const {
  const auto received = server.received();
  // One snapshot serves both the bounds check and the read; an index past the end gives an empty
  // form.
  return i < received.size() ? decodeForm(received[i].body) : std::vector<std::pair<std::string, std::string>>{};
}

std::string RankingTest::path(size_t i) const {
  const auto received = server.received();
  return i < received.size() ? received[i].path : std::string();
}

std::string RankingTest::item(const std::string& rank, const std::string& name, const std::string& score,
                              const std::string& extra) {
  // The texts go in unescaped, and extra lands inside the item after the score.
  return "<item><rank>" + rank + "</rank><name>" + name + "</name><score>" + score + "</score>" + extra + "</item>";
}

}  // namespace kztest
