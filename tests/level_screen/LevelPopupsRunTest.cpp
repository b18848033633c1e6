#include <gtest/gtest.h>

#include <string>

#include "level_screen/LevelRoad.h"
#include "level_screen/LevelRunFixture.h"
#include "support/ShortLevels.h"

namespace level_test {
namespace {

// The popups a level shows on its own road: the text teaching of a skill level, the video
// offer at the start of a later level and the unlock popup after a win that opens a skill.
// Each run leaves a screenshot of its popup over the running level.
class LevelPopupsRun : public LevelRun {
 protected:
  void useResources(const std::filesystem::path& res, const std::string& error) {
    ASSERT_FALSE(res.empty()) << error;
    support::useResources(dir / "data", res);
  }
};

// Level 7 opens on its text teaching, pointing at the Fire skill; until the skill is
// tapped the board takes no shot.
TEST_F(LevelPopupsRun, LevelSevensTextTeachingHoldsTheBoardUntilTheSkillIsTapped) {
  ASSERT_NO_FATAL_FAILURE(playedUpTo(7));
  const auto run = play(intoLevel("130 367") + "screenshot text-teach.png\n" + kShotAside, 0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t teach =
      traceLine(run.out, "dialog TextTeachDlg", traceLine(run.out, "scene GameScene"));
  ASSERT_NE(teach, std::string::npos) << run.out;
  EXPECT_EQ(traceLine(run.out, "shot", teach), std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "text-teach.png"));
}

// On Android, with a video ready, level 25 (no teaching of its own) may open on the video
// offer; on this clock it does. Watch Ad plays the desktop host's video, whose reward adds
// one shot to the 15 the level gives.
TEST_F(LevelPopupsRun, TheVideoOfferAtALevelsStartAddsAShotForAWatchedVideo) {
  std::string error;
  const auto res =
      support::resourcesWithShots(PLINKORA_RES_DIR_FOR_TESTS, dir / "res", {{25, 15}}, error);
  ASSERT_NO_FATAL_FAILURE(useResources(res, error));
  ASSERT_NO_FATAL_FAILURE(playedUpTo(25));
  saveInt("OnSaleWaitStartTM", 1767225600 - 100);  // no flash sale on the map
  const auto run = play(intoLevel("482 1061") +
                            "screenshot video-offer.png\n"
                            "tap 360 440\n"  // Watch Ad
                            "wait 5\n",
                        0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t level = traceLine(run.out, "scene GameScene");
  ASSERT_NE(traceLine(run.out, "shots 15", level), std::string::npos) << run.out;
  const size_t offer = traceLine(run.out, "dialog WatchVideoDlg", level);
  ASSERT_NE(offer, std::string::npos) << run.out;
  EXPECT_NE(traceLine(run.out, "shots 16", offer), std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "video-offer.png"));
}

// Winning level 4 unlocks the Fire skill: the win dialog's Next shows the unlock popup,
// whose Ok goes on to the map, with the skill saved as unlocked. Level 4 is played as a
// copy of level 1, so level 1's known winning shots win it.
TEST_F(LevelPopupsRun, WinningLevelFourUnlocksFireThroughItsPopup) {
  std::string error;
  const auto res =
      support::resourcesWithLevelCopied(PLINKORA_RES_DIR_FOR_TESTS, dir / "res", 1, 4, error);
  ASSERT_NO_FATAL_FAILURE(useResources(res, error));
  ASSERT_NO_FATAL_FAILURE(playedUpTo(4));
  const auto run = play(intoLevel("322 230") + "wait 2\n" + levelOneWinningShots() +
                            "tap 360 535\n"  // Next
                            "wait 1.5\n"
                            "screenshot booster-unlock.png\n"
                            "tap 360 414\n"  // Ok
                            "wait 3\n",
                        0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t win = traceLine(run.out, "dialog GameWinDlg");
  ASSERT_NE(win, std::string::npos) << run.out;
  const size_t unlock = traceLine(run.out, "dialog BoosterUnlockDlg", win);
  ASSERT_NE(unlock, std::string::npos) << run.out;
  EXPECT_NE(traceLine(run.out, "scene WorldScene", unlock), std::string::npos) << run.out;
  EXPECT_EQ(savedBool("FireUnlocked"), true);
  EXPECT_TRUE(std::filesystem::exists(dir / "booster-unlock.png"));
}

}  // namespace
}  // namespace level_test
