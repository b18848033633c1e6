#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why an open failed decides what happens to the file: damage moves it aside, anything
// else (permissions, a lock held by another process, a full disk) leaves it untouched.
enum class OpenFailure { None, Damaged, Unavailable };

OpenFailure classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenFailure::Damaged;
    default:
      return OpenFailure::Unavailable;
  }
}

class SqliteStore final : public KeyValueStore {
 public:
  struct OpenResult {
    std::unique_ptr<SqliteStore> store;
    OpenFailure failure = OpenFailure::None;
    std::string reason;
  };

  static OpenResult open(const std::string& path);
  explicit SqliteStore(std::string path) : path_(std::move(path)) {}

  void set(const std::string& key, const std::string& value) override;
  std::string get(const std::string& key) const override;
  bool has(const std::string& key) const override;
  void flush() override;

 private:
  Statement prepare(const char* sql, OpenResult& result) const;
  // One row for `key`: nullopt when absent or on a read error (logged once).
  std::optional<std::string> readRow(const std::string& key) const;
  bool exec(const char* sql) const;
  bool writePending();
  // Keeps what SQLite said about the statement that just failed, before a rollback
  // overwrites it; false.
  bool failed(const char* what);
  // The connection anew, as openSqliteStore makes it: after a failed flush the file may
  // have become writable, and SQLite does not notice that on a connection it opened
  // read-only.
  bool reopen();
  // Why the last flush failed, naming the file to blame where one is read-only.
  std::string failureCause() const;

  std::string path_;
  Db db_;
  Statement select_;
  Statement upsert_;
  // Writes since the last successful flush. They are committed in one transaction by
  // flush(); until then get() answers from here, and a lost process loses them.
  std::map<std::string, std::string> pending_;
  bool flushFailing_ = false;
  bool reopenAtFlush_ = false;
  std::string lastError_;
  mutable bool readFailed_ = false;
};

// Fills `result` with a failure when `rc` is not OK; true when it was OK.
bool check(sqlite3* db, int rc, const char* what, SqliteStore::OpenResult& result) {
  if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  result.failure = classify(rc);
  result.reason = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return false;
}

// Every row of a single-column query as text; nullopt (and `result` filled) on error.
std::optional<std::vector<std::string>> queryColumn(sqlite3* db, const char* sql, int column,
                                                    SqliteStore::OpenResult& result) {
  sqlite3_stmt* raw = nullptr;
  if (!check(db, sqlite3_prepare_v2(db, sql, -1, &raw, nullptr), sql, result)) return std::nullopt;
  Statement stmt(raw);
  std::vector<std::string> rows;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(stmt.get(), column);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  if (!check(db, rc, sql, result)) return std::nullopt;
  return rows;
}

Statement SqliteStore::prepare(const char* sql, OpenResult& result) const {
  sqlite3_stmt* raw = nullptr;
  if (!check(db_.get(), sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr), sql, result)) {
    return nullptr;
  }
  return Statement(raw);
}

// SQLite would open (and on closing, delete) the -wal beside a file that is no database,
// so such a file is recognised by its first bytes before SQLite sees it. An empty file is
// a new database.
bool startsLikeADatabase(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;                                // missing or unreadable: SQLite tells which
  static constexpr char kMagic[] = "SQLite format 3";  // with its zero byte: 16 bytes
  char head[sizeof kMagic] = {};
  in.read(head, sizeof head);
  if (in.gcount() == 0) return true;
  return in.gcount() == sizeof head && std::equal(head, head + sizeof head, kMagic);
}

// SQLite makes the -wal and -shm files with the database's permissions, so a store opened
// while the file was read-only leaves read-only companions behind, and every later write
// fails although the file itself is writable again. They get the file's permissions back.
void matchCompanionPermissions(const std::string& path) {
  struct stat db {};
  if (::stat(path.c_str(), &db) != 0 || ::access(path.c_str(), W_OK) != 0) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string companion = path + suffix;
    if (::access(companion.c_str(), F_OK) != 0 || ::access(companion.c_str(), W_OK) == 0) continue;
    if (::chmod(companion.c_str(), db.st_mode & 07777) == 0) {
      ENGINE_LOG_I("store: %s was left read-only; it has the permissions of %s again",
                   companion.c_str(), path.c_str());
    }
  }
}

