/*
 * Loads a CSV report of played levels into one record per level, then derives shot counts and star
 * scores from such records. Columns are found by their header names, so their order does not
 * matter. The functions after the reader are plain calculations on a single record and keep no
 * state. The upper stars are built on a one-star score the caller passes in, so that score has to
 * be settled first.
 */
#include "levelgen/PlayedScores.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace levelgen {
namespace {

// What a bonus ball left at a win scores on average in the bot's plays (pegs and buckets).
constexpr double kBonusBallScore = 500;
// How far the score at the goal may sit above the one-star score before the floor is raised.
constexpr double kFloorSlack = 1.25;

// Halves round up and the result is at least 100: 149 gives 100, 150 gives 200, zero or a negative
// gives 100.
int roundTo100(double v) {
  return std::max(100, static_cast<int>(std::floor(v / 100.0 + 0.5)) * 100);
}

// The fields of one CSV line; a quoted field may hold commas (the report's flags do).
std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace

std::map<int, PlayedScores> readPlayedScores(const std::string& path, std::string& error) {
  std::map<int, PlayedScores> out;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return out;
  }
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> names = csvFields(line);
  // A name that is not found yields names.size(), which the range check below relies on.
  auto column = [&](const std::string& name) -> size_t {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  const size_t level = column("level"), p20 = column("score_p20"), p50 = column("score_p50"),
               p90 = column("score_p90");
  if (std::max({level, p20, p50, p90}) >= names.size()) {
    error = path + " has no level and score_p20/p50/p90 columns";
    return out;
  }
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = csvFields(line);
    if (cells.size() <= std::max({level, p20, p50, p90})) continue;
    PlayedScores s;
    s.p20 = std::atoll(cells[p20].c_str());
    s.p50 = std::atoll(cells[p50].c_str());
    s.p90 = std::atoll(cells[p90].c_str());
    for (size_t i = 0; i < names.size() && i < cells.size(); ++i) {
      if (names[i] == "goal_score_p20") s.goalP20 = std::atoll(cells[i].c_str());
      if (names[i] == "greedy_win_rate") s.winRate = std::atof(cells[i].c_str());
    }
    for (size_t i = 0; i < names.size() && i < cells.size(); ++i) {
      const int shots = std::atoi(cells[i].c_str());
      // An empty or zero cell adds no entry, so a lookup for that share moves on to the next
      // higher one.
      if (shots <= 0) continue;
      for (auto [prefix, into] : {std::pair{"shots_needed_p", &s.shotsNeeded},
                                  std::pair{"floor_shots_needed_p", &s.floorShotsNeeded}}) {
        const std::string p = prefix;
        // The prefix must sit at the very start, which keeps floor columns out of shotsNeeded;
        // "shots_needed_p80" is stored under 0.8.
        if (names[i].rfind(p, 0) == 0)
          (*into)[std::atoi(names[i].c_str() + p.size()) / 100.0] = shots;
      }
    }
    const int lv = std::atoi(cells[level].c_str());
    if (lv > 0 && s.p20 > 0) out[lv] = s;
  }
  return out;
}

int shotsForWinShare(const PlayedScores& played, double share) {
  const auto& needed =
      played.floorShotsNeeded.empty() ? played.shotsNeeded : played.floorShotsNeeded;
  // The first measured share at or above the one asked for, else the highest there is.
  for (const auto& [at, shots] : needed) {
    // Map keys ascend, so the first hit is the smallest sufficient share; the tolerance absorbs
    // floating-point differences between equal shares.
    if (at >= share - 1e-9) return shots;
  }
  return needed.empty() ? 0 : needed.rbegin()->second;
}

int shippedShotsForShare(const PlayedScores& shipped, double share) {
  for (const auto& [at, shots] : shipped.shotsNeeded) {
    if (at >= share - 1e-9) return shots;
  }
  // No fallback to the highest share here, unlike shotsForWinShare.
  return 0;
}

int oneStarAfterShippedPlay(int oneStar, const PlayedScores& shipped) {
  // With oneStar 1000, a goalP20 of 1250 changes nothing, while 1260 raises it to 1300.
  if (shipped.goalP20 <= 0 || static_cast<double>(shipped.goalP20) <= kFloorSlack * oneStar)
    return oneStar;
  return roundTo100(static_cast<double>(shipped.goalP20));
}

int oneStarFromPlay(const PlayedScores& floorAway) {
  return floorAway.goalP20 > 0 ? roundTo100(static_cast<double>(floorAway.goalP20)) : 0;
}

void upperStarsFromPlay(const PlayedScores& shipped, int oneStar, int scores[3], int shotsCut) {
  const double less = kBonusBallScore * std::max(0, shotsCut);
  const double p50 = static_cast<double>(shipped.p50) - less;
  const double p90 = static_cast<double>(shipped.p90) - less;
  scores[0] = oneStar;
  // Three stars come first because they cap two stars. The 200 gap keeps the clamp's lower bound
  // from passing its upper one: oneStar 1000, p50 900 and p90 1100 give 1200 here and 1100 for two
  // stars.
  scores[2] = std::max(oneStar + 200, roundTo100(p90));
  scores[1] = std::clamp(roundTo100((p50 + p90) / 2.0), oneStar + 100, scores[2] - 100);
}

}  // namespace levelgen
