/*
 * The four drawing steps here have empty bodies and write nothing.
 */
#include "tools/artgen/Art.h"
namespace artgen {
void drawHud(ArtWriter&) {}
void drawKit(ArtWriter&) {}
void drawMapPieces(ArtWriter&) {}
void drawPictures(ArtWriter&) {}
}  // namespace artgen
