/*
 * Runs an httplib server on its own thread, answers POSTs from replies scripted per path and
 * records what arrived. The handler takes a reply, records the request, sits out any delay and
 * then fills in the response. The test's thread works on the same Impl: one mutex guards the
 * scripts, the record and the delay state, and one condition variable announces both arrivals and
 * the release. A reply must be scripted before its request is sent, or the path answers with its
 * previous reply or 404.
 */
#include "tests/loopback/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kztest {

struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::map<std::string, std::deque<Reply>> replies;
  std::map<std::string, Reply> lastReplies;
  std::vector<Received> received;
  // Stays true once set, so a delay that starts after the release ends at once.
  bool released = false;
  int delaying = 0;

  // Locks the mutex itself, so the caller must not hold it. With A and B scripted, four requests
  // get A, B, B, B.
  Reply nextReply(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = replies.find(path);
    if (it != replies.end() && !it->second.empty()) {
      lastReplies[path] = it->second.front();
      it->second.pop_front();
    }
    auto last = lastReplies.find(path);
    return last != lastReplies.end() ? last->second : Reply{404, "", 0, {}};
  }
};

LoopbackServer::LoopbackServer() : m_impl(new Impl) {
  // The handler keeps this raw pointer; it stays valid because the destructor joins the server
  // thread before Impl is freed.
  Impl* impl = m_impl.get();
  impl->server.Post(R"(/.*)", [impl](const httplib::Request& request, httplib::Response& response) {
    const Reply reply = impl->nextReply(request.path);
    {
      // The request and its delay are counted under one lock: a test that has seen the
      // request must also see the reply held.
      std::unique_lock<std::mutex> lock(impl->mutex);
      impl->received.push_back(Received{request.path, request.body, request.get_header_value("Content-Type")});
      if (reply.delaySeconds > 0) ++impl->delaying;
      impl->changed.notify_all();
      if (reply.delaySeconds > 0) {
        // The wait gives up the mutex, so other requests and the test's queries go on meanwhile.
        // Arrivals notify the same variable, but the predicate looks at the release alone, so they
        // do not cut a delay short.
        impl->changed.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds),
                               [impl] { return impl->released; });
        --impl->delaying;
      }
    }
    response.status = reply.status;
    for (const auto& header : reply.headers) response.set_header(header.first, header.second);
    response.set_content(reply.body, "text/xml");
  });
  m_port = impl->server.bind_to_any_port("127.0.0.1");
  if (m_port <= 0) throw std::runtime_error("no loopback port for the test server");
  impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  // stop() is lost on a server whose loop has not started yet, so wait for the loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!impl->server.is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // Must come before the join: the listening loop waits for running handlers when it ends, so a
  // reply held for 60 s would hold up the destructor as long.
  releaseDelays();
  m_impl->server.stop();
  if (m_impl->thread.joinable()) m_impl->thread.join();
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void LoopbackServer::script(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->replies[path].push_back(std::move(reply));
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->received;
}

bool LoopbackServer::waitForRequests(size_t n, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(m_impl->mutex);
  return m_impl->changed.wait_for(lock, limit, [this, n] { return m_impl->received.size() >= n; });
}

int LoopbackServer::delayedReplies() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->delaying;
}

void LoopbackServer::releaseDelays() {
  {
    // Set under the mutex, so a handler between its check and its sleep cannot miss the wake-up.
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->released = true;
  }
  m_impl->changed.notify_all();
}

int LoopbackServer::closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 9;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free one, which getsockname then reads back; if a step fails, 9
  // is returned.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  int port = 9;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);  // bound but never listening: a connection is refused
  return port;
}

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A malformed escape is kept as it stands: "%41+b" gives "A b", while "%4" and "%zz" come out
// unchanged.
std::string decodeComponent(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t start = 0;
  // The "<=" keeps the empty piece after a final "&": "a=1&" gives ("a", "1") and ("", ""). An
  // empty body gives no pairs.
  while (start <= body.size() && !body.empty()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    // Splitting comes before decoding, so an escaped "&" or "=" stays inside its value; "a=b=c"
    // gives "a" and "b=c".
    const size_t eq = pair.find('=');
    if (eq == std::string::npos)
      pairs.emplace_back(decodeComponent(pair), "");
    else
      pairs.emplace_back(decodeComponent(pair.substr(0, eq)), decodeComponent(pair.substr(eq + 1)));
    start = end + 1;
  }
  return pairs;
}

}  // namespace kztest
