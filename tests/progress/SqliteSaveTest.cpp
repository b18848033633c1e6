/*
 * Plays GameSaver and User against a SQLite file on disk to prove what outlives the store object.
 * A test opens save.db in a scope, writes, lets the scope close the store, then opens the same
 * file again and reads. The end of a block therefore stands for the program stopping, and a write
 * that was batched but not flushed by then is expected to be gone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/SaveKeys.h"
#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "engine/base/Clock.h"
#include "engine/storage/KeyValueStore.h"

namespace progress_test {
namespace {

namespace fs = std::filesystem;

class SqliteSaveTest : public ::testing::Test {
 protected:
  // The process id and the running test's name keep the folders apart, so tests running side by
  // side do not share a save.
  SqliteSaveTest()
      : folder_(fs::temp_directory_path() /
                ("plinkora-progress-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(folder_);
  }
  ~SqliteSaveTest() override {
    // An exception leaving a destructor would end the program, so a failed removal is swallowed.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::unique_ptr<engine::KeyValueStore> open() {
    return engine::openSqliteStore((folder_ / "save.db").string());
  }

 private:
  fs::path folder_;
};

TEST_F(SqliteSaveTest, UnflushedWritesAreLostWithTheStoreAndFlushedOnesSurvive) {
  {
    auto store = open();
    GameSaver saver(*store, Config.TEA_KEY);
    saver.saveInt("Gold", 10, SaveFlags::localBatch());
  }
  {
    auto store = open();
    GameSaver saver(*store, Config.TEA_KEY);
    EXPECT_EQ(saver.readInt("Gold"), std::nullopt);
    saver.saveInt("Gold", 11, SaveFlags::localBatch());
    saver.saveInt("Life", 3);  // flushes both
  }
  auto store = open();
  GameSaver saver(*store, Config.TEA_KEY);
  EXPECT_EQ(saver.readInt("Gold"), 11);
  EXPECT_EQ(saver.readInt("Life"), 3);
}

TEST_F(SqliteSaveTest, FirstRunWrittenByOneStartLoadsAtTheNext) {
  const engine::Clock clock = engine::Clock::makeVirtual(1'700'000'000);
  int currentLevel = 0;
  {
    auto store = open();
    GameSaver saver(*store, Config.TEA_KEY);
    LevelList levels;
    User user(saver, levels, clock);
    ASSERT_FALSE(user.saveDataExists());
    user.createNewSave(currentLevel);
    // Puts the first-run batch on disk; the save of Gold after it then replaces the first-run
    // amount.
    saver.flush();
    user.saveInt("Gold", 31);
  }
  auto store = open();
  GameSaver saver(*store, Config.TEA_KEY);
  LevelList levels;
  User user(saver, levels, clock);
  ASSERT_TRUE(user.saveDataExists());
  user.loadSave(currentLevel);
  EXPECT_EQ(user.Gold, 31);
  EXPECT_EQ(user.Life, 5);
  EXPECT_TRUE(user.FirstEnter);
  EXPECT_EQ(user.LoginCount, 0);
  EXPECT_EQ(levels.size(), Config.LEVEL_TOTAL);
}

}  // namespace
}  // namespace progress_test
