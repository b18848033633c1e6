#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/BinaryRun.h"
#include "support/FakeScoreServer.h"
#include "tools/scoreserver/FriendSeed.h"

namespace social_road {

// The simulated account and its five default friends.
inline constexpr const char* kPlayerId = "100000000000001";
inline const std::set<std::string> kDefaultFriendIds = {
    "100000000000011", "100000000000012", "100000000000013", "100000000000014", "100000000000015"};

// A data folder for the real game: the simulated Facebook as `facebookJson` says, its
// friends' scores on `server` as the stand-in server seeds them, the score settings
// pointed at `server`, and the desktop host's settings `hostJson` (an object's members).
inline std::filesystem::path socialFolder(support::FakeScoreServer& server,
                                          const std::string& facebookJson,
                                          const std::string& hostJson = "") {
  const auto dir = support::freshTestFolder("social_road");
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "facebook.json") << facebookJson;
  scoreserver::seedFriendScores(server.store(), (dir / "data").string());
  std::ofstream(dir / "data" / "settings.json")
      << R"({"score": {"port": )" << server.port()
      << R"(, "connectTimeoutMs": 5000, "timeoutMs": 5000}, "host": {)" << hostJson << "}}";
  return dir;
}

// Runs `script` (written to road.txt) in `dir` headless on a fixed clock and seed.
inline support::Outcome runRoad(const std::filesystem::path& dir, const std::string& script,
                                const std::string& extraOptions = "") {
  std::ofstream(dir / "road.txt") << script;
  return support::runIn(dir, std::string("'") + PLINKORA_BINARY +
                                 "' --headless --trace --data-dir data --clock 1767225600 "
                                 "--seed 7 " +
                                 extraOptions + " --script road.txt");
}

// One `nodes NAME N X,Y ...` line of a run: how many nodes NAME matched, and where each
// stood.
struct NodesLine {
  int count = 0;
  std::vector<std::pair<long, long>> at;
};

// Every `nodes NAME ...` line the run printed for `name`, in order.
inline std::vector<NodesLine> nodeLines(const std::string& out, const std::string& name) {
  std::vector<NodesLine> lines;
  const std::string head = "nodes " + name + " ";
  for (size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
    if (at > 0 && out[at - 1] != '\n') continue;
    std::istringstream in(out.substr(at + head.size(), out.find('\n', at) - at - head.size()));
    NodesLine line;
    in >> line.count;
    long x = 0, y = 0;
    char comma = 0;
    while (in >> x >> comma >> y) line.at.emplace_back(x, y);
    lines.push_back(line);
  }
  return lines;
}

inline std::vector<int> nodeCounts(const std::string& out, const std::string& name) {
  std::vector<int> counts;
  for (const NodesLine& line : nodeLines(out, name)) counts.push_back(line.count);
  return counts;
}

// The sends of the simulated Facebook, one JSON object a line of facebook-sends.log.
inline std::vector<nlohmann::json> sendsOf(const std::filesystem::path& dir) {
  std::ifstream in(dir / "data" / "facebook-sends.log");
  std::vector<nlohmann::json> sends;
  for (std::string line; std::getline(in, line);) {
    sends.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return sends;
}

// The ids of a ranking request's `ids` field.
inline std::set<std::string> idSet(const std::string& joined) {
  std::set<std::string> ids;
  size_t start = 0;
  while (start <= joined.size()) {
    const size_t dash = std::min(joined.find('-', start), joined.size());
    if (dash > start) ids.insert(joined.substr(start, dash - start));
    start = dash + 1;
  }
  return ids;
}

inline std::vector<support::FakeScoreServer::Request> requestsTo(
    const support::FakeScoreServer& server, const std::string& path) {
  std::vector<support::FakeScoreServer::Request> out;
  for (const auto& r : server.requests()) {
    if (r.path == path) out.push_back(r);
  }
  return out;
}

}  // namespace social_road
