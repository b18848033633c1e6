#include "tools/artgen/Art.h"
namespace artgen {
void drawBoardPieces(ArtWriter&) {}
void drawHud(ArtWriter&) {}
void drawKit(ArtWriter&) {}
void drawMapPieces(ArtWriter&) {}
void drawAnimations(ArtWriter&) {}
void drawCharacters(ArtWriter&) {}
void drawPictures(ArtWriter&) {}
}  // namespace artgen
