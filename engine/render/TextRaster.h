#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// Lines of a text broken for a font: at every '\n', and, with a wrap width, between words
// (inside a word only when the word alone is too wide). Sizes are pixels and include the
// outline on both sides.
struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> lineWidths;
  int lineHeight = 0;
  int width = 0;   // widest line
  int height = 0;  // all lines
};

TextLayout layoutText(TTF_Font* font, const std::string& utf8, int wrapWidth, int outlineWidth);

struct TextPaint {
  Color4B color;
  Color4B outlineColor{0, 0, 0, 255};
  int outlineWidth = 0;
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
};

// Draws the laid-out lines into a picture of `boxWidth` x `boxHeight` pixels (0: the
// text's own size), aligned inside it.
PixelImage rasterText(TTF_Font* font, const TextLayout& layout, const TextPaint& paint,
                      int boxWidth, int boxHeight);

}  // namespace engine
