// The unlock and new-episode dialogs on the test map host.
#include "MapDialogFixture.h"
#include "WorldScene/Dialogs/EpisodeDialogs.h"
#include "engine/nodes/Label.h"

namespace mapdlg {
namespace {

class EpisodeDialogsTest : public MapDialogTest {
 protected:
  // Level 45 passed a day ago less `ago` seconds... the wait of lock 1 runs since `ago`.
  void waitRunning(int64_t ago) {
    // Level is set in memory alone, while the lock and its start time go through the user's
    // saveInt; CurrentLock can then be read from the user as well.
    f.user.Level = 45;
    f.user.saveInt("CurrentLock", 1);
    f.user.saveInt("UnlockStartTime", f.clock.epochSeconds() - ago);
  }
  std::string labelText(const std::shared_ptr<engine::Node>& dlg, const std::string& name) {
    auto l = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(dlg, name));
    return l ? l->getString() : "<none>";
  }
};

TEST_F(EpisodeDialogsTest, OneHourIntoTheWaitShowsTheCountdown) {
  waitRunning(3600);
  auto dlg = make<UnlockDlg>();
  dlg->show(1);
  run(0.5);
  // Of the 86400 seconds' wait 82800 are left: no day, 23 hours and no full minute, for which the
  // minute label reads 1.
  EXPECT_EQ(labelText(dlg, "DayLabel"), "0");
  EXPECT_EQ(labelText(dlg, "HourLabel"), "23");
  EXPECT_EQ(labelText(dlg, "MinuteLabel"), "1");
  EXPECT_EQ(labelText(dlg, "UnlockPrice"), "15");
  EXPECT_EQ(labelText(dlg, "AskFriendsLabel"), "Ask Friends");
  EXPECT_TRUE(dlg->isOnScreen());
  // show() counts the dialog on the host by itself; the test has added nothing.
  EXPECT_EQ(host->dlgNest(), 1);
  shoot("unlock-dialog");
  press(*dlg, "CloseBtn");
  EXPECT_EQ(host->dlgNest(), 0);
  EXPECT_EQ(f.user.CurrentLock, 1) << "closing saves nothing; the wait goes on";
}

TEST_F(EpisodeDialogsTest, PayingOpensTheLockAtOnceAndTheNewEpisodeDialogWalksOn) {
  waitRunning(3600);
  f.user.Gold = 20;
  auto dlg = make<UnlockDlg>();
  dlg->show(1);
  run(0.5);
  press(*dlg, "UnlockBtn");
  // 20 less the price of 15 leaves 5, and the user, the host's display and the store must agree on
  // it.
  EXPECT_EQ(f.user.Gold, 5);
  EXPECT_EQ(host->gold, 5);
  EXPECT_EQ(f.saver.readInt("Gold"), 5);
  // Saved open with the payment: a restart now finds the next episode open.
  EXPECT_EQ(f.saver.readBool("MapLock1Unlocked"), true);
  EXPECT_EQ(f.saver.readInt("Level"), 46);
  EXPECT_EQ(f.saver.readInt("CurrentLock"), -1);
  EXPECT_EQ(f.saver.readInt("UnlockStartTime"), -1);
  EXPECT_FALSE(dlg->isOnScreen());
  EXPECT_EQ(host->dlgNest(), 0);
  EXPECT_TRUE(host->saw("showNewEpisodeStartDlg 1"));
  EXPECT_EQ(native.last("AppActivity.recBuy")->arguments, nlohmann::json::array({"Unlock", 1, 15}));

  auto start = make<NewEpisodeStartDlg>();
  // Given the number of a lock that is already open, the start button asks the host to show the
  // opened lock. It must not ask for an unlock, as the payment did that.
  start->show(1);
  run(0.5);
  shoot("new-episode-dialog");
  press(*start, "BtnStart");
  EXPECT_TRUE(host->saw("showOpenedLock 1"));
  EXPECT_FALSE(host->saw("unlockMapLock")) << "the lock is not opened twice";
  EXPECT_EQ(f.user.Level, 46);
  EXPECT_EQ(host->dlgNest(), 0);
}

TEST_F(EpisodeDialogsTest, APaymentMadeWhileAnotherDialogIsOpenIsNotLost) {
  waitRunning(60);
  f.user.Gold = 15;
  // This extra count keeps a dialog active after the unlock dialog has closed, so the test host
  // records "skipped". The lock must therefore be opened and saved by the payment itself, not by
  // the dialog that follows.
  host->addDlgNest();  // a dialog of some other kind stays open
  auto dlg = make<UnlockDlg>();
  dlg->show(1);
  run(0.5);
  press(*dlg, "UnlockBtn");
  EXPECT_TRUE(host->saw("skipped")) << "the host could not show the new-episode dialog";
  EXPECT_EQ(f.user.Gold, 0);
  EXPECT_EQ(f.saver.readInt("Level"), 46);
  EXPECT_EQ(f.saver.readBool("L46Locked"), false);
  EXPECT_EQ(f.saver.readInt("CurrentLock"), -1);
}

TEST_F(EpisodeDialogsTest, UnlockNowWithNoLockWaitingDoesNothing) {
  // waitRunning() is left out on purpose: CurrentLock stays -1, and more than enough diamonds must
  // not be spent on it.
  f.user.Gold = 40;
  f.user.Level = 45;
  auto dlg = make<UnlockDlg>();
  dlg->show(1);
  run(0.5);
  press(*dlg, "UnlockBtn");
  EXPECT_EQ(f.user.Gold, 40);
  EXPECT_EQ(f.user.Level, 45);
  // The key that would be written if the lock number -1 were used without a check.
  EXPECT_FALSE(f.saver.isStored("MapLock-1Unlocked"));
  EXPECT_TRUE(host->events.empty());
  EXPECT_TRUE(dlg->isOnScreen());
  EXPECT_EQ(host->dlgNest(), 1);
}

TEST_F(EpisodeDialogsTest, ShortOfDiamondsGoesToTheShopAndComesBack) {
  waitRunning(3600);
  // One diamond short of the price of 15.
  f.user.Gold = 14;
  auto dlg = make<UnlockDlg>();
  dlg->show(1);
  run(0.5);
  press(*dlg, "UnlockBtn");
  EXPECT_EQ(f.user.Gold, 14);
  EXPECT_EQ(host->restoreDlgList(), std::vector<std::string>{"UnlockDlg"});
  EXPECT_TRUE(host->saw("showBuyDiamondDlg"));
  EXPECT_EQ(host->dlgNest(), 1) << "it waits, counted, for the shop to close";
  EXPECT_EQ(f.user.CurrentLock, 1);
}

TEST_F(EpisodeDialogsTest, ThreeHelpingFriendsOpenTheLockWithoutTheNewEpisodeDialog) {
  waitRunning(3600);
  // Three friends are enough, so the button's text changes from asking to unlocking.
  f.saver.saveInt("UnlockFriendsNumber", 3);
  host->loggedIn = true;
  auto dlg = make<UnlockDlg>();
  dlg->show(1);
  run(0.5);
  EXPECT_EQ(labelText(dlg, "AskFriendsLabel"), langText("Unlock"));
  press(*dlg, "AskFriendsBtn");
  EXPECT_TRUE(host->saw("unlockMapLock"));
  EXPECT_FALSE(host->saw("showNewEpisodeStartDlg"));
  // The help is used up with the opening; a count left at 3 would let the same friends open the
  // next lock too.
  EXPECT_EQ(f.saver.readInt("UnlockFriendsNumber"), 0);
  EXPECT_FALSE(dlg->canUnlock());
  EXPECT_EQ(host->dlgNest(), 0);
}

TEST_F(EpisodeDialogsTest, TwoHelpingFriendsAskForMoreThroughThePicker) {
  waitRunning(3600);
  // One friend short: the same button now leads to the picker, and the dialog goes on the restore
  // list to come back after it.
  f.saver.saveInt("UnlockFriendsNumber", 2);
  host->loggedIn = true;
  auto dlg = make<UnlockDlg>();
  dlg->show(1);
  run(0.5);
  press(*dlg, "AskFriendsBtn");
  EXPECT_TRUE(host->saw("showAskForUnlockDlg"));
  EXPECT_EQ(host->restoreDlgList(), std::vector<std::string>{"UnlockDlg"});
}

TEST_F(EpisodeDialogsTest, TheWaitOverOpensTheLockWhenTheDialogCloses) {
  // A full day has passed, so the wait is just over. show() gets no lock number because none has
  // been opened yet, and closing then asks the host for the unlock.
  waitRunning(86400);
  auto start = make<NewEpisodeStartDlg>();
  start->show();
  run(0.5);
  press(*start, "CloseBtn");
  EXPECT_TRUE(host->saw("unlockMapLock"));
  EXPECT_EQ(host->dlgNest(), 0);
}

}  // namespace
}  // namespace mapdlg
