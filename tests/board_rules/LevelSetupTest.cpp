/*
 * Reads levels into LevelSetup values and checks both the values and the log lines written on the
 * way. Shipped levels have to read silently and keep their layout; a small sheet built in memory
 * supplies damaged input, whose faults have to be named by level, column, row and cell. The log is
 * captured by an object that must exist before the read it observes, so where it is declared in a
 * test decides which lines count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "GameScene/Rules/BubbleCode.h"
#include "GameScene/Rules/LevelSetup.h"
#include "engine/base/Log.h"

namespace board {
namespace {

// Every log line written while the fixture lives.
class LogLines final {
 public:
  // The sink keeps a pointer to this object, so the destructor has to take it out again before
  // lines is gone. Copying is deleted because the end of a copy would also reset the sink that the
  // first object still needs.
  LogLines() {
    engine::setLogSink(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogLines() { engine::resetLogSink(); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  // This is a substring search: "level 2, row 1" alone would also be found in a line about one of
  // its cells, so the tests pass longer texts.
  bool has(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  std::vector<std::string> lines;
};

const LevelData& shippedLevels() {
  // Loaded on the first call and kept for later tests. If the silent-read test runs alone, the
  // load falls inside its LogLines, and a line logged by loading fails it too.
  static const LevelData data =
      LevelData::load(std::string(PLINKORA_SOURCE_DIR) + "/res/data/levels", Config);
  return data;
}

TEST(LevelSetupTest, LevelOneStartsAsDesigned) {
  const LevelSetup setup = readLevelSetup(shippedLevels(), 1, false);
  EXPECT_EQ(setup.gameMode, "pet");
  EXPECT_EQ(setup.bubbleNum, 25);
  EXPECT_EQ(setup.goalNumTotal, 4);
  EXPECT_EQ(setup.star1Score, 3000);
  EXPECT_EQ(setup.star3Score, 12000);
  EXPECT_EQ(setup.bubbleSequnce, (std::vector<long long>{1, 3, 2}));
  EXPECT_EQ(setup.bubbleColorNum, 3);
  EXPECT_EQ(setup.bubbleColorSet, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(setup.boosterTable,
            (std::vector<std::string>{"ColorBall", "GuideLine", "ThreeBall", "DragonEgg"}));
  EXPECT_EQ(setup.lvTotalRowNum, 8);
  // The last argument raises the shots of level 1 from 25 to 30.
  EXPECT_EQ(readLevelSetup(shippedLevels(), 1, true).bubbleNum, 30);
  EXPECT_TRUE(readLevelSetup(shippedLevels(), 2, false).bubbleSequnce.empty());
}

TEST(LevelSetupTest, SoundLevelsReadWithoutAWordAndKeepTheirLayout) {
  LogLines log;
  for (int lv = 1; lv <= shippedLevels().levelTotal(); ++lv) {
    const LevelSetup setup = readLevelSetup(shippedLevels(), lv, false);
    // Equality with the raw grid shows that cleaning changes no cell of a sound layout.
    EXPECT_EQ(setup.lvMap, shippedLevels().grid(lv)) << lv;
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A sheet of two levels; level 2's row and layout are damaged in every way the game meets.
LevelData damagedLevels() {
  // Two header rows come before the levels. Columns count from 1, so in level 2 "bogus" is column
  // 2 and the quoted first list is column 12.
  const std::string sheet =
      "id,mode,aim,shots,start,boosters,skills,charges,s1,s2,s3,first,pics,colours\n"
      "MapId,Mode,AimCount,,,,,,Score1,Score2,Score3,,,\n"
      "1,pet,1,20,,,,,100,200,300,,,\"1,2\"\n"
      "2,bogus,x,-3,,,\"401,z\",,100,200,300,\"1,512,4,99\",,\"1,2\"\n";
  const std::string level1 = "501,0,0,0,0,0,0,0,0,0,0,0\n";
  const std::string level2 =
      "1,7,3,0,0,0,0,0,0,0,0,0,2\n"  // 7 names nothing; colour 3 above 2; a 13th cell
      "2,1002,1003,0,0,0,0,0,0,0\n"  // ten cells; ice of colour 3 above 2
      "11200102,0,0,0,0,0,0,0,0,0,0,0\n";
  // The callback supplies a layout by level number; nullopt means there is none.
  return LevelData::fromText(
      sheet,
      [&](int lv) -> std::optional<std::string> {
        if (lv == 1) return level1;
        if (lv == 2) return level2;
        return std::nullopt;
      },
      Config);
}

TEST(LevelSetupTest, ADamagedLevelIsNamedAndPlaysWithItsDamagedCellsEmpty) {
  const LevelData data = damagedLevels();
  // Declared after the data is built, so it holds what readLevelSetup logs and not what parsing
  // the sheet may log.
  LogLines log;
  const LevelSetup setup = readLevelSetup(data, 2, false);
  EXPECT_EQ(setup.gameMode, "pet");
  EXPECT_EQ(setup.bubbleNum, kDefaultBubbleNum);
  EXPECT_EQ(setup.goalNumTotal, 0);
  EXPECT_EQ(setup.skillTable, (std::vector<long long>{401}));
  // 512 and 4 are each replaced by 99 instead of being dropped, so the list keeps its length and
  // order.
  EXPECT_EQ(setup.bubbleSequnce, (std::vector<long long>{1, 99, 99, 99}));
  ASSERT_EQ(setup.lvMap.size(), 3u);
  // The first row loses its 13th cell, and its codes 7 and 3 become 0. The second row has ten
  // cells and is padded to 11, with 1003 emptied.
  EXPECT_EQ(setup.lvMap[0], (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(setup.lvMap[1], (std::vector<int>{2, 1002, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(setup.lvMap[2][0], 11200102);
  for (const auto& row : setup.lvMap) {
    for (const int code : row) {
      if (code == 0) continue;
      const auto info = decodeBubbleCode(code);
      ASSERT_TRUE(info) << code;
      EXPECT_LE(info->color, setup.bubbleColorNum) << code;
    }
  }
  for (const char* place :
       {"level 2, column 2", "level 2, column 3", "level 2, column 4", "level 2, column 7",
        "level 2, column 12", "level 2, row 1: 13 cells", "level 2, row 1, cell 2",
        "level 2, row 1, cell 3", "level 2, row 2: 10 cells", "level 2, row 2, cell 3"}) {
    EXPECT_TRUE(log.has(place)) << place;
  }
  // The sound level beside it reads without a word.
  log.lines.clear();
  const LevelSetup sound = readLevelSetup(data, 1, false);
  EXPECT_EQ(sound.bubbleNum, 20);
  EXPECT_EQ(sound.lvMap[0][0], 501);
  EXPECT_TRUE(log.lines.empty());
}

TEST(LevelSetupTest, ColourCountsOutsideOneToFourAndAMissingLevelStillGiveABoard) {
  LogLines log;
  // Level 7 is in neither the sheet nor the callback, yet the result has one colour to play with.
  const LevelSetup missing = readLevelSetup(damagedLevels(), 7, false);
  EXPECT_TRUE(missing.lvMap.empty());
  EXPECT_EQ(missing.bubbleColorNum, 1);
  EXPECT_EQ(missing.bubbleColorSet, (std::set<int>{1}));
  EXPECT_TRUE(log.has("level 7: no layout"));
  EXPECT_TRUE(log.has("level 7, column 14"));
  // Rows far wider than the grid read nothing beyond it.
  const LevelGrid wide = cleanLevelLayout(9, {std::vector<int>(40, 1)}, 4);
  EXPECT_EQ(wide, (LevelGrid{std::vector<int>(12, 1)}));
}

}  // namespace
}  // namespace board
