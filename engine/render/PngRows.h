#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Decodes an 8-bit RGB or RGBA PNG (not interlaced) one row at a time, handing each row as
// RGBA bytes (alpha 255 for RGB) to `row`, top row first: a large picture is never held
// whole outside the texture it goes to. Any other kind of PNG gives false with
// `unsupported` set, for the caller to decode whole; damaged data gives false with a reason.
bool decodePngRows(const std::string& bytes,
                   const std::function<void(int width, int height)>& start,
                   const std::function<void(int y, const uint8_t* rgba)>& row, bool& unsupported,
                   std::string& error);

}  // namespace engine
