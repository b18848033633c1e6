/*
 * Runs HTTP requests through one libcurl multi handle, driven from poll(). get() and postForm()
 * both go through Impl::start(), which sets up an easy handle and files the request under it, or
 * queues a ready-made failure. poll() advances the transfers, matches finished handles back to
 * their requests, and invokes the callbacks once the shared containers are up to date. Nothing
 * progresses between calls to poll(), so it has to be called regularly.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <exception>
#include <map>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

// libcurl's global setup must come before its other calls, so the constructor runs this first. A
// failure is logged and not retried, because the once flag is already spent.
void ensureCurl() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      ENGINE_LOG_E("http: libcurl could not start");
    }
  });
}

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;

struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// A default-constructed weak_ptr shares no control block with anything: that is "no owner".
// An expired one still has its block, so the two can be told apart without locking.
bool hasOwner(const HttpClient::OwnerToken& owner) {
  // Two weak_ptrs that order before each other in neither direction share the same ownership,
  // which here means the token is empty.
  HttpClient::OwnerToken none;
  return owner.owner_before(none) || none.owner_before(owner);
}

// libcurl may call this many times per answer, each time with one more piece. Exceptions must not
// pass through its C code, so a failed append becomes a short count.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
  try {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
  } catch (...) {
    return 0;  // aborts the transfer; reported as a write error
  }
}

}  // namespace

// requests is declared after multi and is therefore destroyed before it, so the easy handles go
// before the multi handle.
struct HttpClient::Impl {
  struct Request {
    Easy easy;
    Callback done;
    OwnerToken owner;
    // Recorded at the start, so that poll() can tell an expired owner from a request that never
    // had one.
    bool owned = false;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
  };

  HttpSettings settings;
  std::unique_ptr<CURLM, MultiCleanup> multi;
  // Keyed by easy handle, because that is what libcurl hands back when a transfer finishes.
  std::map<CURL*, std::unique_ptr<Request>> requests;

  // A request libcurl cannot take is answered as a transport failure on the next poll.
  void start(const std::string& url, Callback done, OwnerToken owner, const std::string* postBody);
  std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>> failedToStart;
};

void HttpClient::Impl::start(const std::string& url, Callback done, OwnerToken owner,
                             const std::string* postBody) {
  // libcurl keeps raw pointers to body and error, so the request lives on the heap and its address
  // stays the same when the unique_ptr moves between containers.
  auto request = std::make_unique<Request>();
  request->done = std::move(done);
  // Must be read before the next line moves the token away.
  request->owned = hasOwner(owner);
  request->owner = std::move(owner);
  request->easy.reset(curl_easy_init());

  CURL* easy = request->easy.get();
  bool ok = easy != nullptr && multi != nullptr;
  if (ok) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    // This limit covers the whole transfer, connecting included.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->error);
    if (postBody) {
      // libcurl sends application/x-www-form-urlencoded for a body given this way.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(postBody->size()));
      // Copies the body, since the string belongs to postForm() and is gone before the transfer
      // runs. The size has to be set first, as libcurl uses it to know how much to copy.
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
    }
    ok = curl_multi_add_handle(multi.get(), easy) == CURLM_OK;
  }
  if (!ok) {
    HttpResponse failed;
    // The callback is not run from here, so a caller of get() or postForm() is not re-entered
    // before the call returns.
    failed.error = "request could not be started";
    failedToStart.emplace_back(std::move(request), std::move(failed));
    return;
  }
  requests.emplace(easy, std::move(request));
}

HttpClient::HttpClient(HttpSettings settings) : impl_(std::make_unique<Impl>()) {
  ensureCurl();
  impl_->settings = settings;
  impl_->multi.reset(curl_multi_init());
  if (!impl_->multi) ENGINE_LOG_E("http: no libcurl multi handle; every request will fail");
}

HttpClient::~HttpClient() {
  // Pending requests are dropped without delivering anything.
  if (impl_->multi) {
    // Easy handles have to leave the multi handle before they are cleaned up.
    for (auto& [easy, request] : impl_->requests)
      curl_multi_remove_handle(impl_->multi.get(), easy);
  }
  impl_->requests.clear();
}

void HttpClient::get(const std::string& url, Callback done, OwnerToken owner) {
  impl_->start(url, std::move(done), std::move(owner), nullptr);
}

void HttpClient::postForm(const std::string& url,
                          const std::vector<std::pair<std::string, std::string>>& form,
                          Callback done, OwnerToken owner) {
  std::string body;
  for (const auto& [name, value] : form) {
    // Pairs are joined as name=value, so {a: "1 2", b: "x"} becomes a=1%202&b=x.
    if (!body.empty()) body += '&';
    body += percentEncode(name);
    body += '=';
    body += percentEncode(value);
  }
  impl_->start(url, std::move(done), std::move(owner), &body);
}

void HttpClient::poll() {
  std::vector<std::pair<std::unique_ptr<Impl::Request>, HttpResponse>> finished;
  // Taking the list out leaves an empty one behind. A request that fails to start inside a
  // callback then waits for the next poll() and does not alter the list being walked.
  finished.swap(impl_->failedToStart);

  if (impl_->multi && !impl_->requests.empty()) {
    int running = 0;
    curl_multi_perform(impl_->multi.get(), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi.get(), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      // Copied now because msg is no longer valid once the handle is removed from the multi
      // handle.
      CURLcode result = msg->data.result;
      auto it = impl_->requests.find(easy);
      if (it == impl_->requests.end()) continue;
      auto request = std::move(it->second);
      impl_->requests.erase(it);
      curl_multi_remove_handle(impl_->multi.get(), easy);

      HttpResponse response;
      // A 404 still counts as ok here, since the transfer itself worked; callers have to look at
      // status as well.
      response.ok = result == CURLE_OK;
      if (response.ok) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(request->body);
      } else {
        // The buffer holds the more detailed text but may be left empty, in which case the generic
        // text for the code is used.
        response.error = request->error[0] ? request->error : curl_easy_strerror(result);
      }
      finished.emplace_back(std::move(request), std::move(response));
    }
  }

  // Deliver after the bookkeeping, so a callback may start new requests. A throwing
  // callback does not cost the others their answers; the first error goes on to the caller.
  std::exception_ptr firstError;
  for (auto& [request, response] : finished) {
    // Checked just before each call, so a callback that releases another request's owner also
    // silences that later answer.
    if (request->owned && request->owner.expired()) continue;
    if (!request->done) continue;
    try {
      request->done(response);
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

size_t HttpClient::pending() const {
  // poll() takes finished requests out before calling back, so a callback no longer sees its own
  // request counted.
  return impl_->requests.size() + impl_->failedToStart.size();
}

// Works byte by byte: a space (0x20) becomes %20, and a two-byte UTF-8 character such as C3 A9
// becomes %C3%A9.
std::string percentEncode(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7F; a negative value would
  // index outside kHex.
  for (unsigned char c : value) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace engine
