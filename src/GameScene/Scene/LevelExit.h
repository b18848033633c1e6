#pragma once

// The life of a level left before its first shot comes back at the exit, unless the level
// is left through Retry (the new start takes a life of its own). Whether the start took one
// at all (not during unlimited lives, not at 0 lives) is the level's lives' to say.
inline bool refundsLifeOnExit(bool moveMade, bool isRetry) {
  return !moveMade && !isRetry;
}
