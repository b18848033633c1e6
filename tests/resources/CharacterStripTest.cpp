// The map's level-number strip is read by a character-map label in cells of 20 x 28 from '.':
// '.', '/', then the digits. A strip of another size or with a glyph across a cell border
// shows cut or shifted digits on every level button.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ImageFile.h"

namespace {

TEST(CharacterStripTest, LevelNumberGlyphsFillTheirOwnCells) {
  constexpr int kCellW = 20, kCellH = 28, kCells = 12;
  engine::PixelImage strip;
  std::string error;
  ASSERT_TRUE(engine::loadImageFile(
      std::string(PLINKORA_RES_DIR_FOR_TESTS) + "/Fonts/dtgk_shuzi.png", strip, error))
      << error;
  ASSERT_EQ(strip.width, kCellW * kCells);
  ASSERT_EQ(strip.height, kCellH);
  for (int cell = 0; cell < kCells; ++cell) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    int ink = 0;
    for (int y = 0; y < kCellH; ++y) {
      for (int x = 0; x < kCellW; ++x) {
        const int a = engine::pixelAt(strip, cell * kCellW + x, y).a;
        if (a > 128) ++ink;
        // Half-covered pixels on a border would show beside the neighbour's glyph.
        if (x == 0 || x == kCellW - 1) {
          EXPECT_LT(a, 128) << "x " << x << " y " << y;
        }
      }
    }
    EXPECT_GT(ink, cell == 0 ? 10 : 40) << "a glyph is drawn";
  }
}

}  // namespace
