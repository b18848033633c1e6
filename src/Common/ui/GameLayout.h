#pragma once

#include <memory>
#include <string>

#include "engine/layout/FontResolver.h"
#include "engine/layout/LayoutLoader.h"

// The game's layouts, named as `Res` names them ("Common/InfoDlg"). Texts name the run's two
// faces as "title" and "body" (Common/ui/UiFonts.h); any other font goes the engine's way.
engine::FontResolver gameLayoutFonts();

// Loads a layout with the game's fonts. A missing or broken file has been logged by the
// loader; `root` is then an empty node named after the layout, so a screen still builds.
engine::LayoutLoadResult loadGameLayout(const std::string& name);
