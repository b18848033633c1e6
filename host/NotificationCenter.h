#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Later.h"

namespace engine {
class Clock;
}

namespace host {

// The phone's local notifications, simulated: one pending notification per id; a new one
// with the same id replaces it; when one falls due it is logged once, handed to the
// due hook when one is set, and dropped.
class NotificationCenter final {
 public:
  struct Pending {
    int id = 0;
    std::string title;
    std::string message;
    int64_t dueEpochSeconds = 0;
  };

  NotificationCenter(const engine::Clock& clock, Defer defer);

  // A delay of zero or less falls due at once.
  void schedule(int id, const std::string& title, const std::string& message, int delaySeconds);
  void cancel(int id);
  std::vector<Pending> pending() const;
  void setDueHook(std::function<void(const Pending& note)> hook) { onDue_ = std::move(hook); }

 private:
  void fire(int id, uint64_t generation);

  const engine::Clock& clock_;
  Defer defer_;
  std::function<void(const Pending&)> onDue_;
  struct Entry {
    Pending note;
    uint64_t generation = 0;
  };
  std::map<int, Entry> pending_;
  uint64_t nextGeneration_ = 1;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host
