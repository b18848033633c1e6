#include <gtest/gtest.h>

#include <string>

#include "Common/progress/GameSaver.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "social_road/SocialRoad.h"
#include "support/FreshStartRoad.h"

namespace social_road {
namespace {

// Level 1 left after one shot (back, Quit, the retry dialog's Close) costs a life.
const std::string kLoseALife = support::road::fire(330, 900) + support::road::kQuitToTheMap;

// The side panel's achievements tab, and the claim of its first row, "Connect with
// Facebook", which a logged-in player has reached and which gives a life.
const std::string kClaimTheFirstAchievement =
    "tap 680 724\n"  // the achievements tab
    "wait 2\n"
    "tap 616 1010\n"  // the first row's claim
    "wait 2\n";

struct ClaimCase {
  const char* name;
  bool loseALifeFirst;
  bool claimed;
};

void PrintTo(const ClaimCase& c, std::ostream* os) {
  *os << c.name;
}

class AchievementRoad : public ::testing::TestWithParam<ClaimCase> {};

// The claim gives its life and saves the claimed flag together, and the score server gets
// both; with lives full the claim waits and nothing is saved.
TEST_P(AchievementRoad, TheConnectAchievementGivesALifeOnceLivesAreShort) {
  const auto& c = GetParam();
  support::FakeScoreServer server;
  const auto dir = socialFolder(server, R"({"loggedIn": true})");
  std::string script = std::string(support::road::kFreshStartToLevelOne) +
                       support::road::kLevelOneOpening +
                       (c.loseALifeFirst ? kLoseALife
                                         : "back\nwait 1\ntap 492 518\nwait 1.5\n"
                                           "tap 642 1020\nwait 5\n") +
                       kClaimTheFirstAchievement;
  const auto run = runRoad(dir, script, "--screen 180x320");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_NE(run.out.find("dialog RetryDlg\n"), std::string::npos) << run.out;

  auto store = engine::openSqliteStore((dir / "data" / "save.db").string());
  GameSaver saver(*store, Config.TEA_KEY);
  EXPECT_EQ(saver.readInt("Life"), 5);
  EXPECT_EQ(saver.readBool("Achievement1_1Rewarded").value_or(false), c.claimed);
  EXPECT_EQ(saver.readInt("Achievement1").value_or(1), c.claimed ? 2 : 1);
  const auto record = server.store().record(kPlayerId);
  EXPECT_EQ(record.count("Achievement1_1Rewarded") ? record.at("Achievement1_1Rewarded") : "",
            c.claimed ? "true" : "");
}

INSTANTIATE_TEST_SUITE_P(Lives, AchievementRoad,
                         ::testing::Values(ClaimCase{"fourLives", true, true},
                                           ClaimCase{"livesFull", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace social_road
