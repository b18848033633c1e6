#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level_screen/LevelRoad.h"
#include "support/BinaryRun.h"

namespace level_test {
namespace {

// Touch patterns a finger or a script can make, several events in one frame among them;
// each ends with a rest long enough for the board to settle.
struct TouchPattern {
  const char* what;
  const char* script;
  bool fires;
};

const TouchPattern kPatterns[] = {
    {"down and move in one frame, up later", "down 360 800\nmove 250 900\nwait 0.1\nup 250 900\n",
     true},
    {"down, move and up in one frame", "down 360 800\nmove 450 900\nup 450 900\n", true},
    {"move and up in one frame", "down 360 800\nwait 0.1\nmove 300 900\nup 300 900\n", true},
    {"released below the launcher's limit", "down 360 800\nmove 360 200\nwait 0.1\nup 360 200\n",
     false},
    {"a second touch while the first shot flies",
     "down 360 800\nmove 200 900\nup 200 900\ndown 360 800\nmove 500 900\nwait 0.1\nup 500 900\n",
     true},
    {"down on the switch button, then aimed", "down 460 1020\nmove 300 900\nwait 0.1\nup 300 900\n",
     true},
};

// The real game on level 1: after every pattern, the shots counter has gone down by one for
// each shot that left the launcher and for nothing else. The trace prints the counter
// ("shots N") as it changes and "shot" for each shot that leaves.
TEST(LevelTouchRun, TheShotsCounterCountsExactlyTheShotsThatLeaveTheLauncher) {
  const auto dir = support::freshTestFolder("level_screen");
  std::string script = std::string(kFreshStartToLevelOne) + kLevelOneOpening;
  int expectedShots = 0;
  for (const TouchPattern& p : kPatterns) {
    script += std::string("# ") + p.what + "\n" + p.script + "wait 5\n";
    expectedShots += p.fires ? 1 : 0;
  }
  std::ofstream(dir / "touches.txt") << script;
  const auto run = support::runIn(dir, std::string("'") + PLINKORA_BINARY +
                                           "' --headless --trace --data-dir data --clock "
                                           "1767225600 --seed 7 --script touches.txt");
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::istringstream lines(run.out.substr(run.out.find("scene GameScene")));
  std::string line;
  int shots = 0;
  int lastCounter = -1;
  bool counterDropped = false;  // the counter went down and waits for its shot line
  while (std::getline(lines, line)) {
    if (line.rfind("shots ", 0) == 0) {
      const int counter = std::stoi(line.substr(6));
      EXPECT_FALSE(counterDropped) << "the counter went down without a shot\n" << run.out;
      // The first line is the level's opening count.
      counterDropped = lastCounter >= 0 && counter == lastCounter - 1;
      lastCounter = counter;
    } else if (line == "shot") {
      EXPECT_TRUE(counterDropped) << "a shot left without the counter going down\n" << run.out;
      counterDropped = false;
      ++shots;
    }
  }
  EXPECT_FALSE(counterDropped) << run.out;
  EXPECT_EQ(shots, expectedShots) << run.out;
}

}  // namespace
}  // namespace level_test
