#pragma once

#include <vector>

// The win dialog's score count-up: each 0.08 s tick raises the shown value by a twentieth of
// the score (rounded up) until it reaches the score. 1234 counts 62, 124, ... 1178, 1234.

// The raise of each tick; at least 1 for a positive score, 0 for none.
long long winScoreStep(long long score);
// The value after one tick from `shown` (never past the score).
long long winScoreTick(long long shown, long long score, long long step);
// Every value the label shows, tick by tick (tests and the look of the count).
std::vector<long long> winScoreValues(long long score);
