#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/services/ScoreServerSettings.h"
#include "tools/scoreserver/ScoreServer.h"
#include "tools/scoreserver/ScoreStore.h"

namespace support {

// The stand-in score server on a free loopback port, with a store in memory: the same
// server the desktop plays against, for tests. It records every request; a path can be
// given a fixed answer, and the whole server a fault.
class FakeScoreServer final {
 public:
  using Fault = scoreserver::Fault;
  using Request = scoreserver::ReceivedRequest;

  explicit FakeScoreServer(Fault fault = Fault::None, int slowMs = 0) {
    server_.setFault(fault, slowMs);
    port_ = server_.start("127.0.0.1", 0);
    if (port_ < 0) ADD_FAILURE() << "the score server found no loopback port";
  }

  void answer(const std::string& path, const std::string& body) { server_.answerWith(path, body); }
  void setFault(Fault fault, int slowMs = 0) { server_.setFault(fault, slowMs); }
  std::vector<Request> requests() const { return server_.requests(); }
  // A field of request number `request`: "<no request>" or "<absent>" when there is none.
  std::string param(size_t request, const std::string& name) const {
    const auto all = requests();
    if (request >= all.size()) return "<no request>";
    auto it = all[request].params.find(name);
    return it == all[request].params.end() ? "<absent>" : it->second;
  }

  // The game's score settings pointed at this server.
  ScoreServerSettings settings(long timeoutMs = 2000) const {
    ScoreServerSettings s;
    s.port = port_;
    s.connectTimeoutMs = timeoutMs;
    s.timeoutMs = timeoutMs;
    return s;
  }
  int port() const { return port_; }
  scoreserver::ScoreStore& store() { return store_; }

 private:
  scoreserver::ScoreStore store_{":memory:"};
  scoreserver::ScoreServer server_{store_};
  int port_ = -1;
};

// A loopback port with nothing listening on it.
inline int closedPort() {
  return scoreserver::closedLoopbackPort();
}

}  // namespace support
