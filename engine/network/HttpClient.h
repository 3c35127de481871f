#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpRequest.h"

namespace engine {
namespace network {

// The engine's HTTP client.
//
// Threads: `send`, `pump`, the time-out setters and `shutdown` belong to the main thread.
// One worker thread, started by the first accepted request, runs the requests one after
// another in the order they were sent. It sees only a copy of each request's URL, body and
// time-outs and hands back status and bytes; callbacks and the request objects stay on the
// main thread.
//
// Delivery: every accepted request is answered exactly once, by `pump` (once per frame, in
// the frame loop), never inside `send`: with the reply, or with `succeeded` false when the
// connection failed, timed out, was cut off or the reply grew past kMaxResponseBytes.
// Replies are delivered in the order the requests were sent.
//
// Time-outs: client-wide settings in whole seconds, copied into each request when it is
// sent. The connect time-out bounds making the connection; the read time-out bounds the
// rest of the exchange, so a request takes at most connect + read seconds. Values below
// one second count as one second, so that no request can wait forever.
//
// Transport rules: http and https only, no redirects followed, no proxy taken from the
// environment, TLS peers verified.
//
// Exit: the shared client stops its worker and drops undelivered replies (without calling
// their callbacks) when the process begins to exit, before the static objects of the game
// and of the TLS library are destroyed. A client made by hand does the same in its
// destructor or in `shutdown`.
class HttpClient {
 public:
  static constexpr size_t kMaxResponseBytes = 1024 * 1024;

  // The client the game uses (made on first use); the director's frame loop pumps it.
  static HttpClient* getInstance();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void setTimeoutForConnect(int seconds) { m_connect_timeout = seconds; }
  int getTimeoutForConnect() const { return m_connect_timeout; }
  void setTimeoutForRead(int seconds) { m_read_timeout = seconds; }
  int getTimeoutForRead() const { return m_read_timeout; }

  // Takes the request when it is a POST to an http or https URL and the client is running;
  // the client keeps its own reference until the reply has been delivered. False: nothing
  // is sent and no callback will come.
  bool send(const std::shared_ptr<HttpRequest>& request);

  // Delivers the replies that are ready, calling their callbacks on the calling (main)
  // thread; answers how many were delivered. A callback may send new requests.
  int pump();

  // Replies the worker has finished and `pump` has not delivered yet (any thread).
  size_t readyReplies() const;

  // Stops the worker (a request in flight is abandoned) and drops every undelivered reply
  // and every request not yet run, calling no callback. Later sends are refused.
  void shutdown();

 private:
  struct Job {
    uint64_t id;
    std::string url;
    std::vector<char> body;
    long connectTimeout;
    long readTimeout;
  };
  struct Done {
    uint64_t id;
    HttpResponse response;
  };

  void workerLoop();
  HttpResponse perform(const Job& job);

  int m_connect_timeout = 30;
  int m_read_timeout = 60;

  // Main thread only.
  uint64_t m_next_id = 1;
  std::map<uint64_t, std::shared_ptr<HttpRequest>> m_in_flight;
  bool m_shut_down = false;

  // Shared with the worker, under m_mutex.
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Job> m_jobs;
  std::deque<Done> m_done;
  bool m_stopping = false;
  std::thread m_worker;

  // Polled by the transfer in flight so that shutdown does not wait for a slow peer.
  std::atomic<bool> m_abort{false};
};

}  // namespace network
}  // namespace engine
