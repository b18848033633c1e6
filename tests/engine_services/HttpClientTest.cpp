/*
 * Runs the HTTP client against a real server on the loopback interface. Requests are started with
 * get() or postForm(), and their callbacks run inside poll(), so each test polls until the answer
 * is in or a time limit passes. Because callbacks run on the test's own thread, they can write to
 * local variables without a lock. The server runs on other threads and shares a mutex-guarded flag
 * with the test, which lets it hold back a slow answer.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"

namespace {

using namespace std::chrono_literals;

// A real HTTP server on loopback, in its own thread for the length of a test.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("a\0b", 3), "application/octet-stream");
    });
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    server_.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
      // Sends back the request target as received, still percent-encoded, so a test can see
      // exactly what the client sent.
      res.set_content(req.target, "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      // Holds the answer until the destructor sets release_, or for 5 seconds at most. The
      // predicate guards against spurious wakeups and a release that came before the wait.
      released_.wait_for(lock, 5s, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
    });
    // Binding happens before the thread starts, so port_ is known and fixed by the time url() is
    // used. The system picks a free port, which lets test runs go on side by side.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits up to 400 * 5 ms = 2 seconds for the server thread to start accepting.
    for (int i = 0; i < 400 && !server_.is_running(); ++i) std::this_thread::sleep_for(5ms);
  }
  ~LoopbackServer() {
    {
      // The order matters: release a waiting /slow handler first, then stop the server so that its
      // listen call returns, then join. Joining before stop() would wait forever, and without the
      // release a handler could hold things up for seconds.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

// Polls like the frame loop until `done` holds, for a few seconds at most.
bool pollUntil(engine::HttpClient& client, const std::function<bool()>& done) {
  for (int i = 0; i < 1000; ++i) {
    client.poll();
    if (done()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

// Polls until nothing is pending; true when that happened in time.
bool drain(engine::HttpClient& client) {
  return pollUntil(client, [&] { return client.pending() == 0; });
}

class HttpClientTest : public testing::Test {
 protected:
  // Declared before the client, so it is destroyed after it and still runs while the client shuts
  // down.
  LoopbackServer server;
  engine::HttpClient client;

  std::optional<engine::HttpResponse> fetch(const std::string& path) {
    std::optional<engine::HttpResponse> answer;
    client.get(server.url(path), [&](const engine::HttpResponse& r) { answer = r; });
    // EXPECT rather than ASSERT, since the latter cannot be used in a function that returns a
    // value. On a timeout the result is empty, so callers check it before use.
    EXPECT_TRUE(pollUntil(client, [&] { return answer.has_value(); }));
    return answer;
  }
};

TEST_F(HttpClientTest, DeliversBodyAndStatusOnThePollingThread) {
  const auto caller = std::this_thread::get_id();
  std::optional<std::thread::id> deliveredOn;
  std::optional<engine::HttpResponse> answer;
  client.get(server.url("/ok"), [&](const engine::HttpResponse& r) {
    deliveredOn = std::this_thread::get_id();
    answer = r;
  });
  // Still 1 even if the server has already answered, because a request counts as pending until
  // poll() has delivered it.
  EXPECT_EQ(client.pending(), 1u);
  ASSERT_TRUE(pollUntil(client, [&] { return answer.has_value(); }));
  EXPECT_EQ(deliveredOn, caller);
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "hello");
  EXPECT_EQ(client.pending(), 0u);

  auto bytes = fetch("/bytes");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->body, std::string("a\0b", 3));
}

TEST_F(HttpClientTest, AnErrorStatusIsADeliveredAnswer) {
  auto answer = fetch("/fail");
  ASSERT_TRUE(answer);
  // `ok` means that an answer arrived, whatever its status; a transport failure has `ok` false and
  // status 0.
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->status, 500);
  EXPECT_EQ(answer->body, "oops");
}

TEST_F(HttpClientTest, QueryValuesArriveAsEncoded) {
  auto answer = fetch("/query?id=1&val=" + engine::percentEncode("2026-01-02,3"));
  ASSERT_TRUE(answer);
  // The comma arrives as %2C and the hyphens unchanged. Had the client encoded the address again,
  // the server would see %252C.
  EXPECT_EQ(answer->body, "/query?id=1&val=2026-01-02%2C3");
}

TEST_F(HttpClientTest, PostFormEncodesEveryNameAndValue) {
  std::optional<engine::HttpResponse> answer;
  client.postForm(server.url("/echo"),
                  {{"id", "1234567890"}, {"data", R"({"Gold": "30", "a b": "x&y=z+ü"})"}},
                  [&](const engine::HttpResponse& r) { answer = r; });
  ASSERT_TRUE(pollUntil(client, [&] { return answer.has_value(); }));
  // The & and = inside the JSON must be encoded, or the server would split the value into more
  // fields. A blank becomes %20 and a real plus %2B, and the pairs keep their order.
  EXPECT_EQ(answer->body,
            "application/x-www-form-urlencoded\n"
            "id=1234567890&data=%7B%22Gold%22%3A%20%2230%22%2C%20%22a%20b%22%3A%20%22x%26y%3Dz%2B"
            "%C3%BC%22%7D");
}

TEST_F(HttpClientTest, ASlowAnswerTimesOut) {
  // /slow holds its answer far longer than these settings allow, so the request must fail on the
  // client's side before "late" is ever sent.
  engine::HttpClient impatient(engine::HttpSettings{1000, 150});
  std::optional<engine::HttpResponse> answer;
  impatient.get(server.url("/slow"), [&](const engine::HttpResponse& r) { answer = r; });
  ASSERT_TRUE(pollUntil(impatient, [&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, 0);
  EXPECT_FALSE(answer->error.empty());
}

TEST_F(HttpClientTest, ARefusedConnectionIsATransportFailure) {
  // A bound socket that never listens: connecting to it is refused at once.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  // The port was left at 0, so the system chose one; this reads it back for the address.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/ok";

  std::optional<engine::HttpResponse> answer;
  client.get(url, [&](const engine::HttpResponse& r) { answer = r; });
  // Does not stop the test on failure, so the socket is closed either way. It stays open until
  // here so that no other program can take the port and accept the connection.
  EXPECT_TRUE(pollUntil(client, [&] { return answer.has_value(); }));
  close(fd);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, 0);
  EXPECT_FALSE(answer->error.empty());
}

TEST_F(HttpClientTest, OnlyAnExpiredOwnerSilencesItsAnswer) {
  int gone = 0, alive = 0, ownerless = 0, fromEmptyPointer = 0;
  auto goneOwner = std::make_shared<int>(1);
  auto liveOwner = std::make_shared<int>(2);
  client.get(
      server.url("/ok"), [&](const engine::HttpResponse&) { ++gone; }, goneOwner);
  client.get(
      server.url("/ok"), [&](const engine::HttpResponse&) { ++alive; }, liveOwner);
  client.get(server.url("/ok"), [&](const engine::HttpResponse&) { ++ownerless; });
  client.get(
      server.url("/ok"), [&](const engine::HttpResponse&) { ++fromEmptyPointer; },
      std::shared_ptr<int>());
  // Reset before the first poll, so the answer cannot have been delivered yet. It also shows that
  // the client does not keep the owner alive itself.
  goneOwner.reset();
  ASSERT_TRUE(drain(client));
  EXPECT_EQ(gone, 0);
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(ownerless, 1);
  // An empty pointer means no owner. A weak pointer made from it counts as expired from the start,
  // so the client has to tell the two cases apart.
  EXPECT_EQ(fromEmptyPointer, 1);
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
  std::vector<std::string> bodies;
  client.get(server.url("/ok"), [&](const engine::HttpResponse& first) {
    bodies.push_back(first.body);
    // Adds a request while poll() is still delivering the first answer, so the client's
    // bookkeeping must cope with growing at that moment.
    client.get(server.url("/fail"),
               [&](const engine::HttpResponse& second) { bodies.push_back(second.body); });
  });
  ASSERT_TRUE(pollUntil(client, [&] { return bodies.size() == 2; }));
  EXPECT_EQ(bodies, (std::vector<std::string>{"hello", "oops"}));
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
  std::optional<engine::HttpResponse> answer;
  // The refusal comes through the callback during poll() like other failures, so callers need no
  // separate error path.
  client.get("file:///etc/hostname", [&](const engine::HttpResponse& r) { answer = r; });
  ASSERT_TRUE(pollUntil(client, [&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->ok);
  EXPECT_TRUE(answer->body.empty());
}

TEST(HttpClient, DestroyingTheClientDropsPendingRequestsSilently) {
  LoopbackServer server;
  int delivered = 0;
  {
    // The inner block ends the client while the server and the counter still exist, with /slow
    // still being held back.
    engine::HttpClient client;
    client.get(server.url("/slow"), [&](const engine::HttpResponse&) { ++delivered; });
    client.get(server.url("/ok"), [&](const engine::HttpResponse&) { ++delivered; });
    client.poll();
  }
  EXPECT_EQ(delivered, 0);
}

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
  // Encoding works byte by byte with upper-case hex digits: "ü" is two bytes in UTF-8 and gives
  // two escapes, and a zero byte becomes %00 instead of ending the text.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {" ", "%20"},
      {"+", "%2B"},
      {"2026-1-2,3", "2026-1-2%2C3"},
      {":/?#[]@!$&'()*,;=%", "%3A%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2C%3B%3D%25"},
      {"ü", "%C3%BC"},
      {std::string("\0\xff", 2), "%00%FF"},
  };
  for (const auto& [plain, encoded] : cases) EXPECT_EQ(engine::percentEncode(plain), encoded);
}

}  // namespace
