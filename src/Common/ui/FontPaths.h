#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Settings;
}

// Where the game's two TrueType faces are found. The title face (titles, numbers, score
// popups) is a friendly rounded one, the body face (every other text) DejaVu Sans. The
// settings "fonts.title" and "fonts.body" name the files; without them the Debian paths
// below are used. A named file that is missing is looked for by its file name in the
// standard font folders; when that fails too, the default is tried, then DejaVu, with one
// log line saying what was used instead. Each call looks at the disk: resolve once.
inline constexpr const char* kDefaultTitleFont =
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
inline constexpr const char* kDefaultBodyFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFallbackTitleFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string titleFontFile(const engine::Settings& settings);
std::string bodyFontFile(const engine::Settings& settings);

// The folders searched by file name: the system's font folders, then the user's.
std::vector<std::filesystem::path> standardFontDirs();

// The first of `candidates` that exists, as given or by its file name in `searchDirs` (or
// a folder directly below one). When it is not the first candidate, one log line names
// `role` and what stands in; when none exists, one log line and the first candidate comes
// back unchanged (the label code then logs that it cannot open it).
std::string resolveFontFile(const std::string& role, const std::vector<std::string>& candidates,
                            const std::vector<std::filesystem::path>& searchDirs);