SqliteStore::OpenResult SqliteStore::open(const std::string& path) {
  OpenResult result;
  matchCompanionPermissions(path);
  if (!startsLikeADatabase(path)) {
    result.failure = OpenFailure::Damaged;
    result.reason = "not a database";
    return result;
  }
  auto store = std::make_unique<SqliteStore>(path);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store->db_.reset(raw);
  if (!check(raw, rc, "open", result)) return result;
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  // Another copy of the game holding the file waits a little, then counts as unavailable.
  sqlite3_busy_timeout(db, 1000);

  // Checks first, reading only: a file found damaged is moved aside unchanged. The first
  // statement reads the header, so a file that is no database fails here.
  auto integrity = queryColumn(db, "PRAGMA integrity_check", 0, result);
  if (!integrity) return result;
  if (integrity->empty() || integrity->front() != "ok") {
    result.failure = OpenFailure::Damaged;
    result.reason = "integrity check: " + (integrity->empty() ? "no answer" : integrity->front());
    return result;
  }

  auto tables = queryColumn(db, "SELECT name FROM sqlite_master WHERE type='table'", 0, result);
  if (!tables) return result;
  if (!tables->empty()) {
    auto columns = queryColumn(db, "PRAGMA table_info(kv)", 1, result);
    if (!columns) return result;
    if (*tables != std::vector<std::string>{"kv"} ||
        *columns != std::vector<std::string>{"key", "value"}) {
      result.failure = OpenFailure::Damaged;
      result.reason = "not a key-value store (other tables or columns)";
      return result;
    }
  }

  // WAL with a full sync at every commit: a committed flush survives a crash or power loss.
  auto mode = queryColumn(db, "PRAGMA journal_mode=WAL", 0, result);
  if (!mode) return result;
  if (!check(db, sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr),
             "synchronous", result)) {
    return result;
  }
  if (tables->empty()) {
    if (!check(
            db,
            sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                         nullptr, nullptr, nullptr),
            "create", result)) {
      return result;
    }
  }

  store->select_ = store->prepare("SELECT value FROM kv WHERE key = ?1", result);
  if (!store->select_) return result;
  store->upsert_ = store->prepare(
      "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
      result);
  if (!store->upsert_) return result;
  result.store = std::move(store);
  return result;
}

void SqliteStore::set(const std::string& key, const std::string& value) {
  pending_[key] = value;
}

std::optional<std::string> SqliteStore::readRow(const std::string& key) const {
  sqlite3_stmt* s = select_.get();
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(s);
  std::optional<std::string> value;
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    value.emplace(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  } else if (rc != SQLITE_DONE && !readFailed_) {
    readFailed_ = true;
    ENGINE_LOG_E("store: reading %s failed: %s", path_.c_str(), sqlite3_errmsg(db_.get()));
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return value;
}

std::string SqliteStore::get(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  return readRow(key).value_or(std::string());
}

bool SqliteStore::has(const std::string& key) const {
  return pending_.count(key) != 0 || readRow(key).has_value();
}

bool SqliteStore::exec(const char* sql) const {
  return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStore::failed(const char* what) {
  lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_.get());
  return false;
}

bool SqliteStore::writePending() {
  if (!exec("BEGIN IMMEDIATE")) return failed("begin");
  sqlite3_stmt* s = upsert_.get();
  for (const auto& [key, value] : pending_) {
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
      failed("write");
      sqlite3_reset(s);
      exec("ROLLBACK");
      return false;
    }
    sqlite3_reset(s);
  }
  sqlite3_clear_bindings(s);
  if (!exec("COMMIT")) {
    failed("commit");
    // A failed commit may leave the transaction open; end it so the next flush starts clean.
    if (!sqlite3_get_autocommit(db_.get())) exec("ROLLBACK");
    return false;
  }
  return true;
}

bool SqliteStore::reopen() {
  auto fresh = open(path_);
  if (!fresh.store) {
    lastError_ = fresh.reason;
    return false;
  }
  // The statements go before the connection they belong to.
  select_ = std::move(fresh.store->select_);
  upsert_ = std::move(fresh.store->upsert_);
  db_ = std::move(fresh.store->db_);
  return true;
}

std::string SqliteStore::failureCause() const {
  for (const std::string& file : {path_, path_ + "-wal", path_ + "-shm"}) {
    if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) {
      return file + " is read-only (" + lastError_ + ")";
    }
  }
  const std::string folder = fs::path(path_).parent_path().string();
  if (!folder.empty() && ::access(folder.c_str(), W_OK) != 0) {
    return "the folder " + folder + " cannot be written (" + lastError_ + ")";
  }
  return lastError_;
}

