// The level entry dialog's trays, title and stars on the test map host.
#include "MapDialogFixture.h"
#include "WorldScene/Dialogs/EnterDlg.h"
#include "engine/nodes/Label.h"

namespace mapdlg {
namespace {

// Opens the dialog, taps its trays and reads its title back. Stock and unlock flags are set on the
// user before open(), since the tray looks checked afterwards depend on them.
class EnterDlgTest : public MapDialogTest {
 protected:
  // The mask and the dialog count are added by hand, in place of whoever opens the dialog on the
  // map. Closing takes the count down again, which is why the cancelling tests end at 0.
  std::shared_ptr<EnterDlg> open(int level) {
    auto dlg = make<EnterDlg>();
    host->addBlackMask();
    host->addDlgNest();
    dlg->show(level);
    run(1.0);
    return dlg;
  }
  // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
  void tapTray(EnterDlg& dlg, int tray) {
    auto icon = dlg.trayIcon(tray);
    ASSERT_TRUE(icon);
    tap(icon->convertToWorldSpaceAR({0, 0}));
    run(0.5);
  }
  // A missing node or one that is no label gives an empty string, so the test fails on the text
  // instead of crashing.
  std::string title(EnterDlg& dlg) {
    auto l = std::dynamic_pointer_cast<engine::Label>(
        UILoader::seekNodeByName(dlg.layout(), "EnterLevel"));
    return l ? l->getString() : "";
  }
  int unlockLevel(const char* booster) { return f.config.findBooster(booster)->UnlockLevel; }
};

TEST_F(EnterDlgTest, ChoosingUndoingAndCancellingKeepTheStock) {
  f.user.Add5BallUnlocked = true;
  f.user.Add5Ball = 3;
  // Five levels past the unlock keeps clear of the free level, which is the one right after it;
  // there a choice would take nothing from the stock.
  const int level = unlockLevel("Add5Ball") + 5;
  auto dlg = open(level);
  EXPECT_TRUE(dlg->playEnabled());
  EXPECT_TRUE(host->saw("removeForwardMask"));
  EXPECT_EQ(dlg->trayLookOf(1), TrayLook::StockCount);
  shoot("level-entry");
  tapTray(*dlg, 1);
  EXPECT_EQ(dlg->trayLookOf(1), TrayLook::Chosen);
  EXPECT_TRUE(f.user.Add5BallSelected);
  // Choosing takes the ball at once, 3 to 2. Undoing and cancelling must both put it back and save
  // it, or closing the dialog would cost a ball.
  EXPECT_EQ(f.user.Add5Ball, 2);
  tapTray(*dlg, 1);
  EXPECT_EQ(dlg->trayLookOf(1), TrayLook::StockCount);
  EXPECT_EQ(f.saver.readInt("Add5Ball"), 3);
  tapTray(*dlg, 1);
  press(*dlg, "BtnCancelEnter");
  EXPECT_EQ(f.saver.readInt("Add5Ball"), 3);
  EXPECT_EQ(host->dlgNest(), 0);
}

TEST_F(EnterDlgTest, OnTheFreeLevelAnEmptyStockIsChosenForFree) {
  f.user.GoldBallUnlocked = true;
  f.user.GoldBall = 0;
  // One past the unlock level is the free level. Choosing there takes nothing, so undoing must
  // give nothing back: the stock stays 0 throughout.
  auto dlg = open(unlockLevel("GoldBall") + 1);
  EXPECT_EQ(dlg->trayLookOf(2), TrayLook::StockAdd);
  tapTray(*dlg, 2);
  EXPECT_EQ(dlg->trayLookOf(2), TrayLook::Chosen);
  EXPECT_EQ(f.user.GoldBall, 0);
  tapTray(*dlg, 2);
  EXPECT_EQ(dlg->trayLookOf(2), TrayLook::StockAdd);
  EXPECT_FALSE(host->saw("showBuyMultiBoosterDlg GoldBall"));
}

TEST_F(EnterDlgTest, AnEmptyStockLeadsToThePackShopGivingBackTheOtherChoice) {
  f.user.Add5BallUnlocked = f.user.GoldBallUnlocked = true;
  f.user.Add5Ball = 2;
  f.user.GoldBall = 0;
  auto dlg = open(std::max(unlockLevel("Add5Ball"), unlockLevel("GoldBall")) + 5);
  tapTray(*dlg, 1);
  EXPECT_EQ(f.user.Add5Ball, 1);
  // Tray 2 has no stock, so this tap leaves for the shop. The ball held by tray 1 goes back first,
  // 1 to 2, and the dialog is put on the restore list to return afterwards.
  tapTray(*dlg, 2);
  EXPECT_EQ(f.user.Add5Ball, 2) << "the chosen booster is given back at once";
  EXPECT_EQ(f.saver.readInt("Add5Ball"), 2);
  EXPECT_EQ(host->restoreDlgList(), std::vector<std::string>{"EnterDlg"});
  EXPECT_EQ(f.user.purchasingBooster, "GoldBall");
  EXPECT_TRUE(host->saw("showBuyMultiBoosterDlg GoldBall"));
  // Plays the part of the shop delivering three balls: the tray must change from the add sign to a
  // count.
  dlg->setStartBooster2(3);
  EXPECT_EQ(dlg->trayLookOf(2), TrayLook::StockCount);
}

TEST_F(EnterDlgTest, ALockedTrayTakesNoTap) {
  f.user.Add5BallUnlocked = false;
  // At the unlock level itself the tray is still locked; it opens one level later.
  auto dlg = open(unlockLevel("Add5Ball"));
  EXPECT_EQ(dlg->trayLookOf(1), TrayLook::Locked);
  EXPECT_FALSE(dlg->trayIcon(1)->isEnabled());
  tapTray(*dlg, 1);
  EXPECT_EQ(dlg->trayLookOf(1), TrayLook::Locked);
  EXPECT_FALSE(f.user.Add5BallSelected);
}

TEST_F(EnterDlgTest, HardAndNormalTitles) {
  // The table can hold levels marked false, so the search is for the first one marked true.
  int hard = 0;
  for (const auto& [level, isHard] : f.config.HardLevels) {
    if (isHard) {
      hard = level;
      break;
    }
  }
  ASSERT_GT(hard, 0);
  auto dlg = open(hard);
  EXPECT_EQ(title(*dlg), langText("HardLevel") + std::to_string(hard));
  auto label = UILoader::seekNodeByName(dlg->layout(), "EnterLevel");
  EXPECT_FLOAT_EQ(label->getScaleX(), 0.8f);
  EXPECT_TRUE(UILoader::seekNodeByName(dlg->layout(), "Difficult")->isVisible());
  shoot("level-entry-hard");
  dlg->hide();
  run(0.5);
  // The same dialog is shown again, so the hard level's 0.8 title scale and its badge must be
  // undone. This needs the level after the first hard one to be a normal one.
  dlg->show(hard + 1);
  run(1.0);
  EXPECT_EQ(title(*dlg), langText("Level") + " " + std::to_string(hard + 1));
  EXPECT_FLOAT_EQ(label->getScaleX(), 1.0f);
  EXPECT_FALSE(UILoader::seekNodeByName(dlg->layout(), "Difficult")->isVisible());
}

TEST_F(EnterDlgTest, StarsOfTheLevelShownOnly) {
  f.user.levels().at(5).star = 3;
  f.user.levels().at(12).star = 1;
  // open() would make a new dialog at each call; one dialog has to show both levels here, so that
  // stars 2 and 3 left lit by level 5 would be noticed.
  auto dlg = make<EnterDlg>();
  dlg->show(5);
  run(1.0);
  dlg->hide();
  run(0.5);
  dlg->show(12);
  run(1.0);
  const auto star = [&](int k) {
    return UILoader::seekNodeByName(dlg->layout(), withNumber("EnterDlgStar", k))->isVisible();
  };
  EXPECT_TRUE(star(1));
  EXPECT_FALSE(star(2));
  EXPECT_FALSE(star(3));
  EXPECT_EQ(title(*dlg), langText("Level") + " 12");
}

TEST_F(EnterDlgTest, TheStartBoosterTeachingLightsOneTrayUntilItIsTapped) {
  f.user.Add5BallUnlocked = true;
  f.user.Add5Ball = 1;
  auto dlg = open(20);
  ASSERT_TRUE(host->teachDlgVisible());
  press(*dlg, "BtnCancelEnter");  // dark: does nothing
  EXPECT_EQ(host->dlgNest(), 1);
  tapTray(*dlg, 1);
  EXPECT_FALSE(host->teachDlgVisible());
  EXPECT_EQ(dlg->trayLookOf(1), TrayLook::Chosen);
  // The button that was dead under the teaching now closes the dialog, so it was the teaching that
  // held it back.
  press(*dlg, "BtnCancelEnter");
  EXPECT_EQ(host->dlgNest(), 0);
}

}  // namespace
}  // namespace mapdlg
