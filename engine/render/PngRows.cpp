/*
 * Drives libpng over a PNG held in memory and passes its pixels to the caller's callbacks. The
 * header is checked first, and a kind left aside returns before either callback runs. Otherwise
 * `start` gets the size once, then `row` gets each row in one reused buffer, overwritten by the
 * next. A libpng error jumps back to the setjmp, so some rows may already be delivered when false
 * comes back.
 */
#include "engine/render/PngRows.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace engine {
namespace {

struct Reader {
  const std::string& bytes;
  size_t at = 0;
};

// Gives libpng exactly `count` bytes or fails: with 10 bytes left, a request for 12 leaves through
// onError and copies nothing.
void readBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  if (reader->at + count > reader->bytes.size()) png_error(png, "the file ends early");
  std::copy_n(reader->bytes.data() + reader->at, count, reinterpret_cast<char*>(out));
  reader->at += count;
}

void onError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  // libpng does not allow an error handler to return.
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

}  // namespace

bool decodePngRows(const std::string& bytes,
                   const std::function<void(int width, int height)>& start,
                   const std::function<void(int y, const uint8_t* rgba)>& row, bool& unsupported,
                   std::string& error) {
  unsupported = false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
  if (!png) {
    error = "no memory for the decoder";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  Reader reader{bytes};
  // Declared before setjmp so that a long jump leaves them in a defined state.
  std::vector<uint8_t> line;
  bool ok = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reader, readBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int type = png_get_color_type(png, info);
    const int interlace = png_get_interlace_type(png, info);
    if (depth != 8 || interlace != PNG_INTERLACE_NONE ||
        (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_valid(png, info, PNG_INFO_tRNS)) {
      unsupported = true;
    } else {
      // Widens 3-byte pixels to 4, matching the size of `line`; it must come before
      // png_read_update_info, which applies it.
      if (type == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
      png_read_update_info(png, info);
      start(static_cast<int>(width), static_cast<int>(height));
      line.resize(static_cast<size_t>(width) * 4);
      for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, line.data(), nullptr);
        row(static_cast<int>(y), line.data());
      }
      ok = true;
    }
  }
  // Reached after success, an unsupported kind and an error jump alike.
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return ok;
}

}  // namespace engine
