/*
 * Moves pictures between encoded files and plain RGBA byte arrays, four bytes a pixel with no
 * padding between rows. Loading from a path and decoding from memory both end in fromSurface(),
 * which takes over the SDL surface, converts it if needed and copies it out. The remaining
 * functions read a PNG's size, save, fill and sample such arrays.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Takes ownership of `loaded` and frees it on every path. Null means that decoding failed, and
// SDL_image's message becomes the error.
bool fromSurface(SDL_Surface* loaded, PixelImage& out, std::string& error) {
  SurfacePtr owned(loaded);
  if (!owned) {
    error = IMG_GetError();
    return false;
  }
  // A picture decoded as RGBA already is copied out as it is, not converted once more.
  SurfacePtr rgba(owned->format->format == SDL_PIXELFORMAT_RGBA32
                      ? owned.release()
                      : SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
  // Frees the unconverted surface; does nothing if it was released above.
  owned.reset();
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  SDL_LockSurface(rgba.get());
  // Copied row by row because a surface's pitch may exceed width * 4, while the output is tightly
  // packed.
  for (int y = 0; y < out.height; ++y) {
    const auto* row =
        static_cast<const char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + out.width * 4,
              out.rgba.begin() + static_cast<ptrdiff_t>(y) * out.width * 4);
  }
  SDL_UnlockSurface(rgba.get());
  return true;
}

}  // namespace

bool loadImageFile(const std::string& path, PixelImage& out, std::string& error) {
  return fromSurface(IMG_Load(path.c_str()), out, error);
}

bool decodeImage(const std::string& bytes, PixelImage& out, std::string& error) {
  if (bytes.empty()) {
    error = "no data";
    return false;
  }
  // The stream reads `bytes` in place; the 1 passed below makes SDL_image close it, whether or not
  // decoding succeeds.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return fromSurface(IMG_Load_RW(rw, 1), out, error);
}

bool pngSize(const std::string& bytes, int& width, int& height) {
  // The signature, then the IHDR chunk: length, "IHDR", width and height big-endian.
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 24 bytes reach just past the height: 8 of signature, 4 of length, 4 of type and 4 for each
  // side.
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
      bytes.compare(12, 4, "IHDR") != 0) {
    return false;
  }
  auto word = [&](size_t at) {
    uint32_t v = 0;
    // Most significant byte first: 0, 0, 1, 2 gives 258. The cast stops bytes above 127 from being
    // sign-extended.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
  };
  const uint32_t w = word(16), h = word(20);
  // Sides outside 1 to 16384 are refused, and the outputs stay untouched.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool savePng(const PixelImage& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "empty picture";
    return false;
  }
  // The surface borrows the image's pixels without copying them, so the image must outlive it;
  // saving only reads them, hence the const_cast.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<char*>(image.rgba.data()),
                                                        image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
}

PixelImage makeSolidImage(int width, int height, Color4B color) {
  PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = static_cast<char>(color.r);
    image.rgba[i + 1] = static_cast<char>(color.g);
    image.rgba[i + 2] = static_cast<char>(color.b);
    image.rgba[i + 3] = static_cast<char>(color.a);
  }
  return image;
}

Color4B pixelAt(const PixelImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
  // In a picture 10 wide, x 3 and y 2 is pixel 23, at byte 92.
  size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
  auto at = [&](size_t k) { return static_cast<uint8_t>(image.rgba[i + k]); };
  return {at(0), at(1), at(2), at(3)};
}

}  // namespace engine
