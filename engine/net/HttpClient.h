#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
  bool ok = false;    // transport succeeded (any status code)
  long status = 0;    // HTTP status, 0 when the transport failed
  std::string body;   // bytes of the answer
  std::string error;  // transport error text when !ok
};

struct HttpSettings {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
};

// Asynchronous HTTP over libcurl's multi interface. poll() runs once per frame on the
// game thread, moves every transfer on without blocking and delivers finished answers
// there; no callback ever runs on another thread. HTTPS checks the server against the
// system's certificate bundle. Only http and https addresses are followed.
// Destroying the client drops every pending request without delivering it.
class HttpClient final {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  // A request whose owner token has expired delivers nothing. The default token (or one
  // made from an empty shared_ptr) means "no owner": the answer is always delivered.
  using OwnerToken = std::weak_ptr<void>;

  explicit HttpClient(HttpSettings settings = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void get(const std::string& url, Callback done, OwnerToken owner = {});
  // `form` is sent as application/x-www-form-urlencoded; values are percent-encoded here.
  void postForm(const std::string& url,
                const std::vector<std::pair<std::string, std::string>>& form, Callback done,
                OwnerToken owner = {});
  // Delivers every answer that has arrived. Should a callback throw, the other answers are
  // still delivered and the first exception is rethrown at the end.
  void poll();
  // Requests started and not yet delivered (or dropped for an expired owner).
  size_t pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// RFC 3986 percent-encoding of a query or form value (unreserved characters kept).
std::string percentEncode(const std::string& value);

}  // namespace engine
