#pragma once

#include <string>

struct ConfigTable;

// The title of the win and retry dialogs: a hard level reads "(Hard) Level " and its
// number at scale 0.8 beside the hard mark; any other "Level", a blank and the number.
struct LevelTitle {
  std::string text;
  float scale = 1;
  bool hard = false;
};
LevelTitle levelTitle(const ConfigTable& config, int level);
