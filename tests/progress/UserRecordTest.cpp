/*
 * Checks how User's by-name operations keep the stored text, the typed field and the upload mirror
 * in step. A save is expected to reach all three unless its flags hold it back, while a read fills
 * the field from the store and writes a default back locally. uploadRecord() turns the record into
 * JSON texts, and restoreData() goes the other way behind a config switch. The recording store and
 * mirror expose writes and calls, so counts taken before and after an action show what it touched.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Common/progress/SaveKeys.h"
#include "ProgressFixture.h"

namespace progress_test {
namespace {

using UserRecordTest = ProgressTest;

TEST_F(UserRecordTest, SaveOperationsStoreTheValueAndSetTheFieldOfTheSameName) {
  firstRun();
  // Set before the saves because the mirror is expected to receive them; uploadData() sends
  // nothing without an id.
  user->FacebookID = "99";
  user->saveInt("Gold", 45);
  user->saveBool("Music", false, {.upload = false});
  user->saveFloat("MapX", 12.5, {.upload = false, .noFlush = true});
  user->saveString("NumberOfLotteryUsedToday", "2023-11-14,1");
  user->saveInt("Achievement3", 2);
  user->saveBool("ShowRate2", false);

  EXPECT_EQ(user->Gold, 45);
  EXPECT_FALSE(user->Music);
  EXPECT_EQ(user->MapX, 12.5);
  EXPECT_EQ(user->NumberOfLotteryUsedToday, "2023-11-14,1");
  EXPECT_EQ(user->Achievement.at(3), 2);
  EXPECT_FALSE(user->ShowRate.at(2));
  EXPECT_EQ(saver.readInt("Gold"), 45);
  EXPECT_EQ(saver.readFloat("MapX"), 12.5);
  EXPECT_EQ(store.committed.count("MapX"), 1u) << "a later flush carries the pending write";
  // Six saves give four calls: Music and MapX were saved with upload off, which leaves Gold,
  // NumberOfLotteryUsedToday, Achievement3 and ShowRate2.
  ASSERT_EQ(mirror.calls.size(), 4u);
  EXPECT_EQ(mirror.calls[0].key, "Gold");
  EXPECT_EQ(mirror.calls[1].key, "NumberOfLotteryUsedToday");

  // A value the field cannot hold is refused before it is stored: the store and the field
  // never disagree.
  user->saveBool("Gold", true);
  // The value is 1,099,511,627,776, beyond a 32-bit int. The int64_t operand keeps the shift
  // itself defined.
  user->saveInt("Gold", int64_t{1} << 40);
  user->saveString("Gold", "46");
  EXPECT_EQ(user->Gold, 45);
  EXPECT_EQ(saver.readInt("Gold"), 45);
  // A fraction in a whole-number field is stored as the field holds it.
  user->saveFloat("Gold", 46.75);
  EXPECT_EQ(user->Gold, 46);
  // 46.75 loses its fraction before it is stored, so the text is "46" and a later load reads what
  // the field already shows.
  EXPECT_EQ(saver.readString("Gold"), "46");
}

TEST_F(UserRecordTest, ReadOperationsWriteBackOnlyWhatIsMissing) {
  // Goes through the saver and not the user, so the field learns the 12 from the read below.
  saver.saveInt("Gold", 12);
  const size_t writes = store.writes.size();
  user->readInt("Gold", 0);
  EXPECT_EQ(user->Gold, 12);
  EXPECT_EQ(store.writes.size(), writes);

  user->FacebookID = "99";
  user->readInt("Life", 3);
  EXPECT_EQ(user->Life, 3);
  EXPECT_EQ(saver.readInt("Life"), 3);
  EXPECT_TRUE(mirror.calls.empty()) << "a written-back default is never mirrored";
  EXPECT_EQ(store.committed.count("Life"), 0u) << "nor flushed";
}

TEST_F(UserRecordTest, UploadRecordCarriesTextsUpToTheCurrentLevel) {
  firstRun();
  nlohmann::json record = nlohmann::json::parse(user->uploadRecord());
  for (const auto& [key, value] : record.items()) EXPECT_TRUE(value.is_string()) << key;
  EXPECT_EQ(record.at("L1Star"), "0");
  EXPECT_EQ(record.at("L1HighScore"), "-1");
  EXPECT_FALSE(record.contains("L2Star"));
  EXPECT_EQ(record.at("Add10Ball"), "nil");
  EXPECT_EQ(record.at("Gold"), "30");
  EXPECT_EQ(record.at("Music"), "true");
  EXPECT_EQ(record.at("ShowRate2"), "true");
  EXPECT_FALSE(record.contains("DragonEggUnlocked"));
  // 47 keys of the player's own record, plus L1Star and L1HighScore for the one level reached.
  EXPECT_EQ(record.size(), 47u + 2u);

  // Level 3 widens the range to levels 1 to 3. L3Star appears though nothing was saved for it, and
  // L4Star stays out.
  user->saveInt("Level", 3);
  saveLevelStar(saver, levels, 2, 3);
  saveLevelHighScore(saver, levels, 2, 7000);
  record = nlohmann::json::parse(user->uploadRecord());
  EXPECT_EQ(record.at("L2Star"), "3");
  EXPECT_EQ(record.at("L2HighScore"), "7000");
  EXPECT_TRUE(record.contains("L3Star"));
  EXPECT_FALSE(record.contains("L4Star"));

  user->uploadData();
  EXPECT_TRUE(mirror.records.empty()) << "no id, no upload";
  user->FacebookID = "321";
  user->uploadData();
  ASSERT_EQ(mirror.records.size(), 1u);
  EXPECT_EQ(mirror.records[0].first, "321");
  // Compared as parsed JSON, so the order of keys and the spacing in the uploaded text do not
  // matter.
  EXPECT_EQ(nlohmann::json::parse(mirror.records[0].second), record);
}

TEST_F(UserRecordTest, RestoreIsOffByDefault) {
  firstRun();
  user->FacebookID = "5";
  const size_t writes = store.writes.size();
  bool redrawn = false;
  user->restoreData({{"Gold", "900"}, {"Level", "20"}}, [&] { redrawn = true; });
  EXPECT_EQ(user->Gold, 30);
  EXPECT_EQ(store.writes.size(), writes);
  EXPECT_TRUE(mirror.calls.empty());
  EXPECT_FALSE(redrawn);
}

class RestoreOnTest : public ProgressTest {
 protected:
  // Static because it runs in the constructor's initializer list, before the base fixture exists.
  static ConfigTable restoreOn() {
    ConfigTable c = makeDefaultConfig();
    c.RESTORE_DATA = true;
    return c;
  }
  RestoreOnTest() : ProgressTest(restoreOn()) {}
};

TEST_F(RestoreOnTest, AcceptsOnlyKnownKeysEachParsedByItsType) {
  firstRun();
  user->FacebookID = "5";
  bool redrawn = false;
  user->restoreData(
      {
          {"Gold", "900"},
          {"Level", "4"},
          {"Music", "false"},
          {"MapY", "-250.5"},
          {"L1Star", "3"},
          {"L2Star", "2"},
          {"L2HighScore", "5000"},
          {"Life", "many"},                    // not a number
          {"Sound", "1"},                      // not a boolean
          {"LifeTotal", "2.5"},                // not a whole number
          {"SAVE_DATA_EXIST", "false"},        // no field of the record
          {"Add10Ball", "nil"},                // no field of the record
          {"L999Star", "3"},                   // beyond the last level
          {"Achievement2_1Achieved", "true"},  // a field, restored as such
      },
      [&] { redrawn = true; });

  EXPECT_TRUE(redrawn);
  EXPECT_TRUE(mirror.calls.empty()) << "a restore mirrors nothing back";
  EXPECT_EQ(user->Gold, 900);
  EXPECT_EQ(user->Level, 4);
  EXPECT_FALSE(user->Music);
  EXPECT_EQ(user->MapY, -250.5);
  EXPECT_EQ(user->Life, 5);
  EXPECT_TRUE(user->Sound);
  EXPECT_EQ(user->LifeTotal, 5);
  EXPECT_TRUE((user->Achievements.at({2, 1}).achieved));
  EXPECT_EQ(saver.readBool(kSaveDataExistKey), true);
  EXPECT_FALSE(saver.isStored("L999Star"));
  // FirstEnter is not among the given keys: the first run left it true, and the restore turns it
  // off.
  EXPECT_FALSE(user->FirstEnter);

  // The restored Level of 4 decides these flags: levels 1 to 3 count as passed, level 4 is
  // unlocked but not passed, level 5 stays locked. Level 1 came without a high score and keeps -1;
  // level 3 came without stars and keeps 0.
  EXPECT_EQ(levels.at(1),
            (LevelRecord{.passed = true, .star = 3, .locked = false, .highScore = -1}));
  EXPECT_EQ(levels.at(2),
            (LevelRecord{.passed = true, .star = 2, .locked = false, .highScore = 5000}));
  EXPECT_EQ(levels.at(3).star, 0);
  EXPECT_TRUE(levels.at(3).passed);
  EXPECT_FALSE(levels.at(4).locked);
  EXPECT_FALSE(levels.at(4).passed);
  EXPECT_TRUE(levels.at(5).locked);
  EXPECT_EQ(store.pending(), store.committed) << "everything is flushed";

  // The restored save loads back the same.
  restart();
  load();
  EXPECT_EQ(user->Gold, 900);
  EXPECT_EQ(levels.at(2).highScore, 5000);
  // 3 stars of level 1 plus 2 of level 2.
  EXPECT_EQ(user->StarNum, 5);
}

}  // namespace
}  // namespace progress_test
