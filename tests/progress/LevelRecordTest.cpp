/*
 * Checks that a level's record is read from its own keys, such as L3Star, and that the save
 * helpers change the list in memory and the store together.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.h"

namespace progress_test {
namespace {

using LevelRecordTest = ProgressTest;

TEST_F(LevelRecordTest, MissingOrUnreadableKeysGiveTheirDefaultsInMemoryOnly) {
  saver.saveBool("L3Passed", true);
  saver.saveInt("L3Star", 2);
  // "%%%" cannot be decoded and "lots" is not a number, so locked falls back to true and highScore
  // to -1, while the two good keys keep their values.
  store.poke("L3Locked", "%%%");
  saver.saveString("L3HighScore", "lots");
  const size_t writes = store.writes.size();

  EXPECT_EQ(readLevelRecord(saver, 3),
            (LevelRecord{.passed = true, .star = 2, .locked = true, .highScore = -1}));
  EXPECT_EQ(readLevelRecord(saver, 4), LevelRecord{});
  EXPECT_EQ(store.writes.size(), writes) << "nothing is written back";
}

TEST_F(LevelRecordTest, SaveHelpersSetTheRecordAndSaveItsKeyWithTheirFlags) {
  firstRun();
  user->FacebookID = "55";
  saveLevelPassed(saver, levels, 4, true);
  saveLevelStar(saver, levels, 4, 3);
  saveLevelHighScore(saver, levels, 4, 9100);
  unlockLevel(saver, levels, 5);

  // Level 4 stays locked because none of the helpers above touches its lock; unlockLevel() was
  // called for level 5.
  EXPECT_EQ(levels.at(4),
            (LevelRecord{.passed = true, .star = 3, .locked = true, .highScore = 9100}));
  EXPECT_FALSE(levels.at(5).locked);
  EXPECT_EQ(readLevelRecord(saver, 4), levels.at(4));
  EXPECT_EQ(saver.readBool("L5Locked"), false);
  // The best score stays on the phone; the others are mirrored.
  std::vector<std::string> mirrored;
  for (const auto& c : mirror.calls) mirrored.push_back(c.key + "=" + c.val);
  EXPECT_EQ(mirrored, (std::vector<std::string>{"L4Passed=true", "L4Star=3", "L5Locked=false"}));

  // A level outside the list is saved but has no record to change.
  saveLevelStar(saver, levels, 400, 1);
  EXPECT_EQ(saver.readInt("L400Star"), 1);
  EXPECT_EQ(levels.size(), config.LEVEL_TOTAL);
}

}  // namespace
}  // namespace progress_test
