/*
 * Breaks UTF-8 text into measured lines and draws them into an RGBA pixel buffer with SDL_ttf.
 * layoutText comes first, cutting at newlines and wrapping each paragraph; rasterText takes that
 * layout, places the lines by the alignment and blends outline and fill onto a transparent canvas.
 * Both need the same font and outline width, since the layout's sizes already contain the outline.
 */
#include "engine/render/TextRaster.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// Text that SDL_ttf fails to measure counts as 0 wide, so wrapping treats it as fitting.
int measure(TTF_Font* font, const std::string& text) {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the UTF-8 sequence that starts with `lead`.
size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // A stray continuation byte or invalid lead counts as one byte, so breakWord still advances.
  return 1;
}

// Splits a word that is wider than `limit` at character boundaries.
void breakWord(TTF_Font* font, const std::string& word, int limit, std::vector<std::string>& out,
               std::string& rest) {
  std::string line;
  for (size_t i = 0; i < word.size();) {
    size_t n = std::min(utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string next = line + word.substr(i, n);
    // A line accepts its first character even if that alone exceeds the limit; otherwise empty
    // lines would be emitted.
    if (!line.empty() && measure(font, next) > limit) {
      out.push_back(line);
      line = word.substr(i, n);
    } else {
      line = next;
    }
    i += n;
  }
  // The last piece is handed back rather than pushed, so the words that follow can join its line.
  rest = line;
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, int limit,
                   std::vector<std::string>& out) {
  if (limit <= 0) {
    out.push_back(paragraph);
    return;
  }
  std::string line;
  size_t i = 0;
  // The <= gives an empty paragraph one pass with an empty word, and a trailing space one more,
  // which keeps that space on the line.
  while (i <= paragraph.size()) {
    size_t space = paragraph.find(' ', i);
    if (space == std::string::npos) space = paragraph.size();
    std::string word = paragraph.substr(i, space - i);
    i = space + 1;
    std::string candidate = line.empty() ? word : line + " " + word;
    if (measure(font, candidate) <= limit) {
      line = candidate;
    } else {
      if (!line.empty()) out.push_back(line);
      if (measure(font, word) > limit) {
        breakWord(font, word, limit, out, line);
      } else {
        line = word;
      }
    }
  }
  out.push_back(line);
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Porter-Duff "over" of a rendered line onto the canvas (both straight alpha).
void blendOnto(PixelImage& canvas, SDL_Surface* rendered, int x0, int y0) {
  if (!rendered) return;
  // RGBA32 fixes the byte order as R, G, B, A on any endianness, which the indexing below relies
  // on.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
      SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return;
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < rgba->h; ++y) {
    int cy = y0 + y;
    if (cy < 0 || cy >= canvas.height) continue;
    // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      int cx = x0 + x;
      if (cx < 0 || cx >= canvas.width) continue;
      const uint8_t* s = row + x * 4;
      float sa = s[3] / 255.0f;
      if (sa <= 0) continue;
      auto* d = reinterpret_cast<uint8_t*>(
          &canvas.rgba[(static_cast<size_t>(cy) * canvas.width + cx) * 4]);
      float da = d[3] / 255.0f;
      // Never zero here, as sa is above 0, so the division is defined. White at alpha 51 over
      // opaque black: sa 0.2, da 1, oa 1, and each channel becomes 51.
      float oa = sa + da * (1 - sa);
      for (int k = 0; k < 3; ++k) {
        float c = (s[k] * sa + d[k] * da * (1 - sa)) / oa;
        d[k] = static_cast<uint8_t>(std::clamp(c + 0.5f, 0.0f, 255.0f));
      }
      d[3] = static_cast<uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  }
  SDL_UnlockSurface(rgba.get());
}

}  // namespace

TextLayout layoutText(TTF_Font* font, const std::string& utf8, int wrapWidth, int outlineWidth) {
  TextLayout layout;
  if (!font) return layout;
  int pad = 2 * std::max(0, outlineWidth);
  size_t start = 0;
  while (true) {
    size_t nl = utf8.find('\n', start);
    std::string paragraph =
        utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    // The outline's share comes off before wrapping. The floor of 1 matters because 0 means no
    // wrapping: width 5 with outline 3 gives 5 - 6, raised to 1.
    wrapParagraph(font, paragraph, wrapWidth > 0 ? std::max(1, wrapWidth - pad) : 0, layout.lines);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // Empty text still passes through the loop once and leaves one blank line; dropping it makes the
  // size 0 x 0.
  if (utf8.empty()) layout.lines.clear();
  layout.lineHeight = TTF_FontLineSkip(font);
  for (const auto& line : layout.lines) {
    int w = line.empty() ? 0 : measure(font, line) + pad;
    layout.lineWidths.push_back(w);
    layout.width = std::max(layout.width, w);
  }
  // The outline is added once for the whole block, not per line: 3 lines of height 20 with outline
  // 2 give 64.
  layout.height =
      layout.lines.empty() ? 0 : static_cast<int>(layout.lines.size()) * layout.lineHeight + pad;
  return layout;
}

PixelImage rasterText(TTF_Font* font, const TextLayout& layout, const TextPaint& paint,
                      int boxWidth, int boxHeight) {
  PixelImage canvas;
  canvas.width = boxWidth > 0 ? boxWidth : layout.width;
  canvas.height = boxHeight > 0 ? boxHeight : layout.height;
  // An early return carries the dimensions but leaves rgba empty.
  if (!font || canvas.width <= 0 || canvas.height <= 0) return canvas;
  canvas.rgba.assign(static_cast<size_t>(canvas.width) * canvas.height * 4, 0);

  int outline = std::max(0, paint.outlineWidth);
  int top = 0;
  // Text taller than the box makes top negative; blendOnto clips the rows that fall outside.
  if (paint.vAlign == TextVAlign::Center) top = (canvas.height - layout.height) / 2;
  if (paint.vAlign == TextVAlign::Bottom) top = canvas.height - layout.height;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    if (line.empty()) continue;
    int lw = layout.lineWidths[i];
    int left = 0;
    if (paint.hAlign == TextHAlign::Center) left = (canvas.width - lw) / 2;
    if (paint.hAlign == TextHAlign::Right) left = canvas.width - lw;
    int y = top + static_cast<int>(i) * layout.lineHeight;
    if (outline > 0) {
      TTF_SetFontOutline(font, outline);
      SDL_Color oc{paint.outlineColor.r, paint.outlineColor.g, paint.outlineColor.b,
                   paint.outlineColor.a};
      std::unique_ptr<SDL_Surface, SurfaceDeleter> stroke(
          TTF_RenderUTF8_Blended(font, line.c_str(), oc));
      // The outline is state on the shared font, so it must be back at 0 before the fill is
      // rendered or later text is measured.
      TTF_SetFontOutline(font, 0);
      blendOnto(canvas, stroke.get(), left, y);
    }
    SDL_Color fc{paint.color.r, paint.color.g, paint.color.b, paint.color.a};
    std::unique_ptr<SDL_Surface, SurfaceDeleter> fill(
        TTF_RenderUTF8_Blended(font, line.c_str(), fc));
    // The stroke surface extends past the glyphs by the outline on each side, so the fill moves in
    // by that much to sit centred.
    blendOnto(canvas, fill.get(), left + outline, y + outline);
  }
  return canvas;
}

}  // namespace engine
