/*
 * Plays the built game through scripted taps and then checks what it left behind: its trace, its
 * screenshots and its save. Each test alternates between running the game and opening the save in
 * the same folder, either to read results or to plant a state for the next run. The clock is given
 * to each run, so hours can pass between two runs without waiting. A save opened by the test is
 * let go before the next run starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "support/BinaryRun.h"
#include "support/GameSaveFile.h"

namespace {

namespace fs = std::filesystem;
constexpr int64_t kStart = 1'767'225'600;  // 2026-01-01 00:00 UTC

// The real game, headless, through the title's Start onto the map.
class WorldMapRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = support::freshTestFolder("world_map"); }

  // Plays `script` with the game's clock starting at `clock`. The relative paths resolve in `dir`,
  // so successive calls in one test share the data folder that openSave reads.
  support::Outcome play(int64_t clock, const std::string& script) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game reads it.
    std::ofstream(dir / "s.txt") << script;
    return support::runIn(dir, std::string(PLINKORA_BINARY) +
                                   " --headless --trace --data-dir data --script s.txt --clock " +
                                   std::to_string(clock));
  }

  using Save = support::GameSaveFile;
  Save openSave() const { return support::openGameSave(dir / "data"); }

  fs::path dir;
};

// Only for a save whose first start is over: it taps no story pages.
const char* kToTheMap = "wait 3\ntap 360 400\nwait 3\nscreenshot map.png\nquit\n";
// The first start tells the story: one touch a page, four pages, then level 1 opens.
const char* kFirstStart =
    "wait 3\ntap 360 400\nwait 3\ntap 360 150\nwait 0.5\ntap 360 150\nwait 0.5\n"
    "tap 360 150\nwait 0.5\ntap 360 150\nwait 2\nscreenshot map.png\nquit\n";

TEST_F(WorldMapRun, TitleStartReachesTheMapAndARestartAnHourLaterGivesTheLivesBack) {
  support::Outcome first = play(kStart, kFirstStart);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The three scenes are matched as one piece of text, so another scene traced between them would
  // fail the test.
  EXPECT_NE(first.out.find("scene MainScene\nscene SwitchScene\nscene WorldScene\n"),
            std::string::npos)
      << first.out;
  EXPECT_TRUE(fs::exists(dir / "map.png"));
  {
    Save save = openSave();
    EXPECT_EQ(save.saver->readBool("FirstEnter"), false);
    EXPECT_EQ(save.saver->readBool("L1Locked"), false) << "level 1 opened at the first start";
    // Two levels lost since (the level screen takes them): two lives gone, the period running.
    save.saver->saveInt("Life", 3, SaveFlags::localOnly());
    // The second run starts 3700 s after this moment: two periods of 1800 s bring 3 lives to the
    // cap of 5, and the start is cleared to -1.
    save.saver->saveInt("LifeConsumeTime", kStart + 60, SaveFlags::localOnly());
  }
  // One hour and a bit later: two whole periods have passed.
  support::Outcome second = play(kStart + 60 + 3700, kToTheMap);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(second.out.find("scene WorldScene\n"), std::string::npos);
  Save save = openSave();
  EXPECT_EQ(save.saver->readInt("Life"), 5);
  EXPECT_EQ(save.saver->readInt("LifeConsumeTime"), -1);

  {
    save.saver->saveInt("Life", 1, SaveFlags::localOnly());
    // This start lies after the second run's clock, so time still moves forward. After 3700 s, 1
    // life becomes 3 and 100 s of the next period are spent; the few seconds the script plays
    // cannot add another.
    save.saver->saveInt("LifeConsumeTime", kStart + 10000, SaveFlags::localOnly());
  }
  // Lets go of the test's save before the game opens the same data folder; the second run had the
  // closing brace of its block for this.
  save = {};
  support::Outcome third = play(kStart + 10000 + 3700, kToTheMap);
  ASSERT_EQ(third.exitCode, 0) << third.err;
  save = openSave();
  EXPECT_EQ(save.saver->readInt("Life"), 3);
  EXPECT_EQ(save.saver->readInt("LifeConsumeTime"), kStart + 10000 + 3600)
      << "the period moves on by the whole periods credited";
}

TEST_F(WorldMapRun, APlayedMapShowsItsStarsAndScrollsToTheTopOfTheRoad) {
  // This run only creates the save, which is then filled in by hand.
  ASSERT_EQ(play(kStart, "wait 3\nquit\n").exitCode, 0);
  {
    Save save = openSave();
    for (int level = 1; level <= 49; ++level) {
      save.saver->saveBool(levelPassedKey(level), true, SaveFlags::localBatch());
      // Spreads 1 to 3 stars over the levels: level 1 gets 2, level 2 gets 3 and level 3 gets 1.
      save.saver->saveInt(levelStarKey(level), 1 + level % 3, SaveFlags::localBatch());
      save.saver->saveBool(levelLockedKey(level), false, SaveFlags::localBatch());
    }
    save.saver->saveBool("L50Locked", false, SaveFlags::localBatch());
    save.saver->saveInt("Level", 50, SaveFlags::localBatch());
    // With the first start marked as done no story opens, so the script can drag the map straight
    // away.
    save.saver->saveBool("FirstEnter", false, SaveFlags::localBatch());
    save.saver->saveFloat("MapY", -1900, SaveFlags::localOnly());
  }
  std::string script = "wait 3\ntap 360 400\nwait 4\nscreenshot near.png\n";
  // Each drag covers 800 points, 9600 over both loops. From -1900 the top of the map is 5620 away,
  // so the drags go well past it and the edge has to stop them.
  for (int i = 0; i < 4; ++i) script += "drag 360 1100 360 300 0.8\nwait 1\n";
  script += "screenshot middle.png\n";
  for (int i = 0; i < 8; ++i) script += "drag 360 1100 360 300 0.8\nwait 1\n";
  script += "screenshot top.png\nquit\n";
  support::Outcome run = play(kStart + 100, script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The pictures are only checked to exist; the saved position below is what proves the scrolling.
  for (const char* shot : {"near.png", "middle.png", "top.png"}) {
    EXPECT_TRUE(fs::exists(dir / shot)) << shot;
  }
  Save save = openSave();
  // The map is 8800 high and the screen shows 1280, so the lowest position is -7520. A float holds
  // it exactly, and an unsaved scroll would still read -1900.
  EXPECT_EQ(save.saver->readFloat("MapY"), -(8800 - 1280))
      << "the drag stops at the top of the map";
}

}  // namespace
