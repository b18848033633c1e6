/*
 * Builds the score server's address parts and time limits from the settings, starting from the
 * struct's defaults. Each value is checked on its own, and a refused one leaves its default in
 * place, so baseUrl joins parts that passed or were built in.
 */
#include "Common/services/ScoreServerSettings.h"

#include "Lib/Log.h"
#include "engine/settings/Settings.h"

ScoreServerSettings ScoreServerSettings::fromSettings(const engine::Settings& s) {
  ScoreServerSettings d;
  const std::string scheme = s.getString("score.scheme", d.scheme);
  if (scheme == "http" || scheme == "https") {
    d.scheme = scheme;
  } else {
    Log::w("settings: score.scheme \"%s\" is neither http nor https; using %s", scheme.c_str(),
           d.scheme.c_str());
  }
  const std::string host = s.getString("score.host", d.host);
  // The host goes into an address as it is: anything that could end or bend it is refused.
  if (!host.empty() && host.find_first_of("/?#@ \t\r\n") == std::string::npos) {
    d.host = host;
  } else {
    Log::w("settings: score.host \"%s\" is not a host name; using %s", host.c_str(),
           d.host.c_str());
  }
  const int64_t port = s.getInt("score.port", d.port);
  // Checked while still 64-bit, before the cast to int: 70000 is refused here and the default port
  // stays.
  if (port >= 1 && port <= 65535) {
    d.port = static_cast<int>(port);
  } else {
    Log::w("settings: score.port %lld is out of range; using %d", static_cast<long long>(port),
           d.port);
  }
  d.connectTimeoutMs = static_cast<long>(s.getInt("score.connectTimeoutMs", d.connectTimeoutMs));
  d.timeoutMs = static_cast<long>(s.getInt("score.timeoutMs", d.timeoutMs));
  // These fallbacks repeat the struct's defaults and have to be changed together with them.
  if (d.connectTimeoutMs <= 0) d.connectTimeoutMs = 5000;
  if (d.timeoutMs <= 0) d.timeoutMs = 10000;
  return d;
}

std::string ScoreServerSettings::baseUrl() const {
  return scheme + "://" + host + ":" + std::to_string(port) + "/plinkora/";
}
