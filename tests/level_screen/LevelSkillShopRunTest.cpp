#include <gtest/gtest.h>

#include <string>

#include "level_screen/LevelRoad.h"
#include "level_screen/LevelRunFixture.h"

namespace level_test {
namespace {

class LevelSkillShopRun : public LevelRun {};

// Level 7 teaches the Fire skill: its first charge in a play is free. The uncharged Fire
// button opens the skill shop, whose Buy charges the skill without taking a diamond and
// shows the success popup; its Ok ends the chain. Screenshots of both, over the level.
TEST_F(LevelSkillShopRun, TheFirstFireChargeOfLevelSevenIsFree) {
  ASSERT_NO_FATAL_FAILURE(playedUpTo(7));
  const auto run = play(intoLevel("130 367") +  // level 7 on the map
                            "tap 52 470\n"      // the Fire skill, not charged
                            "wait 1\n"
                            "screenshot skill-shop.png\n"
                            "tap 360 414\n"  // Buy
                            "wait 1.5\n"
                            "screenshot skill-bought.png\n"
                            "tap 360 514\n"  // Ok
                            "wait 1\n",
                        0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t level = traceLine(run.out, "scene GameScene");
  ASSERT_NE(level, std::string::npos) << run.out;
  const size_t shop = traceLine(run.out, "dialog BuyBoosterDlg", level);
  ASSERT_NE(shop, std::string::npos) << run.out;
  EXPECT_NE(traceLine(run.out, "dialog PurchaseSuccessDlg", shop), std::string::npos) << run.out;
  EXPECT_EQ(savedInt("Gold"), 30) << "the free charge takes no diamond";
}

}  // namespace
}  // namespace level_test
