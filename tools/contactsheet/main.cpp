// Contact sheet of a sprite atlas for review: every frame on its own cell, rebuilt at its
// source size from the trimmed rectangle and offsets, with its name under it.
//
//   contactsheet ATLAS.json OUT.png [--cell PX] [--columns N] [--zoom Z]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Lets a unique_ptr own an SDL surface, so the early returns in main free it too.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int fail(const std::string& message) {
  std::fprintf(stderr, "contactsheet: %s\n", message.c_str());
  return 1;
}

// Fills r with 8 pixel squares so that transparent parts of a frame show up. The pattern starts at
// the corner of r, and the last squares are cut to fit: a width of 20 gives columns of 8, 8 and 4.
void checker(SDL_Surface* s, SDL_Rect r) {
  for (int y = r.y; y < r.y + r.h; y += 8)
    for (int x = r.x; x < r.x + r.w; x += 8) {
      const bool dark = ((x - r.x) / 8 + (y - r.y) / 8) % 2;
      SDL_Rect c{x, y, std::min(8, r.x + r.w - x), std::min(8, r.y + r.h - y)};
      SDL_FillRect(
          s, &c,
          dark ? SDL_MapRGB(s->format, 150, 150, 158) : SDL_MapRGB(s->format, 178, 178, 186));
    }
}

// The four one-pixel strips lie inside r, so the outline does not spill into the margin around it.
void outline(SDL_Surface* s, SDL_Rect r, Uint32 color) {
  SDL_Rect edges[4] = {{r.x, r.y, r.w, 1},
                       {r.x, r.y + r.h - 1, r.w, 1},
                       {r.x, r.y, 1, r.h},
                       {r.x + r.w - 1, r.y, 1, r.h}};
  for (SDL_Rect& e : edges) SDL_FillRect(s, &e, color);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3)
    return fail("usage: contactsheet ATLAS.json OUT.png [--cell PX] [--columns N] [--zoom Z]");
  const std::string jsonPath = argv[1];
  const std::string outPath = argv[2];
  int cell = 150;
  int columns = 8;
  double zoom = 1.0;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--cell")
      cell = std::stoi(argv[i + 1]);
    else if (key == "--columns")
      columns = std::stoi(argv[i + 1]);
    else if (key == "--zoom")
      zoom = std::stod(argv[i + 1]);
    else
      return fail("unknown option " + key);
  }

  std::ifstream in(jsonPath);
  if (!in) return fail("cannot read " + jsonPath);
  // With exceptions switched off, broken JSON comes back as a discarded value, which the next
  // check turns into an error message.
  nlohmann::json atlas = nlohmann::json::parse(in, nullptr, false);
  if (atlas.is_discarded() || !atlas.contains("frames") || !atlas.contains("texture"))
    return fail("not an atlas description: " + jsonPath);
  const auto texPath =
      std::filesystem::path(jsonPath).parent_path() / atlas["texture"].get<std::string>();
  Surface tex(IMG_Load(texPath.string().c_str()));
  if (!tex) return fail("cannot load " + texPath.string());
  Surface page0(SDL_ConvertSurfaceFormat(tex.get(), SDL_PIXELFORMAT_RGBA32, 0));

  // The font library must be running before a font can be opened.
  if (TTF_Init() != 0) return fail("cannot start the font library");
  std::unique_ptr<TTF_Font, FontDeleter> font(TTF_OpenFont(kFont, 12));
  if (!font) return fail(std::string("cannot open ") + kFont);

  const int labelH = 18;
  const int n = static_cast<int>(atlas["frames"].size());
  // Rounds up so that a partly filled last row gets its space: 17 frames in 8 columns give (17 +
  // 7) / 8 = 3 rows.
  const int rows = (n + columns - 1) / columns;
  Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * (cell + labelH), 32,
                                               SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 40, 40, 48));

  int i = 0;
  for (const auto& [name, f] : atlas["frames"].items()) {
    // Cells fill row by row. With the default sizes, frame 9 lands in column 1 of row 1, at x 150
    // and y 168, the 18 extra pixels being the label strip of the row above.
    const int cx = (i % columns) * cell;
    const int cy = (i / columns) * (cell + labelH);
    ++i;
    // Missing sizes count as 1, which gives the scale below something to divide by.
    const int srcW = f.value("sourceW", 1), srcH = f.value("sourceH", 1);
    const int w = f.value("w", 1), h = f.value("h", 1);
    // Zoom is an upper limit; larger frames shrink until 4 pixels stay free on each side. A 300 by
    // 200 frame in a 150 cell gets 142 / 300, about 0.473, and so a box of 142 by 95.
    const double scale = std::min(zoom, (cell - 8.0) / std::max(srcW, srcH));
    // A very thin frame could round to zero here, so at least one pixel is kept.
    const int boxW = std::max(1, static_cast<int>(std::lround(srcW * scale)));
    const int boxH = std::max(1, static_cast<int>(std::lround(srcH * scale)));
    SDL_Rect box{cx + (cell - boxW) / 2, cy + (cell - boxH) / 2, boxW, boxH};
    checker(sheet.get(), box);
    // Where the trimmed rectangle sits inside the source picture (offsets are y up).
    const double left = (srcW - w) / 2.0 + f.value("offsetX", 0.0);
    // Reverses the packer's offset: source height 10, trimmed height 4 and offsetY -3 give 3 + 3 =
    // 6 rows above the trimmed part.
    const double top = (srcH - h) / 2.0 - f.value("offsetY", 0.0);
    SDL_Rect from{f.value("x", 0), f.value("y", 0), w, h};
    SDL_Rect to{box.x + static_cast<int>(std::lround(left * scale)),
                box.y + static_cast<int>(std::lround(top * scale)),
                std::max(1, static_cast<int>(std::lround(w * scale))),
                std::max(1, static_cast<int>(std::lround(h * scale)))};
    // Blending lets the checker pattern show through the transparent pixels.
    SDL_SetSurfaceBlendMode(page0.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(page0.get(), &from, sheet.get(), &to);
    // Drawn after the frame, or pixels reaching the border of the box would cover it.
    outline(sheet.get(), box, SDL_MapRGB(sheet->format, 90, 90, 100));
    const std::string label = name + " " + std::to_string(srcW) + "x" + std::to_string(srcH);
    Surface text(TTF_RenderUTF8_Blended(font.get(), label.c_str(), SDL_Color{235, 235, 240, 255}));
    // When the label cannot be rendered, the frame is still shown, just without its name.
    if (text) {
      // A short label is centred; one wider than the cell starts 2 pixels in, so its beginning
      // stays readable.
      SDL_Rect at{cx + std::max(2, (cell - text->w) / 2), cy + cell + 1, 0, 0};
      SDL_Rect clipTo{cx + 2, cy + cell, cell - 4, labelH};
      // Keeps a long name out of the neighbouring cell. The clip has to be lifted afterwards, or
      // the next frame would be confined to this label strip.
      SDL_SetClipRect(sheet.get(), &clipTo);
      SDL_BlitSurface(text.get(), nullptr, sheet.get(), &at);
      SDL_SetClipRect(sheet.get(), nullptr);
    }
  }
  if (IMG_SavePNG(sheet.get(), outPath.c_str()) != 0) return fail("cannot write " + outPath);
  // The font must be closed while the library is still running; left to the unique_ptr, it would
  // be closed after TTF_Quit.
  font.reset();
  TTF_Quit();
  std::printf("contactsheet: %d frames -> %s\n", n, outPath.c_str());
  return 0;
}
