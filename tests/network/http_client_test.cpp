/*
 * Tests HttpClient over real sockets against a LoopbackServer in the same process. A test scripts
 * replies, sends requests and then pumps the client on its own thread; the callbacks run inside
 * that pump and append to `delivered`, which therefore needs no lock. What the server recorded is
 * compared with what was delivered, to show order, refusals and dropped requests. Waits are
 * bounded, so a lost reply fails a test instead of hanging it. The last two tests use the shared
 * client instead, through the Director's frame and through process exit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/network/HttpClient.h"
#include "tests/loopback/LoopbackServer.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using kztest::LoopbackServer;

// A copy of what the callback saw, with the thread it ran on, so that tests can check it after the
// response is gone.
struct Delivered {
  bool succeeded = false;
  long code = 0;
  std::string body;
  std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both limits lie well below the 20 s of pumpUntil, so a stalled request can still end as a
    // failed reply within that wait.
    client.setTimeoutForConnect(5);
    client.setTimeoutForRead(5);
  }

  // Sends a POST whose reply is appended to `delivered`.
  bool post(const std::string& url, const std::string& body) {
    auto request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::Post);
    request->setUrl(url);
    // The size is passed along, so a body with NUL bytes is sent whole.
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
      delivered.push_back(Delivered{response->succeeded, response->responseCode,
                                    std::string(response->responseData.begin(), response->responseData.end()),
                                    std::this_thread::get_id()});
    });
    return client.send(request);
  }

  // Pumps like the frame loop does until n replies were delivered (bounded wait).
  bool pumpUntil(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Returns at once, without a pump, when n replies are already there. One pump may deliver
    // several, so more than n can be present afterwards.
    while (delivered.size() < n) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      client.pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // A few more frames, to show that nothing else arrives.
  void pumpFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      client.pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Polls without pumping, so finished replies stay undelivered; this lets a test look at the
  // state between the end of a request and its callback.
  bool waitForReady(size_t n) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (client.readyReplies() < n) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Members are destroyed in reverse order: the client goes before the server it talks to, but
  // `delivered` goes before the client, so the client's destructor must not run callbacks.
  LoopbackServer server;
  HttpClient client;
  std::vector<Delivered> delivered;
};

TEST_F(HttpClientTest, PostsTheBodyBytesAndDeliversStatusAndBody) {
  struct Case {
    int status;
    std::string requestBody;
    std::string replyBody;
  };
  // The last case gives the lengths 7 and 8 because a plain literal would end at its NUL byte; the
  // second covers an empty body both ways.
  const std::vector<Case> cases = {
      {200, "uuid=a&password=b", "<r><name>x</name></r>"},
      {401, "", ""},
      {500, std::string("bin\0ary", 7), std::string("with\0nul", 8)},
  };
  // All requests are queued before the first pump. Index i matches in `received` and `delivered`
  // because the client keeps the order sent.
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string path = "/case" + std::to_string(i);
    server.script(path, {cases[i].status, cases[i].replyBody, 0, {}});
    ASSERT_TRUE(post(server.baseUrl() + path, cases[i].requestBody));
  }
  ASSERT_TRUE(pumpUntil(cases.size()));
  const auto received = server.received();
  ASSERT_EQ(received.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(received[i].path, "/case" + std::to_string(i));
    EXPECT_EQ(received[i].body, cases[i].requestBody);
    EXPECT_TRUE(delivered[i].succeeded) << "an error status is still a complete reply";
    EXPECT_EQ(delivered[i].code, cases[i].status);
    EXPECT_EQ(delivered[i].body, cases[i].replyBody);
  }
}

TEST_F(HttpClientTest, RepliesArriveOnlyInThePumpOnTheMainThread) {
  server.script("/p", {200, "ok", 0, {}});
  ASSERT_TRUE(post(server.baseUrl() + "/p", "a=1"));
  EXPECT_TRUE(delivered.empty()) << "never inside send";
  ASSERT_TRUE(waitForReady(1));
  // Gives a callback wrongly run from another thread time to show up.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(delivered.empty()) << "a finished reply waits for the pump";
  EXPECT_EQ(client.pump(), 1);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].thread, std::this_thread::get_id());
  EXPECT_EQ(client.pump(), 0);
}

TEST_F(HttpClientTest, RunsRequestsOneAfterAnotherInTheOrderSent) {
  server.script("/slow", {200, "first", 0.5, {}});
  server.script("/fast", {200, "second", 0, {}});
  ASSERT_TRUE(post(server.baseUrl() + "/slow", ""));
  ASSERT_TRUE(post(server.baseUrl() + "/fast", ""));
  ASSERT_TRUE(server.waitForRequests(1));
  // The 200 ms wait falls inside the 0.5 s for which the first reply is held, so a second request
  // sent in parallel would be seen here.
  EXPECT_FALSE(server.waitForRequests(2, std::chrono::milliseconds(200)))
      << "the second request starts only after the first reply";
  ASSERT_TRUE(pumpUntil(2));
  EXPECT_EQ(delivered[0].body, "first");
  EXPECT_EQ(delivered[1].body, "second");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].path, "/slow");
  EXPECT_EQ(received[1].path, "/fast");
}

TEST_F(HttpClientTest, EachTransportFailureGivesExactlyOneFailedReply) {
  struct Case {
    const char* name;
    std::string url;
    LoopbackServer::Reply reply;
  };
  client.setTimeoutForConnect(1);
  client.setTimeoutForRead(1);
  // One byte over the cap; the next test covers the cap itself.
  const std::string big(HttpClient::kMaxResponseBytes + 1, 'x');
  const std::vector<Case> cases = {
      {"connection refused", "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x", {}},
      {"reply over the size cap", server.baseUrl() + "/big", {200, big, 0, {}}},
      {"reply slower than the time-outs", server.baseUrl() + "/late", {200, "late", 5, {}}},
      {"https to a server without TLS", "https://127.0.0.1:" + std::to_string(server.port()) + "/tls", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that the counts below belong to this case alone.
    delivered.clear();
    // Scripts just the cases aimed at the test server: the base URL is cut off, leaving "/big" or
    // "/late". The refused port and the https URL do not start with it.
    if (c.url.rfind(server.baseUrl(), 0) == 0) server.script(c.url.substr(server.baseUrl().size()), c.reply);
    ASSERT_TRUE(post(c.url, "a=1"));
    ASSERT_TRUE(pumpUntil(1));
    // pumpUntil stops at the first reply, so further frames are needed to catch a second one for
    // the same failure.
    pumpFrames(20);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(delivered[0].succeeded);
    EXPECT_TRUE(delivered[0].body.empty());
  }
}

TEST_F(HttpClientTest, AReplyOfExactlyTheCapIsDelivered) {
  const std::string body(HttpClient::kMaxResponseBytes, 'y');
  server.script("/cap", {200, body, 0, {}});
  ASSERT_TRUE(post(server.baseUrl() + "/cap", ""));
  ASSERT_TRUE(pumpUntil(1));
  EXPECT_TRUE(delivered[0].succeeded);
  EXPECT_EQ(delivered[0].body.size(), body.size());
}

TEST_F(HttpClientTest, TimeOutsAreTakenWhenARequestIsSent) {
  // The first request holds the worker; the second was sent with 1 s time-outs, which must
  // still hold after the settings were raised behind it.
  server.script("/hold", {200, "held", 0.5, {}});
  // The 4 s delay lies between the old limit of 1 s and the new one of 30 s, so the outcome tells
  // which was used. It is also short enough for a wrongly patient client to deliver a success
  // before pumpUntil gives up.
  server.script("/late", {200, "late", 4, {}});
  ASSERT_TRUE(post(server.baseUrl() + "/hold", ""));
  client.setTimeoutForConnect(1);
  client.setTimeoutForRead(1);
  ASSERT_TRUE(post(server.baseUrl() + "/late", ""));
  client.setTimeoutForConnect(30);
  client.setTimeoutForRead(30);
  ASSERT_TRUE(pumpUntil(2));
  EXPECT_TRUE(delivered[0].succeeded);
  EXPECT_FALSE(delivered[1].succeeded);
}

TEST_F(HttpClientTest, FollowsNoRedirectAndUsesNoProxyFromTheEnvironment) {
  // Nothing listens on this port, so a client that obeyed the variables would fail to connect.
  // They stay set until the reply is in, because the request runs after send has returned.
  const std::string deadProxy = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort());
  ::setenv("http_proxy", deadProxy.c_str(), 1);
  ::setenv("HTTP_PROXY", deadProxy.c_str(), 1);
  ::setenv("ALL_PROXY", deadProxy.c_str(), 1);
  server.script("/moved", {302, "", 0, {{"Location", "/target"}}});
  server.script("/target", {200, "target", 0, {}});
  ASSERT_TRUE(post(server.baseUrl() + "/moved", ""));
  ASSERT_TRUE(pumpUntil(1));
  ::unsetenv("http_proxy");
  ::unsetenv("HTTP_PROXY");
  ::unsetenv("ALL_PROXY");
  EXPECT_TRUE(delivered[0].succeeded);
  // The server handles and records POSTs only. A redirect followed with a GET would thus be
  // missing from the record, but would show here as a code other than 302.
  EXPECT_EQ(delivered[0].code, 302);
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].path, "/moved");
}

TEST_F(HttpClientTest, RefusesWhatItCannotSend) {
  // In turn: empty, two schemes that are not HTTP, no scheme, and no host.
  const std::vector<std::string> urls = {"", "ftp://127.0.0.1/x", "file:///etc/hostname", "127.0.0.1/x", "http://"};
  for (const std::string& url : urls) EXPECT_FALSE(post(url, "a=1")) << url;
  EXPECT_FALSE(client.send(nullptr));
  client.shutdown();
  EXPECT_FALSE(post(server.baseUrl() + "/p", "a=1")) << "after shutdown";
  // A refusal is reported by send's return value alone; no failed reply may follow it.
  pumpFrames(10);
  EXPECT_TRUE(delivered.empty());
  EXPECT_TRUE(server.received().empty());
}

TEST_F(HttpClientTest, ShutdownWithARequestInFlightReturnsWithoutWaitingForIt) {
  server.script("/stuck", {200, "never", 60, {}});
  server.script("/queued", {200, "never", 0, {}});
  ASSERT_TRUE(post(server.baseUrl() + "/stuck", ""));
  ASSERT_TRUE(post(server.baseUrl() + "/queued", ""));
  ASSERT_TRUE(server.waitForRequests(1));
  client.shutdown();
  // The server counts the delay under the same lock as the request, so it was already counted when
  // waitForRequests returned. A count still at 1 shows that the 60 s were not waited out.
  EXPECT_EQ(server.delayedReplies(), 1) << "shutdown returned while the server still held the reply";
  pumpFrames(10);
  EXPECT_TRUE(delivered.empty()) << "undelivered replies are dropped";
  EXPECT_EQ(server.received().size(), 1u) << "the queued request never ran";
}

TEST_F(HttpClientTest, ShutdownDropsAFinishedReplyThatWasNotPumped) {
  server.script("/p", {200, "ok", 0, {}});
  bool destroyed = false;
  {
    // The block drops the test's own handles to the request and the witness, so afterwards just
    // the client keeps them alive.
    auto request = HttpRequest::create();
    request->setUrl(server.baseUrl() + "/p");
    // The deleter frees nothing and only sets the flag. The callback holds a copy, so the flag
    // turns true when the last copy of the callback is destroyed.
    auto witness = std::shared_ptr<bool>(&destroyed, [](bool* flag) { *flag = true; });
    request->setResponseCallback([this, witness](HttpClient*, HttpResponse*) { delivered.push_back({}); });
    ASSERT_TRUE(client.send(request));
  }
  ASSERT_TRUE(waitForReady(1));
  EXPECT_FALSE(destroyed) << "the client holds the request until it is answered";
  client.shutdown();
  EXPECT_TRUE(destroyed) << "dropped on the thread that shut down, without a call";
  EXPECT_EQ(client.pump(), 0);
  EXPECT_TRUE(delivered.empty());
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequest) {
  server.script("/one", {200, "one", 0, {}});
  server.script("/two", {200, "two", 0, {}});
  auto request = HttpRequest::create();
  request->setUrl(server.baseUrl() + "/one");
  request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
    delivered.push_back({response->succeeded, response->responseCode, "one", std::this_thread::get_id()});
    // This send runs while pump is still on the stack, so pump must not hold a lock that send
    // needs.
    post(server.baseUrl() + "/two", "");
  });
  ASSERT_TRUE(client.send(request));
  ASSERT_TRUE(pumpUntil(2));
  EXPECT_EQ(delivered[1].body, "two");
}

}  // namespace

namespace {

TEST(HttpClientFrameTest, TheFrameLoopDeliversTheSharedClientsReplies) {
  LoopbackServer server;
  server.script("/p", {200, "ok", 0, {}});
  HttpClient* client = HttpClient::getInstance();
  int calls = 0;
  uint64_t frame = 0;
  auto request = HttpRequest::create();
  request->setUrl(server.baseUrl() + "/p");
  request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
    ++calls;
    frame = engine::Director::getInstance()->getTotalFrames();
    // The request type was left unset and the server handles POST only, so a 200 also depends on
    // POST being the default.
    EXPECT_EQ(response->responseCode, 200);
  });
  ASSERT_TRUE(client->send(request));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Waits without pumping, so that the single stepFrame below has to make the delivery.
  while (client->readyReplies() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(calls, 0);
  engine::Director::getInstance()->stepFrame(1.0f / 60);
  EXPECT_EQ(calls, 1);
  // Equal numbers mean the callback ran after the frame counter had moved on; a delivery before
  // that would have read one less.
  EXPECT_EQ(frame, engine::Director::getInstance()->getTotalFrames()) << "inside that frame";
  // The callback refers to locals of this test, so the shared client is stopped before they go.
  client->shutdown();
}

TEST(HttpClientExitTest, ExitStopsTheSharedClientWithARequestInFlight) {
  // In this style the child starts the binary afresh and runs this test alone, so its shared
  // client is untouched by the test above.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code names the outcome: 2 for a refused send, 3 for a callback that ran, 4 for a
  // request that never arrived. std::exit runs the static teardown but does not destroy locals, so
  // the server still holds its reply while the shared client is torn down.
  EXPECT_EXIT(
      {
        LoopbackServer server;
        server.script("/stuck", {200, "never", 60, {}});
        HttpClient* client = HttpClient::getInstance();
        auto request = HttpRequest::create();
        request->setUrl(server.baseUrl() + "/stuck");
        request->setResponseCallback([](HttpClient*, HttpResponse*) { std::_Exit(3); });
        if (!client->send(request)) std::_Exit(2);
        if (!server.waitForRequests(1)) std::_Exit(4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
