#include <gtest/gtest.h>

#include <string>

#include "social_road/SocialRoad.h"
#include "support/FreshStartRoad.h"

namespace social_road {
namespace {

// From a fresh start (logged out) to level 1's entry dialog, its ranking strip's Connect,
// the result popup's OK, the entry dialog's Close and the back key.
std::string connectFromTheStrip(double waitForResult) {
  return std::string(support::road::kFreshStartToMap) + support::road::kTapLevelOne +
         "wait 3\n"
         "tap 590 305\n"  // the strip's Connect
         "wait " +
         std::to_string(waitForResult) +
         "\n"
         "screenshot result.png\n"
         "tap 360 514\n"  // the result popup's OK
         "wait 3\n"
         "tap 640 1020\n"  // the entry dialog's Close
         "wait 1.5\n"
         "back\n"  // the quit prompt: no dialog is left counted
         "wait 1\n";
}

// A login from the map's ranking strip ends in its result popup whatever the host does;
// after a login the strip asks the server for the level's friends; every road leaves the
// map's dialog count as it was, so the back key opens the quit prompt.
TEST(ConnectRoad, ALoginFromTheStripEndsInItsResultAndGivesTheBackKeyBack) {
  struct Case {
    const char* loginAnswer;
    double waitForResult;
    const char* result;
    bool rankingAsked;
  };
  const Case cases[] = {
      {"login_success", 2, "dialog FacebookConnectedDlg\n", true},
      {"login_cancel", 2, "dialog FacebookDisconnectedDlg\n", false},
      {"fail", 1, "dialog FacebookDisconnectedDlg\n", false},
      {"never", 31, "dialog FacebookDisconnectedDlg\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loginAnswer);
    support::FakeScoreServer server;
    const auto dir =
        socialFolder(server, std::string(R"({"loginAnswer": ")") + c.loginAnswer + "\"}");
    const auto run = runRoad(dir, connectFromTheStrip(c.waitForResult), "--screen 180x320");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t connecting = run.out.find("dialog FacebookConnectingDlg\n");
    ASSERT_NE(connecting, std::string::npos) << run.out;
    const size_t result = run.out.find(c.result, connecting);
    ASSERT_NE(result, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("dialog QuitGameDlg\n", result), std::string::npos) << run.out;

    const auto ranks = requestsTo(server, "get_rank.php");
    if (!c.rankingAsked) {
      EXPECT_TRUE(ranks.empty());
      continue;
    }
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].params.find("level")->second, "1");
    EXPECT_EQ(idSet(ranks[0].params.find("ids")->second), kDefaultFriendIds);
  }
}

}  // namespace
}  // namespace social_road
