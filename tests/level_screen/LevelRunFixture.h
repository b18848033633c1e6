#pragma once

// What the level's runner tests share: the game run headless in a fresh folder on a fixed
// clock and seed, its trace read line by line, and its save read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/SaveFlags.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "support/BinaryRun.h"
#include "support/GameSaveFile.h"
#include "support/ShortLevels.h"

namespace level_test {

// Where a line of the trace starts, from `from` on; npos when it is not there.
inline size_t traceLine(const std::string& out, const std::string& line, size_t from = 0) {
  for (size_t at = out.find(line + "\n", from); at != std::string::npos;
       at = out.find(line + "\n", at + 1)) {
    if (at == 0 || out[at - 1] == '\n') return at;
  }
  return std::string::npos;
}

inline size_t countLines(const std::string& out, const std::string& line) {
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

class LevelRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = support::freshTestFolder("level_screen"); }

  // The game, headless on a fixed clock and seed, with level 1 giving `shots` shots (0: as
  // shipped).
  support::Outcome play(const std::string& script, int shots) {
    if (shots > 0) {
      std::string error;
      const std::filesystem::path res =
          support::resourcesWithShots(PLINKORA_RES_DIR_FOR_TESTS, dir / "res", {{1, shots}}, error);
      EXPECT_FALSE(res.empty()) << error;
      support::useResources(dir / "data", res);
    }
    std::ofstream(dir / "s.txt") << script;
    return support::runIn(dir, std::string("'") + PLINKORA_BINARY +
                                   "' --headless --trace --data-dir data --clock 1767225600 "
                                   "--seed 7 --script s.txt");
  }

  using Save = support::GameSaveFile;
  Save openSave() const { return support::openGameSave(dir / "data"); }
  std::optional<int64_t> savedInt(const std::string& key) const {
    return openSave().saver->readInt(key);
  }
  std::optional<bool> savedBool(const std::string& key) const {
    return openSave().saver->readBool(key);
  }
  void saveInt(const std::string& key, int64_t value) const {
    openSave().saver->saveInt(key, value, SaveFlags::localOnly());
  }

  // A player who has passed every level before `level` (three stars each) and stands at it.
  void playedUpTo(int level) {
    ASSERT_EQ(play("wait 3\nquit\n", 0).exitCode, 0);
    Save save = openSave();
    GameSaver& saver = *save.saver;
    const SaveFlags local = SaveFlags::localOnly();
    saver.saveInt("Level", level, local);
    for (int i = 1; i < level; ++i) {
      saver.saveBool(levelPassedKey(i), true, local);
      saver.saveInt(levelStarKey(i), 3, local);
      saver.saveBool(levelLockedKey(i), false, local);
    }
    saver.saveBool(levelLockedKey(level), false, local);
    saver.saveBool("FirstEnter", false, local);
  }

  std::filesystem::path dir;
};

}  // namespace level_test
