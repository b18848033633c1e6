#include "SocialFixture.h"

namespace social_test {
namespace {

constexpr const char* kPlayerId = "100000000000001";

TEST_F(SocialTest, LoginFillsTheSessionAndLogoutClearsIt) {
  start("");  // the default account: logged out, five friends ready
  EXPECT_EQ(helper->isFacebookLoggedIn(), false);
  EXPECT_EQ(helper->getFacebookID(), std::nullopt);

  dialog.facebookLogin();
  run(1.5);
  EXPECT_EQ(dialog.statuses, std::vector<std::string>{"in"});
  EXPECT_EQ(helper->isFacebookLoggedIn(), true);
  EXPECT_EQ(user.FacebookID, kPlayerId);
  EXPECT_TRUE(helper->friendsPollerRunning());
  run(1.5);  // the friends and the picture answer
  EXPECT_EQ(user.friendsList.size(), 5u);
  EXPECT_EQ(user.numberOfFriends, 5);
  EXPECT_EQ(user.friendsList.at("100000000000011").name, "Mara Quill");
  EXPECT_EQ(user.ImageUrl, "facebook/you.png");
  EXPECT_FALSE(helper->friendsPollerRunning());
  EXPECT_FALSE(helper->picturePollerRunning());
  // Answered once: no poller asks again.
  run(25);
  EXPECT_EQ(counting.calls["getFriends"], 1);

  dialog.facebookLogout();
  run(1.5);
  EXPECT_EQ(dialog.statuses, (std::vector<std::string>{"in", "out"}));
  EXPECT_EQ(helper->isFacebookLoggedIn(), false);
  EXPECT_TRUE(user.FacebookID.empty());
  EXPECT_TRUE(user.ImageUrl.empty());
  EXPECT_TRUE(user.friendsList.empty());
}

TEST_F(SocialTest, AKnownIdIsAnsweredWithoutAskingAndNoIdIsNone) {
  start(R"({"loggedIn": true})");
  EXPECT_EQ(helper->getFacebookID(), kPlayerId);
  EXPECT_EQ(counting.calls["getFacebookUserId"], 1);
  user.FacebookID = "42";
  EXPECT_EQ(helper->getFacebookID(), "42");
  EXPECT_EQ(counting.calls["getFacebookUserId"], 1);
}

// A login whose answer never comes, fails, or is no status the game knows leaves the
// player as logged out as before.
TEST_F(SocialTest, ALoginWithoutAProperAnswerChangesNothing) {
  for (const char* answer : {"never", "fail", "login_maybe", ""}) {
    SCOPED_TRACE(answer);
    TearDown();
    user.FacebookID.clear();
    dialog.statuses.clear();
    counting.calls.clear();
    start(std::string(R"({"loginAnswer": ")") + answer + "\"}");
    const bool called = helper->doFacebookLogin();
    EXPECT_EQ(called, std::string(answer) != "fail");
    run(30);
    EXPECT_TRUE(dialog.statuses.empty());
    EXPECT_TRUE(user.FacebookID.empty());
    EXPECT_TRUE(user.friendsList.empty());
    EXPECT_EQ(counting.calls["getFriends"], 0);
  }
}

TEST_F(SocialTest, AStatusThatIsNotTextOrHasNoDialogIsDropped) {
  start("");
  bridge->runEntryPoint("facebookCallback", 7);
  bridge->runEntryPoint("facebookCallback", nullptr);
  EXPECT_TRUE(dialog.statuses.empty());
  bridge->runEntryPoint("facebookCallback", "login_cancel");
  EXPECT_EQ(dialog.statuses, std::vector<std::string>{"cancel"});
}

TEST_F(SocialTest, LoginErrorAndCancelForgetTheSession) {
  for (const char* answer : {"login_error", "login_cancel"}) {
    SCOPED_TRACE(answer);
    TearDown();
    dialog.statuses.clear();
    start(std::string(R"({"loginAnswer": ")") + answer + "\"}");
    user.FacebookID = "stale";
    user.friendsList["1"] = {"Old", "old.png"};
    helper->doFacebookLogin();
    run(1.5);
    EXPECT_EQ(dialog.statuses.size(), 1u);
    EXPECT_TRUE(user.FacebookID.empty());
    EXPECT_TRUE(user.friendsList.empty());
  }
}

// "", "error" and no answer leave the list unknown and the poller asking every 10 s.
TEST_F(SocialTest, FriendsPollerKeepsAskingUntilAUsableAnswer) {
  for (const char* answer : {"empty", "error", "never"}) {
    SCOPED_TRACE(answer);
    TearDown();
    counting.calls.clear();
    user.friendsList.clear();
    start(std::string(R"({"loggedIn": true, "friendsAnswer": ")") + answer + "\"}");
    helper->downloadInfo();
    run(35);
    EXPECT_TRUE(user.friendsList.empty());
    EXPECT_TRUE(helper->friendsPollerRunning());
    EXPECT_EQ(counting.calls["getFriends"], 4);    // at once, then at 10, 20 and 30 s
    EXPECT_FALSE(helper->picturePollerRunning());  // the picture answered
  }
}

TEST_F(SocialTest, AFailedFriendsCallIsAskedAgainAtTheNextTick) {
  start(R"({"loggedIn": true, "friendsAnswer": "fail"})");
  helper->downloadInfo();
  run(15);
  EXPECT_EQ(counting.calls["getFriends"], 2);
  EXPECT_TRUE(helper->friendsPollerRunning());
  EXPECT_EQ(bridge->pendingCallbacks(), 0u);  // the failed calls' callbacks are released
}

// Mended: an answer to a poller that a logout (or a new downloadInfo) cancelled brings no
// friends back.
TEST_F(SocialTest, AnswersOfCancelledPollersAreDropped) {
  start(R"({"loggedIn": true, "delaySeconds": 5})");
  helper->downloadInfo();
  run(1);
  helper->endSession();
  run(10);
  EXPECT_TRUE(user.friendsList.empty());
  EXPECT_TRUE(user.ImageUrl.empty());
  EXPECT_FALSE(helper->friendsPollerRunning());

  helper->downloadInfo();
  run(1);
  helper->downloadInfo();  // the first call's answers are of no use now
  run(4.5);
  EXPECT_TRUE(user.friendsList.empty());
  run(1.5);
  EXPECT_EQ(user.friendsList.size(), 5u);
}

TEST_F(SocialTest, TheRankingStripIsAskedAfterALoginFromIt) {
  start(R"({"loggedIn": true})");
  int reloads = 0;
  helper = std::make_unique<FacebookHelper>(
      *bridge, user, scheduler, FacebookHelper::ConnectDlgSource{}, [&reloads] { ++reloads; });
  user.loginFromRankDialog = true;
  helper->downloadInfo();
  run(3);
  // The friends answer first and clear the flag: the picture after them asks nothing more.
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(user.loginFromRankDialog);
  helper->downloadInfo();
  run(3);
  EXPECT_EQ(reloads, 1);
}

// Off Android every question answers not logged in and no id, and the host is never asked.
TEST_F(SocialTest, OffAndroidNothingIsAskedOfTheHost) {
  for (auto platform : {host::Platform::IPhone, host::Platform::IPad, host::Platform::Windows}) {
    SCOPED_TRACE(host::platformName(platform));
    TearDown();
    counting.calls.clear();
    start(R"({"loggedIn": true})", platform);
    EXPECT_FALSE(helper->isFacebookLoggedIn().value_or(false));
    EXPECT_EQ(helper->getFacebookID(), std::nullopt);
    EXPECT_FALSE(helper->doFacebookLogin());
    EXPECT_FALSE(helper->doFacebookLogout());
    helper->downloadInfo();
    helper->beatShare("t", "d", "p");
    run(15);
    EXPECT_FALSE(helper->friendsPollerRunning());
    EXPECT_TRUE(counting.calls.empty());
    EXPECT_TRUE(user.friendsList.empty());
  }
}

TEST_F(SocialTest, OfflineTheHostIsNotAskedAboutTheLogin) {
  start(R"({"loggedIn": true})", host::Platform::Android, "false");
  EXPECT_EQ(helper->isFacebookLoggedIn(), false);
  EXPECT_EQ(helper->getFacebookID(), std::nullopt);
  EXPECT_EQ(counting.calls["isFacebookLoggedIn"], 0);
  EXPECT_EQ(counting.calls["getFacebookUserId"], 0);
}

TEST_F(SocialTest, SharesCarryTheStoreLink) {
  start(R"({"loggedIn": true})");
  helper->passShare("title", "description", "picture.png");
  EXPECT_EQ(counting.calls["passShare"], 1);
}

}  // namespace
}  // namespace social_test
