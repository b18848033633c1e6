/*
 * Runs the score protocol over HTTP for a client under test, with faults that can be switched on.
 * start binds a port and listens on its own thread; pool threads run handle, which records the
 * request, gets the answer from answerEndpoint and bends it to the current fault. The fault, fixed
 * answers, observer, request list and stop flag are shared between those threads and the caller,
 * all under mutex_. stop wakes slow answers before it joins the listening thread.
 */
#include "tools/scoreserver/ScoreServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>

namespace scoreserver {

namespace {

constexpr std::array<std::pair<Fault, const char*>, 7> kFaultNames{{
    {Fault::None, "none"},
    {Fault::Down, "down"},
    {Fault::Slow, "slow"},
    {Fault::Status500, "500"},
    {Fault::Garbage, "garbage"},
    {Fault::CutInHalf, "cut"},
    {Fault::SuccessNewline, "newline"},
}};

constexpr size_t kThreads = 64;

// 0xff can't occur in valid UTF-8, and the text isn't JSON. The zero byte is added as a string of
// its own with a given length, because building from a plain literal would end at it.
const std::string kGarbage = std::string("\x01\xff{not json", 11) + std::string(1, '\0') + "<html>";

}  // namespace

std::optional<Fault> parseFault(const std::string& name) {
  for (const auto& [fault, text] : kFaultNames) {
    if (name == text) return fault;
  }
  return std::nullopt;
}

const char* faultName(Fault fault) {
  for (const auto& [f, text] : kFaultNames) {
    if (f == fault) return text;
  }
  return "?";
}

ScoreServer::ScoreServer(ScoreStore& store) : store_(store) {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
  server_.Get(R"(/plinkora/([\w.]+))", handler);
  server_.Post(R"(/plinkora/([\w.]+))", handler);
  // One request per connection, and threads enough for a burst of saves: a connection
  // kept alive by the game would hold a thread and leave later requests waiting.
  server_.set_keep_alive_max_count(1);
  // httplib asks for the pool when it begins to listen and deletes it afterwards, so each start
  // gets a new one.
  server_.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
}

ScoreServer::~ScoreServer() {
  // The listening thread uses this object, and destroying a std::thread that is still joinable
  // ends the program.
  stop();
}

int ScoreServer::start(const std::string& host, int port) {
  {
    std::lock_guard lock(mutex_);
    // Down is acted on only here, so it must be set before start: no thread is launched, and the
    // caller gets a port that refuses connections. The host and port asked for are ignored.
    if (fault_ == Fault::Down) return port_ = closedLoopbackPort();
    stopping_ = false;
  }
  // Binding happens before the thread starts, so the port is known, and a failure is returned as
  // -1 with no thread to clean up.
  port_ =
      port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
  if (port_ < 0) return -1;
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() only reaches a server that has started listening.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void ScoreServer::stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a waiter can't check the flag, miss the change and then sleep
    // through the notification. The wake-up must come before the join below, which would otherwise
    // last as long as the slowest pending answer.
    stopping_ = true;
  }
  stopped_.notify_all();  // a slow answer gives up its wait
  if (thread_.joinable()) {
    server_.stop();
    thread_.join();
  }
}

void ScoreServer::setFault(Fault fault, int slowMs) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
  slowMs_ = slowMs;
}

// Replaces only the reply for `path`: the endpoint still runs, so a save still reaches the store,
// and the status becomes 200 whatever the endpoint said.
void ScoreServer::answerWith(const std::string& path, const std::string& body) {
  std::lock_guard lock(mutex_);
  fixedAnswers_[path] = body;
}

void ScoreServer::setObserver(
    std::function<void(const ReceivedRequest&, const EndpointAnswer&)> observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

std::vector<ReceivedRequest> ScoreServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// True when the full time passed, false when stop cut it short or had already been called. The
// mutex is released during the wait, so other requests go on.
bool ScoreServer::waitOrStop(int ms) {
  std::unique_lock lock(mutex_);
  return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void ScoreServer::handle(const httplib::Request& req, httplib::Response& res) {
  ReceivedRequest r{req.method, req.matches[1], req.target, {}, req.body};
  for (const auto& [k, v] : req.params) r.params.emplace(k, v);
  // A form posted without its content type still carries its fields.
  if (req.method == "POST" && !req.body.empty() && !r.params.count("id")) {
    httplib::Params form;
    // This is from httplib's internal namespace, so check it when the library is updated.
    httplib::detail::parse_query_text(req.body, form);
    for (const auto& [k, v] : form) r.params.emplace(k, v);
  }

  Fault fault;
  int slowMs;
  std::optional<std::string> fixed;
  {
    // Copies are taken and the lock dropped before the answer is made. One request thus sees one
    // fault throughout, and waitOrStop can lock the same mutex later without a deadlock.
    std::lock_guard lock(mutex_);
    fault = fault_;
    slowMs = slowMs_;
    if (auto it = fixedAnswers_.find(r.path); it != fixedAnswers_.end()) fixed = it->second;
  }

  EndpointAnswer answer;
  if (fault == Fault::Status500) {
    // The body still says success, so a client that ignores the status is caught out. Under this
    // fault and Garbage the store isn't touched and fixed answers don't apply.
    answer = {500, "success"};
  } else if (fault == Fault::Garbage) {
    answer = {200, kGarbage};
  } else {
    answer = answerEndpoint(store_, r.path, r.params);
    if (fixed) answer = {200, *fixed};
    if (fault == Fault::SuccessNewline) answer.body += "\n";
  }

  std::function<void(const ReceivedRequest&, const EndpointAnswer&)> observer;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(r);
    // The observer is copied and called outside the lock, so it may call setFault or requests
    // itself. Calls come from pool threads and can overlap.
    observer = observer_;
  }
  if (observer) observer(r, answer);

  // By now the store is changed and the request recorded; only the reply is late.
  if (fault == Fault::Slow && !waitOrStop(slowMs)) return;
  res.status = answer.status;
  if (fault == Fault::CutInHalf) {
    // The full length is announced and half of it sent: the client sees the connection
    // close in the middle of the answer.
    const std::string body = answer.body;
    // The provider runs after handle has returned, so it holds its own copy of the body. For
    // "success" 7 bytes are announced and 3 sent; returning false then makes httplib abandon the
    // reply.
    res.set_content_provider(body.size(), "text/plain",
                             [body](size_t, size_t, httplib::DataSink& sink) {
                               sink.write(body.data(), body.size() / 2);
                               return false;
                             });
    return;
  }
  res.set_content(answer.body, "text/plain");
}

int closedLoopbackPort() {
  // Bind a port and close it at once: nothing listens there afterwards.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; bind doesn't write the choice into `addr`, so
  // getsockname has to fetch it.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace scoreserver
