#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Bot/AimChoice.h"

// A headless player for the level designer: it plays a shipped level through the real
// GameLogic on the virtual clock, with no drawing, to its end (the reward phase
// included), and reports how it went.
namespace bot {

struct PlayOptions {
  int level = 1;
  uint64_t seed = 1;
  Policy policy = Policy::Greedy;
  bool boosters = false;  // the bot takes no booster or skill unless asked
  // The one-star score is also the least winning score; with the floor away the level is won
  // as soon as its goal is met, which shows the scores a goal is naturally reached with.
  bool floorAway = false;
  // What the level would play like with other shots or another one-star score than the sheet
  // gives (0: the sheet's; the floor away outranks oneStar). The level tuner tries changes so.
  int shots = 0;
  long long oneStar = 0;
  double maxSeconds = 3600;  // virtual seconds before a play counts as stuck
};

struct PlayResult {
  int level = 0;
  uint64_t seed = 0;
  bool won = false;
  bool ended = false;  // the level ended by its rules (not stuck)
  long long score = 0;
  long long goalScore = 0;  // the score when the level was won, before the board drop and bonus
  // The least shots the sheet could have given for the same win: the sheet's shots less the
  // fewest left at any moment before the win (minus bubbles take shots, plus bubbles give
  // them); 0 for a lost play.
  int shotsSpent = 0;
  int stars = 0;
  int shotsFired = 0;  // shots the bot fired
  int shotsGiven = 0;  // the sheet's shots plus any added in play
  int skillsUsed = 0;
  double virtualSeconds = 0;
};

// Sets up the headless engine the plays run on (resources from `resDir`: the first call's
// stay for the process) and reads the level data; false with a message when it cannot.
bool prepare(const std::string& resDir, std::string& error);
// True for a level the shipped data holds and may start.
bool levelExists(int level);
int levelTotal();

PlayResult playLevel(const PlayOptions& options);

// "level N seed S won|lost score X stars Y shots U/T"
std::string resultLine(const PlayResult& result);

struct Summary {
  int plays = 0;
  int wins = 0;
  long long p20 = 0, p50 = 0, p90 = 0;  // score percentiles
};
Summary summarize(const std::vector<PlayResult>& results);
// "summary plays K won W win rate R% score p20 A p50 B p90 C"
std::string summaryLine(const Summary& summary);

}  // namespace bot
