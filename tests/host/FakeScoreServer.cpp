/*
 * Runs an HTTP server on a loopback port in a background thread, so a client under test can make
 * real requests. GET and POST requests for a .php name under /plinkora/ pass through handle(),
 * which records the request and picks the reply under the mutex, then applies the current fault.
 * The test thread sets answers and faults and reads copies of the records under the same mutex.
 */
#include "FakeScoreServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace hosttest {

FakeScoreServer::FakeScoreServer() {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
  server_.Get(R"(/plinkora/(\w+\.php))", handler);
  server_.Post(R"(/plinkora/(\w+\.php))", handler);
  // Binding happens before the thread starts, so port_ is final before any other thread or
  // settings() can read it.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() only reaches a server that has started listening.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeScoreServer::~FakeScoreServer() {
  server_.stop();
  // Must follow stop(): the thread ends only when listen_after_bind() returns, and destroying a
  // joinable std::thread terminates the process.
  thread_.join();
}

void FakeScoreServer::answer(const std::string& path, const std::string& body) {
  std::lock_guard lock(mutex_);
  answers_[path] = body;
}

void FakeScoreServer::setFault(Fault fault, int slowMs) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
  slowMs_ = slowMs;
}

std::vector<FakeScoreServer::Request> FakeScoreServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string FakeScoreServer::param(size_t request, const std::string& name) const {
  std::lock_guard lock(mutex_);
  if (request >= requests_.size()) return "<no request>";
  auto it = requests_[request].params.find(name);
  return it == requests_[request].params.end() ? "<absent>" : it->second;
}

ScoreServerSettings FakeScoreServer::settings(long timeoutMs) const {
  ScoreServerSettings s;
  s.port = port_;
  s.connectTimeoutMs = timeoutMs;
  s.timeoutMs = timeoutMs;
  return s;
}

void FakeScoreServer::handle(const httplib::Request& req, httplib::Response& res) {
  Fault fault;
  int slowMs;
  std::string body;
  {
    // The lock ends before the fault is applied, so a Slow reply does not block requests() or
    // setFault() while it sleeps.
    std::lock_guard lock(mutex_);
    Request r{req.method, req.matches[1], req.target, {}, req.body};
    for (const auto& [k, v] : req.params) r.params.emplace(k, v);
    requests_.push_back(std::move(r));
    auto it = answers_.find(req.matches[1]);
    body = it == answers_.end() ? "success" : it->second;
    fault = fault_;
    slowMs = slowMs_;
  }
  switch (fault) {
    case Fault::None:
      break;
    case Fault::Status500:
      res.status = 500;
      break;
    case Fault::Garbage:
      // The NUL is added separately: 11 + 1 + 6 gives an 18-byte body, of which a C-string reader
      // would see only the first 11.
      body = std::string("\x01\xff{not json", 11) + std::string(1, '\0') + "<html>";
      break;
    case Fault::Slow:
      std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
      break;
  }
  res.set_content(body, "text/plain");
}

int closedPort() {
  // Bind a port and close it at once: nothing listens there afterwards.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace hosttest
