/*
 * Turns sound names into built file names and checks a resource folder for the files a start
 * needs.
 */
#include "Common/ui/ResourcePaths.h"

#include <filesystem>

std::string soundFile(const std::string& resName) {
  if (resName.empty()) return resName;
  const size_t slash = resName.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The search covers the whole path: in "a.b/click" the dot at 1 lies before the name at 4,
  // giving "a.b/click.ogg".
  const size_t dot = resName.find_last_of('.');
  // A dot that starts the last part ("Sound/.hidden") names no extension.
  if (dot == std::string::npos || dot <= nameStart) return resName + ".ogg";
  return resName.substr(0, dot) + ".ogg";
}

std::string missingStartResource(const std::string& resDir) {
  for (const char* file : {"levels/sheet.csv", "LoadingScene/LoadingScene.json"}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(resDir) / file, ec)) return file;
  }
  return {};
}
