#pragma once

namespace engine {
class Clock;
}

class User;

// Two days: a wait started this far back is already over (the wait is one day).
inline constexpr long kFixupWaitAgoSeconds = 172800;

// `updateNewFeatureUForOldVersionUsers`: a player who stands on the last level before a
// closed episode lock, has passed it and has no wait running gets a wait that is already
// over, so the map offers the unlock at once. When several locks name the level, the last
// one counts. The two saves are mirrored and flushed at once.
void updateNewFeatureUForOldVersionUsers(User& user, int currentLevel, const engine::Clock& clock);
