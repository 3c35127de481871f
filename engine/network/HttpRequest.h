#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace network {

class HttpClient;

// What came back for one request. A reply that exceeded the client's size cap, ran out of
// time, was cut off or could not connect has `succeeded` false and an empty body.
struct HttpResponse {
  bool succeeded = false;          // a complete HTTP reply arrived, whatever its status
  long responseCode = 0;           // the status of the reply; 0 when no status line came
  std::vector<char> responseData;  // the body bytes
  std::string errorBuffer;         // why the transport failed, for diagnostics only
};

// One POST request. Built and read on the main thread only; the client copies what the
// worker needs when the request is sent, so the request (and everything its callback
// holds) never reaches the worker thread.
class HttpRequest {
 public:
  enum class Type { Post };
  using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

  static std::shared_ptr<HttpRequest> create() { return std::make_shared<HttpRequest>(); }

  void setRequestType(Type type) { m_type = type; }
  Type getRequestType() const { return m_type; }

  void setUrl(const std::string& url) { m_url = url; }
  const std::string& getUrl() const { return m_url; }

  void setRequestData(const char* data, size_t size) { m_data.assign(data, data + size); }
  const std::vector<char>& getRequestData() const { return m_data; }

  void setResponseCallback(Callback callback) { m_callback = std::move(callback); }
  const Callback& getResponseCallback() const { return m_callback; }

 private:
  Type m_type = Type::Post;
  std::string m_url;
  std::vector<char> m_data;
  Callback m_callback;
};

}  // namespace network
}  // namespace engine
