#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace scoreserver {

// One player's best score on a level.
struct RankEntry {
  std::string id;
  int64_t score = 0;
  bool operator==(const RankEntry&) const = default;
};

// What the score server keeps, in one SQLite file: each player's saved values (key and
// plain text) and best score per level. Every id, key and value reaches SQLite as a bound
// parameter, never as part of the statement's text. Safe to call from several threads.
class ScoreStore final {
 public:
  // Opens (or creates) the file; ":memory:" keeps everything in memory. Throws
  // std::runtime_error when the file cannot be opened or its tables cannot be made.
  explicit ScoreStore(const std::string& path);

  // Keeps the higher of the stored and the given score.
  void submitScore(const std::string& id, int level, int64_t score);
  void saveValue(const std::string& id, const std::string& key, const std::string& val);
  // Several values in one transaction: all of them land or none.
  void saveValues(const std::string& id, const std::map<std::string, std::string>& values);
  // Every saved value of the player; empty when nothing was ever saved.
  std::map<std::string, std::string> record(const std::string& id) const;
  // The scores of `ids` on the level that the store holds, best first (ties by id).
  std::vector<RankEntry> rank(int level, const std::vector<std::string>& ids) const;
  std::optional<int64_t> score(const std::string& id, int level) const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  void exec(const char* sql) const;

  std::unique_ptr<sqlite3, Closer> db_;
  mutable std::mutex mutex_;
};

}  // namespace scoreserver
