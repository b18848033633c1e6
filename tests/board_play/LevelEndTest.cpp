/*
 * Books won levels into a player record and chooses the share panel that follows. result() builds
 * a LevelResult, win() makes its level the current one and hands it to bookLevelWin with the
 * services of a PlayWorld, and the tests then read the WinBook, the stored values, the native
 * calls and the server traffic. The booking depends on what the record already holds, so a life
 * taken, an open lock or an earlier win must be set up before win(). The share tests put friends
 * and a high score into the same record and pass ranking places to decideShare.
 */
#include <gtest/gtest.h>

#include "GameScene/LevelEnd/LevelWinBook.h"
#include "GameScene/LevelEnd/ShareDecision.h"
#include "PlayFixture.h"

namespace play_test {
namespace {

class LevelEndTest : public ::testing::Test {
 protected:
  // The id is a precondition for the server checks: with FacebookID cleared, a win sends neither a
  // table nor a score.
  LevelEndTest() { user.FacebookID = "fb1"; }

  // A won level with star scores 1000, 2000, 3000.
  LevelResult result(int level, long long score) const {
    LevelResult r;
    r.level = level;
    r.score = score;
    r.star1Score = 1000;
    r.star2Score = 2000;
    r.star3Score = 3000;
    r.petMode = true;
    r.goalNumTotal = 4;
    r.useSkillNum = 2;
    r.collectableBubbleNum = 60;
    return r;
  }
  WinBook win(const LevelResult& r) {
    // The level is forced on every call, so a second win on the same level starts from that level
    // again even if the first one moved the player on.
    user.Level = r.level;
    WinServices s{user,        world.clock,   &world.lives, &world.analytics,
                  &world.push, &world.server, true};
    return bookLevelWin(r, s);
  }

