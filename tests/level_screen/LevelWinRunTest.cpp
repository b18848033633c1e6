#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "level_screen/LevelRoad.h"
#include "support/BinaryRun.h"

namespace level_test {
namespace {

// The real game, headless, on a fixed clock and seed (the level's colours come from them):
// five shots free level 1's four cats, the win dialog shows three stars and the score, and
// Next takes the road back to the map with level 1 saved as passed; there the avatar walks
// to level 2, now open, and its entry dialog opens.
TEST(LevelRunner, FiveShotsWinLevelOneAndNextReturnsToTheMapWithTheStarsSaved) {
  const auto dir = support::freshTestFolder("level_screen");
  std::ofstream(dir / "win.txt") << kFreshStartToLevelOne << kLevelOneOpening
                                 << levelOneWinningShots()
                                 << "screenshot win.png\n"
                                    "tap 360 535\n"  // Next
                                    "wait 2.6\n"
                                    "screenshot walked.png\n"
                                    "wait 3\n"
                                    "screenshot entry.png\n";
  const auto run = support::runIn(dir, std::string("'") + PLINKORA_BINARY +
                                           "' --headless --trace --data-dir data --clock "
                                           "1767225600 --seed 7 --script win.txt");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t win = run.out.find("dialog GameWinDlg\n");
  ASSERT_NE(win, std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("dialog GameFailDlg"), std::string::npos) << run.out;
  const size_t map = run.out.find("scene WorldScene", win);
  ASSERT_NE(map, std::string::npos) << "Next leads back to the map\n" << run.out;
  const size_t walk = run.out.find("walk 2\n", map);
  EXPECT_NE(walk, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("dialog EnterDlg", walk), std::string::npos)
      << "level 2's entry opens after the walk\n"
      << run.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "win.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "walked.png"));

  auto store = engine::openSqliteStore((dir / "data" / "save.db").string());
  GameSaver saver(*store, Config.TEA_KEY);
  EXPECT_EQ(saver.readBool(levelPassedKey(1)), true);
  EXPECT_EQ(saver.readInt(levelStarKey(1)), 3);
  EXPECT_EQ(saver.readInt("Level"), 2);
  EXPECT_EQ(saver.readBool(levelLockedKey(2)), false);
}

}  // namespace
}  // namespace level_test
