#pragma once

#include <nlohmann/json.hpp>
#include <string>

class Analytics;
class LevelLives;
class PushService;
class ScoreReport;
class User;

namespace engine {
class Clock;
}

// The bookkeeping of a won level: the life given back, the pass, the stars and the best
// score in the player record and the save store (written together, one flush), the next
// level or the wait of an episode lock, the achievement counters, the score server and
// the host's analytics.
struct LevelResult {
  int level = 1;  // gCurrentLevel
  long long score = 0;
  long long star1Score = 0, star2Score = 0, star3Score = 0;
  bool petMode = true;
  int goalNumTotal = 0;
  int useSkillNum = 0;
  int collectableBubbleNum = 0;
};

struct WinServices {
  User& user;
  const engine::Clock& clock;
  LevelLives* lives = nullptr;     // null: no life to give back
  Analytics* analytics = nullptr;  // null: no events
  PushService* push = nullptr;     // null: no notification
  ScoreReport* server = nullptr;   // null: nothing sent
  bool android = false;
};

struct WinBook {
  int lvStarNum = 0;  // the stars of the final score
  bool firstPass = false;
  bool movedOn = false;
  bool lockWaitStarted = false;
  bool newHighScore = false;
  bool lifeGivenBack = false;
  nlohmann::json serverTable = nlohmann::json::object();
};

// The lock number (1-based position in MapLockInfo, the last when several match) when
// the level is a lock level: above 30 and the last level before a lock. 0 otherwise.
int episodeLockOf(const User& user, int level);

WinBook bookLevelWin(const LevelResult& result, WinServices& services);
