/*
 * Checks User's two start-up procedures, the first run that creates a save and the load that reads
 * one back, both built as lists of steps that can be run one at a time. saveDataExists() chooses
 * between them from the save flag. The tests run them against a recording store and compare stored
 * texts, fields, level records and the order of the keys touched. restart() stands for a new
 * program start, so what is read after it has to come from the store. A key added to either
 * procedure also belongs in the expected tables here.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Common/progress/SaveKeys.h"
#include "ProgressFixture.h"
#include "engine/core/Node.h"

namespace progress_test {
namespace {

using UserStartTest = ProgressTest;

// Key, the first-run value and the default of a missing key, as saved texts.
struct FieldDefaults {
  // The key in the store, which is also the name that fieldText() takes.
  const char* key;
  // The text expected after createNewSave().
  std::string firstRun;
  // The text expected after loadSave() on a save that lacks the key.
  std::string missing;
};

// Has to stay above kDefaults: both are built at run time in their order of definition, and the
// table copies this string.
const std::string kNow = std::to_string(kStartEpoch);

// Where the two values differ, a save that lacks a key is not treated as a new player. Gold is 30
// on a first run but 0 when absent, ThreeBallUnlocked goes from false to true, and
// TeachAdd5BallDone does the same, so an existing player gets no second starting gift and no
// repeated teaching.
const FieldDefaults kDefaults[] = {
    {"Level", "1", "1"},
    {"FirstEnter", "true", "false"},
    {"LastLevel", "1", "1"},
    {"MapX", "0", "0"},
    {"MapY", "0", "0"},
    {"MapLock1Unlocked", "false", "false"},
    {"MapLock10Unlocked", "false", "false"},
    {"UnlockStartTime", "-1", "-1"},
    {"CurrentLock", "-1", "-1"},
    {"ConnectedFacebook", "false", "false"},
    {"ProgressSynced", "false", "true"},
    {"Gold", "30", "0"},
    {"MoneyPayed", "0", "0"},
    {"OnSaleStartTM", "-1", "-1"},
    {"OnSaleWaitStartTM", "-1", "-1"},
    {"OnSaleType", "-1", "-1"},
    {"FreshManSalePurchased", "false", "false"},
    {"FristTimeShowSuperSale", "true", "false"},
    {"Life", "5", "0"},
    {"LifeTotal", "5", "5"},
    {"LifeConsumeTime", "-1", "-1"},
    {"UnlimitedLife", "false", "false"},
    {"UnlimitedLifeStartTM", "-1", "-1"},
    {"UnlimitedLifeTM", "-1", "-1"},
    {"SendLifeCount", "0", "0"},
    {"ThreeBall", "1", "0"},
    {"GuideLine", "1", "0"},
    {"ColorBall", "1", "0"},
    {"Add5Ball", "1", "0"},
    {"GoldBall", "1", "0"},
    {"DragonEgg", "1", "1"},
    {"ThreeBallUnlocked", "false", "true"},
    {"GuideLineUnlocked", "false", "true"},
    {"ColorBallUnlocked", "false", "true"},
    {"Add5BallUnlocked", "false", "true"},
    {"GoldBallUnlocked", "false", "true"},
    {"DragonEggUnlocked", "false", "false"},  // Level 1 is not past the egg's unlock level
    {"IceUnlocked", "false", "true"},
    {"FireUnlocked", "false", "true"},
    {"WindUnlocked", "false", "true"},
    {"FlashUnlocked", "false", "true"},
    {"Achievement1", "1", "1"},
    {"Achievement8", "1", "1"},
    {"Achievement2_10Achieved", "false", "false"},
    {"Achievement2_10Rewarded", "false", "false"},
    {"ShootBubbleNum", "0", "0"},
    {"UseSkillNum", "0", "0"},
    {"SaveBabyNum", "0", "0"},
    {"Attendence", "1", "1"},
    {"LoginStartTM", kNow, kNow},
    {"LastLoginTM", kNow, kNow},
    {"LoginCount", "0", "999"},
    {"Music", "true", "true"},
    {"Sound", "true", "true"},
    {"Rated", "false", "false"},
    {"ShowRate1", "true", "true"},
    {"ShowRate3", "true", "true"},
    {"ShowAdmobInterstitialAd", "true", "true"},
    {"WinAdmobProbability", "30", "30"},
    {"WinAdmobProbability1", "30", "30"},
    {"WinAdmobProbability2", "50", "50"},
    {"WinAdmobProbability3", "100", "100"},
    {"FailAdmobProbability", "70", "70"},
    {"ShowAddBubbleVideo", "true", "true"},
    {"EnableCrossPromotion", "false", "false"},
    {"EnterGamePromotion", "false", "false"},
    {"EnterGamePromotionProbability", "0", "0"},
    {"AdStartLevel", "7", "7"},
    {"DisableGame", "false", "false"},
    {"BeskDisable", "false", "false"},
    {"NumberOfLotteryChancePerDay", "5", "5"},
    {"NumberOfLotteryUsedToday", "", ""},
    {"LotteryRewardVideoPlayTM", "-1", "-1"},
    {"LifeUseupRewardVideoPlayTM", "-1", "-1"},
    {"OpenCrossPromotion", "false", "false"},
    {"RewardCrossPromotion", "false", "false"},
    {"RecNoGold", "false", "false"},
    {"RecNoLife", "false", "false"},
    {"RetryTime", "0", "0"},
    {"FaceBookLoginRewarded", "false", "true"},
    {"LastShowWinSaleLevel", "-1", "-1"},
    {"ShowWinSaleRate", "5", "20"},
    {"WinSale1Bought", "false", "true"},
    {"WinSale3Bought", "false", "true"},
    {"TeachAdd5BallDone", "false", "true"},
    {"TeachGoldBallDone", "false", "true"},
    {"GuideAchievementDone", "false", "false"},
    {"LastIsland", "1", "1"},
};

TEST_F(UserStartTest, FirstRunWritesEveryValueLocallyInOneBatchAndLocksEveryLevel) {
  user->FacebookID = "777";  // even with an id known, the start-up's batch stays local
  ASSERT_FALSE(user->saveDataExists());
  user->createNewSave(currentLevel);
  EXPECT_TRUE(store.committed.empty()) << "nothing is flushed before the start-up's flush";
  EXPECT_TRUE(mirror.calls.empty());
  saver.flush();

  for (const auto& f : kDefaults) {
    // Store and field are checked apart, since a step could write the one and forget the other.
    EXPECT_EQ(saver.readString(f.key), f.firstRun) << f.key;
    EXPECT_EQ(user->fieldText(f.key), f.firstRun) << f.key;
  }
  EXPECT_EQ(saver.readBool(kSaveDataExistKey), true);
  // A first run leaves this key out, so the first load after it finds it absent and writes it
  // back.
  EXPECT_FALSE(saver.isStored("CurrentIsland"));
  EXPECT_EQ(currentLevel, 1);

  ASSERT_EQ(levels.size(), config.LEVEL_TOTAL);
  for (int i = 1; i <= levels.size(); ++i) {
    EXPECT_EQ(levels.at(i), LevelRecord{}) << "level " << i;
  }
  // Level 1 starts locked like the others; creating the save does not unlock it.
  EXPECT_TRUE(levels.at(1).locked);
  for (const auto& key : store.writes) {
    // The pattern needs digits straight after the L, so "L1Star" would match while "LastLevel" and
    // "Level" do not.
    EXPECT_FALSE(std::regex_match(key, std::regex("L[0-9]+[A-Za-z]+"))) << key << " written";
  }
  // writes lists each write in order while pending() holds one entry per key, so a key written
  // twice would make the first count larger.
  EXPECT_EQ(store.writes.size(), store.pending().size()) << "every key is written once";
}

TEST_F(UserStartTest, LoadGivesEveryMissingValueItsDefaultAndWritesItBackUnflushed) {
  // The flag alone makes this an existing save in which the other keys are absent.
  saver.saveBool(kSaveDataExistKey, true);
  restart();
  user->FacebookID = "777";
  ASSERT_TRUE(user->saveDataExists());
  user->loadSave(currentLevel);
  EXPECT_TRUE(mirror.calls.empty());
  EXPECT_EQ(store.committed.size(), 1u) << "only SAVE_DATA_EXIST was flushed";

  for (const auto& f : kDefaults) {
    EXPECT_EQ(user->fieldText(f.key), f.missing) << f.key;
    // The default has to reach the store as well as the field, or the next start would work it out
    // again, perhaps from a different Level or clock.
    EXPECT_EQ(saver.readString(f.key), f.missing) << f.key << " written back";
  }
  EXPECT_EQ(saver.readString("CurrentIsland"), "1");
  // Per-level defaults stay in memory.
  EXPECT_FALSE(saver.isStored("L1Locked"));
  EXPECT_EQ(levels.size(), config.LEVEL_TOTAL);
  // An absent lock record counts as locked, for level 1 too.
  EXPECT_TRUE(levels.at(1).locked);
}

TEST_F(UserStartTest, LoadTakesTheStoredValuesOfAnEarlierRun) {
  firstRun();
  user->saveInt("Gold", 77);
  user->saveInt("Life", 2);
  user->saveFloat("MapY", -1234.5);
  user->saveBool("FirstEnter", false);
  user->saveString("NumberOfLotteryUsedToday", "2023-11-14,2");
  user->saveBool("MapLock3Unlocked", true);
  user->saveBool("Achievement2_1Achieved", true);
  user->saveInt("Level", 8);
  saveLevelPassed(saver, levels, 7, true);
  saveLevelStar(saver, levels, 7, 3);
  saveLevelHighScore(saver, levels, 7, 45600);
  unlockLevel(saver, levels, 8);
  // Counted after the saves, so the comparison at the end shows just what the load adds.
  const size_t before = store.pending().size();

  restart();
  ASSERT_TRUE(user->saveDataExists());
  load();
  EXPECT_EQ(user->Gold, 77);
  EXPECT_EQ(user->Life, 2);
  EXPECT_EQ(user->MapY, -1234.5);
  EXPECT_FALSE(user->FirstEnter);
  EXPECT_EQ(user->NumberOfLotteryUsedToday, "2023-11-14,2");
  EXPECT_TRUE(user->MapLockUnlocked.at(3));
  EXPECT_TRUE((user->Achievements.at({2, 1}).achieved));
  EXPECT_EQ(user->Level, 8);
  // The load hands the stored Level out through the reference that the procedure was given.
  EXPECT_EQ(currentLevel, 8);
  // Level 7 was passed and given stars but never unlocked here, so locked stays true: the save
  // helpers change one part of the record each.
  EXPECT_EQ(levels.at(7),
            (LevelRecord{.passed = true, .star = 3, .locked = true, .highScore = 45600}));
  EXPECT_FALSE(levels.at(8).locked);
  EXPECT_EQ(user->StarNum, 3);
  // Only CurrentIsland, which a first run never writes, was missing.
  EXPECT_EQ(store.pending().size(), before + 1);
}

TEST_F(UserStartTest, StarTotalIsRebuiltFromTheLevelRecords) {
  firstRun();
  // A deliberately wrong total, to show that the load does not take the stored number over the
  // level records.
  user->saveInt("StarNum", 100);
  saveLevelStar(saver, levels, 1, 3);
  saveLevelStar(saver, levels, 2, 3);
  saveLevelStar(saver, levels, 50, 3);
  // 195 is the last level under the default config (39 batches of 5), so a sum that stops one
  // batch early would be caught.
  saveLevelStar(saver, levels, 195, 3);
  restart();
  load();
  // Four levels with 3 stars each.
  EXPECT_EQ(user->StarNum, 12);
}

TEST_F(UserStartTest, DragonEggUnlockDefaultDependsOnTheLevelRead) {
  const int unlock = config.findBooster("DragonEgg")->UnlockLevel;
  // The default turns true from two levels past UnlockLevel on: unlock + 1 is still false, unlock
  // + 2 is the first true. The cases sit on both sides of that edge, with a low and a high level
  // around them.
  const std::pair<int, bool> cases[] = {
      {1, false}, {unlock, false}, {unlock + 1, false}, {unlock + 2, true}, {150, true}};
  for (const auto& [level, unlocked] : cases) {
    SCOPED_TRACE(level);
    saver.saveBool(kSaveDataExistKey, true);
    saver.saveInt("Level", level);
    // The round before wrote its default back. Without the erase, that stored value would be read
    // and the new Level would play no part.
    store.erase("DragonEggUnlocked");
    restart();
    load();
    EXPECT_EQ(user->DragonEggUnlocked, unlocked);
    // The value worked out from Level is written back, so it is a stored value from then on.
    EXPECT_EQ(saver.readBool("DragonEggUnlocked"), unlocked);
  }
}

TEST_F(UserStartTest, UnreadableOrMistypedValuesTakeTheirDefaultWhileNilTextsStay) {
  firstRun();
  saver.saveInt("Music", SaveValue());  // "nil" under a boolean key
  // The same "nil" is a valid text under a string key, so this one is kept where Music falls back
  // to its default.
  saver.saveString("NumberOfLotteryUsedToday", SaveValue());
  saver.saveInt("Gold", 1e30);  // a number no diamond count can hold
  // poke() puts raw text into the store past the saver's encoding, which imitates a damaged entry.
  store.poke("Life", "#not base64#");
  // Readable as a text but not as a boolean, so Sound takes its default of true.
  saver.saveString("Sound", "yes");
  restart();
  load();
  EXPECT_TRUE(user->Music);
  EXPECT_EQ(saver.readBool("Music"), true) << "written back";
  EXPECT_EQ(user->NumberOfLotteryUsedToday, "nil");
  // The default for an absent key, 0, and not the first run's 30: the save exists, only this value
  // is unusable.
  EXPECT_EQ(user->Gold, 0);
  EXPECT_EQ(saver.readInt("Gold"), 0);
  EXPECT_EQ(user->Life, 0);
  EXPECT_EQ(saver.readInt("Life"), 0) << "the damaged text is replaced";
  EXPECT_TRUE(user->Sound);
}

// The loading screen empties the achievement state when it is made; both procedures build
// it again from the catalogue, and its flags stay reachable by their keys afterwards.
TEST_F(UserStartTest, AchievementStateIsBuiltFromTheCatalogueAfterTheLoadingScreenEmptiesIt) {
  int levelsInAll = 0;
  // The expected size comes from the catalogue's own counts, so the test follows when a group
  // gains or loses a level.
  for (int n : kAchievementLevels) levelsInAll += n;

  user->Achievements.clear();
  firstRun();
  ASSERT_EQ(user->Achievements.size(), static_cast<size_t>(levelsInAll));
  for (int g = 1; g <= 8; ++g) {
    for (int s = 1; s <= kAchievementLevels[g - 1]; ++s) {
      // Read as text so that an absent key fails here too, instead of passing for a false flag.
      EXPECT_EQ(saver.readString(achievementAchievedKey(g, s)), "false") << g << "_" << s;
      EXPECT_EQ(saver.readString(achievementRewardedKey(g, s)), "false") << g << "_" << s;
    }
  }
  // Saving by key has to reach the rebuilt entry; a key table still tied to the emptied state
  // would miss it.
  user->saveBool(achievementAchievedKey(2, 3), true);
  EXPECT_TRUE(user->Achievements.at({2, 3}).achieved);

  restart();
  user->Achievements.clear();
  load();
  ASSERT_EQ(user->Achievements.size(), static_cast<size_t>(levelsInAll));
  EXPECT_TRUE(user->Achievements.at({2, 3}).achieved);
  EXPECT_FALSE(user->Achievements.at({2, 3}).rewarded);
  EXPECT_FALSE(user->Achievements.at({2, 4}).achieved);
  // Progress has no key in the save, so it starts at 0 again after a load.
  EXPECT_EQ(user->Achievements.at({2, 3}).progress, 0);
  user->saveBool(achievementRewardedKey(8, 3), true);
  EXPECT_TRUE(user->Achievements.at({8, 3}).rewarded);
  // A level the catalogue does not have is no field of the record.
  EXPECT_FALSE(user->hasField(achievementAchievedKey(8, 4)));
  // Keys have to be spelled exactly: a leading zero does not name group 8, although it would parse
  // as the same number.
  EXPECT_FALSE(user->hasField("Achievement08_1Achieved"));
}

// Both procedures leave one empty slot per episode lock for the map node's lock buttons,
// whatever an earlier map put there.
TEST_F(UserStartTest, EachProcedureEmptiesOneLockSlotPerEpisodeLock) {
  // Held for the whole test so that the node stays alive. An expired slot then proves that the
  // procedure reset it, not that the node happened to be destroyed.
  const auto button = engine::Node::create();
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first run" : "load");
    if (!first) restart();
    user->mapLock[1].lock = button;
    // A slot that no episode lock owns. If the procedure only cleared the existing slots, this one
    // would survive and the size check would fail.
    user->mapLock[99] = {};
    if (first) {
      firstRun();
    } else {
      load();
    }
    ASSERT_EQ(user->mapLock.size(), config.MapLockInfo.size());
    EXPECT_EQ(user->mapLock.begin()->first, 1);
    for (const auto& [i, slot] : user->mapLock) {
      EXPECT_TRUE(slot.lock.expired() && slot.particleNode.expired()) << i;
    }
  }
}

TEST_F(UserStartTest, DamagedSaveFlagKeepsASaveWhoseOtherKeysStillRead) {
  firstRun();
  user->saveInt("Gold", 500);
  user->saveInt("Level", 12);
  // Damages the flag alone; Gold and Level stay readable and are the evidence that a save is
  // there.
  store.poke(kSaveDataExistKey, "corrupted==");
  restart();
  // Answering false here would send the player through a first run, which overwrites the 500 and
  // the 12.
  EXPECT_TRUE(user->saveDataExists());
  EXPECT_EQ(saver.readBool(kSaveDataExistKey), true) << "the flag is mended";
  load();
  EXPECT_EQ(user->Gold, 500);
  EXPECT_EQ(user->Level, 12);
}

// An absent or false flag means a first run even when other keys are readable; a damaged flag
// leaves the decision to those other keys.
TEST_F(UserStartTest, SaveFlagDecidesTheStart) {
  struct Case {
    const char* name;
    // Whether a good Level is stored, or Level and Gold are both damaged.
    bool otherKeysReadable;
    // Puts the flag into the state under test, through the raw store or through the saver.
    std::function<void(RecordingStore&, GameSaver&)> flag;
    // The expected answer of saveDataExists(): true leads to a load, false to a first run.
    bool load;
  };
  const Case cases[] = {
      {"absent", true, [](RecordingStore& s, GameSaver&) { s.erase(kSaveDataExistKey); }, false},
      {"false", true, [](RecordingStore&, GameSaver& g) { g.saveBool(kSaveDataExistKey, false); },
       false},
      {"true", true, [](RecordingStore&, GameSaver& g) { g.saveBool(kSaveDataExistKey, true); },
       true},
      {"damaged, save readable", true,
       [](RecordingStore& s, GameSaver&) { s.poke(kSaveDataExistKey, "@@"); }, true},
      {"damaged, nothing readable", false,
       [](RecordingStore& s, GameSaver&) { s.poke(kSaveDataExistKey, "@@"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Walks a copy, because erasing from the store during the loop would change the map being
    // walked.
    for (const auto& [key, raw] : std::map<std::string, std::string>(store.pending())) {
      store.erase(key);
    }
    if (c.otherKeysReadable) {
      saver.saveInt("Level", 3);
    } else {
      // Damaged and not absent: the keys exist, but nothing in them can vouch for a save.
      store.poke("Level", "@@");
      store.poke("Gold", "@@");
    }
    c.flag(store, saver);
    restart();
    EXPECT_EQ(user->saveDataExists(), c.load);
  }
}

// 195 levels in batches of 5 make 39 steps. A first run adds 7 steps after them; a load has 5
// before and 2 after. Both come to 46.
TEST_F(UserStartTest, BothProceduresTakeFortySixStepsAndSetTheCurrentLevel) {
  EXPECT_EQ(user->firstRunSteps(currentLevel).size(), 46u);
  EXPECT_EQ(user->loadSteps(currentLevel).size(), 46u);

  auto steps = user->firstRunSteps(currentLevel);
  for (size_t i = 0; i < 39; ++i) {
    steps[i]();
    // The levels are built up 5 at a time: 5 after the first step, 195 after the 39th.
    EXPECT_EQ(levels.size(), static_cast<int>(5 * (i + 1)));
  }
  for (size_t i = 39; i < steps.size(); ++i) steps[i]();
  EXPECT_EQ(currentLevel, 1);

  user->saveInt("Level", 9);
  restart();
  // Cleared so that the 9 below can only come from the first load step.
  currentLevel = 0;
  auto loading = user->loadSteps(currentLevel);
  loading[0]();
  EXPECT_EQ(currentLevel, 9) << "set as soon as Level is read";
}

// The key order of each step of both procedures, as the loading screen runs them.
TEST_F(UserStartTest, ProceduresWriteAndReadInTheirFixedOrder) {
  // Joins the keys recorded since position from, each followed by a space, so that one step's keys
  // compare as a single string.
  auto join = [](const std::vector<std::string>& keys, size_t from) {
    std::string out;
    for (size_t i = from; i < keys.size(); ++i) out += keys[i] + " ";
    return out;
  };
  // range("ShowRate", 3, "") gives "ShowRate1 ShowRate2 ShowRate3 ", with the same trailing space
  // as join().
  auto range = [](const char* prefix, int n, const char* suffix) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += prefix + std::to_string(i) + suffix + " ";
    return out;
  };
  std::string achievementFlags;
  std::string achievementReads;
  for (int g = 1; g <= 8; ++g) {
    for (int s = 1; s <= kAchievementLevels[g - 1]; ++s) {
      const std::string base = "Achievement" + std::to_string(g) + "_" + std::to_string(s);
      achievementFlags += base + "Achieved " + base + "Rewarded ";
    }
  }
  // A load handles the 8 counters and the flags in one step, while a first run writes the counters
  // a step earlier than the flags.
  achievementReads = range("Achievement", 8, "") + achievementFlags;
  const std::string remote =
      "ShowAdmobInterstitialAd WinAdmobProbability WinAdmobProbability1 WinAdmobProbability2 "
      "WinAdmobProbability3 FailAdmobProbability ShowAddBubbleVideo EnableCrossPromotion "
      "EnterGamePromotion EnterGamePromotionProbability AdStartLevel DisableGame BeskDisable "
      "NumberOfLotteryChancePerDay ";

  // One string for each of the steps 40 to 46. SAVE_DATA_EXIST is the last key of the last step: a
  // first run that stops halfway has not set the flag, so the next start does not take the partial
  // save for a whole one.
  const std::vector<std::string> firstRunOrder = {
      range("MapLock", 10, "Unlocked") +
          "ProgressSynced MapX MapY Gold StarNum ConnectedFacebook Level Life LifeTotal "
          "FirstEnter LifeConsumeTime UnlimitedLife UnlimitedLifeStartTM UnlimitedLifeTM "
          "FaceBookLoginRewarded RetryTime LastLevel LastIsland RecNoGold RecNoLife ",
      "MoneyPayed WinSale1Bought WinSale2Bought WinSale3Bought LastShowWinSaleLevel "
      "ShowWinSaleRate Music Sound ThreeBall GuideLine ColorBall DragonEgg Add5Ball GoldBall ",
      "TeachAdd5BallDone TeachGoldBallDone GuideAchievementDone ",
      "ThreeBallUnlocked GuideLineUnlocked ColorBallUnlocked Add5BallUnlocked GoldBallUnlocked "
      "DragonEggUnlocked SendLifeCount ShootBubbleNum UseSkillNum SaveBabyNum ",
      "IceUnlocked FireUnlocked WindUnlocked FlashUnlocked " + range("Achievement", 8, "") +
          "LoginCount ",
      achievementFlags,
      "Rated " + range("ShowRate", 3, "") +
          "LoginStartTM LastLoginTM Attendence OnSaleStartTM OnSaleWaitStartTM OnSaleType "
          "FreshManSalePurchased FristTimeShowSuperSale " +
          remote +
          "OpenCrossPromotion RewardCrossPromotion NumberOfLotteryUsedToday "
          "LotteryRewardVideoPlayTM LifeUseupRewardVideoPlayTM UnlockStartTime CurrentLock "
          "SAVE_DATA_EXIST ",
  };
  auto steps = user->firstRunSteps(currentLevel);
  for (size_t i = 0; i < 39; ++i) steps[i]();
  EXPECT_TRUE(store.writes.empty()) << "level records are not written by a first run";
  for (size_t i = 39; i < steps.size(); ++i) {
    // The log keeps growing, so the position before the step marks where its own keys begin.
    const size_t from = store.writes.size();
    steps[i]();
    EXPECT_EQ(join(store.writes, from), firstRunOrder[i - 39]) << "first-run step " << i + 1;
  }

  restart();
  // The first five load steps. Level is read in the first of them, ahead of DragonEggUnlocked in
  // the third, whose default depends on it.
  const std::vector<std::string> loadOrder = {
      "ProgressSynced Gold StarNum Level Life LifeTotal LifeConsumeTime FirstEnter MapX MapY "
      "LastLevel LastIsland ConnectedFacebook ",
      achievementReads,
      range("ShowRate", 3, "") +
          "SendLifeCount UseSkillNum ShootBubbleNum SaveBabyNum ThreeBallUnlocked "
          "GuideLineUnlocked ColorBallUnlocked Add5BallUnlocked GoldBallUnlocked "
          "DragonEggUnlocked ",
      "IceUnlocked FireUnlocked WindUnlocked FlashUnlocked ThreeBall GuideLine ColorBall "
      "DragonEgg Add5Ball GoldBall LoginStartTM LastLoginTM Attendence OnSaleStartTM "
      "OnSaleWaitStartTM OnSaleType Music Sound Rated WinSale1Bought WinSale2Bought "
      "WinSale3Bought LastShowWinSaleLevel ShowWinSaleRate ",
      "MoneyPayed CurrentIsland UnlimitedLife UnlimitedLifeStartTM UnlimitedLifeTM RecNoGold "
      "RecNoLife FaceBookLoginRewarded RetryTime ",
  };
  auto loading = user->loadSteps(currentLevel);
  for (size_t i = 0; i < loading.size(); ++i) {
    const size_t from = store.reads.size();
    loading[i]();
    const std::string reads = join(store.reads, from);
    if (i < loadOrder.size()) {
      EXPECT_EQ(reads, loadOrder[i]) << "load step " << i + 1;
    } else if (i < 44) {
      // Steps 6 to 44 read five levels each: i = 5 gives levels 1 to 5, and i = 43 gives (43 - 5)
      // * 5 + 1 = 191, so levels 191 to 195.
      const int first = static_cast<int>(i - 5) * 5 + 1;
      std::string levelKeys;
      for (int l = first; l < first + 5; ++l) {
        const std::string n = std::to_string(l);
        levelKeys += "L" + n + "Passed L" + n + "Star L" + n + "Locked L" + n + "HighScore ";
      }
      EXPECT_EQ(reads, levelKeys) << "load step " << i + 1;
    } else if (i == 44) {
      EXPECT_EQ(reads, range("MapLock", 10, "Unlocked") +
                           "TeachAdd5BallDone TeachGoldBallDone GuideAchievementDone ");
    } else {
      EXPECT_EQ(reads, "FreshManSalePurchased FristTimeShowSuperSale " + remote +
                           "OpenCrossPromotion RewardCrossPromotion NumberOfLotteryUsedToday "
                           "LotteryRewardVideoPlayTM LifeUseupRewardVideoPlayTM UnlockStartTime "
                           "CurrentLock LoginCount ");
    }
  }
}

// A level count that is not a multiple of 5, to reach the leftover case that 195 levels never
// reach.
class ShortLevelListTest : public ProgressTest {
 protected:
  static ConfigTable twelveLevels() {
    ConfigTable c = makeDefaultConfig();
    c.LEVEL_TOTAL = 12;
    return c;
  }
  ShortLevelListTest() : ProgressTest(twelveLevels()) {}
};

TEST_F(ShortLevelListTest, LevelsPastTheLastFullBatchJoinTheNextStep) {
  auto steps = user->firstRunSteps(currentLevel);
  // 12 levels make two full batches, and levels 11 and 12 get no step of their own. That leaves 2
  // steps plus the 7 that follow, 9 in all.
  EXPECT_EQ(steps.size(), 2u + 7u);
  for (auto& s : steps) s();
  EXPECT_EQ(levels.size(), 12);

  // Level 12 is one of the leftovers, so the star total below shows that the load reads them too.
  saveLevelStar(saver, levels, 12, 2);
  restart();
  auto loading = user->loadSteps(currentLevel);
  EXPECT_EQ(loading.size(), 5u + 2u + 2u);
  for (auto& s : loading) s();
  EXPECT_EQ(levels.size(), 12);
  EXPECT_EQ(user->StarNum, 2);
}

}  // namespace
}  // namespace progress_test
