// Character-map pictures: strips of equal glyph cells in character order, for the engine's
// LabelAtlas. The map's level numbers use "Fonts/dtgk_shuzi.png".
#include <string>
#include <vector>

#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

// Glyph strokes in a 20 x 28 cell, drawn between x 4..16 and y 4..24 so that the outline
// (3.5 px either side of the stroke's centre) stays inside the cell.
struct Glyph {
  std::string strokes;  // path data, stroked
  bool dot = false;     // a round dot at (10, 22.5) instead of strokes
};

const std::vector<Glyph>& levelNumberGlyphs() {
  static const std::vector<Glyph> glyphs = {
      {"", true},                  // .
      {"M14.5 4 L5.5 24", false},  // /
      {"M10 4 C13.6 4 15.6 8.4 15.6 14 C15.6 19.6 13.6 24 10 24 C6.4 24 4.4 19.6 4.4 14 "
       "C4.4 8.4 6.4 4 10 4 Z",
       false},                          // 0
      {"M5.8 8.2 L10.8 4 V24", false},  // 1
      {"M4.6 8.6 C5 5.6 7.2 4 10 4 C13.2 4 15.4 6.2 15.4 9.2 C15.4 13 11 16.4 4.6 24 H15.6",
       false},  // 2
      {"M5 6 C6.3 4.6 8 4 10 4 C13 4 15 5.8 15 8.6 C15 11.6 12.6 13.6 9 13.6 "
       "C13 13.6 15.6 15.6 15.6 18.8 C15.6 22 13.2 24 10 24 C7.6 24 5.6 23 4.4 21.4",
       false},                             // 3
      {"M13 24 V4 L4.4 17.4 H16", false},  // 4
      {"M15 4 H6.2 L5.2 12.8 C6.6 12 8.2 11.6 10 11.6 C13.5 11.6 15.6 14 15.6 17.6 "
       "C15.6 21.4 13.2 24 9.8 24 C7.6 24 5.6 23.2 4.4 21.6",
       false},  // 5
      {"M14.6 5.2 C13.3 4.4 11.8 4 10.4 4 C6.6 4 4.4 8.2 4.4 14.5 C4.4 20.4 6.8 24 10.2 24 "
       "C13.6 24 15.6 21.4 15.6 18 C15.6 14.6 13.6 12.2 10.4 12.2 C7.8 12.2 5.6 13.6 4.6 16",
       false},                                          // 6
      {"M4.6 4 H15.6 C12.2 9.6 9.6 16 8.6 24", false},  // 7
      {"M10 4 C12.8 4 14.6 5.8 14.6 8.4 C14.6 11 12.8 13 10 13 C7.2 13 5.4 11 5.4 8.4 "
       "C5.4 5.8 7.2 4 10 4 Z M10 13 C13.4 13 15.6 15.4 15.6 18.5 C15.6 21.8 13.2 24 10 24 "
       "C6.8 24 4.4 21.8 4.4 18.5 C4.4 15.4 6.6 13 10 13 Z",
       false},  // 8
      {"M5.4 22.8 C6.7 23.6 8.2 24 9.6 24 C13.4 24 15.6 19.8 15.6 13.5 C15.6 7.6 13.2 4 9.8 4 "
       "C6.4 4 4.4 6.6 4.4 10 C4.4 13.4 6.4 15.8 9.6 15.8 C12.2 15.8 14.4 14.4 15.4 12",
       false},  // 9
  };
  return glyphs;
}

// White glyphs with a warm brown rim, the look of the map's level numbers: the rim is a
// wide stroke under a narrower white one, so joins and ends stay round.
void characterStrip(ArtWriter& w, const char* path, const std::vector<Glyph>& glyphs, int cellW,
                    int cellH) {
  SvgDoc d(cellW * static_cast<int>(glyphs.size()), cellH);
  const std::string fill =
      d.linear(0, 4, 0, 24, {{0, "#FFFFFF"}, {0.55, "#FFFFFF"}, {1, tone::cream.base}}, true);
  const std::string& rim = tone::wood.line;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    std::string cell;
    if (!g.strokes.empty()) {
      cell += fmt(
          "<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"7\" stroke-linecap=\"round\" "
          "stroke-linejoin=\"round\"/>",
          g.strokes.c_str(), rim.c_str());
      cell +=
          fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"3.6\" "
              "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
              g.strokes.c_str(), fill.c_str());
    }
    if (g.dot) {
      cell += fmt("<circle cx=\"10\" cy=\"22.5\" r=\"3.5\" fill=\"%s\"/>", rim.c_str());
      cell += fmt("<circle cx=\"10\" cy=\"22.5\" r=\"1.8\" fill=\"%s\"/>", fill.c_str());
    }
    d.add(fmt("<g transform=\"translate(%zu 0)\">%s</g>", i * static_cast<size_t>(cellW),
              cell.c_str()));
  }
  w.picture(path, d);
}

}  // namespace

void drawFontPictures(ArtWriter& w) {
  // Cells of 20 x 28 from '.': '.', '/', then the digits.
  characterStrip(w, "Fonts/dtgk_shuzi.png", levelNumberGlyphs(), 20, 28);
}

}  // namespace artgen
