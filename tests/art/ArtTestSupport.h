#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace arttest {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The build's resource folder and the atlas packer built beside it.
inline std::filesystem::path resDir() {
  return PLINKORA_RES_DIR_FOR_TESTS;
}
inline std::filesystem::path packerPath() {
  return resDir().parent_path() / "tools" / "atlaspack" / "atlaspack";
}

Surface loadRgba(const std::filesystem::path& path);
nlohmann::json readJson(const std::filesystem::path& path);
// RGBA of one pixel of an RGBA32 surface.
Uint32 pixelAt(SDL_Surface* s, int x, int y);

struct Rect {
  int x, y, w, h;
};
inline bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace arttest
