/*
 * Puts simulated friends' scores into a ScoreStore: seedFriendScores picks the source, a table
 * built in here or the text of facebook.json, gets one flat list from it and submits the entries
 * in order. Turning text into scores touches neither disk nor store, and bad input comes back as a
 * warning instead of an exception. The warning holds a single message, so when several entries are
 * bad the last one found is the one printed.
 */
#include "tools/scoreserver/FriendSeed.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace scoreserver {

namespace {

// The default friends, with the map level each has reached: each holds a score on every
// level below it, spread so that a good first play lands among them.
struct DefaultFriend {
  const char* id;
  int mapLevel;
  int64_t base;
};
constexpr DefaultFriend kDefaultFriends[] = {
    {"100000000000011", 12, 5200}, {"100000000000012", 8, 3900}, {"100000000000013", 6, 2600},
    {"100000000000014", 4, 1300},  {"100000000000015", 3, 600},
};

}  // namespace

std::vector<SeedScore> defaultFriendScores() {
  std::vector<SeedScore> scores;
  for (const auto& f : kDefaultFriends) {
    for (int level = 1; level < f.mapLevel; ++level) {
      // The remainder runs 2, 4, 1, 3, 0 over levels 1 to 5 and then repeats, so scores vary by up
      // to 600 above the base without climbing steadily. The friend with base 600 and map level 3
      // gets 900 on level 1 and 1200 on level 2.
      scores.push_back({f.id, level, f.base + 150 * ((level * 7) % 5)});
    }
  }
  return scores;
}

std::vector<SeedScore> friendScoresFromFacebookJson(const std::string& text, std::string& warning) {
  auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    warning = "facebook.json is not a JSON object; seeding the default friends";
    return defaultFriendScores();
  }
  if (!doc.contains("friends")) return defaultFriendScores();
  if (!doc["friends"].is_array()) {
    warning = "facebook.json: friends is not a list; seeding no friend";
    // An empty list also seeds nobody, but without a warning.
    return {};
  }
  std::vector<SeedScore> scores;
  for (const auto& f : doc["friends"]) {
    if (!f.is_object() || !f.contains("id") || !f["id"].is_string()) {
      warning = "facebook.json: a friend without an id text is skipped";
      continue;
    }
    if (!f.contains("scores")) continue;
    if (!f["scores"].is_object()) {
      warning = "facebook.json: scores of " + f["id"].get<std::string>() + " are not an object";
      continue;
    }
    for (const auto& [levelText, score] : f["scores"].items()) {
      int level = 0;
      auto [end, ec] =
          std::from_chars(levelText.data(), levelText.data() + levelText.size(), level);
      // from_chars stops at the first character it can't use: "12a" reads as 12 with `end` before
      // the "a", so the end check is what rejects it. It accepts a minus sign, hence the test for
      // levels below 1.
      if (ec != std::errc() || end != levelText.data() + levelText.size() || level < 1 ||
          !score.is_number_integer()) {
        warning = "facebook.json: score \"" + levelText + "\" of " + f["id"].get<std::string>() +
                  " is not a level and a whole number; skipped";
        continue;
      }
      scores.push_back({f["id"].get<std::string>(), level, score.get<int64_t>()});
    }
  }
  return scores;
}

size_t seedFriendScores(ScoreStore& store, const std::string& dataDir) {
  std::vector<SeedScore> scores;
  std::ifstream in(std::filesystem::path(dataDir) / "facebook.json", std::ios::binary);
  // With an empty folder the path above is plain "facebook.json" in the working directory, so the
  // empty check keeps a file lying there from being read.
  if (dataDir.empty() || !in) {
    scores = defaultFriendScores();
  } else {
    std::stringstream text;
    text << in.rdbuf();
    std::string warning;
    scores = friendScoresFromFacebookJson(text.str(), warning);
    if (!warning.empty()) std::fprintf(stderr, "scoreserver: %s\n", warning.c_str());
  }
  for (const auto& s : scores) store.submitScore(s.id, s.level, s.score);
  return scores.size();
}

}  // namespace scoreserver
