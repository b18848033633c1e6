#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/RunRecord.h"
#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Later.h"
#include "host/NativeHost.h"

namespace hosttest {

constexpr int64_t kStartEpoch = 1'700'000'000;

// A native host that records every call and answers from a script: a result per
// "Class.method" (the activity's package path dropped), or a failed call.
class RecordingHost final : public host::NativeHost {
 public:
  host::HostAnswer call(const host::HostCall& c) override {
    calls.push_back(c);
    const std::string k = key(c);
    if (failing.count(k)) return host::HostAnswer::failed();
    auto it = answers.find(k);
    return host::HostAnswer::done(it == answers.end() ? nlohmann::json() : it->second);
  }

  static std::string key(const host::HostCall& c) {
    auto slash = c.className.rfind('/');
    return (slash == std::string::npos ? c.className : c.className.substr(slash + 1)) + "." +
           c.method;
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(key(c));
    return out;
  }
  // The last call of a method, or nullptr.
  const host::HostCall* last(const std::string& k) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (key(*it) == k) return &*it;
    }
    return nullptr;
  }

  std::vector<host::HostCall> calls;
  std::map<std::string, nlohmann::json> answers;
  std::set<std::string> failing;
};

// A game-thread queue on virtual time for the desktop host's later answers.
class FakeQueue {
 public:
  host::Defer defer() {
    return [this](double delay, std::function<void()> work) {
      tasks_.emplace(now_ + std::max(delay, 0.0), std::move(work));
    };
  }
  // Runs everything that falls due within `seconds`, in time order.
  void advance(double seconds) {
    const double end = now_ + seconds;
    while (!tasks_.empty() && tasks_.begin()->first <= end) {
      auto it = tasks_.begin();
      now_ = it->first;
      auto work = std::move(it->second);
      tasks_.erase(it);
      work();
    }
    now_ = end;
  }
  size_t size() const { return tasks_.size(); }

 private:
  double now_ = 0;
  std::multimap<double, std::function<void()>> tasks_;
};

// Captures the engine log for one test.
class LogCapture {
 public:
  LogCapture() : debugWas_(Log::debugAlwaysOn()) {
    // The game prints its debug lines from start-up on.
    Log::setDebugAlwaysOn(true);
    engine::setLogSink(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() {
    engine::resetLogSink();
    Log::setDebugAlwaysOn(debugWas_);
  }
  bool has(const std::string& text) const {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  bool debugWas_;
};

// A player record on a memory store with the shipped configuration, on virtual time.
struct UserFixture {
  UserFixture() {
    for (int i = 0; i < config.LEVEL_TOTAL; ++i) levels.push_back({});
  }
  engine::Clock clock = engine::Clock::makeVirtual(kStartEpoch);
  ConfigTable config = makeDefaultConfig();
  RunRecord record{clock, {}, config, std::vector<int>(8, 1)};
  std::unique_ptr<engine::KeyValueStore>& store = record.store;
  GameSaver& saver = *record.saver;
  LevelList& levels = record.levels;
  User& user = *record.user;
};

}  // namespace hosttest
