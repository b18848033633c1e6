/*
 * Checks the path from a level's numeric codes to a filled board. A code is decoded into a kind, a
 * colour or a request to draw one, and for some kinds a group or overlay digits; the grid then
 * stores bubbles by row and column, counted from 1. The decoding tests come first, including a
 * comparison with the separate rules that check level data, and the grid tests follow with
 * placing, taking and building from a layout.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Conf/BubbleCodeRules.h"
#include "GameScene/Rules/BoardGrid.h"
#include "GameScene/Rules/BubbleCode.h"
#include "engine/base/Log.h"

namespace board {
namespace {

TEST(BubbleCodeTest, CodesDecodeToTheirKindAndColour) {
  struct Case {
    long long code;
    BubbleType type;
    int color;
    bool drawn;
  };
  // For kinds with a colour the last digits carry it: 2003 is colour 3. A drawn colour is reported
  // as NoColor with the flag set, as for 99, 505 and 2099, so the caller must pick one before the
  // bubble has a colour. NoColor without the flag means the kind has none, as for 303.
  const Case cases[] = {
      {1, BubbleType::BUBBLE, 1, false},
      {4, BubbleType::BUBBLE, 4, false},
      {99, BubbleType::BUBBLE, NoColor, true},
      {503, BubbleType::ANIMAL_BUBBLE, 3, false},
      {505, BubbleType::ANIMAL_BUBBLE, NoColor, true},
      {402, BubbleType::SKILL_BUBBLE, NoColor, false},
      {303, BubbleType::IRON_BUBBLE, NoColor, false},
      {301, BubbleType::THORN_BUBBLE, NoColor, false},
      {300, BubbleType::CRYSTAL_BUBBLE, NoColor, false},
      {302, BubbleType::VARY_BUBBLE, NoColor, true},
      {304, BubbleType::DEATH_BUBBLE, NoColor, false},
      {305, BubbleType::CLOUD_BUBBLE, NoColor, false},
      {750, BubbleType::GROUP_VARY_BUBBLE, NoColor, true},
      {1002, BubbleType::ICE_BUBBLE, 2, false},
      {2003, BubbleType::DEC_BUBBLE, 3, false},
      {2099, BubbleType::DEC_BUBBLE, NoColor, true},
      {3001, BubbleType::ADD_BUBBLE, 1, false},
      {604, BubbleType::CHARGE_SKILL_BUBBLE, 4, false},
  };
  for (const auto& c : cases) {
    const auto info = decodeBubbleCode(c.code);
    ASSERT_TRUE(info) << c.code;
    EXPECT_EQ(info->type, c.type) << c.code;
    EXPECT_EQ(info->color, c.color) << c.code;
    EXPECT_EQ(info->drawnColor, c.drawn) << c.code;
  }
  EXPECT_EQ(decodeBubbleCode(403)->skill, SkillKind::Ice);
  EXPECT_EQ(decodeBubbleCode(750)->group, 750);
  // These fall in gaps as well as past the ends: 5 and 98 sit between the fixed colours 1 to 4 and
  // the drawn colour 99, and 2050 sits in the same gap after 2000.
  for (const long long bad : {0LL, 5LL, 98LL, 100LL, 511LL, 1005LL, 2050LL, 3100LL, 40000000LL}) {
    EXPECT_FALSE(decodeBubbleCode(bad)) << bad;
  }
}

TEST(BubbleCodeTest, ChainAndLockDigitsGiveGroupColourAndOverlay) {
  // Read from the left, the first digit 1 marks a chain, the second is the direction (1) and the
  // third the picture (2). The last two digits, 02, are the colour.
  const auto chain = decodeBubbleCode(11200102);
  ASSERT_TRUE(chain);
  EXPECT_EQ(chain->type, BubbleType::CHAIN_BUBBLE);
  EXPECT_EQ(chain->color, 2);
  EXPECT_EQ(chain->lockGroup, 1);
  EXPECT_EQ(chain->overlayDirection, 1);
  EXPECT_EQ(chain->overlayPicture, 2);

  const auto lock = decodeBubbleCode(23312099);
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->type, BubbleType::LOCK_BUBBLE);
  EXPECT_TRUE(lock->drawnColor);
  EXPECT_EQ(lock->lockGroup, 13);
  EXPECT_EQ(lock->overlayDirection, 3);
  EXPECT_EQ(lock->overlayPicture, 3);
}

TEST(BubbleCodeTest, TheRangesAreTriedInOrderAndTheirBoundsBelongToThem) {
  struct Case {
    long long code;
    std::optional<BubbleType> type;
  };
  // The cases stand on both sides of a bound where they can, such as 899 and 900 or 404 and 405,
  // so a range that is one too long or too short shows up.
  const Case cases[] = {
      {0, std::nullopt},
      {5, std::nullopt},
      {500, std::nullopt},
      {501, BubbleType::ANIMAL_BUBBLE},
      {505, BubbleType::ANIMAL_BUBBLE},
      {506, std::nullopt},
      {401, BubbleType::SKILL_BUBBLE},
      {404, BubbleType::SKILL_BUBBLE},
      {405, std::nullopt},
      {699, std::nullopt},
      {700, BubbleType::GROUP_VARY_BUBBLE},
      {899, BubbleType::GROUP_VARY_BUBBLE},
      {900, std::nullopt},
      {1000, std::nullopt},
      {1001, BubbleType::ICE_BUBBLE},
      {1004, BubbleType::ICE_BUBBLE},
      {2001, BubbleType::DEC_BUBBLE},
      {2099, BubbleType::DEC_BUBBLE},
      {2100, std::nullopt},
      {3099, BubbleType::ADD_BUBBLE},
      {601, BubbleType::CHARGE_SKILL_BUBBLE},
      {605, std::nullopt},
      {10000001, BubbleType::CHAIN_BUBBLE},
      {20000001, BubbleType::LOCK_BUBBLE},
      {29999999, BubbleType::LOCK_BUBBLE},
      {30000001, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto info = decodeBubbleCode(c.code);
    EXPECT_EQ(info.has_value(), c.type.has_value()) << c.code;
    // The check above does not stop the test on a mismatch, so both values must be present before
    // they are read.
    if (info && c.type) {
      EXPECT_EQ(info->type, *c.type) << c.code;
    }
  }
}

TEST(BubbleCodeTest, ChainAndLockOverlaysFollowTheirDigits) {
  // 20000000 lies in both ranges and the chain range takes it; its colour digits 00 name
  // no picture. One above is a lock.
  EXPECT_FALSE(decodeBubbleCode(20000000));
  EXPECT_EQ(decodeBubbleCode(20000001)->type, BubbleType::LOCK_BUBBLE);
  struct Case {
    long long code;
    const char* frame;
    bool mirrored;
    int rotation;
  };
  // The second digit turns the overlay: 1 gives -60, 2 gives 0 and 3 gives 60. The third picks the
  // picture, and the two kinds mirror opposite ends: a chain mirrors picture 1, a lock picture 3.
  // So 23312099 has direction 3 and picture 3, which is a mirrored lock end at 60.
  const Case cases[] = {
      {11200102, "suolian.png", false, -60},    // chain, linked middle, turned anticlockwise
      {12100102, "suolianwei.png", true, 0},    // chain, left end, level
      {13300102, "suolianwei.png", false, 60},  // chain, right end
      {23312099, "soutou_dan.png", true, 60},   // lock, right end, drawn colour, group 13
      {21100101, "soutou_dan.png", false, -60}, {22200101, "soutou_shuang.png", false, 0},
  };
  for (const auto& c : cases) {
    const auto info = decodeBubbleCode(c.code);
    ASSERT_TRUE(info) << c.code;
    const auto overlay = chainOverlay(info->type, info->overlayDirection, info->overlayPicture);
    ASSERT_TRUE(overlay) << c.code;
    // Compares the text of the names; EXPECT_EQ would compare the pointers.
    EXPECT_STREQ(overlay->frame, c.frame) << c.code;
    EXPECT_EQ(overlay->mirrored, c.mirrored) << c.code;
    EXPECT_EQ(overlay->rotation, c.rotation) << c.code;
  }
  // A picture digit outside 1..3: still a chain, with no overlay; a direction digit
  // outside 1..3 turns nothing.
  const auto bare = decodeBubbleCode(11000102);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->type, BubbleType::CHAIN_BUBBLE);
  EXPECT_EQ(bare->color, 2);
  EXPECT_FALSE(chainOverlay(bare->type, bare->overlayDirection, bare->overlayPicture));
  const auto level = decodeBubbleCode(17200102);
  EXPECT_EQ(chainOverlay(level->type, level->overlayDirection, level->overlayPicture)->rotation, 0);
  EXPECT_FALSE(chainOverlay(BubbleType::BUBBLE, 1, 2));
}

// Every code the level data accepts makes the kind the data check names for it.
TEST(BubbleCodeTest, PlayDecodesEveryCodeTheDataCheckAccepts) {
  std::vector<long long> codes;
  for (long long c = 0; c <= 3200; ++c) codes.push_back(c);
  // Walking all twenty million long codes would be slow, so this samples them. The step ends in
  // 73, which shares no factor with 100, so every hundred samples run through all the two-digit
  // endings and meet each valid colour.
  for (long long c = 10000000; c <= 30000000; c += 9973) codes.push_back(c);
  for (const long long c : {11200102LL, 23312099LL, 20000000LL, 30000000LL}) codes.push_back(c);
  int accepted = 0;
  for (const long long code : codes) {
    const BubbleCodeKind kind = classifyBubbleCode(code);
    // The check runs one way only: a code the data check refuses is skipped, whatever play would
    // make of it.
    if (kind == BubbleCodeKind::Invalid) continue;
    ++accepted;
    const auto info = decodeBubbleCode(code);
    ASSERT_TRUE(info) << code;
    EXPECT_EQ(info->color, fixedColorOfCode(code).value_or(NoColor)) << code;
    if (kind == BubbleCodeKind::Chain || kind == BubbleCodeKind::Lock) {
      EXPECT_EQ(info->lockGroup, lockGroupOfCode(code)) << code;
    }
  }
  // Guards against an empty pass: if the data check refused nearly everything, the loop above
  // would skip its checks and still succeed.
  EXPECT_GT(accepted, 100);
}

TEST(BoardGridTest, CellsOutsideTheRowsReadEmpty) {
  BoardGrid grid(2);
  for (int col = 1; col <= 12; ++col) ASSERT_TRUE(grid.place({1, col}, {}));
  for (int col = 1; col <= 11; ++col) ASSERT_TRUE(grid.place({2, col}, {}));
  EXPECT_EQ(grid.bubbleCount(), 23);
  EXPECT_FALSE(grid.occupied({3, 1}));  // below the last row
  // Each cell misses by row or by column. {2, 12} would fit a wide row but not this narrow one,
  // and {3, 13} is too far right even for the row that would be added, so the refused call must
  // leave the row count at 2.
  for (const GridCell outside : {GridCell{0, 0}, GridCell{0, 5}, GridCell{-1, 3}, GridCell{1, 0},
                                 GridCell{1, 13}, GridCell{2, 12}, GridCell{3, 13}}) {
    EXPECT_FALSE(grid.occupied(outside)) << outside.row << "," << outside.col;
    EXPECT_FALSE(grid.place(outside, {})) << outside.row << "," << outside.col;
  }
  EXPECT_EQ(grid.rowCount(), 2);
}

TEST(BoardGridTest, PlacingBelowTheLastRowAddsRowsAndNeverOverwrites) {
  BoardGrid grid(3);
  BoardBubble red;
  red.color = 1;
  BoardBubble blue;
  blue.color = 2;
  EXPECT_TRUE(grid.place({6, 11}, red));
  // Placing in row 6 of a 3-row board adds rows 4, 5 and 6, with 4 and 5 left empty.
  EXPECT_EQ(grid.rowCount(), 6);
  EXPECT_FALSE(grid.place({6, 11}, blue));
  EXPECT_EQ(grid.at({6, 11})->color, 1);
  // The rows added on the way keep their widths.
  EXPECT_TRUE(grid.place({5, 12}, blue));
  // Row 4 is narrow and ends at column 11, while the wide row 5 has just accepted column 12.
  EXPECT_FALSE(grid.place({4, 12}, blue));

  const auto taken = grid.take({6, 11});
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->color, 1);
  EXPECT_FALSE(grid.occupied({6, 11}));
  // The first take emptied the cell, so a second one has nothing to hand over.
  EXPECT_FALSE(grid.take({6, 11}));
  EXPECT_EQ(grid.rowCount(), 6);  // rows stay
}

TEST(BoardGridTest, LayoutBuildsFromTheLastRowUpAndSharesGroupColours) {
  const LevelGrid layout = {
      {99, 705, 0, 1, 0, 0, 0, 0, 0, 0, 0, 706},
      {705, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99},
      {99, 705, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  int next = 0;
  std::vector<int> draws;
  const BoardGrid grid = BoardGrid::fromLayout(layout, [&] {
    draws.push_back(++next);
    return next;
  });
  ASSERT_EQ(grid.rowCount(), 3);
  // Row 3 draws first (99 then the first 705), then row 2's 99, then row 1's 99 and 706.
  EXPECT_EQ(grid.at({3, 1})->color, 1);
  EXPECT_EQ(grid.at({3, 2})->color, 2);
  EXPECT_EQ(grid.at({2, 11})->color, 3);
  EXPECT_EQ(grid.at({1, 1})->color, 4);
  EXPECT_EQ(grid.at({1, 12})->color, 5);
  // The 705 cells in rows 1 and 2 reuse the colour drawn for the group in row 3, without a draw of
  // their own.
  for (const GridCell cell : {GridCell{1, 2}, GridCell{2, 1}, GridCell{3, 2}}) {
    EXPECT_EQ(grid.at(cell)->color, 2);
    EXPECT_EQ(grid.at(cell)->group, 705);
  }
  EXPECT_EQ(grid.at({1, 4})->color, 1);
  // Three cells of 99 and the two groups 705 and 706 make five draws; the fixed colour 1 at {1, 4}
  // needs none.
  EXPECT_EQ(draws.size(), 5u);
  EXPECT_EQ(grid.bubbleCount(), 8);
}

TEST(BoardGridTest, BrokenLayoutCellsStayEmptyWithOneLineEach) {
  std::vector<std::string> lines;
  engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  const LevelGrid layout = {
      {1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},  // 7 names nothing; cell 13 is past the row
      {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4},     // cell 12 of a narrow row
  };
  const BoardGrid grid = BoardGrid::fromLayout(layout, [] { return 1; });
  // The sink holds a reference to the local lines, so it must be removed before this test returns,
  // or later log output would write to a vector that no longer exists.
  engine::resetLogSink();
  EXPECT_EQ(grid.bubbleCount(), 2);
  EXPECT_TRUE(grid.occupied({1, 1}));
  EXPECT_TRUE(grid.occupied({2, 1}));
  // One line each for the 7, the 2 in cell 13 and the 4 in cell 12. Cells holding 0 are plain
  // empty cells and log nothing.
  EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace board
