#include <gtest/gtest.h>

#include <string>

#include "Common/progress/GameSaver.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "social_road/SocialRoad.h"
#include "support/FreshStartRoad.h"

namespace social_road {
namespace {

// On the map: the top bar's lives button, the buy-lives dialog's Ask Friends, the picker's
// Send (every friend ticked) and Close.
constexpr const char* kAskFriendsForLives =
    "tap 516 1236\n"  // the lives button
    "wait 1.5\n"
    "tap 360 416\n"  // Ask Friends
    "wait 2\n"
    "tap 360 275\n"  // Send
    "wait 1\n"
    "tap 660 1050\n"  // the picker's Close
    "wait 1.5\n";

// Level 1 played for one shot and left (back, Quit, the retry dialog's Close): the life
// is spent, and the map's next visit fetches the inbox.
const std::string kSpendALife = std::string(support::road::kTapLevelOne) +
                                "wait 1.5\n"
                                "tap 360 513\n" +  // Play
                                support::road::kLevelOneOpening +
                                support::road::fire(330, 900) + support::road::kQuitToTheMap;

// The messages tab and its first row's Accept.
constexpr const char* kAcceptTheFirstRow =
    "tap 674 984\n"  // the messages tab
    "wait 1\n"
    "nodes MessageProfileReceiveRoot\n"
    "tap 612 996\n"  // Accept
    "wait 1\n"
    "nodes MessageProfileReceiveRoot\n";

struct ReplyCase {
  const char* name;
  int replySeconds;       // of facebook.json: when the friends asked send their lives; -1 never
  std::vector<int> rows;  // the inbox's life rows before and after the Accept
  int lives;              // saved at the end
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
  *os << c.name;
}

class LifeRequestRoad : public ::testing::TestWithParam<ReplyCase> {};

// A logged-in player asks every friend for a life from the buy-lives dialog, spends a life
// in level 1, and finds each friend's scripted reply in the inbox back on the map:
// accepting one gives the life back. Friends who never reply leave the inbox empty.
TEST_P(LifeRequestRoad, AFriendsReplyInTheInboxGivesALife) {
  const auto& c = GetParam();
  support::FakeScoreServer server;
  const auto dir = socialFolder(server, R"({"loggedIn": true, "requests": [], "replySeconds": )" +
                                            std::to_string(c.replySeconds) + "}");
  const auto run = runRoad(dir,
                           std::string(support::road::kFreshStartToMap) + kAskFriendsForLives +
                               kSpendALife + kAcceptTheFirstRow,
                           "--screen 180x320");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t picker = run.out.find("dialog BuyLifeDlg\ndialog FBAskForLifeDialog\n");
  ASSERT_NE(picker, std::string::npos) << run.out;
  ASSERT_NE(run.out.find("dialog RetryDlg\n", picker), std::string::npos) << run.out;
  EXPECT_EQ(nodeCounts(run.out, "MessageProfileReceiveRoot"), c.rows);

  const auto sends = sendsOf(dir);
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0]["kind"], "askForLife");
  EXPECT_EQ(sends[0]["objectId"], Config.LifeGraphObjectID);
  EXPECT_EQ(sends[0]["ids"].size(), kDefaultFriendIds.size());

  auto store = engine::openSqliteStore((dir / "data" / "save.db").string());
  GameSaver saver(*store, Config.TEA_KEY);
  EXPECT_EQ(saver.readInt("Life"), c.lives);
}

INSTANTIATE_TEST_SUITE_P(Replies, LifeRequestRoad,
                         ::testing::Values(ReplyCase{"friendsReply", 2, {5, 4}, 5},
                                           ReplyCase{"friendsNeverReply", -1, {0, 0}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace social_road
