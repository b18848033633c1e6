/*
 * Starts the game as a separate process on a temporary data folder and judges it by its printed
 * lines, its exit code and the save it leaves. A test runs the game to its end or kills it at a
 * chosen line, then opens the save, and often starts the game again on the same folder to see what
 * the next start makes of it. The save is opened in inner blocks so that it is closed again before
 * another process uses the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/SaveKeys.h"
#include "Conf/Config.h"
#include "GameProcess.h"
#include "LoadingScene/LoadingCoroutine.h"
#include "engine/storage/KeyValueStore.h"
#include "support/GameSaveFile.h"

namespace boot_test {
namespace {

namespace fs = std::filesystem;

// The real game, headless, in a data folder of its own; the save is read back the way the
// game reads it (its save store and the default save key).
class BootBinary : public ::testing::Test {
 protected:
  // The process id and the test name keep tests that run at the same time out of each other's
  // folders. The folder is removed first because a process id can come back after a run that did
  // not clean up.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("plinkora-boot-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override {
    // With an error code, remove_all does not report a failed removal by throwing, so cleaning up
    // cannot fail a test.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // The game gets a subfolder as its data folder, which keeps the error output and the script of a
  // test out of the game's own data.
  std::vector<std::string> args(double maxSeconds) const {
    return {"--headless",    "--trace",
            "--data-dir",    (dir / "data").string(),
            "--max-seconds", std::to_string(maxSeconds)};
  }

  // A whole run that stops by itself; returns its standard output.
  std::string runGame(double maxSeconds = 2.0) {
    // The wait limit is far above the run time, so it matters only if the game hangs. EXPECT is
    // used because ASSERT returns without a value and does not compile in a function that returns
    // a string.
    GameProcess game(args(maxSeconds), (dir / "err.txt").string());
    EXPECT_EQ(game.wait(60), 0) << "stderr in " << (dir / "err.txt");
    return game.output();
  }

  using Save = support::GameSaveFile;
  Save openSave() const { return support::openGameSave(dir / "data"); }

  static std::string slurp(const fs::path& file) {
    // A file that cannot be opened gives empty text, so a missing log shows up as a count of 0.
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  static bool reachedTitle(const std::string& out) {
    // The line break in the search text keeps a longer scene name from matching. Both scenes must
    // appear, with loading first.
    const size_t loading = out.find("scene LoadingScene\n");
    const size_t title = out.find("scene MainScene\n");
    return loading != std::string::npos && title != std::string::npos && loading < title;
  }

  // Printed after step 30 of the 65: inside the 46 steps that write or read the save.
  static std::string midSaveLine() {
    // The percentage comes from the game's own function, so its rounding matches the printed line.
    // The two step numbers are fixed here and have to follow a change to the loading steps.
    return "loading " + std::to_string(loadingPercent(30, 65)) + "%";
  }

  fs::path dir;
};

TEST_F(BootBinary, FirstRunReachesTheTitleAndLeavesASaveThatTheNextStartLoads) {
  const std::string first = runGame();
  EXPECT_TRUE(reachedTitle(first)) << first;
  EXPECT_NE(first.find("loading 100%"), std::string::npos);
  {
    Save save = openSave();
    EXPECT_EQ(save.saver->readBool(kSaveDataExistKey), true);
    EXPECT_EQ(save.saver->readInt("Gold"), 30);
    EXPECT_EQ(save.saver->readInt("LoginCount"), 1);
    // 123 differs from the 30 of a first run, so the next check can tell a loaded save from a new
    // one.
    save.saver->saveInt("Gold", 123);  // flushed at once
  }

  const std::string second = runGame();
  EXPECT_TRUE(reachedTitle(second)) << second;
  {
    Save save = openSave();
    EXPECT_EQ(save.saver->readInt("Gold"), 123) << "a second start loads, it does not start over";
    EXPECT_EQ(save.saver->readInt("LoginCount"), 2);
  }
  // The second start, and only that one, is reported with the level reached.
  runGame();
  // Three runs have written to this log by now, so a count of 1 also shows that the third start
  // added no such line.
  EXPECT_EQ(countOf(slurp(dir / "data" / "analytics.log"), "\"SecondLoginLevel\",1]"), 1);
}

TEST_F(BootBinary, ADamagedValueLoadsWithItsFieldsDefault) {
  runGame();
  {
    // The damaged texts go straight into the store, not through the saver, so they reach the save
    // as they are. The flush writes them out before the game starts.
    Save save = openSave();
    // Not Base64, and Base64 that does not decipher.
    save.store->set("Gold", "%%% not a saved value %%%");
    save.store->set("ProgressSynced", "QUJDREVGR0hJSktMTU5PUA==");
    save.store->set("Life", "");
    save.store->flush();
  }
  const std::string out = runGame();
  EXPECT_TRUE(reachedTitle(out)) << out;
  // Gold falls back to 0, not to the 30 of a first run: one damaged value does not make the game
  // treat the save as new.
  Save save = openSave();
  // The defaults of a missing value, written back; the rest of the save stands.
  EXPECT_EQ(save.saver->readInt("Gold"), 0);
  EXPECT_EQ(save.saver->readBool("ProgressSynced"), true);
  EXPECT_EQ(save.saver->readInt("Life"), 0);
  EXPECT_EQ(save.saver->readInt("LifeTotal"), 5);
  EXPECT_EQ(save.saver->readBool(kSaveDataExistKey), true);
}

TEST_F(BootBinary, ARunKilledInTheFirstRunBatchLeavesNothingHalfWritten) {
  {
    GameProcess game(args(30), (dir / "err.txt").string());
    // Waiting for a printed line, not for a time, puts the kill inside the save steps on a fast or
    // a slow machine.
    ASSERT_TRUE(game.waitForLine(midSaveLine(), 30)) << game.output();
    game.killNow();
    // A killed process gives -1 here, where a run that ends by itself gives 0.
    EXPECT_EQ(game.wait(10), -1);
    EXPECT_EQ(game.output().find("scene MainScene"), std::string::npos)
        << "killed too late to test the batch";
  }
  {
    // Neither the marker key nor the gold may exist. The next start then counts as a first run,
    // which the 30 gold at the end confirms.
    Save save = openSave();
    EXPECT_FALSE(save.saver->isStored(kSaveDataExistKey));
    EXPECT_FALSE(save.saver->isStored("Gold")) << "the batch is written in one piece or not at all";
  }
  const std::string out = runGame();
  EXPECT_TRUE(reachedTitle(out)) << out;
  Save save = openSave();
  EXPECT_EQ(save.saver->readBool(kSaveDataExistKey), true);
  EXPECT_EQ(save.saver->readInt("Gold"), 30);
}

TEST_F(BootBinary, ARunKilledWhileLoadingNeverLosesEarnedProgress) {
  runGame();
  {
    // Progress earned since: levels won, diamonds, an open episode.
    Save save = openSave();
    // These values are saved with the batch flags and written by the one flush after them. They
    // differ from those of a first run, such as 250 gold against 30, so a save that started over
    // would be noticed.
    for (int level = 1; level <= 11; ++level) {
      save.saver->saveBool(levelPassedKey(level), true, SaveFlags::localBatch());
      save.saver->saveInt(levelStarKey(level), 3, SaveFlags::localBatch());
      save.saver->saveBool(levelLockedKey(level), false, SaveFlags::localBatch());
    }
    save.saver->saveInt("Level", 12, SaveFlags::localBatch());
    save.saver->saveInt("Gold", 250, SaveFlags::localBatch());
    save.saver->saveBool("FirstEnter", false, SaveFlags::localBatch());
    save.saver->flush();
  }
  // Opens a save of its own and closes it on return, so the game can be started between the two
  // calls. The trace text tells which call failed.
  auto expectProgress = [this](const char* when) {
    SCOPED_TRACE(when);
    Save save = openSave();
    EXPECT_EQ(save.saver->readBool(kSaveDataExistKey), true);
    EXPECT_EQ(save.saver->readInt("Level"), 12);
    EXPECT_EQ(save.saver->readInt("Gold"), 250);
    EXPECT_EQ(save.saver->readBool(levelPassedKey(11)), true);
    EXPECT_EQ(save.saver->readInt(levelStarKey(11)), 3);
  };

  {
    GameProcess game(args(30), (dir / "err.txt").string());
    ASSERT_TRUE(game.waitForLine(midSaveLine(), 30)) << game.output();
    game.killNow();
    game.wait(10);
  }
  // Checked before the game starts again, so that a loss cannot be hidden by what the next start
  // writes.
  expectProgress("after the killed run");

  const std::string out = runGame();
  EXPECT_TRUE(reachedTitle(out)) << out;
  expectProgress("after the next start");
}

TEST_F(BootBinary, StartOnTheTitleGoesThroughTheSwitchSceneWithoutCrashing) {
  const fs::path script = dir / "start.txt";
  {
    std::ofstream out(script);
    // The first wait gives the title time to appear before the tap, the second gives the scene
    // change time to happen. Together they take 4 seconds, so this run gets a limit of 10 instead
    // of the usual 2.
    out << "wait 2\ntap 360 400\nwait 2\nquit\n";
  }
  std::vector<std::string> a = args(10);
  a.push_back("--script");
  a.push_back(script.string());
  GameProcess game(a, (dir / "err.txt").string());
  EXPECT_EQ(game.wait(60), 0);
  const std::string& out = game.output();
  EXPECT_TRUE(reachedTitle(out)) << out;
  // The two lines must follow each other directly: another scene between title and switch would
  // fail the test.
  EXPECT_NE(out.find("scene MainScene\nscene SwitchScene\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace boot_test
