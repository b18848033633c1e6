/*
 * Keeps scores and saved values over one SQLite connection. A call takes the mutex, prepares a
 * statement, binds its values and steps it; the statement is declared after the lock, so it is
 * finalized before another thread gets the connection. rank and saveValue take no lock themselves
 * but go through score and saveValues, because the mutex is not recursive. Failures to prepare or
 * write come out as std::runtime_error.
 */
#include "tools/scoreserver/ScoreStore.h"

#include <algorithm>
#include <stdexcept>

namespace scoreserver {

namespace {

struct Finalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("score store: ") + sqlite3_errmsg(db));
  }
  return Statement(raw);
}

// The explicit byte count keeps a zero byte inside the text, and SQLITE_TRANSIENT makes SQLite
// copy it, so the string may go away before the step. Parameter indexes start at 1, column indexes
// at 0.
void bindText(sqlite3_stmt* s, int index, const std::string& text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
              : std::string();
}

// For statements that return no rows: a row counts as a failure here, just as an error does.
void stepDone(sqlite3* db, sqlite3_stmt* s) {
  if (sqlite3_step(s) != SQLITE_DONE) {
    throw std::runtime_error(std::string("score store: ") + sqlite3_errmsg(db));
  }
}

}  // namespace

ScoreStore::ScoreStore(const std::string& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open(path.c_str(), &raw);
  // sqlite3_open can hand back a handle even when it fails, so db_ owns it before rc is checked
  // and closes it if the constructor throws.
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    throw std::runtime_error("score store: cannot open " + path + ": " +
                             (raw ? sqlite3_errmsg(raw) : "out of memory"));
  }
  sqlite3_busy_timeout(db_.get(), 2000);
  exec(
      "CREATE TABLE IF NOT EXISTS scores (id TEXT NOT NULL, level INTEGER NOT NULL, "
      "score INTEGER NOT NULL, PRIMARY KEY (id, level))");
  exec(
      "CREATE TABLE IF NOT EXISTS saved (id TEXT NOT NULL, key TEXT NOT NULL, "
      "val TEXT NOT NULL, PRIMARY KEY (id, key))");
}

void ScoreStore::exec(const char* sql) const {
  char* error = nullptr;
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string what = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("score store: " + what);
  }
}

// The comparison happens inside SQLite in one statement: with 500 stored, submitting 300 leaves
// 500 and submitting 700 replaces it.
void ScoreStore::submitScore(const std::string& id, int level, int64_t score) {
  std::lock_guard lock(mutex_);
  auto s = prepare(db_.get(),
                   "INSERT INTO scores (id, level, score) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (id, level) DO UPDATE SET score = MAX(score, excluded.score)");
  bindText(s.get(), 1, id);
  sqlite3_bind_int(s.get(), 2, level);
  sqlite3_bind_int64(s.get(), 3, score);
  stepDone(db_.get(), s.get());
}

void ScoreStore::saveValue(const std::string& id, const std::string& key, const std::string& val) {
  saveValues(id, {{key, val}});
}

void ScoreStore::saveValues(const std::string& id,
                            const std::map<std::string, std::string>& values) {
  std::lock_guard lock(mutex_);
  exec("BEGIN");
  try {
    auto s = prepare(db_.get(),
                     "INSERT INTO saved (id, key, val) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (id, key) DO UPDATE SET val = excluded.val");
    for (const auto& [key, val] : values) {
      // A statement that has been stepped must be reset before it takes new bindings.
      sqlite3_reset(s.get());
      bindText(s.get(), 1, id);
      bindText(s.get(), 2, key);
      bindText(s.get(), 3, val);
      stepDone(db_.get(), s.get());
    }
    exec("COMMIT");
  } catch (...) {
    // The statement went out of scope with the try block, so it is finalized before the rollback.
    exec("ROLLBACK");
    throw;
  }
}

std::map<std::string, std::string> ScoreStore::record(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto s = prepare(db_.get(), "SELECT key, val FROM saved WHERE id = ?1");
  bindText(s.get(), 1, id);
  std::map<std::string, std::string> values;
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    values[columnText(s.get(), 0)] = columnText(s.get(), 1);
  }
  return values;
}

std::vector<RankEntry> ScoreStore::rank(int level, const std::vector<std::string>& ids) const {
  std::vector<RankEntry> entries;
  for (const auto& id : ids) {
    if (std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.id == id; })) {
      continue;  // an id asked for twice is answered once
    }
    // score locks for each id in turn, so holding mutex_ here would deadlock. An id without a
    // score on this level is left out.
    if (auto best = score(id, level)) entries.push_back({id, *best});
  }
  // Scores a 50, b 70, c 50 come out as b, a, c. The ids are distinct by now, so the order is
  // fully determined.
  std::sort(entries.begin(), entries.end(), [](const RankEntry& a, const RankEntry& b) {
    return a.score != b.score ? a.score > b.score : a.id < b.id;
  });
  return entries;
}

std::optional<int64_t> ScoreStore::score(const std::string& id, int level) const {
  std::lock_guard lock(mutex_);
  auto s = prepare(db_.get(), "SELECT score FROM scores WHERE id = ?1 AND level = ?2");
  bindText(s.get(), 1, id);
  sqlite3_bind_int(s.get(), 2, level);
  if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(s.get(), 0);
}

}  // namespace scoreserver
