/*
 * Checks the global Config table: the values buildConfig draws or reads from the settings, the
 * price rule for booster packs, and the agreement between records that refer to each other by
 * name, level or number. The fixture tests rebuild Config with their own settings and seeds, so
 * TearDown builds it again from default settings before the next test runs. The plain ConfigTest
 * cases build nothing and read Config as it stands, so they depend on that rebuild.
 */
#include <gtest/gtest.h>

#include <set>

#include "Conf/Config.h"
#include "GameScene/Rules/ContactRole.h"
#include "engine/base/Random.h"
#include "engine/settings/Settings.h"

namespace {

class ConfigBuildTest : public ::testing::Test {
 protected:
  void TearDown() override { buildConfig(engine::Settings(), random); }
  // The fixed seed repeats the same draws from run to run, and gtest makes a new fixture for each
  // test, so the sequence starts afresh each time.
  engine::Random random{1};
};

TEST_F(ConfigBuildTest, SaleWaitIsOneTwoOrThreeDaysDrawnOncePerBuild) {
  std::set<int> seen;
  // The seeds are fixed, so the demand below that all three waits turn up cannot pass on one run
  // and fail on the next.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random r(seed);
    buildConfig(engine::Settings(), r);
    // In seconds: 86400 is one day, 172800 two and 259200 three.
    const int wait = Config.ONSALE_WAIT_TM;
    EXPECT_TRUE(wait == 86400 || wait == 172800 || wait == 259200) << wait;
    seen.insert(wait);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ConfigBuildTest, SaveKeyComesFromTheSettingsWithAFixedDefault) {
  buildConfig(engine::Settings(), random);
  // A copy, because the next buildConfig replaces the value in Config and the last check compares
  // against this one.
  const std::string shipped = Config.TEA_KEY;
  EXPECT_EQ(shipped.size(), 16u);
  // The range 0x21 to 0x7e is printable ASCII without the blank.
  for (char c : shipped) EXPECT_TRUE(c >= 0x21 && c <= 0x7e) << c;

  buildConfig(engine::Settings::fromJson({{"saveKey", "another key 1234"}}), random);
  EXPECT_EQ(Config.TEA_KEY, "another key 1234");
  // A value of the wrong type keeps the default.
  buildConfig(engine::Settings::fromJson({{"saveKey", 42}}), random);
  EXPECT_EQ(Config.TEA_KEY, shipped);
}

TEST(ConfigTest, PackPricesAreFlooredAfterTheDiscount) {
  BoosterRecord b;
  b.Price = 10;
  // Count and discount run in parallel by pack index: pack 0 is 5 x 10 = 50 less 10%, which gives
  // 45.
  b.BuyCount = {5, 5, 3, 7};
  b.BuyDiscount = {10, 0, 33, 15};
  EXPECT_EQ(boosterPackPrice(b, 0), 45);
  EXPECT_EQ(boosterPackPrice(b, 1), 50);
  EXPECT_EQ(boosterPackPrice(b, 2), 20);  // 30 x 0.67 = 20.1
  EXPECT_EQ(boosterPackPrice(b, 3), 59);  // 70 x 0.85 = 59.5
  // Index 4 is one past the last pack and gives a price of 0.
  EXPECT_EQ(boosterPackPrice(b, 4), 0);
}

TEST(ConfigTest, PrizeWheelHasEightFieldsWhoseChancesAddTo100) {
  ASSERT_EQ(Config.LotteryGift.size(), 8u);
  int total = 0;
  for (const auto& gift : Config.LotteryGift) {
    EXPECT_GT(gift.Probability, 0);
    EXPECT_GT(gift.Num, 0);
    EXPECT_FALSE(gift.Icon.empty());
    total += gift.Probability;
  }
  EXPECT_EQ(total, 100);
}

TEST(ConfigTest, RecordsHoldTogether) {
  const ConfigTable& c = Config;
  // Every booster name, skills included, and a win unlocks at most one of them.
  const std::set<std::string> names = {"Add5Ball",  "GoldBall",  "ColorBall", "GuideLine",
                                       "ThreeBall", "DragonEgg", "Fire",      "Flash",
                                       "Ice",       "Wind"};
  std::set<int> unlockLevels;
  for (const auto& name : names) {
    const BoosterRecord* b = c.findBooster(name);
    ASSERT_NE(b, nullptr) << name;
    const bool skill = name == "Fire" || name == "Flash" || name == "Ice" || name == "Wind";
    EXPECT_EQ(b->Type == "Skill", skill) << name;
    EXPECT_GT(b->Price, 0) << name;
    // insert reports false for a value already in the set, which is how two boosters with the same
    // unlock level are caught.
    EXPECT_TRUE(unlockLevels.insert(b->UnlockLevel).second) << name << " shares its unlock level";
  }
  // Together with the lookups above, equal sizes rule out a record whose name is not in the list.
  EXPECT_EQ(c.Booster.size(), names.size());
  // The start boosters are taught on 20 and 23, the level boosters on 11, 12, 13 and 19.
  EXPECT_EQ(c.findBooster("Add5Ball")->UnlockLevel + 1, 20);
  EXPECT_EQ(c.findBooster("GoldBall")->UnlockLevel + 1, 23);
  EXPECT_EQ(c.findBooster("ColorBall")->UnlockLevel + 1, 11);
  EXPECT_EQ(c.findBooster("GuideLine")->UnlockLevel + 1, 12);
  EXPECT_EQ(c.findBooster("ThreeBall")->UnlockLevel + 1, 13);
  EXPECT_EQ(c.findBooster("DragonEgg")->UnlockLevel + 1, 19);

  for (int pack = 1; pack <= 6; ++pack) {
    EXPECT_TRUE(c.Shop.count("Diamond" + std::to_string(pack))) << pack;
  }
  EXPECT_GE(c.OnSaleType, 1);
  EXPECT_LE(c.OnSaleType, 4);
  for (int kind = 1; kind <= c.OnSaleType; ++kind) {
    EXPECT_TRUE(c.SuperSale.count("Sale" + std::to_string(kind))) << kind;
  }

  ASSERT_FALSE(c.MapLockInfo.empty());
  EXPECT_EQ(c.UnlockOpenGraphObject.size(), c.MapLockInfo.size());
  // Starting at 30 forces the first lock above level 30; after it each lock must lie beyond the
  // one before, so the list rises strictly.
  int previous = 30;
  for (const auto& lock : c.MapLockInfo) {
    EXPECT_GT(lock.Level, previous);
    EXPECT_LT(lock.Level, c.LEVEL_TOTAL);
    previous = lock.Level;
  }
  for (int level : c.RateLevels) {
    EXPECT_GE(level, 1);
    EXPECT_LT(level, c.LEVEL_TOTAL);
  }
  for (const auto& [level, hard] : c.HardLevels) {
    EXPECT_TRUE(hard);
    EXPECT_FALSE(c.isHardLevel(level + 1)) << "no two hard levels in a row: " << level;
  }

  // A ball touching a rim only bounces: no contact rule claims the rims' tag.
  EXPECT_EQ(board::contactRole(c.GAP_NODE_TAG, c.EDGEBOX_TAG), board::ContactRole::None)
      << c.GAP_NODE_TAG;
  EXPECT_EQ(c.StartBoosterNum, 2);

  ASSERT_FALSE(c.Story.empty());
  ASSERT_EQ(c.Story[0].size(), 4u);
  const char* speakers[] = {"Cat", "Princess", "Dragon", "Dragon"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(c.Story[0][i].Char, speakers[i]);
}

TEST(ConfigTest, TeachingRecordsSitOnTheirLevels) {
  const ConfigTable& c = Config;
  // Each text teaching the level screen drives by number has its record.
  for (int level : {1, 5, 6, 7, 8, 11, 12, 13, 14, 16, 19}) {
    EXPECT_NE(c.textTeachFor(level), nullptr) << level;
  }
  // The arrow steps after a picture need the picture to continue into the text.
  for (int level : {1, 6, 11, 12, 13, 19}) {
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(c.graphTeachFor(level), nullptr) << level;
    EXPECT_TRUE(c.graphTeachFor(level)->Continue) << level;
  }
  EXPECT_NE(c.startBoosterTeachFor(20), nullptr);
  EXPECT_NE(c.startBoosterTeachFor(23), nullptr);
  EXPECT_EQ(c.graphTeachFor(2), nullptr);
  EXPECT_EQ(c.textTeachFor(2), nullptr);
  EXPECT_EQ(c.startBoosterTeachFor(2), nullptr);
  EXPECT_FALSE(c.isHardLevel(2));
  // A picture that continues always has the text it continues into.
  for (const auto& [level, record] : c.GraphTeach) {
    if (record.Continue) {
      EXPECT_TRUE(c.TextTeach.count(level)) << level;
    }
  }
}

TEST(ConfigTest, OverrideRestoresTheTable) {
  const bool before = Config.SILENCE;
  {
    ConfigTable changed = Config;
    changed.SILENCE = !before;
    // The override ends at the closing brace, when use is destroyed. changed is declared first and
    // therefore outlives it.
    ScopedConfigOverride use(changed);
    EXPECT_EQ(Config.SILENCE, !before);
  }
  EXPECT_EQ(Config.SILENCE, before);
}

}  // namespace
