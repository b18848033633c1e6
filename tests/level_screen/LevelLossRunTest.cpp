#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "level_screen/LevelRoad.h"
#include "support/BinaryRun.h"
#include "support/ShortLevels.h"

namespace level_test {
namespace {

namespace fs = std::filesystem;

// Where a line of the trace starts, from `from` on; npos when it is not there.
size_t traceLine(const std::string& out, const std::string& line, size_t from = 0) {
  for (size_t at = out.find(line + "\n", from); at != std::string::npos;
       at = out.find(line + "\n", at + 1)) {
    if (at == 0 || out[at - 1] == '\n') return at;
  }
  return std::string::npos;
}

size_t countLines(const std::string& out, const std::string& line) {
  size_t n = 0;
  for (size_t at = traceLine(out, line); at != std::string::npos;
       at = traceLine(out, line, at + 1)) {
    ++n;
  }
  return n;
}

// One shot into the empty left side of the board, far from every bubble that could pop.
constexpr const char* kShotAside =
    "down 360 700\n"
    "wait 0.1\n"
    "move 60 1000\n"
    "wait 0.1\n"
    "up 60 1000\n"
    "wait 6\n";

class LevelLossRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = support::freshTestFolder("level_screen"); }

  // The game, headless on a fixed clock and seed, with level 1 giving `shots` shots (0: as
  // shipped).
  support::Outcome play(const std::string& script, int shots) {
    if (shots > 0) {
      std::string error;
      const fs::path res =
          support::resourcesWithShots(PLINKORA_RES_DIR_FOR_TESTS, dir / "res", {{1, shots}}, error);
      EXPECT_FALSE(res.empty()) << error;
      support::useResources(dir / "data", res);
    }
    std::ofstream(dir / "s.txt") << script;
    return support::runIn(dir, std::string("'") + PLINKORA_BINARY +
                                   "' --headless --trace --data-dir data --clock 1767225600 "
                                   "--seed 7 --script s.txt");
  }

  std::optional<int64_t> savedInt(const std::string& key) const {
    auto store = engine::openSqliteStore((dir / "data" / "save.db").string());
    GameSaver saver(*store, Config.TEA_KEY);
    return saver.readInt(key);
  }

  fs::path dir;
};

// Level 1 with a single shot: the shot misses, the out-of-bubbles offer opens; its Close
// gives the level up for the retry dialog, whose Retry starts the level again. Both starts
// took a life and the exit between them gave none back.
TEST_F(LevelLossRun, ALostLevelsOfferRefusedLeadsToARetryThatTakesALife) {
  const auto run = play(std::string(kFreshStartToLevelOne) + kLevelOneOpening + kShotAside +
                            "screenshot offer.png\n"
                            "tap 642 932\n"  // Close of the offer
                            "wait 1.5\n"
                            "screenshot retry.png\n"
                            "tap 360 498\n"  // Retry
                            "wait 3\n" +
                            // A shot in the new start: ending the run in a level before its
                            // first shot would give that start's life back.
                            kLevelOneOpening + kShotAside,
                        1);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t offer = traceLine(run.out, "dialog GameFailDlg");
  ASSERT_NE(offer, std::string::npos) << run.out;
  EXPECT_EQ(countLines(run.out.substr(0, offer), "shot"), 1u) << run.out;
  const size_t retry = traceLine(run.out, "dialog RetryDlg", offer);
  ASSERT_NE(retry, std::string::npos) << run.out;
  EXPECT_NE(traceLine(run.out, "scene GameScene", retry), std::string::npos)
      << "Retry starts the level again\n"
      << run.out;
  EXPECT_EQ(traceLine(run.out, "scene WorldScene", offer), std::string::npos) << run.out;
  EXPECT_EQ(savedInt("Life"), 5 - 2) << "a fresh start has five lives";
}

// The quit road's lives: a level started with five lives and left by the back key's quit
// dialog. Leaving before the first shot gives the start's life back, unless the level is
// left through Retry, whose new start takes one of its own.
struct QuitRoad {
  friend void PrintTo(const QuitRoad& road, std::ostream* os) { *os << road.name; }
  const char* name;
  bool shotFirst;
  const char* retryDialogButton;  // what is tapped in the retry dialog after Quit
  bool restarts;
  int livesAfter;
};

class LevelQuitRoad : public LevelLossRun, public ::testing::WithParamInterface<QuitRoad> {};

TEST_P(LevelQuitRoad, CostsALifeOnlyWhenTheLevelWasPlayedOrRetried) {
  const QuitRoad& road = GetParam();
  const auto run = play(std::string(kFreshStartToLevelOne) + kLevelOneOpening +
                            (road.shotFirst ? kShotAside : "") +
                            "back\n"
                            "wait 1\n"
                            "tap 492 518\n"  // Quit
                            "wait 1.5\n" +
                            road.retryDialogButton + "wait 5\n" +
                            // A shot in the new start: ending the run in a level before its
                            // first shot would give that start's life back.
                            (road.restarts ? std::string(kLevelOneOpening) + kShotAside : ""),
                        0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t retry = traceLine(run.out, "dialog RetryDlg");
  ASSERT_NE(retry, std::string::npos) << run.out;
  EXPECT_LT(traceLine(run.out, "dialog QuitLevelDlg"), retry);
  const size_t next =
      traceLine(run.out, road.restarts ? "scene GameScene" : "scene WorldScene", retry);
  EXPECT_NE(next, std::string::npos) << run.out;
  EXPECT_EQ(savedInt("Life"), road.livesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Lives, LevelQuitRoad,
    ::testing::Values(QuitRoad{"BeforeAShotThenClose", false, "tap 642 1020\n", false, 5},
                      QuitRoad{"BeforeAShotThenRetry", false, "tap 360 498\n", true, 3},
                      QuitRoad{"AfterAShotThenClose", true, "tap 642 1020\n", false, 4},
                      QuitRoad{"AfterAShotThenRetry", true, "tap 360 498\n", true, 3}),
    [](const ::testing::TestParamInfo<QuitRoad>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
