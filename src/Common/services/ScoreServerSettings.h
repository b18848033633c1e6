#pragma once

#include <string>

namespace engine {
class Settings;
}

// Where the score server lives and how long a request may take ("score" section of
// settings.json; docs/settings.md lists the keys).
struct ScoreServerSettings {
  std::string scheme = "http";  // "http" or "https"
  std::string host = "127.0.0.1";
  int port = 8080;
  long connectTimeoutMs = 5000;
  long timeoutMs = 10000;

  static ScoreServerSettings fromSettings(const engine::Settings& settings);
  // scheme://host:port/plinkora/
  std::string baseUrl() const;
};
