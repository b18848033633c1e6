#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "social_road/SocialRoad.h"
#include "support/FreshStartRoad.h"

namespace social_road {
namespace {

// From a fresh start to the map, the top bar's invite button, one friend unticked (the
// second row), Send, then Close.
const std::string kInviteAllButOne = std::string(support::road::kFreshStartToMap) +
                                     "tap 640 1224\n"  // the invite button
                                     "wait 2\n"
                                     "tap 510 872\n"  // the second row
                                     "wait 0.6\n"
                                     "tap 360 275\n"  // Send
                                     "wait 1\n"
                                     "tap 660 1050\n"  // Close
                                     "wait 1\n";

// A logged-in player invites the simulated account's invitable friends from the map: the
// invitation names every ticked friend and reaches the sends log. On iOS no picker opens
// and nothing is sent.
TEST(PickerRoad, TheMapsInviteButtonSendsTheTickedFriends) {
  for (const char* platform : {"android", "ios"}) {
    SCOPED_TRACE(platform);
    support::FakeScoreServer server;
    const auto dir = socialFolder(server, R"({"loggedIn": true})");
    const auto run =
        runRoad(dir, kInviteAllButOne, std::string("--screen 180x320 --platform ") + platform);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const bool android = std::string(platform) == "android";
    EXPECT_EQ(run.out.find("dialog FBInviteFriendsDialog") != std::string::npos, android)
        << run.out;
    const auto sends = sendsOf(dir);
    ASSERT_EQ(sends.size(), android ? 1u : 0u);
    if (!android) continue;
    EXPECT_EQ(sends[0]["kind"], "inviteFriends");
    EXPECT_EQ(sends[0]["ids"],
              nlohmann::json::array({"100000000000021", "100000000000023", "100000000000024",
                                     "100000000000025", "100000000000026"}));
  }
}

}  // namespace
}  // namespace social_road
