#pragma once

#include <map>
#include <string>

namespace levelgen {

// Scores the bot's greedy wins reached on a level, from the level report.
struct PlayedScores {
  long long p20 = 0, p50 = 0, p90 = 0;
  // The score at which the goal was met, 20th percentile (column goal_score_p20; 0 when the
  // report predates it).
  long long goalP20 = 0;
  double winRate = 0;  // greedy
  // Shots the bot needed to win at a share of its plays (share -> shots), from the columns
  // shots_needed_pNN; a share that takes in a lost play is left out.
  std::map<double, int> shotsNeeded;
  // The same with the one-star floor in place (columns floor_shots_needed_pNN), when the report
  // has them; the generator prefers these.
  std::map<double, int> floorShotsNeeded;
};

// Reads docs/levels/report.csv (the columns named level, score_p20, score_p50, score_p90);
// levels without a won play are left out. Empty, with `error` set, when it cannot be read.
std::map<int, PlayedScores> readPlayedScores(const std::string& path, std::string& error);

// The shots that let the bot win at least `share` of its plays with the floor in place (the
// first measured share at or above it, else the highest measured); 0 when the report has none.
int shotsForWinShare(const PlayedScores& played, double share);

// The shots with which the bot won at least `share` of its plays of the level as shipped but
// with shots to spare (the shots its wins spent, columns shots_needed_pNN): a play given fewer
// shots plays the same up to its last one, so this is the count that wins that share. 0 when
// even the spare shots did not win that share.
int shippedShotsForShare(const PlayedScores& shipped, double share);

// The one-star score checked against the plays of the level as shipped: where the floor held
// hardly any win back (the 20th percentile of the score at the goal lies more than a quarter
// above it), it rises to that percentile, rounded to 100.
int oneStarAfterShippedPlay(int oneStar, const PlayedScores& shipped);

// The one-star score from a report played with the floor out of the way: the 20th percentile
// of the scores at which the goal was met, rounded to 100; 0 when the report has none.
int oneStarFromPlay(const PlayedScores& floorAway);

// Two and three stars from the final won scores of the shipped level: three at their 90th
// percentile, two halfway between their median and the 90th; above `oneStar` and strictly
// rising, rounded to 100. `shotsCut` shots fewer than the plays had cost every win as many
// bonus balls at the end, so the stars come down by what those would have scored.
void upperStarsFromPlay(const PlayedScores& shipped, int oneStar, int scores[3], int shotsCut = 0);

}  // namespace levelgen
