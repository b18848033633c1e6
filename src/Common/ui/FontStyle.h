#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/settings/Settings.h"

// How a text in one of the game's named fonts is drawn by a TrueType label: the file, the
// pixel size on the 720 x 1280 design surface, the fill and the outline.
struct FontStyle {
  std::string file;
  int size = 24;
  engine::Color4B color{255, 255, 255, 255};
  engine::Color4B outlineColor{0, 0, 0, 255};
  int outlineWidth = 0;  // 0 = no outline
  bool operator==(const FontStyle&) const = default;
};

// The game names two pictured fonts: the score popups' bitmap font ("Fonts/zhandoufenshu.fnt",
// `GameScoreFont` of `Res`) and the map's level-number character map ("Fonts/dtgk_shuzi.png").
// Both are drawn with the title face in a look of their own. Any other name gets the body
// face at 24 with no outline and one log line.
//
// This one looks up the font files (see FontPaths.h) on each call.
FontStyle fontForResName(const std::string& resName,
                         const engine::Settings& settings = engine::Settings());
// The same with the two files already resolved: no disk access.
FontStyle styleForResName(const std::string& resName, const std::string& titleFile,
                          const std::string& bodyFile);
