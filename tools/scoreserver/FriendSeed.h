#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/scoreserver/ScoreStore.h"

namespace scoreserver {

// A simulated friend's best score on one level.
struct SeedScore {
  std::string id;
  int level = 0;
  int64_t score = 0;
  bool operator==(const SeedScore&) const = default;
};

// The scores of the simulated Facebook's default friends (the account the desktop plays
// without a facebook.json), so the ranking strips show the same friends.
std::vector<SeedScore> defaultFriendScores();

// The friends' scores of a facebook.json text: `scores` of each friend, level number to
// score ({"1": 4200, "2": 3100}). A document without `friends` gives the default friends'
// scores; `warning` names what was unreadable (a malformed document gives the defaults,
// an unreadable score is skipped).
std::vector<SeedScore> friendScoresFromFacebookJson(const std::string& text, std::string& warning);

// Seeds `store` from `dataDir`/facebook.json, or with the defaults when there is none.
// Returns the number of scores written; problems are printed on stderr.
size_t seedFriendScores(ScoreStore& store, const std::string& dataDir);

}  // namespace scoreserver
