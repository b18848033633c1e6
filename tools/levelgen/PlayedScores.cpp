#include "levelgen/PlayedScores.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace levelgen {
namespace {

int roundTo100(double v) {
  return std::max(100, static_cast<int>(std::lround(v / 100.0)) * 100);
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
  std::vector<std::string> names;
  for (std::stringstream header(line); std::getline(header, line, ',');) names.push_back(line);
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
    std::vector<std::string> cells;
    for (std::stringstream row(line); std::getline(row, line, ',');) cells.push_back(line);
    if (cells.size() <= std::max({level, p20, p50, p90})) continue;
    PlayedScores s;
    s.p20 = std::atoll(cells[p20].c_str());
    s.p50 = std::atoll(cells[p50].c_str());
    s.p90 = std::atoll(cells[p90].c_str());
    for (size_t i = 0; i < names.size() && i < cells.size(); ++i) {
      if (names[i].rfind("shots_needed_p", 0) != 0) continue;
      const int shots = std::atoi(cells[i].c_str());
      if (shots > 0) s.shotsNeeded[std::atoi(names[i].c_str() + 14) / 100.0] = shots;
    }
    const int lv = std::atoi(cells[level].c_str());
    if (lv > 0 && s.p20 > 0) out[lv] = s;
  }
  return out;
}

int shotsForWinShare(const PlayedScores& played, double share) {
  int best = 0;
  double distance = 1e9;
  for (const auto& [at, shots] : played.shotsNeeded) {
    if (std::abs(at - share) < distance) distance = std::abs(at - share), best = shots;
  }
  return best;
}

void starsFromPlay(const PlayedScores& played, int scores[3]) {
  scores[0] = roundTo100(static_cast<double>(played.p20));
  scores[2] = std::max(scores[0] + 200, roundTo100(static_cast<double>(played.p90)));
  scores[1] =
      std::clamp(roundTo100((scores[0] + scores[2]) / 2.0), scores[0] + 100, scores[2] - 100);
}

}  // namespace levelgen