void SqliteStore::flush() {
  if (pending_.empty()) return;
  const bool written = (!reopenAtFlush_ || reopen()) && writePending();
  if (written) {
    pending_.clear();
    if (flushFailing_) ENGINE_LOG_I("store: writing %s works again", path_.c_str());
    flushFailing_ = false;
    reopenAtFlush_ = false;
    return;
  }
  // The writes stay pending and visible, so the next flush tries them again, on a new
  // connection.
  if (!flushFailing_) {
    ENGINE_LOG_E("store: flushing %s failed, writes kept for the next flush: %s", path_.c_str(),
                 failureCause().c_str());
  }
  flushFailing_ = true;
  reopenAtFlush_ = true;
}

// Renames the file and its WAL companions to the first free `.damaged-<n>` name. The
// companions follow the main file's new name so SQLite would still pair them.
std::optional<std::string> moveAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    std::string target = path + ".damaged-" + std::to_string(n);
    if (fs::exists(target, ec) || fs::exists(target + "-wal", ec) ||
        fs::exists(target + "-shm", ec)) {
      continue;
    }
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    for (const char* suffix : {"-wal", "-shm"}) {
      std::string companion = path + suffix;
      if (fs::exists(companion, ec)) {
        fs::rename(companion, target + suffix, ec);
        // A companion left behind would be replayed into the fresh store: give up then.
        if (ec) return std::nullopt;
      }
    }
    return target;
  }
  return std::nullopt;
}

// Every row of the store at `path`, read without writing anything beside it (a folder that
// cannot be written has no room for the -shm file); nullopt when it cannot be read.
std::optional<std::map<std::string, std::string>> readOnly(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  // First as a reader among others; where that needs the -shm file, as a file nobody
  // changes while the game runs.
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    sqlite3* raw = nullptr;
    char* uri = sqlite3_mprintf("file:%q?%s", path.c_str(), mode);
    const int rc = sqlite3_open_v2(uri, &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_free(uri);
    Db db(raw);
    if (rc != SQLITE_OK) continue;
    SqliteStore::OpenResult ignored;
    auto keys = queryColumn(db.get(), "SELECT key FROM kv ORDER BY key", 0, ignored);
    auto values = queryColumn(db.get(), "SELECT value FROM kv ORDER BY key", 0, ignored);
    if (!keys || !values || keys->size() != values->size()) continue;
    std::map<std::string, std::string> rows;
    for (size_t i = 0; i < keys->size(); ++i) rows[(*keys)[i]] = (*values)[i];
    return rows;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path) {
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  auto first = SqliteStore::open(path);
  if (first.store) return std::move(first.store);

  if (first.failure == OpenFailure::Damaged) {
    auto moved = moveAside(path);
    if (!moved) {
      ENGINE_LOG_E("store: %s is damaged (%s) and cannot be moved aside; keeping values in memory",
                   path.c_str(), first.reason.c_str());
      return makeMemoryStore();
    }
    auto fresh = SqliteStore::open(path);
    if (fresh.store) {
      ENGINE_LOG_E("store: %s is damaged (%s); moved aside to %s, starting a fresh store",
                   path.c_str(), first.reason.c_str(), moved->c_str());
      return std::move(fresh.store);
    }
    ENGINE_LOG_E(
        "store: %s is damaged (%s); moved aside to %s, but a fresh store fails too (%s); "
        "keeping values in memory",
        path.c_str(), first.reason.c_str(), moved->c_str(), fresh.reason.c_str());
    return makeMemoryStore();
  }

  // A save that can be read but not written (a read-only data folder) is still the
  // player's: it is played from memory, and the player is told once that nothing is kept.
  if (auto rows = readOnly(path)) {
    ENGINE_LOG_E(
        "store: cannot write %s (%s); the saved progress is read, but progress made in this run "
        "will not be kept",
        path.c_str(), first.reason.c_str());
    auto memory = makeMemoryStore();
    for (const auto& [key, value] : *rows) memory->set(key, value);
    memory->flush();
    return memory;
  }
  ENGINE_LOG_E("store: cannot open %s (%s); keeping values in memory", path.c_str(),
               first.reason.c_str());
  return makeMemoryStore();
}

}  // namespace engine
