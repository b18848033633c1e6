#pragma once

#include <string>

// The game names its sounds and music as `Res` does ("Sound/click_generic.mp3"). The build
// makes every one of them from a recipe as Ogg Vorbis under the same folder and name, so
// only the extension differs: "Sound/click_generic.mp3" is built as
// "Sound/click_generic.ogg". The result is relative to the resource folder, like the name.
//
// Any extension of the last path part is replaced (".mp3", ".wav"); a name without one gets
// ".ogg" added; a name already ending in ".ogg" and the empty name come back unchanged.
std::string soundFile(const std::string& resName);

// The first of the files every start needs (the level sheet, the loading screen's layout)
// that `resDir` lacks, relative to it; empty when it has them all. A folder without them is
// no resource folder, and the game refuses to start from it.
std::string missingStartResource(const std::string& resDir);
