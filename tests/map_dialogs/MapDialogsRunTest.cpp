// The map's dialogs in the real game, headless, through the runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "support/BinaryRun.h"
#include "support/GameSaveFile.h"

namespace {

namespace fs = std::filesystem;
constexpr int64_t kStart = 1'767'225'600;  // 2026-01-01 00:00 UTC

// Taps through the title and the first start's story, onto the map.
const char* kFirstStart =
    "wait 3\ntap 360 400\nwait 3\ntap 360 150\nwait 0.5\ntap 360 150\nwait 0.5\n"
    "tap 360 150\nwait 0.5\ntap 360 150\nwait 2\n";

class MapDialogsRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = support::freshTestFolder("map_dialogs"); }

  support::Outcome play(int64_t clock, const std::string& script) {
    std::ofstream(dir / "s.txt") << script;
    std::string command = PLINKORA_BINARY;
    command += " --headless --trace --data-dir data --script s.txt --clock ";
    command += std::to_string(clock);
    return support::runIn(dir, command);
  }

  using Save = support::GameSaveFile;
  Save openSave() const { return support::openGameSave(dir / "data"); }

  // A player who has played up to `level`, with no sale window and no lock wait.
  void playedUpTo(int level) {
    ASSERT_EQ(play(kStart, std::string(kFirstStart) + "quit\n").exitCode, 0);
    Save s = openSave();
    const SaveFlags local = SaveFlags::localOnly();
    s.saver->saveInt("Level", level, local);
    for (int i = 1; i < level; ++i) {
      s.saver->saveBool(levelPassedKey(i), true, local);
      s.saver->saveBool(levelLockedKey(i), false, local);
    }
    s.saver->saveBool(levelLockedKey(level), false, local);
  }

  fs::path dir;
};

