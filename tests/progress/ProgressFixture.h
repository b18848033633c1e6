#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/ProgressMirror.h"
#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "engine/base/Clock.h"
#include "engine/storage/KeyValueStore.h"

namespace progress_test {

// A store that keeps what a flush has made durable apart from what is still pending, and
// notes every key written and read in order.
class RecordingStore final : public engine::KeyValueStore {
 public:
  void set(const std::string& key, const std::string& value) override {
    pending_[key] = value;
    writes.push_back(key);
  }
  std::string get(const std::string& key) const override {
    reads.push_back(key);
    auto it = pending_.find(key);
    return it == pending_.end() ? std::string() : it->second;
  }
  bool has(const std::string& key) const override { return pending_.count(key) != 0; }
  void flush() override {
    committed = pending_;
    ++flushes;
  }

  // Writes a raw stored text, as a damaged or hand-edited store would hold it.
  void poke(const std::string& key, const std::string& raw) { pending_[key] = raw; }
  void erase(const std::string& key) { pending_.erase(key); }
  const std::map<std::string, std::string>& pending() const { return pending_; }

  std::map<std::string, std::string> committed;
  std::vector<std::string> writes;
  mutable std::vector<std::string> reads;
  int flushes = 0;

 private:
  std::map<std::string, std::string> pending_;
};

class FakeMirror final : public ProgressMirror {
 public:
  struct Call {
    std::string id, key, val;
    bool keyWasStored;  // the local write had already happened when the mirror went out
  };
  explicit FakeMirror(const RecordingStore& store) : store_(store) {}
  void saveData(const std::string& id, const std::string& key, const std::string& val) override {
    calls.push_back({id, key, val, store_.has(key)});
  }
  void saveAllData(const std::string& id, const std::string& data) override {
    records.push_back({id, data});
  }
  std::vector<Call> calls;
  std::vector<std::pair<std::string, std::string>> records;

 private:
  const RecordingStore& store_;
};

inline constexpr int64_t kStartEpoch = 1'700'000'000;  // 2023-11-14
inline const std::vector<int> kAchievementLevels = {1, 10, 5, 5, 5, 5, 3, 3};

// Store, fixed clock, mirror, save store and a player record on the shipped configuration.
class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() : ProgressTest(makeDefaultConfig()) {}
  explicit ProgressTest(ConfigTable config)
      : config(std::move(config)),
        clock(engine::Clock::makeVirtual(kStartEpoch)),
        mirror(store),
        saver(store, this->config.TEA_KEY) {
    saver.setMirror(&mirror);
    user = std::make_unique<User>(saver, levels, clock, this->config, kAchievementLevels);
  }

  // A fresh record over the same store, as the next start of the game sees it.
  void restart() {
    user.reset();
    levels.clear();
    user = std::make_unique<User>(saver, levels, clock, config, kAchievementLevels);
  }

  void firstRun() {
    user->createNewSave(currentLevel);
    saver.flush();
  }
  void load() {
    user->loadSave(currentLevel);
    saver.flush();
  }

  ConfigTable config;
  engine::Clock clock;
  RecordingStore store;
  FakeMirror mirror;
  GameSaver saver;
  LevelList levels;
  std::unique_ptr<User> user;
  int currentLevel = 0;
};

}  // namespace progress_test
