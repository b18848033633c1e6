#pragma once

#include "Common/progress/SaveFlags.h"

namespace engine {
class Clock;
}

class PushService;
class User;

// Lives while the player is inside a level: the life a start takes, the one lives change
// every caller of the level uses (clamping and the life notifications), the once-a-second
// life timer, and the life given back at the end.
class LevelLives final {
 public:
  // `push` may be null (no notifications, as off Android).
  LevelLives(User& user, PushService* push, const engine::Clock& clock);

  // Adds n (negative takes), held between 0 and LifeTotal, then the notifications follow
  // the new count. Saves nothing: every caller saves Life itself.
  void addUserLife(int n);

  // The start of a level: a full stock starts its regeneration period now, then one life
  // is taken unless lives are unlimited. Both saved with the store's defaults.
  void takeLifeAtStart();
  // True when the start really took a life: not during unlimited lives, not at 0 lives.
  bool lifeTaken() const { return lifeTaken_; }

  // Gives back the life this level's start took, once; nothing when the start took none.
  // Saves Life with `flags`. True when a life came back.
  bool giveBackLife(SaveFlags flags);

  // One tick of the life timer: ends an unlimited period whose time is up, then gives one
  // life back when a regeneration period is over.
  void updateLife();

 private:
  void saveInt(const char* key, long long value, SaveFlags flags = {});

  User& user_;
  PushService* push_;
  const engine::Clock& clock_;
  bool lifeTaken_ = false;
};