  PlayWorld world;
  User& user = world.user;
};

TEST_F(LevelEndTest, FirstPassOfLevelFourteenWithTwoStars) {
  user.Life = 3;
  // The win gives a life back only if a start took one, so the stock goes 3, 2 and then 3 again.
  world.lives.takeLifeAtStart();
  // Read after the start, so that flushes caused by taking the life are not counted against the
  // win.
  const int flushesBefore = world.store.flushes;
  // 2500 is above the second threshold of 2000 and below the third of 3000, hence two stars.
  const WinBook book = win(result(14, 2500));
  EXPECT_EQ(book.lvStarNum, 2);
  EXPECT_TRUE(book.firstPass);
  EXPECT_TRUE(book.movedOn);
  EXPECT_EQ(world.stored("L14Passed"), "true");
  EXPECT_EQ(world.stored("L14Star"), "2");
  EXPECT_EQ(world.stored("Level"), "15");
  EXPECT_EQ(world.stored("L15Locked"), "false");
  EXPECT_EQ(world.stored("L14HighScore"), "2500");
  EXPECT_EQ(world.stored("SaveBabyNum"), "4");
  EXPECT_EQ(world.stored("UseSkillNum"), "2");
  EXPECT_EQ(world.stored("ShootBubbleNum"), "60");
  EXPECT_EQ(user.Life, 3);  // the life taken at the start came back
  EXPECT_TRUE(user.LevelFirstPass);
  EXPECT_TRUE(user.moveForward);
  EXPECT_EQ(world.store.flushes, flushesBefore + 1);  // one flush for the whole win
  EXPECT_TRUE(world.native.called("AppActivity.recPlayerLevel [14]"));
  EXPECT_TRUE(world.native.called(R"(AppActivity.RecEvent1 ["lv14_star",2])"));
  EXPECT_TRUE(world.native.called("AppActivity.recFinishLevel [14]"));
  // 14 is not a multiple of 15, so the event with the bare level number must stay away; level 15
  // below is the opposite case.
  EXPECT_FALSE(world.native.called(R"(AppActivity.RecEvent1 ["14_star")"));
  ASSERT_EQ(world.server.tables.size(), 1u);
  // The whole object is compared, so an extra key fails as well: the kitten, skill and bubble
  // counters are saved locally but are not part of this table.
  EXPECT_EQ(world.server.tables[0], (nlohmann::json{{"L14Passed", true},
                                                    {"Level", 15},
                                                    {"L15Locked", false},
                                                    {"L14HighScore", 2500},
                                                    {"L14Star", 2}}));
  EXPECT_EQ(world.server.submitted, (std::vector<std::string>{"fb1 14 2500"}));
}

// A score equal to a threshold does not earn its star: 2000 gives one star and 2001 gives two. A
// win with no stars is still booked, and its 0 is stored.
TEST_F(LevelEndTest, StarsComeFromTheFinalScoreStrictlyAboveEachThreshold) {
  struct Case {
    long long score;
    int stars;
  };
  const Case cases[] = {{1000, 0}, {1001, 1}, {2000, 1}, {2001, 2}, {3001, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    // A new world for each score keeps the best star count of one case from hiding the lower count
    // of another.
    PlayWorld fresh;
    // The null pointers also check that a win can be booked without lives, analytics, push or
    // server.
    WinServices s{fresh.user, fresh.clock, nullptr, nullptr, nullptr, nullptr, false};
    EXPECT_EQ(bookLevelWin(result(3, c.score), s).lvStarNum, c.stars);
    EXPECT_EQ(fresh.stored("L3Star"), std::to_string(c.stars));
  }
}

TEST_F(LevelEndTest, FirstPassOfAMultipleOfFifteenAlsoReportsTheStarTotal) {
  win(result(15, 3500));
  EXPECT_TRUE(world.native.called(R"(AppActivity.RecEvent1 ["15_star",3])"));
}

TEST_F(LevelEndTest, AReplayWithFewerStarsKeepsTheBestLocallyYetTellsTheServerThisPlay) {
  // The first win leaves three stars and 3500 as the best. The replay at 1500 earns one star,
  // which changes neither of them locally.
  win(result(5, 3500));
  const int starsBefore = user.StarNum;
  // Dropping the first win's traffic leaves only what the replay sends: a table with its single
  // star, and no score because 1500 does not beat 3500.
  world.server.tables.clear();
  world.server.submitted.clear();
  const WinBook again = win(result(5, 1500));
  EXPECT_FALSE(again.firstPass);
  EXPECT_FALSE(again.movedOn);
  EXPECT_EQ(world.stored("L5Star"), "3");
  EXPECT_EQ(user.StarNum, starsBefore);
  EXPECT_EQ(world.stored("L5HighScore"), "3500");
  EXPECT_TRUE(world.server.submitted.empty());
  ASSERT_EQ(world.server.tables.size(), 1u);
  EXPECT_EQ(world.server.tables[0], (nlohmann::json{{"L5Star", 1}}));
}

// Level 45 carries a lock in the default table. Passing it while the lock is closed keeps Level at
// 45, stores the lock's number and the start of the wait, and schedules a notification whose first
// argument begins with 2.
TEST_F(LevelEndTest, AClosedLockLevelStartsTheWaitInsteadOfMovingOn) {
  const WinBook book = win(result(45, 1500));
  EXPECT_TRUE(book.lockWaitStarted);
  EXPECT_FALSE(book.movedOn);
  EXPECT_EQ(user.Level, 45);
  EXPECT_EQ(world.stored("CurrentLock"), "1");
  EXPECT_EQ(world.stored("UnlockStartTime"), std::to_string(world.clock.epochSeconds()));
  EXPECT_TRUE(user.ShowEpisodeLockDlg);
  EXPECT_TRUE(world.native.called("AppActivity.createNotification [2"));
}

TEST_F(LevelEndTest, TheFirstPassOfALockLevelWhoseLockIsOpenMovesThePlayerOn) {
  // The index is the lock's number, the same 1 that the closed case stores as CurrentLock, not the
  // level 45.
  user.MapLockUnlocked[1] = true;
  const WinBook book = win(result(45, 1500));
  EXPECT_FALSE(book.lockWaitStarted);
  EXPECT_TRUE(book.movedOn);
  EXPECT_EQ(world.stored("Level"), "46");
  EXPECT_FALSE(user.ShowEpisodeLockDlg);
}

TEST_F(LevelEndTest, ALockAtOrBelowLevelThirtyIsAnOrdinaryLevel) {
  ConfigTable config = makeDefaultConfig();
  // Put at the front because the lock at 30 comes before the one at 45. Even with this record in
  // the table, episodeLockOf answers 0 for level 30, meaning no lock, and the win moves on.
  config.MapLockInfo.insert(config.MapLockInfo.begin(), MapLockRecord{30});
  PlayWorld w;
  // The record reads its table at construction; give it one with the early lock.
  User u{w.saver, w.levels, w.clock, config, std::vector<int>(8, 1)};
  WinServices s{u, w.clock, nullptr, nullptr, nullptr, nullptr, false};
  EXPECT_EQ(episodeLockOf(u, 30), 0);
  const WinBook book = bookLevelWin(result(30, 1500), s);
  EXPECT_TRUE(book.movedOn);
}

// Level 195 has no successor, so a first pass is reported while Level and moveForward stay as they
// were.
TEST_F(LevelEndTest, TheLastLevelDoesNotMoveOn) {
  const WinBook book = win(result(195, 1500));
  EXPECT_TRUE(book.firstPass);
  EXPECT_FALSE(book.movedOn);
  EXPECT_EQ(user.Level, 195);
  EXPECT_FALSE(user.moveForward);
}

TEST_F(LevelEndTest, WithoutAFacebookIdNothingGoesToTheServer) {
  user.FacebookID.clear();
  // As a first pass with a new high score, this win would send both a table and a score if the id
  // were set.
  win(result(2, 5000));
  EXPECT_TRUE(world.server.tables.empty());
  EXPECT_TRUE(world.server.submitted.empty());
}

// boosterToUnlock only names a booster; the caller marks it by saving the name followed by
// Unlocked. That mark is what stops the same name from being returned again.
TEST_F(LevelEndTest, AWinUnlocksAtMostOneBoosterItsLevelNamesAndOnlyOnce) {
  // Level 10 unlocks the rainbow ball.
  ASSERT_EQ(boosterToUnlock(user, 10), std::optional<std::string>("ColorBall"));
  user.saveBool("ColorBallUnlocked", true);
  EXPECT_EQ(boosterToUnlock(user, 10), std::nullopt);
  EXPECT_EQ(boosterToUnlock(user, 9), std::nullopt);
  // Two names on one level: the second comes on a later win.
  ConfigTable config = makeDefaultConfig();
  // The default table must already hold another booster for level 4, otherwise the second lookup
  // below finds nothing.
  config.Booster["Ice"].UnlockLevel = 4;
  PlayWorld w;
  User u{w.saver, w.levels, w.clock, config, std::vector<int>(8, 1)};
  int cl = 1;
  u.createNewSave(cl);
  const auto first = boosterToUnlock(u, 4);
  ASSERT_TRUE(first);
  u.saveBool(*first + "Unlocked", true);
  const auto second = boosterToUnlock(u, 4);
  ASSERT_TRUE(second);
  // Which of the two comes first is left open; the test asks only that they differ.
  EXPECT_NE(*first, *second);
}

// Adds the two friends whose names and pictures the panels show. decide() fixes level, platform
// and login, so the outcome varies only with the places, the neighbours below and what the user
// record remembers from entering the level.
class ShareTest : public LevelEndTest {
 protected:
  ShareTest() {
    user.friendsList["f2"] = {"Bo", "http://pic/f2"};
    user.friendsList["f3"] = {"Cy", "http://pic/f3"};
    world.levels.at(9).highScore = 4200;
  }
  ShareDecision decide(std::optional<int> now, std::optional<FBRankDlgApi::RankEntry> first = {},
                       std::optional<FBRankDlgApi::RankEntry> second = {}) {
    ShareInputs in;
    in.level = 9;
    in.android = true;
    in.loggedIn = true;
    in.myRanking = now;
    in.firstBelow = first;
    in.secondBelow = second;
    return decideShare(user, in);
  }
};

TEST_F(ShareTest, EveryCaseEndsOnAPanelOrTheMap) {
  const FBRankDlgApi::RankEntry bo{"f2", 3000}, cy{"f3", 2000};
  struct Case {
    const char* name;
    std::optional<int> entered;
    std::optional<int> now;
    std::optional<FBRankDlgApi::RankEntry> first;
    ShareOutcome outcome;
  };
  // Reaching first place gives NewRecord, and a better place short of first gives LevelUp, but
  // both need a friend below to show. From 3 to 2 with a friend below is LevelUp; the same step
  // with nobody below goes to the map, as does an unchanged place.
  const Case cases[] = {
      {"third and third", 3, 3, bo, ShareOutcome::ToMap},
      {"third then first", 3, 1, bo, ShareOutcome::NewRecord},
      {"third then second", 3, 2, bo, ShareOutcome::LevelUp},
      {"unranked then second", std::nullopt, 2, bo, ShareOutcome::LevelUp},
      {"unranked then first", std::nullopt, 1, bo, ShareOutcome::NewRecord},
      {"unranked, nobody below", std::nullopt, 1, std::nullopt, ShareOutcome::ToMap},
      // The cases no branch names: the map.
      {"unranked, place missing", std::nullopt, std::nullopt, bo, ShareOutcome::ToMap},
      {"ranked, place missing", 2, std::nullopt, bo, ShareOutcome::ToMap},
      {"up to second, nobody below", 3, 2, std::nullopt, ShareOutcome::ToMap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The place on entry lives in the user record, not in ShareInputs, so each row has to
    // overwrite the one before it.
    user.myEnterRanking = c.entered;
    EXPECT_EQ(decide(c.now, c.first).outcome, c.outcome);
  }
}

TEST_F(ShareTest, PanelsCarryTheirParameters) {
  const FBRankDlgApi::RankEntry bo{"f2", 3000}, cy{"f3", 2000};
  user.myEnterRanking = std::nullopt;
  const ShareDecision up = decide(2, bo);
  // at() throws on a missing key, so this also checks that the parameter is present when the
  // player had no place on entry.
  EXPECT_EQ(up.params.at("myPreRanking"), "");
  EXPECT_EQ(up.params.at("myCurrRanking"), "2");
  EXPECT_EQ(up.params.at("myLevelScore"), "4200");
  EXPECT_EQ(up.params.at("friendName"), "Bo");
  EXPECT_EQ(up.params.at("friendLevelScore"), "3000");
  EXPECT_EQ(up.params.at("shareType"), "LEVEL_UP");

  user.myEnterRanking = 3;
  const ShareDecision record = decide(1, bo, cy);
  EXPECT_EQ(record.params.at("firstFriendName"), "Bo");
  EXPECT_EQ(record.params.at("secondFriendPicture"), "http://pic/f3");

  user.myEnterFriend = User::EnterFriend{"f3", "Cy", "u"};
  // Place 5 is no improvement on 3, so the ranking panels do not apply and the friend met on entry
  // decides. Playing level 9 puts the player at 10 and the friend at 9, and the picture comes from
  // friendsList, not from the "u" in EnterFriend.
  const ShareDecision pass = decide(5);
  EXPECT_EQ(pass.outcome, ShareOutcome::LevelPass);
  EXPECT_EQ(pass.params.at("myLevelScore"), "Level: 10");
  EXPECT_EQ(pass.params.at("friendLevelScore"), "Level: 9");
  EXPECT_EQ(pass.params.at("friendPicture"), "http://pic/f3");
}

TEST_F(ShareTest, OffAndroidOrLoggedOutGoesToTheMap) {
  // The same friend leads to LevelPass in the test above, so the map here does not come from a
  // missing friend.
  user.myEnterFriend = User::EnterFriend{"f3", "Cy", "u"};
  ShareInputs in;
  in.level = 9;
  in.android = false;
  in.loggedIn = true;
  EXPECT_EQ(decideShare(user, in).outcome, ShareOutcome::ToMap);
  in.android = true;
  // A login state that is not known counts as logged out.
  in.loggedIn = std::nullopt;
  EXPECT_EQ(decideShare(user, in).outcome, ShareOutcome::ToMap);
}

}  // namespace
}  // namespace play_test
