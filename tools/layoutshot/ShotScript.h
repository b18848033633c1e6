#pragma once

#include <string>
#include <vector>

namespace layoutshot {

// One line of a shot file: a command word and its arguments, split at blanks. The last
// argument of `text` keeps its blanks (everything after the node name).
struct ShotCommand {
  std::string word;
  std::vector<std::string> args;
  int line = 0;
};

// A shot file: what to put on the screen before the picture is taken.
struct ShotScript {
  int screenWidth = 720;
  int screenHeight = 1280;
  double waitSeconds = 0.1;  // time the scene runs before the picture
  std::vector<ShotCommand> commands;
};

// Reads a shot file; on a bad line returns false with "FILE:LINE: why" in `error`.
bool readShotScript(const std::string& file, ShotScript& out, std::string& error);

// The commands and their arguments, for the usage text.
const char* shotScriptHelp();

}  // namespace layoutshot
