#include <gtest/gtest.h>

#include <string>

#include "social_road/SocialRoad.h"
#include "support/FreshStartRoad.h"

namespace social_road {
namespace {

// From a fresh start to level 1's entry dialog, closed and opened again.
const std::string kEntryDialogTwice = std::string(support::road::kFreshStartToMap) +
                                      support::road::kTapLevelOne +
                                      "wait 3\n"
                                      "screenshot entry.png\n"
                                      "tap 640 1020\n"  // its Close
                                      "wait 1.5\n"
                                      "tap 557 128\n"
                                      "wait 3\n";

// A player logged in at start opens a level's entry dialog: its ranking strip asks the
// score server for the level once with every friend of the simulated account (the second
// opening draws from the run's cache). On iOS the social side stays shut and the server
// hears nothing at all.
TEST(RankStripRoad, TheEntryDialogAsksTheServerForTheFriendsOfTheLevelOnAndroidOnly) {
  struct Case {
    const char* platform;
    bool social;
  };
  for (const Case c : {Case{"android", true}, Case{"ios", false}}) {
    SCOPED_TRACE(c.platform);
    support::FakeScoreServer server;
    const auto dir = socialFolder(server, R"({"loggedIn": true})");
    const auto run =
        runRoad(dir, kEntryDialogTwice, std::string("--screen 180x320 --platform ") + c.platform);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t first = run.out.find("dialog EnterDlg\n");
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("dialog EnterDlg\n", first + 1), std::string::npos) << run.out;

    const auto ranks = requestsTo(server, "get_rank.php");
    if (!c.social) {
      EXPECT_TRUE(server.requests().empty()) << server.requests().front().target;
      continue;
    }
    ASSERT_EQ(ranks.size(), 1u) << "asked once per level per run";
    EXPECT_EQ(ranks[0].params.find("level")->second, "1");
    EXPECT_EQ(idSet(ranks[0].params.find("ids")->second), kDefaultFriendIds);
    EXPECT_EQ(run.err.find("get level rank fail"), std::string::npos) << run.err;
  }
}

struct FriendsAnswerCase {
  const char* answer;  // friendsAnswer of facebook.json
  int asked;           // 1: the strip asks the server, 0: it cannot, -1: either is fine
};

void PrintTo(const FriendsAnswerCase& c, std::ostream* os) {
  *os << c.answer;
}

class FriendsAnswerRoad : public ::testing::TestWithParam<FriendsAnswerCase> {};

// However the simulated Facebook answers the friends query (nothing, an empty or damaged
// text, a failed call, an answer long after), the map and the entry dialog go on, and the
// strip never asks the server about anyone but the account's friends.
TEST_P(FriendsAnswerRoad, TheEntryDialogGoesOnAndAsksOnlyForRealFriends) {
  const auto& c = GetParam();
  support::FakeScoreServer server;
  const auto dir = socialFolder(server, std::string(R"({"loggedIn": true, "friendsAnswer": ")") +
                                            c.answer + R"(", "lateSeconds": 2})");
  const auto run = runRoad(dir, kEntryDialogTwice, "--screen 180x320");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("dialog EnterDlg\n"), std::string::npos) << run.out;
  const auto ranks = requestsTo(server, "get_rank.php");
  for (const auto& r : ranks) {
    for (const auto& id : idSet(r.params.find("ids")->second)) {
      EXPECT_TRUE(kDefaultFriendIds.count(id)) << r.target;
    }
  }
  if (c.asked >= 0) {
    EXPECT_EQ(!ranks.empty(), c.asked == 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, FriendsAnswerRoad,
    ::testing::Values(FriendsAnswerCase{"normal", 1}, FriendsAnswerCase{"empty", -1},
                      FriendsAnswerCase{"error", -1}, FriendsAnswerCase{"malformed", -1},
                      FriendsAnswerCase{"never", 0}, FriendsAnswerCase{"fail", 0},
                      FriendsAnswerCase{"late", -1}),
    [](const auto& info) { return std::string(info.param.answer); });

}  // namespace
}  // namespace social_road
