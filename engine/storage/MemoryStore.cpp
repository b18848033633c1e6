/*
 * Holds the texts in a map inside the object: writes land there directly, so flush() has nothing
 * to commit and destroying the store loses everything.
 */
#include <map>

#include "engine/storage/KeyValueStore.h"

namespace engine {

namespace {

class MemoryStore final : public KeyValueStore {
 public:
  void set(const std::string& key, const std::string& value) override { values_[key] = value; }
  std::string get(const std::string& key) const override {
    // A plain lookup, so asking for an absent key inserts nothing.
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
  }
  bool has(const std::string& key) const override { return values_.count(key) != 0; }
  void flush() override {}

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace

std::unique_ptr<KeyValueStore> makeMemoryStore() {
  return std::make_unique<MemoryStore>();
}

}  // namespace engine
