// Writes the game's SVG art sources under res/art. Run it after changing the drawing code:
//
//   artgen /path/to/res/art
//
// The build rasterises the sources; it never runs this tool.
#include <cstdio>
#include <exception>

#include "tools/artgen/Art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen RES_ART_DIR\n");
    return 2;
  }
  try {
    artgen::ArtWriter w(argv[1]);
    artgen::drawBubbles(w);
    artgen::drawBoardPieces(w);
    artgen::drawHud(w);
    artgen::drawKit(w);
    artgen::drawDialogPieces(w);
    artgen::drawMapPieces(w);
    artgen::drawAnimations(w);
    artgen::drawCharacters(w);
    artgen::drawPictures(w);
    artgen::drawTeachPictures(w);
    artgen::drawFontPictures(w);
    artgen::drawMapDialogArt(w);
    artgen::drawSidePanel(w);
    artgen::drawStoryArt(w);
    artgen::drawSocialPanelArt(w);
    artgen::drawSocialArt(w);
    artgen::drawMapRoad(w, argv[1]);
    const int n = w.finish();
    std::printf("artgen: %d files written\n", n);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
