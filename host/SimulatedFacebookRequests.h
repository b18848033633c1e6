#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/Later.h"
#include "host/NativeHost.h"
#include "host/SimulatedFacebook.h"

namespace engine {
class Clock;
}

namespace host {

// The simulated Facebook's game requests: the player's inbox (each request stamped with
// the clock's time), the friends' progress, the player's answers to requests, and the
// friends' scripted replies to what the player sends them. Read from the same
// facebook.json as the account; each answer takes the account's fault for its method.
class SimulatedRequests final {
 public:
  using Answer = SimulatedFacebook::Answer;

  // A request waiting when the run starts, `ageSeconds` old then.
  struct Seed {
    std::string from;    // a friend's id
    std::string action;  // "askfor" or "send"
    std::string object;  // "life" for the life object, else an object id as it is
    int64_t ageSeconds = 0;
  };

  struct Config {
    std::vector<Seed> inbox;
    std::map<std::string, int> levels;  // friend id -> level on the map
    int playerLevel = 1;
    // A friend asked answers this many seconds later; a negative value: never.
    double replySeconds = 5.0;
    std::string lifeObjectId = "plinkora_life";

    static Config defaults();
    // Keys missing from the document keep `base`; a malformed document gives `base`.
    static Config parse(const std::string& text, Config base);
  };
  static Config load(const std::string& dataDir, Config base);

  SimulatedRequests(Config config, const SimulatedFacebook& account, const engine::Clock& clock,
                    Later later);

  HostAnswer getAllRequests(int handle);
  HostAnswer getScores(int handle);
  HostAnswer deleteRequest(const std::string& requestId);

  // The sent hook of the account: friends asked for a life send one, friends asked for
  // help send it for the object they were asked about, `replySeconds` later.
  void onSent(const SimulatedFacebook::Sent& sent);

  struct Request {
    std::string requestId;
    std::string fromId;
    std::string objectId;
    std::string action;
    int64_t createdTime = 0;
  };
  const std::vector<Request>& inbox() const { return inbox_; }
  const Config& config() const { return config_; }

 private:
  void addRequest(const std::string& from, const std::string& action, const std::string& object,
                  int64_t created);
  std::string nameOf(const std::string& id) const;
  std::string requestsText() const;
  std::string scoresText() const;
  HostAnswer answer(int handle, const char* method, std::string text);

  Config config_;
  const SimulatedFacebook& account_;
  const engine::Clock& clock_;
  Later later_;
  std::vector<Request> inbox_;
  int nextRequest_ = 1;
  FaultedAnswers answers_;
};

}  // namespace host
