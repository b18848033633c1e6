#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The player's settings file (settings.json in the data folder): values a maintainer may
// change without a rebuild, such as the save key, the score server's address or how the
// desktop host answers. Every read names a default, so a missing or broken file (one log
// line) still gives a working game.
class Settings final {
 public:
  Settings() = default;
  static Settings fromJson(nlohmann::json document);
  // A missing file gives empty settings silently; an unreadable one logs once.
  static Settings load(const std::string& path);

  // `path` is dotted ("score.host"); a missing key or a value of another type gives
  // `fallback`.
  std::string getString(const std::string& path, const std::string& fallback) const;
  int64_t getInt(const std::string& path, int64_t fallback) const;
  double getNumber(const std::string& path, double fallback) const;
  bool getBool(const std::string& path, bool fallback) const;
  bool has(const std::string& path) const;

  const nlohmann::json& document() const { return document_; }

 private:
  const nlohmann::json* find(const std::string& path) const;
  nlohmann::json document_ = nlohmann::json::object();
};

}  // namespace engine
