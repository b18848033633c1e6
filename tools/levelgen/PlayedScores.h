#pragma once

#include <map>
#include <string>

namespace levelgen {

// Scores the bot's greedy wins reached on a level, from the level report.
struct PlayedScores {
  long long p20 = 0, p50 = 0, p90 = 0;
  // Shots the bot needed to win at a share of its plays (share -> shots), from the columns
  // shots_needed_pNN; a share that takes in a lost play is left out.
  std::map<double, int> shotsNeeded;
};

// Reads docs/levels/report.csv (the columns named level, score_p20, score_p50, score_p90);
// levels without a won play are left out. Empty, with `error` set, when it cannot be read.
std::map<int, PlayedScores> readPlayedScores(const std::string& path, std::string& error);

// The shots that let the bot win about `share` of its plays: the measured share nearest
// to it; 0 when the report has none.
int shotsForWinShare(const PlayedScores& played, double share);

// Star scores from play: one star at the 20th percentile of won scores, three at the 90th,
// two halfway, rounded to 100 and strictly rising.
void starsFromPlay(const PlayedScores& played, int scores[3]);

}  // namespace levelgen
