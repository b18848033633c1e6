#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Common/services/ScoreServerSettings.h"

namespace hosttest {

// The score server's six endpoints on loopback, in a thread of its own. It records every
// request and answers each path from a table, or with a fault.
class FakeScoreServer {
 public:
  enum class Fault { None, Status500, Garbage, Slow };

  struct Request {
    std::string method;
    std::string path;                                // below /plinkora/
    std::string target;                              // the path and query exactly as sent
    std::multimap<std::string, std::string> params;  // query or form, decoded
    std::string body;
  };

  FakeScoreServer();
  ~FakeScoreServer();

  // The answer of a path ("submit_score.php" ...); "success" by default.
  void answer(const std::string& path, const std::string& body);
  void setFault(Fault fault, int slowMs = 0);
  std::vector<Request> requests() const;
  std::string param(size_t request, const std::string& name) const;

  ScoreServerSettings settings(long timeoutMs = 2000) const;
  int port() const { return port_; }

 private:
  void handle(const httplib::Request& req, httplib::Response& res);

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::map<std::string, std::string> answers_;
  Fault fault_ = Fault::None;
  int slowMs_ = 0;
};

// A loopback port with nothing listening on it.
int closedPort();

}  // namespace hosttest
