#pragma once

#include <set>
#include <string>
#include <vector>

#include "Conf/LevelData.h"

// What a level's sheet row and layout give the level state at its start, read as plain
// data. Damaged data never stops a level: each fault is logged once, naming the level and
// the place, and the safe default is used (a damaged layout cell stays empty).
namespace board {

// Shots of a level whose shot count cannot be read.
inline constexpr int kDefaultBubbleNum = 30;

struct LevelSetup {
  std::string gameMode = "pet";  // "pet" or "star"
  int bubbleNum = 0;             // shots, with the Add5Ball start booster's 5
  int goalNumTotal = 0;
  long long star1Score = 0;
  long long star2Score = 0;
  long long star3Score = 0;
  std::vector<std::string> boosterTable;
  std::vector<long long> skillTable;
  std::vector<long long> skillChargeNumTable;
  // The first launcher codes; an entry that names no bubble, or fixes a colour above the
  // level's count, is a random bubble (99).
  std::vector<long long> bubbleSequnce;
  // The layout with every damaged cell 0; odd rows 12 cells, even rows 11.
  LevelGrid lvMap;
  int lvTotalRowNum = 0;
  int bubbleColorNum = 1;        // n: the level uses colours 1..n (1..4)
  std::set<int> bubbleColorSet;  // {1, ..., n}
};

// The layout as the board may be built from it: rows cut or filled to their width, codes
// that name no bubble and fixed colours above `bubbleColorNum` emptied. Each damaged place
// is logged with `level` and its row and cell.
LevelGrid cleanLevelLayout(int level, const LevelGrid& layout, int bubbleColorNum);

// The level's start values from its sheet row (columns 2-4, 6-12, 14) and layout, as
// getDataFromLevelConfig reads them.
LevelSetup readLevelSetup(const LevelData& data, int level, bool add5BallSelected);

}  // namespace board
