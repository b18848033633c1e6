#pragma once

#include <cstdint>

// The map's clockwork as plain functions of the saved values and "now" (wall-clock epoch
// seconds), so that every rule can be checked on a table. The scene applies the results to
// the player record and the labels.

// The lives as saved: `consumeTime` is the start of the running recovery period, -1 when
// lives are full.
struct LifeState {
  int life = 0;
  int lifeTotal = 5;
  int64_t consumeTime = -1;
};

// What a refill decided. `added` lives go to the player (the caller holds them at the cap);
// `consumeTime` is the new start of the period. `full` means the label reads "Full";
// otherwise `secondsLeft` is the time to the next life.
struct LifeCredit {
  int added = 0;
  int64_t consumeTime = -1;
  bool full = false;
  int64_t secondsLeft = 0;
  bool operator==(const LifeCredit&) const = default;
};

// The time away credited when the map is built: every whole period since consumeTime.
// Reaching the cap ends the period (-1); otherwise the period moves on by the periods
// credited. A start in the future (the clock was set back) starts the period now.
LifeCredit creditLivesAway(const LifeState& lives, int64_t now, int64_t period);

// The once-a-second tick. When the period has run out, one life comes back and the next
// period starts at this tick; when more than one whole period has passed (the loop was
// stopped: the game in the background, the engine paused), every whole period is credited
// and consumeTime moves on by whole periods, so no time away is lost.
LifeCredit tickLives(const LifeState& lives, int64_t now, int64_t period);

// An unlimited-lives period as saved.
struct UnlimitedState {
  bool on = false;
  int64_t start = -1;   // UnlimitedLifeStartTM
  int64_t length = -1;  // UnlimitedLifeTM, counted from start
};

// Seconds left of the period (0 or less: over).
int64_t unlimitedLeft(const UnlimitedState& state, int64_t now);

enum class UnlimitedPhase { None, Running, Ended };
// Running while time is left; Ended once a period that is on has run out (the tick then
// resets it and fills the lives); None when no period is on.
UnlimitedPhase unlimitedPhase(const UnlimitedState& state, int64_t now);

// Seconds left of a wait that started at `start` and lasts `length` (episode lock, sale).
inline int64_t waitLeft(int64_t start, int64_t now, int64_t length) {
  return length - (now - start);
}