TEST_F(MapDialogsRun, FirstStartTellsTheStoryThenLevelOnesEntryOpens) {
  const auto out = play(
      kStart, std::string(kFirstStart) + "tap 555 130\nwait 1.5\nscreenshot entry.png\nquit\n");
  ASSERT_EQ(out.exitCode, 0) << out.err;
  EXPECT_NE(out.out.find("scene WorldScene\ndialog Story\n"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("dialog EnterDlg"), std::string::npos) << out.out;
  EXPECT_TRUE(fs::exists(dir / "entry.png"));
}

TEST_F(MapDialogsRun, TheWheelIsSpunAndItsGiftClaimed) {
  ASSERT_NO_FATAL_FAILURE(playedUpTo(16));
  {
    Save s = openSave();
    s.saver->saveInt("OnSaleWaitStartTM", kStart + 100, SaveFlags::localOnly());
  }
  // The wheel button, Watch Ad (the desktop video ends after 3 s), Spin, the 7 s turn, claim.
  const auto out = play(kStart + 200,
                        "wait 3\ntap 360 400\nwait 3\ntap 636 96\nwait 1\nscreenshot wheel.png\n"
                        "tap 360 340\nwait 4.5\ntap 360 340\nwait 8\nscreenshot gift.png\n"
                        "tap 360 570\nwait 1\nquit\n");
  ASSERT_EQ(out.exitCode, 0) << out.err;
  EXPECT_NE(out.out.find("dialog LotteryDialog"), std::string::npos) << out.out;
  Save s = openSave();
  EXPECT_EQ(s.saver->readString("NumberOfLotteryUsedToday"), "2026-01-01,1");
  EXPECT_TRUE(s.saver->readInt("LotteryRewardVideoPlayTM").has_value());
}

TEST_F(MapDialogsRun, TheSaleOpensFromTheTitleAndIsBoughtWithTheStoreApproving) {
  ASSERT_NO_FATAL_FAILURE(playedUpTo(15));
  const auto out = play(kStart + 300,
                        "wait 3\ntap 360 400\nwait 3\nscreenshot sale.png\ntap 360 340\n"
                        "wait 3\nscreenshot bought.png\nquit\n");
  ASSERT_EQ(out.exitCode, 0) << out.err;
  EXPECT_NE(out.out.find("dialog SuperSaleDlg"), std::string::npos) << out.out;
  Save s = openSave();
  EXPECT_EQ(s.saver->readInt("OnSaleType"), 1);
  EXPECT_EQ(s.saver->readBool("FreshManSalePurchased"), true);
  EXPECT_EQ(s.saver->readInt("Gold"), 30 + Config.SuperSale.at("Sale1").DiamondNum);
  EXPECT_EQ(s.saver->readBool("UnlimitedLife"), true);
  EXPECT_EQ(s.saver->readInt("OnSaleStartTM"), -1);
}

TEST_F(MapDialogsRun, LevelTwentyTeachesTheFirstStartBoosterUnderASpotlight) {
  ASSERT_NO_FATAL_FAILURE(playedUpTo(20));
  {
    Save s = openSave();
    const SaveFlags local = SaveFlags::localOnly();
    s.saver->saveInt("OnSaleWaitStartTM", kStart + 100, local);
    s.saver->saveInt("Add5Ball", 2, local);
    s.saver->saveBool("Add5BallUnlocked", true, local);
  }
  // Level 20's button, then the lit tray 1 (the dialog stands 88 above the centre).
  const auto out = play(kStart + 200,
                        "wait 3\ntap 360 400\nwait 3\ntap 116 894\nwait 1.5\n"
                        "screenshot teach.png\ntap 270 708\nwait 1\nscreenshot chosen.png\n"
                        "tap 640 988\nwait 1\nquit\n");
  ASSERT_EQ(out.exitCode, 0) << out.err;
  EXPECT_NE(out.out.find("dialog EnterDlg"), std::string::npos) << out.out;
  // Chosen on its free level (the level after +5's unlock level) and cancelled: the stock
  // is untouched.
  Save s = openSave();
  EXPECT_EQ(s.saver->readInt("Add5Ball"), 2);
}

TEST_F(MapDialogsRun, AnEpisodeUnlockPaidIsKeptWhenTheGameEndsBeforeTheNewEpisodeDialogCloses) {
  ASSERT_NO_FATAL_FAILURE(playedUpTo(45));
  {
    Save s = openSave();
    const SaveFlags local = SaveFlags::localOnly();
    s.saver->saveBool(levelPassedKey(45), true, local);
    s.saver->saveInt("CurrentLock", 1, local);
    s.saver->saveInt("UnlockStartTime", kStart + 200 - 3600, local);
    s.saver->saveInt("Gold", 20, local);
    s.saver->saveInt("OnSaleWaitStartTM", kStart + 100, local);
    s.saver->saveFloat("MapY", -1300, local);  // the first lock in view
  }
  // The lock, its unlock dialog's "Unlock now", then the game ends with the new-episode
  // dialog still open.
  const auto out = play(kStart + 200,
                        "wait 3\ntap 360 400\nwait 3\ntap 159 609\nwait 1\n"
                        "screenshot unlock.png\ntap 360 510\nwait 1\nscreenshot paid.png\nquit\n");
  ASSERT_EQ(out.exitCode, 0) << out.err;
  EXPECT_NE(out.out.find("dialog UnlockDlg"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("dialog NewEpisodeStartDlg"), std::string::npos) << out.out;
  Save s = openSave();
  EXPECT_EQ(s.saver->readInt("Gold"), 5);
  EXPECT_EQ(s.saver->readBool("MapLock1Unlocked"), true);
  EXPECT_EQ(s.saver->readInt("Level"), 46);
  EXPECT_EQ(s.saver->readBool(levelLockedKey(46)), false);
  EXPECT_EQ(s.saver->readInt("CurrentLock"), -1);
  s = {};

  // A restart keeps the payment: the map opens on the next episode, the lock asks nothing.
  // (The first lock follows level 45: none stands as early as level 30 as configured.)
  const auto again = play(kStart + 400, "wait 3\ntap 360 400\nwait 3\nscreenshot next.png\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.out.find("scene WorldScene"), std::string::npos) << again.out;
  EXPECT_EQ(again.out.find("dialog UnlockDlg"), std::string::npos) << again.out;
  EXPECT_EQ(again.out.find("dialog NewEpisodeStartDlg"), std::string::npos) << again.out;
  s = openSave();
  EXPECT_EQ(s.saver->readInt("Gold"), 5);
  EXPECT_EQ(s.saver->readBool("MapLock1Unlocked"), true);
  EXPECT_EQ(s.saver->readInt("Level"), 46);
}

}  // namespace
