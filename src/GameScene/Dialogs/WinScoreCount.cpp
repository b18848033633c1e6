/*
 * Counts a score up in at most 20 ticks, the last one cut short to land exactly on the score.
 */
#include "GameScene/Dialogs/WinScoreCount.h"

long long winScoreStep(long long score) {
  // A positive score gives at least 1, which lets the loop in winScoreValues end.
  if (score <= 0) return 0;
  return (score + 19) / 20;
}

long long winScoreTick(long long shown, long long score, long long step) {
  if (shown >= score) return shown;
  if (step > score - shown) return score;
  return shown + step;
}

std::vector<long long> winScoreValues(long long score) {
  std::vector<long long> values;
  const long long step = winScoreStep(score);
  for (long long shown = 0; shown < score;) {
    shown = winScoreTick(shown, score, step);
    values.push_back(shown);
  }
  return values;
}
