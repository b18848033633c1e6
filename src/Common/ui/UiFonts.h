#pragma once

#include <string>

namespace engine {
class Settings;
}

// The two TrueType files every text of the run is drawn with (Common/ui/FontPaths.h): the
// friendly title face for captions and numbers, the body face for running text.
struct UiFonts {
  std::string title;
  std::string body;
};

// Looked up on the disk once: at setUiFonts, else at the first call with the default
// settings.
const UiFonts& uiFonts();
void setUiFonts(const engine::Settings& settings);
