#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/scoreserver/ScoreEndpoints.h"
#include "tools/scoreserver/ScoreStore.h"

namespace scoreserver {

// How the server misbehaves, for tests and for trying the game against a bad server.
enum class Fault {
  None,
  Down,            // nothing listens on the port
  Slow,            // every answer waits `slowMs` first
  Status500,       // every answer is a server error (the body still says "success")
  Garbage,         // every answer is bytes that mean nothing, a zero byte among them
  CutInHalf,       // the connection closes after half of the announced body
  SuccessNewline,  // every answer gets a line break after it
};

// "none", "down", "slow", "500", "garbage", "cut", "newline"
std::optional<Fault> parseFault(const std::string& name);
const char* faultName(Fault fault);

// One request as the server received it.
struct ReceivedRequest {
  std::string method;
  std::string path;    // below /plinkora/
  std::string target;  // the path and query exactly as sent
  Params params;       // query or form fields, decoded
  std::string body;
};

// The score server on an address of its own, answering from `store` on a thread of its
// own. A faulted request still reaches the store unless its fault is Status500 or
// Garbage, where the server "fails" before it.
class ScoreServer final {
 public:
  explicit ScoreServer(ScoreStore& store);
  ~ScoreServer();
  ScoreServer(const ScoreServer&) = delete;
  ScoreServer& operator=(const ScoreServer&) = delete;

  // Starts serving on host:port (0 takes any free port) and returns the port; -1 when it
  // cannot bind. With the Down fault nothing listens: the port returned is free.
  int start(const std::string& host, int port);
  void stop();

  void setFault(Fault fault, int slowMs = 0);
  // A fixed answer for one path in place of the store's (the store is still told).
  void answerWith(const std::string& path, const std::string& body);
  // Called for every request once it is answered (on the server's thread).
  void setObserver(std::function<void(const ReceivedRequest&, const EndpointAnswer&)> observer);

  std::vector<ReceivedRequest> requests() const;
  int port() const { return port_; }

 private:
  void handle(const httplib::Request& req, httplib::Response& res);
  bool waitOrStop(int ms);

  ScoreStore& store_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::vector<ReceivedRequest> requests_;
  std::map<std::string, std::string> fixedAnswers_;
  std::function<void(const ReceivedRequest&, const EndpointAnswer&)> observer_;
  Fault fault_ = Fault::None;
  int slowMs_ = 0;
};

// A loopback port with nothing listening on it.
int closedLoopbackPort();

}  // namespace scoreserver
