/*
 * Checks three plain rule functions behind the level dialogs, with no screen or fixture: the steps
 * of the win score count, the price of a pack and the level title.
 */
#include <gtest/gtest.h>

#include "Conf/Config.h"
#include "GameScene/Dialogs/LevelTitle.h"
#include "GameScene/Dialogs/WinScoreCount.h"
#include "Widgets/ShopRules.h"

namespace {

TEST(WinScoreCount, CountsInTwentiethsRoundedUpAndEndsOnTheScore) {
  struct Case {
    long long score;
    long long step;
    size_t ticks;
  };
  // 1234 / 20 is 61.7, so the step is 62. Nineteen steps reach 1178 and the twentieth, which would
  // be 1240, is cut to 1234. A score of 0 gives no values, hence the empty check before back().
  for (const auto& c : {Case{1234, 62, 20}, Case{1000, 50, 20}, Case{21, 2, 11}, Case{7, 1, 7},
                        Case{1, 1, 1}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(winScoreStep(c.score), c.step);
    const auto values = winScoreValues(c.score);
    ASSERT_EQ(values.size(), c.ticks);
    if (!values.empty()) {
      EXPECT_EQ(values.back(), c.score);
    }
  }
  const auto v = winScoreValues(1234);
  EXPECT_EQ(v[0], 62);
  EXPECT_EQ(v[1], 124);
  EXPECT_EQ(v[18], 1178);
  EXPECT_EQ(winScoreValues(21)[9], 20);
}

TEST(PackPrice, FloorOfTheDiscountedTotalInDouble) {
  struct Case {
    int unit, units, discount, price;
  };
  // 9 x 10 at 30 % off is 63 on paper, but in double it lands just below and floors to 62.
  for (const auto& c : {Case{9, 10, 30, 62}, Case{3, 7, 0, 21}, Case{5, 3, 10, 13},
                        Case{10, 25, 40, 150}, Case{4, 1, 100, 0}}) {
    EXPECT_EQ(packPrice(c.unit, c.units, c.discount), c.price)
        << c.unit << " x " << c.units << " at " << c.discount << "%";
  }
  EXPECT_EQ(savingLabel(20), "Save 20%");
}

TEST(LevelTitle, HardLevelsKeepTheirTwoBlanks) {
  ConfigTable config = makeDefaultConfig();
  config.HardLevels = {{9, true}};
  const LevelTitle hard = levelTitle(config, 9);
  EXPECT_TRUE(hard.hard);
  EXPECT_EQ(hard.text, "(Hard) Level  9");
  EXPECT_FLOAT_EQ(hard.scale, 0.8f);
  const LevelTitle plain = levelTitle(config, 10);
  EXPECT_FALSE(plain.hard);
  EXPECT_EQ(plain.text, "Level 10");
  EXPECT_FLOAT_EQ(plain.scale, 1.0f);
}

}  // namespace
