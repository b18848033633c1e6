#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "support/BinaryRun.h"

namespace {

namespace fs = std::filesystem;
constexpr int64_t kStart = 1'767'225'600;  // 2026-01-01 00:00 UTC

// The real game, headless, through the title's Start onto the map.
class WorldMapRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = support::freshTestFolder("world_map"); }

  support::Outcome play(int64_t clock, const std::string& script) {
    std::ofstream(dir / "s.txt") << script;
    return support::runIn(dir, std::string(PLINKORA_BINARY) +
                                   " --headless --trace --data-dir data --script s.txt --clock " +
                                   std::to_string(clock));
  }

  struct Save {
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<GameSaver> saver;
  };
  Save openSave() const {
    Save s;
    s.store = engine::openSqliteStore((dir / "data" / "save.db").string());
    s.saver = std::make_unique<GameSaver>(*s.store, Config.TEA_KEY);
    return s;
  }

  fs::path dir;
};

const char* kToTheMap = "wait 3\ntap 360 400\nwait 3\nscreenshot map.png\nquit\n";

TEST_F(WorldMapRun, TitleStartReachesTheMapAndARestartAnHourLaterGivesTheLivesBack) {
  support::Outcome first = play(kStart, kToTheMap);
  ASSERT_EQ(first.exitCode, 0) << first.err;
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
    save.saver->saveInt("LifeConsumeTime", kStart + 10000, SaveFlags::localOnly());
  }
  save = {};
  support::Outcome third = play(kStart + 10000 + 3700, kToTheMap);
  ASSERT_EQ(third.exitCode, 0) << third.err;
  save = openSave();
  EXPECT_EQ(save.saver->readInt("Life"), 3);
  EXPECT_EQ(save.saver->readInt("LifeConsumeTime"), kStart + 10000 + 3600)
      << "the period moves on by the whole periods credited";
}

}  // namespace
