#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/services/Analytics.h"
#include "Common/services/HostBridge.h"
#include "Common/services/PushService.h"
#include "Conf/Config.h"
#include "GameScene/LevelEnd/ScoreReport.h"
#include "GameScene/Lives/LevelLives.h"
#include "engine/base/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "host/NativeHost.h"

namespace play_test {

inline constexpr int64_t kStartEpoch = 1'700'000'000;

// A native host that answers every call with success and writes down "Class.method args".
class RecordingHost final : public host::NativeHost {
 public:
  host::HostAnswer call(const host::HostCall& c) override {
    // The package path is cut off at the last slash, so that a test can write
    // AppActivity.recPlayerLevel [14] whatever the path; a name without a slash is kept whole.
    const auto slash = c.className.rfind('/');
    const std::string cls =
        slash == std::string::npos ? c.className : c.className.substr(slash + 1);
    calls.push_back(cls + "." + c.method + " " + c.arguments.dump());
    return host::HostAnswer::done();
  }
  // Matches from the start of the entry, so a test may stop after the first argument, as in
  // createNotification [0, and leave the rest open.
  bool called(const std::string& prefix) const {
    for (const auto& c : calls) {
      if (c.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  std::vector<std::string> calls;
};

// A store that counts its flushes.
class CountingStore final : public engine::KeyValueStore {
 public:
  void set(const std::string& key, const std::string& value) override { values_[key] = value; }
  std::string get(const std::string& key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
  }
  bool has(const std::string& key) const override { return values_.count(key) != 0; }
  // Values can be read as soon as they are set; a flush is only counted, which lets a test check
  // how many writes were grouped together.
  void flush() override { ++flushes; }
  int flushes = 0;

 private:
  std::map<std::string, std::string> values_;
};

class RecordingReport final : public ScoreReport {
 public:
  void submitScore(const std::string& id, int level, int64_t score) override {
    submitted.push_back(id + " " + std::to_string(level) + " " + std::to_string(score));
  }
  void saveMultiData(const std::string& id, const nlohmann::json& data) override {
    // Pushed together with the id, so the same index in tables and ids belongs to one call.
    tables.push_back(data);
    ids.push_back(id);
  }
  std::vector<std::string> submitted;
  std::vector<nlohmann::json> tables;
  std::vector<std::string> ids;
};

// A player record after a first run on a memory store, on virtual time, with the host
// services of an Android phone around it.
struct PlayWorld {
  explicit PlayWorld(host::Platform platform = host::Platform::Android,
                     ConfigTable table = makeDefaultConfig())
      : config(std::move(table)), bridge(platform, &native) {
    int currentLevel = 1;
    user.createNewSave(currentLevel);
    saver.flush();
    // The first run has flushed by now; starting again at 0 leaves only the flushes of the test
    // itself.
    store.flushes = 0;
  }
  // The value stored under a key, as GameSaver reads it back.
  std::string stored(const std::string& key) const {
    // The marker tells a key that cannot be read from one that holds a value.
    return saver.readString(key).value_or("<absent>");
  }

  // Members are built in this order: the saver needs store and config, the user needs saver,
  // levels, clock and config, and the services need bridge and user. Moving one above what it uses
  // would hand it an object not yet built.
  ConfigTable config;
  engine::Clock clock = engine::Clock::makeVirtual(kStartEpoch);
  CountingStore store;
  GameSaver saver{store, config.TEA_KEY};
  LevelList levels;
  User user{saver, levels, clock, config, std::vector<int>(8, 1)};
  RecordingHost native;
  HostBridge bridge;
  Analytics analytics{bridge, user};
  PushService push{bridge, user, config, clock};
  LevelLives lives{user, &push, clock};
  RecordingReport server;
};

}  // namespace play_test
