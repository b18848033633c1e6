#include "art/ArtTestSupport.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>

namespace arttest {

Surface loadRgba(const std::filesystem::path& path) {
  Surface loaded(IMG_Load(path.string().c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

nlohmann::json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
  Uint32 v;
  std::memcpy(&v, row + x * 4, 4);
  return v;
}

}  // namespace arttest
