// Build-time sprite atlas packer: trims the transparent borders of a list of PNG frames, packs
// them into one picture and writes the atlas JSON that the sprite-frame cache reads.
//
//   atlaspack --list FRAMES.txt --json OUT.json --png OUT.png [--padding N] [--max SIDE]
//
// FRAMES.txt holds one frame a line: the frame name, a tab, the PNG path.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/atlaspack/ShelfPacker.h"
#include "tools/atlaspack/Trim.h"

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Frame {
  std::string name;
  std::string path;
  Surface pixels;
  atlaspack::TrimRect trim;
};

// Returns the exit code, so main can report and leave in one statement.
int fail(const std::string& message) {
  std::fprintf(stderr, "atlaspack: %s\n", message.c_str());
  return 1;
}

// Gives null when either loading or conversion fails. RGBA32 puts the bytes in the order R, G, B,
// A on any machine, and trimTransparent depends on that when it reads alpha from the fourth byte.
Surface loadRgba(const std::string& path) {
  Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Whole numbers stay integers in the JSON; the trim keeps every offset whole.
nlohmann::json frameJson(const Frame& f, const atlaspack::PackPlace& at) {
  const int srcW = f.pixels->w;
  const int srcH = f.pixels->h;
  // The offsets run from the source centre to the trimmed centre, with y pointing up. For a 10 by
  // 10 source trimmed to x 6, y 6, w 4, h 4, offsetX is (12 + 4 - 10) / 2 = 3 and offsetY is (10 -
  // 12 - 4) / 2 = -3. The halves are exact because trimming matched the parity.
  return {{"x", at.x},
          {"y", at.y},
          {"w", f.trim.w},
          {"h", f.trim.h},
          {"offsetX", (2 * f.trim.x + f.trim.w - srcW) / 2},
          {"offsetY", (srcH - 2 * f.trim.y - f.trim.h) / 2},
          {"sourceW", srcW},
          {"sourceH", srcH}};
}

}  // namespace

int main(int argc, char** argv) {
  std::string listPath, jsonPath, pngPath;
  int padding = 2;
  int maxSide = 4096;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--list") {
      listPath = value;
    } else if (key == "--json") {
      jsonPath = value;
    } else if (key == "--png") {
      pngPath = value;
    } else if (key == "--padding") {
      padding = std::stoi(value);
    } else if (key == "--max") {
      maxSide = std::stoi(value);
    } else {
      return fail("unknown option " + key);
    }
  }
  if (listPath.empty() || jsonPath.empty() || pngPath.empty())
    return fail("usage: atlaspack --list FRAMES.txt --json OUT.json --png OUT.png");

  std::ifstream list(listPath);
  if (!list) return fail("cannot read " + listPath);
  std::vector<Frame> frames;
  std::map<std::string, std::string> seen;
  for (std::string line; std::getline(list, line);) {
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) return fail("line without a tab in " + listPath + ": " + line);
    // Pixels and trim stay empty here; the next loop fills them once the whole list has been read
    // and checked.
    Frame f{line.substr(0, tab), line.substr(tab + 1), nullptr, {}};
    // Names become keys of the JSON object, where a second frame of the same name would replace
    // the first.
    if (!seen.emplace(f.name, f.path).second) return fail("frame named twice: " + f.name);
    frames.push_back(std::move(f));
  }
  if (frames.empty()) return fail("no frames in " + listPath);

  std::vector<atlaspack::PackSize> sizes;
  // Sizes are pushed in frame order, which is what lets places[i] be matched with frames[i]
  // further down.
  for (Frame& f : frames) {
    f.pixels = loadRgba(f.path);
    if (!f.pixels) return fail("cannot load " + f.path + ": " + IMG_GetError());
    // SDL requires the lock before pixels are read directly on surfaces that need locking, such as
    // run-length encoded ones.
    SDL_LockSurface(f.pixels.get());
    f.trim = atlaspack::trimTransparent(static_cast<const unsigned char*>(f.pixels->pixels),
                                        f.pixels->w, f.pixels->h, f.pixels->pitch);
    SDL_UnlockSurface(f.pixels.get());
    sizes.push_back({f.trim.w, f.trim.h});
  }

  const auto packed = atlaspack::packSmallest(sizes, padding, maxSide);
  if (!packed) return fail("frames do not fit in " + std::to_string(maxSide) + " px");

  Surface page(
      SDL_CreateRGBSurfaceWithFormat(0, packed->width, packed->height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!page) return fail(std::string("cannot create the page: ") + SDL_GetError());
  // Clears the page to full transparency, so the padding and unused space stay invisible.
  SDL_FillRect(page.get(), nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
  nlohmann::json out;
  // Just the file name is stored, without its folder. The contact sheet tool looks for the picture
  // beside the JSON, so the two outputs belong in the same folder.
  out["texture"] = std::filesystem::path(pngPath).filename().string();
  out["frames"] = nlohmann::json::object();
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    // Copies colour and alpha unchanged. Blending with the empty page would darken the colour of
    // half-transparent pixels.
    SDL_SetSurfaceBlendMode(f.pixels.get(), SDL_BLENDMODE_NONE);
    SDL_Rect from{f.trim.x, f.trim.y, f.trim.w, f.trim.h};
    // The blit may write the clipped area back into this rectangle, so it is a separate copy and
    // the packed place stays as it was for the JSON.
    SDL_Rect to{packed->places[i].x, packed->places[i].y, f.trim.w, f.trim.h};
    if (SDL_BlitSurface(f.pixels.get(), &from, page.get(), &to) != 0)
      return fail("cannot copy " + f.name + ": " + SDL_GetError());
    out["frames"][f.name] = frameJson(f, packed->places[i]);
  }

  std::filesystem::create_directories(std::filesystem::path(pngPath).parent_path());
  std::filesystem::create_directories(std::filesystem::path(jsonPath).parent_path());
  if (IMG_SavePNG(page.get(), pngPath.c_str()) != 0)
    return fail("cannot write " + pngPath + ": " + IMG_GetError());
  std::ofstream json(jsonPath);
  json << out.dump(1) << '\n';
  // A stream that failed to open stays failed, so this one check covers both opening and the
  // writes reported so far.
  if (!json) return fail("cannot write " + jsonPath);
  return 0;
}
