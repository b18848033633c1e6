#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Decoding and encoding of pictures (PNG, and whatever else SDL_image reads).
// Failures come back as false with a one-line reason; nothing is logged here.
bool loadImageFile(const std::string& path, PixelImage& out, std::string& error);
bool decodeImage(const std::string& bytes, PixelImage& out, std::string& error);
bool savePng(const PixelImage& image, const std::string& path, std::string& error);
// The size a PNG file's header gives, without decoding it; false for anything else.
bool pngSize(const std::string& bytes, int& width, int& height);

PixelImage makeSolidImage(int width, int height, Color4B color);
// The pixel at column x, row y (y down from the top row); transparent black outside.
Color4B pixelAt(const PixelImage& image, int x, int y);

}  // namespace engine
