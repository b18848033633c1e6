#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "social_road/SocialRoad.h"
#include "support/FreshStartRoad.h"

namespace social_road {
namespace {

// Level 1's entry dialog with its ranking strip's cards counted, the strip's Connect and
// the connected popup's OK, the cards counted again; the entry dialog's Close, and the
// friends' heads counted once the map has fetched the friends' progress.
constexpr const char* kLoginFromTheStrip =
    "tap 557 128\n"  // level 1
    "wait 3\n"
    "nodes RankFriendProfileRoot\n"
    "tap 590 305\n"  // the strip's Connect
    "wait 2\n"
    "tap 360 514\n"  // the connected popup's OK
    "wait 3\n"
    "nodes RankFriendProfileRoot\n"
    "tap 640 1020\n"  // the entry dialog's Close
    "wait 5\n"
    "nodes FriendHead_*\n";

// The account, logged in from the map, is logged out on the phone's side 28 s into the
// run (the player left Facebook in its own app); the disconnected popup's OK.
constexpr const char* kSessionEnds =
    "wait 5\n"
    "tap 360 514\n"  // the disconnected popup's OK
    "wait 1.5\n"
    "nodes FriendHead_*\n";

// A player logs in from level 1's ranking strip on the map: the strip shows the friends'
// cards and the map their heads. When the session ends every head goes at once, and the
// strip comes back without cards; a second login asks the score server again (the ranking
// cache went with the session) and brings cards and heads back. The dialog count stays
// balanced through a logout the game did not ask for: the back key opens the quit prompt.
TEST(SessionRoad, ALogoutTakesTheFriendsOffTheMapAndTheStripAndALoginBringsThemBack) {
  support::FakeScoreServer server;
  const auto dir = socialFolder(server, "{}", R"("facebook": {"sessionEndsAfterSeconds": 28})");
  const auto run = runRoad(dir,
                           std::string(support::road::kFreshStartToMap) + "nodes FriendHead_*\n" +
                               kLoginFromTheStrip + kSessionEnds + kLoginFromTheStrip +
                               "back\n"
                               "wait 1\n",
                           "--screen 180x320");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t loggedOut = run.out.find("dialog FacebookDisconnectedDlg\n");
  ASSERT_NE(loggedOut, std::string::npos) << run.out;
  const size_t again = run.out.find("dialog FacebookConnectedDlg\n", loggedOut);
  ASSERT_NE(again, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("dialog QuitGameDlg\n", again), std::string::npos) << run.out;

  EXPECT_EQ(nodeCounts(run.out, "FriendHead_*"), (std::vector<int>{0, 5, 0, 5}))
      << "a head for each of the five friends, none while logged out";
  const std::vector<int> cards = nodeCounts(run.out, "RankFriendProfileRoot");
  ASSERT_EQ(cards.size(), 4u) << run.out;
  EXPECT_EQ(cards[0], 0);
  EXPECT_GT(cards[1], 0);
  EXPECT_EQ(cards[2], 0) << "no card of the last session's friends";
  EXPECT_EQ(cards[3], cards[1]);
  EXPECT_EQ(requestsTo(server, "get_rank.php").size(), 2u)
      << "the second login's strip asks again: nothing cached from the first";
}

// The side panel's messages tab, its Connect and the connected popup's OK; once the map has
// fetched the inbox and the friends' progress (3 s after the login), the inbox rows and the
// badges are counted, then the friends tab's rows.
constexpr const char* kLoginFromTheSidePanel =
    "tap 674 984\n"  // the messages tab of the closed panel
    "wait 1\n"
    "tap 420 380\n"  // the panel's Connect
    "wait 2\n"
    "tap 360 514\n"  // the connected popup's OK
    "wait 5\n"
    "nodes MessageProfile*\n"
    "nodes MessageNumBg\n"
    "tap 76 850\n"  // the friends tab of the open panel
    "wait 1\n"
    "nodes MessageSocialProfileRoot\n";

// The session ends 28 s into the run with the panel open on the friends tab; the
// disconnected popup's OK, the rows and badges counted on both tabs, the panel closed by its
// own tab and the back key.
constexpr const char* kSessionEndsWithThePanelOpen =
    "wait 10\n"
    "tap 360 514\n"  // the disconnected popup's OK
    "wait 1.5\n"
    "nodes MessageSocialProfileRoot\n"
    "nodes SendAllFriendsLifeBtn\n"
    "tap 76 980\n"  // the messages tab
    "wait 1\n"
    "nodes MessageProfile*\n"
    "nodes MessageNumBg\n"
    "nodes BtnConnectFacebook\n"
    "tap 76 980\n"  // the same tab closes the panel
    "wait 1\n"
    "back\n"
    "wait 1\n";

// A player logs in from the map's side panel and finds the inbox and the friends' list
// filled; when the session ends on the phone's side, the open panel keeps no row of the
// last account on either tab and no messages badge (the achievements badge of the login
// stays), offers Connect again, and the dialog count stays balanced.
TEST(SessionRoad, ALogoutLeavesTheSidePanelWithoutTheLastAccountsRowsAndBadge) {
  support::FakeScoreServer server;
  const auto dir = socialFolder(server, "{}", R"("facebook": {"sessionEndsAfterSeconds": 28})");
  const auto run = runRoad(dir,
                           std::string(support::road::kFreshStartToMap) + kLoginFromTheSidePanel +
                               kSessionEndsWithThePanelOpen,
                           "--screen 180x320");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t loggedOut = run.out.find("dialog FacebookDisconnectedDlg\n");
  ASSERT_NE(loggedOut, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("dialog QuitGameDlg\n", loggedOut), std::string::npos) << run.out;

  EXPECT_EQ(nodeCounts(run.out, "MessageProfile*"), (std::vector<int>{3, 0}))
      << "the three requests of the default inbox, none after the logout";
  EXPECT_EQ(nodeCounts(run.out, "MessageSocialProfileRoot"), (std::vector<int>{6, 0}))
      << "the player and five friends, none after the logout";
  EXPECT_EQ(nodeCounts(run.out, "SendAllFriendsLifeBtn"), (std::vector<int>{0}));
  EXPECT_EQ(nodeCounts(run.out, "BtnConnectFacebook"), (std::vector<int>{1}));
  const auto badges = nodeLines(run.out, "MessageNumBg");
  ASSERT_EQ(badges.size(), 2u) << run.out;
  ASSERT_EQ(badges[0].count, 2) << "the messages badge and the achievements badge";
  ASSERT_EQ(badges[1].count, 1) << run.out;
  long messagesBadgeY = 0;  // the messages tab stands above the achievements tab
  for (const auto& at : badges[0].at) messagesBadgeY = std::max(messagesBadgeY, at.second);
  EXPECT_LT(badges[1].at.front().second, messagesBadgeY) << "the messages badge has gone";
}

// Where the friends stand on the map (their levels in facebook.json).
struct HeadCase {
  const char* id;
  int level;
};
constexpr HeadCase kHeads[] = {{"100000000000011", 1},
                               {"100000000000012", 4},
                               {"100000000000013", 9},
                               {"100000000000014", 14},
                               {"100000000000015", 1}};

// A player logged in at start sees each friend's head 80 above the button of the level the
// friend has reached, one head a friend even where two share a level; none of the player.
TEST(SessionRoad, FriendsHeadsStandAboveTheirLevelsButtons) {
  std::string friends;
  std::string script = std::string(support::road::kFreshStartToMap) + "wait 3\n";
  for (const HeadCase& h : kHeads) {
    friends += std::string(friends.empty() ? "" : ", ") + R"({"id": ")" + h.id +
               R"(", "name": "Friend", "picture": "facebook/friend-1.png", "level": )" +
               std::to_string(h.level) + "}";
    script +=
        std::string("nodes FriendHead_") + h.id + "\nnodes LvBtn" + std::to_string(h.level) + "\n";
  }
  support::FakeScoreServer server;
  const auto dir = socialFolder(
      server, R"({"loggedIn": true, "account": {"level": 2}, "friends": [)" + friends + "]}");
  const auto run = runRoad(dir, script + "nodes FriendHead_*\n", "--screen 180x320");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const HeadCase& h : kHeads) {
    SCOPED_TRACE(h.id);
    const auto head = nodeLines(run.out, std::string("FriendHead_") + h.id);
    const auto button = nodeLines(run.out, "LvBtn" + std::to_string(h.level));
    ASSERT_FALSE(head.empty()) << run.out;
    ASSERT_FALSE(button.empty()) << run.out;
    ASSERT_EQ(head.front().count, 1) << run.out;
    ASSERT_EQ(button.front().count, 1) << run.out;
    const auto [bx, by] = button.front().at.front();
    EXPECT_EQ(head.front().at.front(), std::make_pair(bx, by + 80));
  }
  EXPECT_EQ(nodeCounts(run.out, "FriendHead_*"), (std::vector<int>{std::size(kHeads)}))
      << "no head of the player's own";
}

}  // namespace
}  // namespace social_road
