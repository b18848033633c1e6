#include <gtest/gtest.h>

#include "Common/dialogs/MaskLayer.h"
#include "LevelFixture.h"
#include "engine/runner/Trace.h"

namespace level_test {
namespace {

class DialogHostTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    recordDialogs({"RetryDlg", "GameFailDlg", "BuyMultiBoosterDlg", "BuyDiamondDlg", "QuitLevelDlg",
                   "GameWinDlg"});
    enterLevel(2);
    seconds(5);  // past the goal banner: the back key is on
  }
};

TEST_F(DialogHostTest, TheOpenDialogCountNeverGoesBelowZero) {
  hud().removeDlgNest();
  EXPECT_EQ(hud().dlgNest(), 0);
  EXPECT_TRUE(layer->keyboardEnabled()) << "an unbalanced close leaves the back key on";
  hud().addDlgNest();
  EXPECT_FALSE(layer->keyboardEnabled());
  hud().removeDlgNest();
  EXPECT_TRUE(layer->keyboardEnabled());
}

TEST_F(DialogHostTest, ARestoreNameNobodyHandlesIsDroppedAndTheMaskGoesAtZero) {
  hud().addBlackMask();
  hud().addDlgNest();  // a sub-dialog's count
  hud().addRestore("SomethingElseDlg");
  hud().addDlgNest();  // the dialog that waited under it
  hud().restoreDlg();
  EXPECT_EQ(hud().restoreCount(), 0);
  EXPECT_EQ(hud().dlgNest(), 0);
  EXPECT_EQ(hud().maskLayer(), nullptr);
  EXPECT_TRUE(layer->keyboardEnabled());
}

// The pack shop opened from the retry dialog's tray: the retry dialog waits under it, and
// the shop's close shows it again, counted as open, over the same mask.
TEST_F(DialogHostTest, TheRetryDialogComesBackAfterThePackShop) {
  hud().showQuitDlg();   // mask and one count
  hud().showRetryDlg();  // takes over the quit dialog's mask and count
  EXPECT_EQ(hud().dlgNest(), 1);
  hud().addRestore("EnterDlg");
  hud().showBuyMultiBoosterDlg("Add5Ball");
  hud().addDlgNest();  // the shop's own show counts itself
  EXPECT_EQ(user->purchasingBooster, "Add5Ball");
  hud().restoreDlg();
  EXPECT_EQ(hud().dlgNest(), 1);
  EXPECT_EQ(hud().restoreCount(), 0);
  EXPECT_NE(hud().maskLayer(), nullptr);
  EXPECT_EQ(dialogLog.back(), "reshow RetryDlg");
  layer->onBackKey();
  EXPECT_EQ(dialogLog.back(), "reshow RetryDlg") << "the back key stays off";
  hud().processDlgOut();
  EXPECT_EQ(hud().dlgNest(), 0);
  EXPECT_EQ(hud().maskLayer(), nullptr);
  layer->onBackKey();
  EXPECT_EQ(dialogLog.back(), "show QuitLevelDlg") << "the chain is over: back opens the quit";
}

TEST_F(DialogHostTest, EachDialogShownIsTracedOnce) {
  testing::internal::CaptureStdout();
  engine::setTraceEnabled(true);
  hud().showQuitDlg();
  hud().showRetryDlg();
  hud().showGraphTeachDlg({});  // not in the game: nothing to trace
  engine::setTraceEnabled(false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "dialog QuitLevelDlg\ndialog RetryDlg\n");
}

TEST_F(DialogHostTest, AContinueWithTooFewDiamondsHandsTheOfferToTheDiamondShop) {
  layer->showGameFailDlg();
  hud().addBlackMask();  // the offer's own show adds its mask and count
  hud().addDlgNest();
  user->saveInt("Gold", 0);
  logic().purchaseContinue();
  EXPECT_EQ(hud().restoreDlgList(), std::vector<std::string>{"FailDlg"});
  EXPECT_EQ(dialogLog.back(), "show BuyDiamondDlg");
  hud().addDlgNest();  // the shop counts itself
  hud().restoreDlg();  // the shop closes
  EXPECT_EQ(dialogLog.back(), "reshow GameFailDlg");
  EXPECT_EQ(hud().dlgNest(), 1);
}

TEST_F(DialogHostTest, AWatchedVideoAddsShotsByTheShotsLeft) {
  struct Case {
    int left;
    int after;
  };
  for (const Case c : {Case{20, 21}, Case{21, 23}, Case{41, 44}, Case{0, 0}, Case{5, 6}}) {
    logic().bubbleNum = c.left;
    hud().addWatchVideoMove();
    EXPECT_EQ(logic().bubbleNum, c.after) << c.left;
  }
  EXPECT_TRUE(hud().shootBubbleNum()->isVisible()) << "6 shows the white counter";
  EXPECT_FALSE(hud().redShootBubbleNum()->isVisible());
}

TEST_F(DialogHostTest, ProvidedDiamondsAreSavedAtOnce) {
  const int before = user->Gold;
  hud().provideDiamond(32);
  EXPECT_EQ(user->Gold, before + 32);
  EXPECT_EQ(saver->readInt("Gold").value_or(-1), before + 32);
}

TEST_F(DialogHostTest, WithoutAWinDialogTheWonLevelStillLeaves) {
  clearLevelDialogs();
  dialogLog.clear();
  layer->showGameWinDlg();
  EXPECT_EQ(hud().dlgNest(), 0);
  seconds(2);
  // The road after the win dialog: no booster to unlock on level 2, then to the map.
  auto scene = engine::director().getRunningScene();
  EXPECT_NE(scene, sceneHolder);
}

}  // namespace
}  // namespace level_test
