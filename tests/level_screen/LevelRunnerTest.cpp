#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "level_screen/LevelRoad.h"
#include "support/BinaryRun.h"

namespace level_test {
namespace {

// The real game, headless, from a fresh data folder: the title's Start leads to the map,
// where the story is told, level 1 opens and its entry dialog's Play starts it; its goal
// banner, picture and hand teachings and first shots a script plays by touches, as a finger
// would.
TEST(LevelRunner, AScriptReachesLevelOneAimsFiresAndPlays) {
  const auto dir = support::freshTestFolder("level_screen");
  std::ofstream(dir / "play.txt") << kFreshStartToLevelOne << kLevelOneOpening
                                  << "down 360 800\n"
                                     "wait 0.1\n"
                                     "move 250 900\n"
                                     "wait 0.3\n"
                                     "move 200 950\n"
                                     "wait 0.1\n"
                                     "up 200 950\n"
                                     "wait 6\n"
                                     "down 500 800\n"
                                     "wait 0.1\n"
                                     "move 520 900\n"
                                     "wait 0.1\n"
                                     "up 520 900\n"
                                     "wait 5\n"
                                     "screenshot level.png\n";
  const auto run = support::runIn(dir, std::string("'") + PLINKORA_BINARY +
                                           "' --headless --trace --data-dir data "
                                           "--script play.txt");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("scene GameScene"), std::string::npos) << run.out;
  int shots = 0;
  for (size_t at = run.out.find("\nshot\n"); at != std::string::npos;
       at = run.out.find("\nshot\n", at + 1)) {
    ++shots;
  }
  EXPECT_GE(shots, 2) << run.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "level.png"));
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

size_t countLines(const std::string& out, const std::string& line) {
  size_t n = 0;
  for (size_t at = out.find(line + "\n"); at != std::string::npos;
       at = out.find(line + "\n", at + 1)) {
    if (at == 0 || out[at - 1] == '\n') ++n;
  }
  return n;
}

// The back key in a level opens the quit dialog; Quit hands over to the retry dialog, whose
// Retry starts the level again and takes a life of its own (the quit returned none).
TEST(LevelRunner, BackOpensTheQuitDialogAndQuitLeadsToARetry) {
  const auto dir = support::freshTestFolder("level_screen");
  std::ofstream(dir / "quit.txt") << kFreshStartToLevelOne
                                  << "wait 5\n"
                                     "tap 360 410\n"  // the picture teaching's Ok
                                     "wait 1\n"
                                     "tap 360 700\n"  // closes the teaching hand
                                     "wait 1\n"
                                     "back\n"
                                     "wait 1\n"
                                     "back\n"  // ignored: a dialog is open
                                     "wait 0.5\n"
                                     "tap 490 523\n"  // Quit
                                     "wait 1.5\n"
                                     "screenshot retry.png\n"
                                     "tap 360 502\n"  // Retry
                                     "wait 2\n";
  const auto run = support::runIn(dir, std::string("'") + PLINKORA_BINARY +
                                           "' --headless --trace --data-dir data "
                                           "--script quit.txt");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(countLines(run.out, "dialog QuitLevelDlg"), 1u) << run.out;
  EXPECT_EQ(countLines(run.out, "dialog RetryDlg"), 1u) << run.out;
  EXPECT_EQ(countLines(run.out, "scene GameScene"), 2u) << "Retry starts the level again";
  const size_t retry = run.out.find("dialog RetryDlg");
  EXPECT_LT(run.out.find("dialog QuitLevelDlg"), retry);
  EXPECT_NE(run.out.find("scene GameScene", retry), std::string::npos);
}

}  // namespace
}  // namespace level_test
