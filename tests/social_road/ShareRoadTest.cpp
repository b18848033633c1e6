#include <gtest/gtest.h>

#include <string>

#include "social_road/SocialRoad.h"
#include "support/FreshStartRoad.h"

namespace social_road {
namespace {

struct ShareCase {
  const char* name;
  const char* friendsJson;  // the "friends" of facebook.json, with their level 1 scores
  const char* dialog;       // the share panel after the win, or "" for none
  const char* shared;       // part of the recorded share after its Share, or "" for none
};

void PrintTo(const ShareCase& c, std::ostream* os) {
  *os << c.name;
}

class ShareRoad : public ::testing::TestWithParam<ShareCase> {};

// A logged-in player wins level 1 (22780 points) against friends whose level 1 scores the
// score server holds: first place gives the new-record panel, second place above a friend
// the passed-a-friend panel, and each Share records a story about the friend just beaten;
// a player who passes nobody sees no panel and goes straight back to the map.
TEST_P(ShareRoad, TheWinsPlaceAmongTheServersFriendsPicksThePanel) {
  const auto& c = GetParam();
  support::FakeScoreServer server;
  const auto dir =
      socialFolder(server, std::string(R"({"loggedIn": true, "friends": )") + c.friendsJson + "}");
  const auto run =
      runRoad(dir,
              std::string(support::road::kFreshStartToLevelOne) + support::road::kLevelOneOpening +
                  support::road::levelOneWinningShots() +
                  "tap 360 535\n"  // Next
                  "wait 7\n"
                  "tap 360 400\n"  // Share, when a panel is up
                  "wait 3\n",
              "--screen 180x320");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t win = run.out.find("dialog GameWinDlg\n");
  ASSERT_NE(win, std::string::npos) << run.out;
  const std::string afterWin = run.out.substr(win);
  for (const char* panel : {"NewRecordDialog", "LevelUpDialog"}) {
    EXPECT_EQ(afterWin.find(std::string("dialog ") + panel + "\n") != std::string::npos,
              std::string(c.dialog) == panel)
        << panel << "\n"
        << afterWin;
  }
  EXPECT_NE(afterWin.find("scene WorldScene"), std::string::npos) << afterWin;

  const std::string sends = support::slurp(dir / "data" / "facebook-sends.log");
  if (*c.shared) {
    EXPECT_NE(sends.find(c.shared), std::string::npos) << sends;
  } else {
    EXPECT_EQ(sends.find("beatShare"), std::string::npos) << sends;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlace, ShareRoad,
    ::testing::Values(
        ShareCase{
            "firstPlace",
            R"([{"id": "100000000000011", "name": "Mara Quill", "picture": "facebook/friend-1.png", "scores": {"1": 5500}},
                      {"id": "100000000000012", "name": "Teo Brandt", "picture": "facebook/friend-2.png", "scores": {"1": 4200}}])",
            "NewRecordDialog", "I beat Mara Quill's high score on level 1"},
        ShareCase{
            "secondAboveAFriend",
            R"([{"id": "100000000000011", "name": "Mara Quill", "picture": "facebook/friend-1.png", "scores": {"1": 30000}},
                      {"id": "100000000000012", "name": "Teo Brandt", "picture": "facebook/friend-2.png", "scores": {"1": 4200}}])",
            "LevelUpDialog", "I beat Teo Brandt's high score on level 1"},
        ShareCase{
            "lastPassingNobody",
            R"([{"id": "100000000000011", "name": "Mara Quill", "picture": "facebook/friend-1.png", "scores": {"1": 30000}}])",
            "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace social_road
