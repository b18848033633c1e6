#pragma once

#include <functional>
#include <string>

namespace engine {

// Turns the font a layout names (a TrueType file, or a font name of the game's own) into
// the TrueType file a label opens. The game supplies its own; without one, names ending in
// ".ttf" or ".otf" are used as they are and everything else gets DejaVu Sans.
using FontResolver = std::function<std::string(const std::string& font)>;

inline constexpr const char* kDefaultLayoutFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string defaultLayoutFont(const std::string& font);

}  // namespace engine
