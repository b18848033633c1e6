#include <gtest/gtest.h>

#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "social_road/SocialRoad.h"
#include "support/FreshStartRoad.h"

namespace social_road {
namespace {

constexpr int64_t kClock = 1767225600;  // the runs' clock

// A logged-in player who has passed level 45 and is an hour into the first lock's wait,
// the lock in view on the map; the simulated friends answer a request 2 s after it.
std::filesystem::path waitingAtTheFirstLock(support::FakeScoreServer& server) {
  const auto dir = socialFolder(server, R"({"loggedIn": true, "requests": [], "replySeconds": 2})",
                                R"("ads": {"interstitialReady": false})");
  const auto first = runRoad(dir, std::string(support::road::kFreshStartToMap) + "quit\n");
  EXPECT_EQ(first.exitCode, 0) << first.err;
  auto store = engine::openSqliteStore((dir / "data" / "save.db").string());
  GameSaver saver(*store, Config.TEA_KEY);
  const SaveFlags local = SaveFlags::localOnly();
  saver.saveInt("Level", 45, local);
  for (int i = 1; i <= 45; ++i) {
    saver.saveBool(levelPassedKey(i), true, local);
    saver.saveInt(levelStarKey(i), 3, local);
    saver.saveBool(levelLockedKey(i), false, local);
  }
  saver.saveInt("CurrentLock", 1, local);
  saver.saveInt("UnlockStartTime", kClock - 3600, local);
  saver.saveInt("OnSaleWaitStartTM", kClock - 100, local);  // no sale on the way
  saver.saveFloat("MapY", -1300, local);                    // the first lock in view
  return dir;
}

// The title's Start; the lock, its unlock dialog's Ask Friends, the picker's Send (every
// friend ticked) and Close, which brings the unlock dialog back, and its Close.
constexpr const char* kAskForHelp =
    "wait 3\n"
    "tap 360 400\n"  // Start
    "wait 3\n"
    "tap 159 609\n"  // the lock
    "wait 1.5\n"
    "tap 360 268\n"  // Ask Friends
    "wait 2\n"
    "tap 360 275\n"  // Send
    "wait 1\n"
    "tap 660 1050\n"  // the picker's Close
    "wait 1.5\n"
    "tap 656 1054\n"  // the unlock dialog's Close
    "wait 1.5\n";

// Level 45 entered and left before its first shot (the life comes back): the map's next
// visit fetches the inbox, where the replies wait.
const std::string kLevelAndBack = std::string(
                                      "tap 276 530\n"  // level 45
                                      "wait 1.5\n"
                                      "tap 360 513\n"  // Play
                                      "wait 4\n"
                                      "tap 360 700\n"  // ends the goal banner early
                                      "wait 2\n") +
                                  support::road::kQuitToTheMap;

// The messages tab, the first row's Accept three times (the rows below move up into its
// place), the tab again to close the panel; the lock, whose dialog now offers Unlock.
constexpr const char* kAcceptThreeAndUnlock =
    "tap 674 984\n"  // the messages tab
    "wait 1\n"
    "nodes MessageProfileUnlockRoot\n"
    "screenshot inbox.png\n"
    "tap 612 996\n"  // Accept
    "wait 1\n"
    "tap 612 996\n"
    "wait 1\n"
    "tap 612 996\n"
    "wait 1\n"
    "nodes MessageProfileUnlockRoot\n"
    "tap 76 984\n"  // the messages tab, slid in with the panel
    "wait 1\n"
    "tap 159 609\n"  // the lock
    "wait 1.5\n"
    "screenshot unlock.png\n"
    "tap 360 268\n"  // Unlock
    "wait 4\n";

// A player waiting at the first lock asks every friend for help; each friend's scripted
// reply reaches the inbox at the next map visit; three accepted helps fill the unlock
// dialog's slots and its button opens the lock: the avatar walks into the next episode
// without the new-episode dialog.
TEST(UnlockHelpRoad, ThreeFriendsRepliesAcceptedOpenTheLock) {
  support::FakeScoreServer server;
  const auto dir = waitingAtTheFirstLock(server);
  const auto run = runRoad(dir, std::string(kAskForHelp) + kLevelAndBack + kAcceptThreeAndUnlock,
                           "--screen 180x320");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t picker = run.out.find("dialog FBAskForUnlockDialog\n");
  ASSERT_NE(picker, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("walk 46\n", picker), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("dialog NewEpisodeStartDlg"), std::string::npos) << run.out;
  EXPECT_EQ(nodeCounts(run.out, "MessageProfileUnlockRoot"), (std::vector<int>{5, 2}))
      << "one help row a friend; three accepted";

  const auto sends = sendsOf(dir);
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0]["kind"], "askForUnlock");
  EXPECT_EQ(sends[0]["objectId"], "plinkora_episode_key_45");
  EXPECT_EQ(sends[0]["ids"].size(), kDefaultFriendIds.size());

  auto store = engine::openSqliteStore((dir / "data" / "save.db").string());
  GameSaver saver(*store, Config.TEA_KEY);
  EXPECT_EQ(saver.readBool("MapLock1Unlocked"), true);
  EXPECT_EQ(saver.readInt("Level"), 46);
  EXPECT_EQ(saver.readBool(levelLockedKey(46)), false);
  EXPECT_EQ(saver.readInt("CurrentLock"), -1);
  EXPECT_EQ(saver.readInt("UnlockFriendsNumber"), 0) << "the slots belong to the next lock now";
  EXPECT_EQ(saver.readInt("Life"), 5) << "the level left before a shot gave its life back";
}

}  // namespace
}  // namespace social_road
