#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kztest {

// A real HTTP server inside the test process, bound to 127.0.0.1 on a free port. Replies are
// scripted per path (each used once, first in first out; when none is left the last one
// repeats, and a path never scripted answers 404), each with a
// status, a body and an optional delay; every request is recorded with its raw body. Delays
// are bounded and end early when the server is destroyed, so no test waits long.
class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    double delaySeconds = 0;
    std::vector<std::pair<std::string, std::string>> headers;
  };
  struct Received {
    std::string path;
    std::string body;
    std::string contentType;
  };

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return m_port; }
  std::string baseUrl() const;  // "http://127.0.0.1:<port>"

  void script(const std::string& path, Reply reply);
  std::vector<Received> received() const;
  // Waits (at most `limit`) until n requests have arrived.
  bool waitForRequests(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  // Replies that are still being held back by their delay.
  int delayedReplies() const;
  // Ends every delay now.
  void releaseDelays();

  // A loopback port that nothing listens on (connections to it are refused).
  static int closedPort();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  int m_port = 0;
};

// Splits an application/x-www-form-urlencoded body into its pairs, decoding each key and
// value the way a web server does ("+" is a space, "%XX" a byte).
std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body);

}  // namespace kztest
