#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// One line of a runner script. Points are design-surface points (y up, origin lower left).
struct ScriptCommand {
  enum class Kind { Wait, Tap, Down, Move, Up, Drag, Back, Screenshot, Nodes, Quit };
  Kind kind = Kind::Wait;
  int line = 0;
  double seconds = 0;  // wait, drag
  Vec2 from;           // tap, down, move, up, drag start
  Vec2 to;             // drag end
  std::string file;    // screenshot
  std::string name;    // nodes: the name, or its start followed by "*"
};

// Parses a whole script before anything runs. On the first bad line returns false with
// `error` = "script FILE:LINE: <what is wrong>".
bool parseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptCommand>& out, std::string& error);
bool loadScript(const std::string& fileName, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace engine
