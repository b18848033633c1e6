#pragma once

#include <memory>
#include <string>

namespace engine {

// Persistent texts by key. Writes between flushes form one transaction; flush() commits
// it durably. A damaged store is moved aside (never deleted) and a fresh one starts, with
// one log line (see openSqliteStore).
//
// A write is visible to get() and has() at once. Only flush() commits: destroying a store
// (or a killed process) drops every write made since the last flush.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual void set(const std::string& key, const std::string& value) = 0;
  // The empty text when the key was never set.
  virtual std::string get(const std::string& key) const = 0;
  virtual bool has(const std::string& key) const = 0;
  virtual void flush() = 0;
};

// SQLite file at `path` (created with its folder when missing). The file is in WAL mode
// with synchronous=FULL, so a flushed write survives a crash or power loss.
// A file that is not a database, fails its integrity check or holds another schema is
// renamed to `<path>.damaged-<n>` (its -wal and -shm files to `<path>.damaged-<n>-wal`
// and `-shm`) and a fresh store starts. A file that cannot be opened for another reason
// (no permission, locked by another process) is left alone and a memory store is used,
// filled with what the file holds when it can still be read (a read-only data folder), with
// one log line that progress made in the run will not be kept.
// Writes wait in memory and go to the file in one transaction at flush(); a flush that
// fails (a full disk, a read-only file) logs once, naming the cause, and keeps them; the
// next flush opens the file anew and tries again, so a file made writable again is written.
// -wal and -shm files that a read-only run left read-only get the file's permissions back
// at the next open. Never throws.
std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path);
// In memory only: for tests and for a data folder that cannot be written.
std::unique_ptr<KeyValueStore> makeMemoryStore();

}  // namespace engine
