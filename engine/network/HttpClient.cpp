/*
 * Sends HTTP POST requests on one worker thread and hands the replies back on the thread that
 * calls pump(). send() files the request under an id in m_in_flight and queues a Job; workerLoop()
 * runs it through perform() and queues a Done with the same id; pump() matches the two and runs
 * the callback. m_mutex guards both queues and m_stopping. m_in_flight and m_shut_down have no
 * lock, so send(), pump() and shutdown() belong on one thread. After shutdown() the client accepts
 * nothing more.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/Director.h"

namespace engine {
namespace network {
namespace {

// curl_global_init is not thread-safe on every libcurl, so it runs once, from the first
// client's constructor on the main thread.
void initCurlOnce() {
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

bool hasHttpScheme(const std::string& url) {
  auto startsWith = [&url](const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// Lent to libcurl's callbacks for one transfer; both pointers are borrowed and must outlive
// curl_easy_perform().
struct Transfer {
  std::vector<char>* body;
  bool overflow = false;
  const std::atomic<bool>* abort;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Tested before the append, so the body never grows past the cap; a reply of exactly that size
  // is still accepted.
  if (transfer->body->size() + n > HttpClient::kMaxResponseBytes) {
    transfer->overflow = true;
    return 0;  // makes libcurl fail the transfer
  }
  transfer->body->insert(transfer->body->end(), data, data + n);
  return n;
}

// A nonzero result makes libcurl abort, which lets shutdown() end a running transfer without
// waiting for its timeout.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
  // Both lambdas below read s_client, which is set only when this initializer returns, so neither
  // may run before then.
  static HttpClient* s_client = [] {
    HttpClient* client = new HttpClient();
    // Registered after the TLS library was set up by curl_global_init, so this runs before
    // that library's own exit handler and before the destructors of every static object
    // made earlier. The object itself stays (shut down) for late callers.
    std::atexit([] { s_client->shutdown(); });
    // Replies reach the game in the frame loop, right after the frame's input.
    Director::getInstance()->addFrameService([](float) { s_client->pump(); });
    return client;
  }();
  return s_client;
}

HttpClient::HttpClient() { initCurlOnce(); }

HttpClient::~HttpClient() { shutdown(); }

bool HttpClient::send(const std::shared_ptr<HttpRequest>& request) {
  if (m_shut_down || !request || request->getRequestType() != HttpRequest::Type::Post ||
      !hasHttpScheme(request->getUrl()))
    return false;
  // Timeouts are raised to at least 1 because libcurl takes 0 as its default or as no limit at
  // all.
  Job job{m_next_id++, request->getUrl(), request->getRequestData(), std::max(1, m_connect_timeout),
          std::max(1, m_read_timeout)};
  // Holds a reference to the request until its reply is delivered or the client shuts down, so the
  // caller may let go of its own.
  m_in_flight.emplace(job.id, request);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
  }
  // The worker starts with the first accepted request. A notify sent before it waits is not lost,
  // as the wait checks the queue first.
  if (!m_worker.joinable()) m_worker = std::thread(&HttpClient::workerLoop, this);
  m_wake.notify_one();
  return true;
}

// Delivers until the queue is empty, including replies that arrive during the callbacks. The count
// includes requests that have no callback.
int HttpClient::pump() {
  int delivered = 0;
  for (;;) {
    Done done;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_done.empty()) break;
      done = std::move(m_done.front());
      m_done.pop_front();
    }
    auto it = m_in_flight.find(done.id);
    if (it == m_in_flight.end()) continue;
    // Taken out of the map before the callback, which runs without the lock and may therefore call
    // send() or shutdown(). The response lives in this loop turn, so the callback must not keep
    // its address.
    std::shared_ptr<HttpRequest> request = std::move(it->second);
    m_in_flight.erase(it);
    if (request->getResponseCallback()) request->getResponseCallback()(this, &done.response);
    ++delivered;
    if (m_shut_down) break;  // a callback shut the client down
  }
  return delivered;
}

size_t HttpClient::readyReplies() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_done.size();
}

// May be called again: by then there is no thread to join and the containers are empty.
void HttpClient::shutdown() {
  m_shut_down = true;
  {
    // Set under the lock so that the worker cannot miss it between testing its condition and going
    // to sleep.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  // Must precede the join, which would otherwise last until the current transfer finished or timed
  // out.
  m_abort = true;
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
  std::deque<Job> jobs;
  std::deque<Done> done;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    jobs.swap(m_jobs);
    done.swap(m_done);
  }
  // Dropped here, on the caller's thread: no callback runs.
  std::map<uint64_t, std::shared_ptr<HttpRequest>> dropped;
  dropped.swap(m_in_flight);
}

// One job at a time, in the order sent. Stopping is tested before the queue, so jobs still waiting
// at shutdown are never started.
void HttpClient::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
      if (m_stopping) return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    // Runs without the lock, so send() and pump() are not held up by a slow transfer.
    HttpResponse response = perform(job);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) return;
    m_done.push_back(Done{job.id, std::move(response)});
  }
}

// Blocks until the transfer ends. Redirects are not followed: a 302 comes back as the reply
// itself.
HttpResponse HttpClient::perform(const Job& job) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.errorBuffer = "cannot create a transfer";
    return response;
  }
  char error[CURL_ERROR_SIZE] = {0};
  Transfer transfer{&response.responseData, false, &m_abort};
  // The client's own headers: no "Expect: 100-continue" round trip.
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");

  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROXY, "");  // an empty proxy also ignores the environment's
  // Keeps libcurl from using signals for timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
  // libcurl does not copy this body, so job must stay alive through the transfer. With a null
  // pointer it would ask a read callback for the data, hence the "" for an empty body.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
  // This limit covers the whole transfer, connecting included: 5 and 10 give 15 seconds in all.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, job.connectTimeout + job.readTimeout);
  // Stops replies whose announced length is too large; writeBody() catches those that announce
  // none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Without this libcurl never calls progress(), and m_abort would go unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

  const CURLcode result = curl_easy_perform(curl);
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  response.responseCode = code;
  // Success means that an HTTP reply arrived, whatever its status: a 404 counts as succeeded, so
  // callers must check responseCode.
  response.succeeded = result == CURLE_OK && code > 0;
  if (!response.succeeded) {
    // A partial body is dropped, though responseCode keeps a status that arrived before the
    // failure.
    response.responseData.clear();
    if (transfer.overflow || result == CURLE_FILESIZE_EXCEEDED)
      response.errorBuffer = "reply larger than the size cap";
    else
      response.errorBuffer = error[0] ? error : curl_easy_strerror(result);
  }
  // libcurl uses the header list without copying it, so it is freed only after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

}  // namespace network
}  // namespace engine
