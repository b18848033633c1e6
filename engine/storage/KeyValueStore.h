#pragma once

#include <memory>
#include <string>

namespace engine {

// Persistent texts by key. Writes between flushes form one transaction; flush() commits
// it durably. A store that cannot be opened or is damaged is moved aside (never deleted)
// and a fresh one starts, with one log line.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual void set(const std::string& key, const std::string& value) = 0;
  // The empty text when the key was never set.
  virtual std::string get(const std::string& key) const = 0;
  virtual bool has(const std::string& key) const = 0;
  virtual void flush() = 0;
};

// SQLite file at `path` (created with its folder when missing).
std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path);
// In memory only: for tests and for a data folder that cannot be written.
std::unique_ptr<KeyValueStore> makeMemoryStore();

}  // namespace engine
