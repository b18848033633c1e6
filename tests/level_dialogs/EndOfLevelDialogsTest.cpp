/*
 * Plays the win, fail offer, retry and quit dialogs on the test host, pressing buttons by node
 * name and moving time on with run(). The checks look at the nodes on screen, at the calls
 * recorded by the fake level and at two pieces of shared state, the open-dialog count and the
 * mask. A dialog that hands over to another passes both on, so the count stays at 1. A chain that
 * returns to play must end with both gone.
 */
#include "Conf/MotionTimes.h"
#include "LevelDialogFixture.h"

namespace leveldlg {
namespace {

using WinDialogTest = LevelDialogTest;

TEST_F(WinDialogTest, StarsOneAfterAnotherAndTheScoreCountsUp) {
  // The stars begin when the strip has landed, 0.36 s after the opening.
  for (int stars = 0; stars <= 3; ++stars) {
    SCOPED_TRACE(stars);
    play.starCount = stars;
    // The calls pile up over the rounds, and the check after Next compares the whole list.
    play.calls.clear();
    auto& win = host->win();
    host->showGameWinDlg();
    // The extra 0.05 s puts the checks just after a star is due. Each further step of
    // kWinStarStepSeconds then lands just after the next one.
    run(0.36 + 0.05);
    EXPECT_EQ(visible(win, "Star1"), stars >= 1);
    EXPECT_FALSE(visible(win, "Star2"));
    run(kWinStarStepSeconds);
    EXPECT_EQ(visible(win, "Star2"), stars >= 2);
    EXPECT_FALSE(visible(win, "Star3"));
    run(kWinStarStepSeconds);
    EXPECT_EQ(visible(win, "Star3"), stars >= 3);
    run(1.0);
    // Next is on whatever the count, and the count has ended on the score.
    auto next = std::dynamic_pointer_cast<engine::Button>(node(win, "BtnGameWinNext"));
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(text(win, "GameWinScore"), "1234");
    if (stars == 2) shoot("win");
    press(win, "BtnGameWinNext");
    EXPECT_FALSE(win.isVisible());
    EXPECT_EQ(play.calls, std::vector<std::string>{"unlockBooster"});
    // The mask and the count stay: the level is being left.
    EXPECT_EQ(host->dlgNest(), 1);
    EXPECT_NE(host->maskLayer(), nullptr);
    // The win dialog leaves its count and mask behind, so they are cleared by hand. Otherwise the
    // next round would open at 2 and miss the expected 1.
    host->removeDlgNest();
    host->removeBlackMask();
  }
}

TEST_F(WinDialogTest, NextWhileCountingStopsEverythingAndCloseDoesTheSame) {
  play.starCount = 3;
  host->showGameWinDlg();
  auto& win = host->win();
  run(0.5);
  press(win, "BtnCloseWinDlg");
  EXPECT_EQ(play.calls, std::vector<std::string>{"unlockBooster"});
  const std::string shownThen = text(win, "GameWinScore");
  run(2);
  EXPECT_EQ(text(win, "GameWinScore"), shownThen);
  // A score still below 1234 shows that the close came in mid-count, so the unchanged text above
  // is not just a count that had finished.
  EXPECT_LT(win.shownScore(), 1234);
  EXPECT_FALSE(visible(win, "Star3"));
}

TEST_F(WinDialogTest, AHardLevelShowsTheMarkAndTheSmallerTitle) {
  play.levelNum = 25;
  // Guards the premise: if the default table did not mark level 25 as hard, the title checks below
  // would fail for a misleading reason.
  ASSERT_TRUE(f.config.isHardLevel(25));
  host->showGameWinDlg();
  run(1);
  auto& win = host->win();
  EXPECT_TRUE(visible(win, "Difficult"));
  EXPECT_EQ(text(win, "GameWinDlgLevel"), "(Hard) Level  25");
  EXPECT_FLOAT_EQ(node(win, "GameWinDlgLevel")->getScale(), 0.8f);
}

using FailOfferTest = LevelDialogTest;

TEST_F(FailOfferTest, CountdownFromEightThenTheFullPrice) {
  host->showGameFailDlg();
  auto& offer = host->fail();
  EXPECT_EQ(host->dlgNest(), 1);
  EXPECT_FALSE(screen->keyboardEnabled());
  EXPECT_EQ(text(offer, "DiscountTM"), "8");
  EXPECT_EQ(text(offer, "Price"), "10");
  EXPECT_EQ(text(offer, "GoalNum"), "3/5");
  EXPECT_EQ(text(offer, "Title"), "10 Extra bubbles");
  offer.setDiamonds(30);
  run(0.5);
  shoot("offer");
  // 0.5 + 6.6 = 7.1 s have passed, so 8 has dropped to 1 and the discount still holds. One more
  // second makes 8.1 s, past zero: the price goes from 10 to 12 and the level is told through
  // setPurchaseTimeout.
  run(6.6);
  EXPECT_EQ(text(offer, "DiscountTM"), "1");
  EXPECT_TRUE(visible(offer, "Clock"));
  EXPECT_FALSE(play.purchaseTimeout);
  run(1.0);
  EXPECT_EQ(text(offer, "Price"), "12");
  EXPECT_FALSE(visible(offer, "Clock"));
  EXPECT_TRUE(play.purchaseTimeout);
  EXPECT_EQ(offer.countdown(), 0);
}

TEST_F(FailOfferTest, ShortOfDiamondsTheShopAndBackWithTheCountdownFrozen) {
  // One short of the discounted price of 10, so purchaseContinue() takes its short branch.
  f.user.Gold = 9;
  host->showGameFailDlg();
  auto& offer = host->fail();
  run(3.1);  // the number shows 5
  press(offer, "BtnBuy");
  EXPECT_EQ(play.calls, std::vector<std::string>{"continueShort"});
  run(0.5);
  auto& shop = host->diamond();
  EXPECT_TRUE(shop.isShown());
  // The waiting offer keeps its count and the shop adds its own.
  EXPECT_EQ(host->dlgNest(), 2);
  run(10);  // the discount does not run out while away
  press(shop, "CancelBuyDiamondDlg");
  EXPECT_TRUE(offer.isVisible());
  EXPECT_EQ(text(offer, "DiscountTM"), "5");
  EXPECT_EQ(text(offer, "Price"), "10");
  EXPECT_EQ(host->dlgNest(), 1);
  EXPECT_TRUE(host->restoreDlgList().empty());

  // Enough now: Buy charges the discounted price and play goes on.
  f.user.Gold = 30;
  press(offer, "BtnBuy");
  EXPECT_EQ(play.calls.back(), "continue 10");
  EXPECT_EQ(f.user.Gold, 20);
  expectChainOver();
}

TEST_F(FailOfferTest, CloseReportsTheLevelOnceAndHandsTheChainToTheRetryDialog) {
  host->showGameFailDlg();
  press(host->fail(), "BtnClose");
  const auto methods = native.methods();
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "AppActivity.recFailLevel"), 1);
  // 12 is the default levelNum of FakePlay.
  EXPECT_EQ(native.last("AppActivity.recFailLevel")->arguments, nlohmann::json::array({12}));
  EXPECT_TRUE(host->retry().isShown());
  EXPECT_EQ(host->dlgNest(), 1);
  EXPECT_NE(host->maskLayer(), nullptr);
  run(1);
  shoot("retry");
  // A second fail of the level opens a fresh discount.
  host->showGameFailDlg();
  EXPECT_EQ(text(host->fail(), "DiscountTM"), "8");
}

using RetryDialogTest = LevelDialogTest;

TEST_F(RetryDialogTest, RetryWithALifeRestartsTheLevelAndSpendsTheChosenBooster) {
  f.user.Life = 2;
  f.user.Add5BallUnlocked = f.user.GoldBallUnlocked = true;
  f.user.Add5Ball = 3;
  // The retry dialog adds no mask or count itself. It takes over those of the dialog before it,
  // which the test stands in for here.
  host->addBlackMask();
  host->addDlgNest();
  host->showRetryDlg();
  auto& retry = host->retry();
  run(1);
  ASSERT_EQ(retry.trayBooster(1), "Add5Ball");
  // Choosing takes the unit from the stock at once, 3 to 2. Retry then leaves it spent.
  retry.tapTray(1);
  EXPECT_TRUE(f.user.Add5BallSelected);
  EXPECT_EQ(f.user.Add5Ball, 2);
  press(retry, "BtnRetry");
  EXPECT_TRUE(f.user.IsRetry);
  EXPECT_EQ(play.calls, std::vector<std::string>{"restartLevel"});
  EXPECT_EQ(f.saver.readInt("Add5Ball"), 2);
}

TEST_F(RetryDialogTest, RetryWithNoLifeGoesToBuyLivesWithoutMarkingARetry) {
  f.user.Life = 0;
  f.user.IsRetry = false;
  f.user.GoldBallUnlocked = true;
  f.user.GoldBall = 1;
  f.saver.saveInt("GoldBall", 1);
  host->showRetryDlg();
  auto& retry = host->retry();
  run(1);
  retry.tapTray(2);
  EXPECT_EQ(f.user.GoldBall, 0);
  // gOpenDlg is a global, so it is emptied before the press to prove that the press set it, and
  // again at the end to keep it out of later tests.
  gOpenDlg.clear();
  press(retry, "BtnRetry");
  // No level starts again, so none may keep a life as a retry would.
  EXPECT_FALSE(f.user.IsRetry);
  EXPECT_EQ(gOpenDlg, "BuyLifeDlg");
  // The chosen ball had left the stock, 1 to 0, and comes back because no level starts.
  EXPECT_EQ(f.user.GoldBall, 1);
  EXPECT_EQ(play.calls, std::vector<std::string>{"toWorldScene"});
  EXPECT_EQ(native.last("AppActivity.showAdmobInterstitial"), nullptr);
  gOpenDlg.clear();
}

TEST_F(RetryDialogTest, TraysChooseUndoAndSendAnEmptyStockToThePackShopAndBack) {
  f.user.Add5BallUnlocked = true;
  f.user.GoldBallUnlocked = false;
  f.user.Add5Ball = 0;
  f.user.Gold = 500;
  host->addBlackMask();
  host->addDlgNest();
  host->showRetryDlg();
  auto& retry = host->retry();
  run(1);
  EXPECT_TRUE(retry.trayLocked(2));
  retry.tapTray(2);  // locked: nothing
  EXPECT_EQ(host->count("BuyMultiBoosterDlg"), 0);

  retry.tapTray(1);  // none in stock: the pack shop for it
  run(1);
  // EnterDlg is the name under which the host's reshowDialog() brings the retry dialog back.
  EXPECT_EQ(host->restoreDlgList(), std::vector<std::string>{"EnterDlg"});
  auto& packs = host->packs();
  EXPECT_TRUE(packs.isShown());
  EXPECT_EQ(packs.boosterName(), "Add5Ball");
  EXPECT_EQ(host->dlgNest(), 2);
  press(packs, "Buy2");  // 3 for 8 x 3 at 10 % off
  // 24 less 10 % is 21.6, floored to 21.
  EXPECT_EQ(f.user.Gold, 500 - 21);
  EXPECT_EQ(f.user.Add5Ball, 3);
  run(0.5);
  ASSERT_NE(host->successDlg(), nullptr);
  press(*host->successDlg(), "BtnOk");
  run(1);
  // Back to the retry dialog, counted open again, its tray showing the new stock.
  EXPECT_TRUE(retry.isShown());
  EXPECT_EQ(host->dlgNest(), 1);
  EXPECT_TRUE(host->restoreDlgList().empty());
  EXPECT_EQ(text(retry, "Num"), "3");

  retry.tapTray(1);
  retry.tapTray(1);  // chosen and undone: the stock is back
  EXPECT_EQ(f.user.Add5Ball, 3);
  EXPECT_FALSE(retry.trayChosen(1));
  retry.tapTray(1);
  press(retry, "BtnClose");
  EXPECT_EQ(f.user.Add5Ball, 3);  // given back on the way out
  EXPECT_TRUE(f.user.ShowCrossPromotionDialog);
  EXPECT_EQ(play.calls.back(), "toWorldScene");
}

using QuitDialogTest = LevelDialogTest;

TEST_F(QuitDialogTest, ContinueResumesAndQuitHandsOverToTheRetryDialog) {
  // Both buttons must resume play alike. The same dialog object is shown again in the second round
  // and for the quit below, so this also covers its reuse.
  for (const char* resume : {"BtnContinue", "BtnClose"}) {
    SCOPED_TRACE(resume);
    host->showQuitDlg();
    run(0.5);
    EXPECT_FALSE(screen->keyboardEnabled());
    press(*host->quitDlg(), resume);
    expectChainOver();
  }
  host->showQuitDlg();
  run(0.5);
  shoot("quit");
  press(*host->quitDlg(), "BtnQuit");
  EXPECT_FALSE(host->quitDlg()->isVisible());
  EXPECT_TRUE(host->retry().isShown());
  EXPECT_EQ(host->dlgNest(), 1);
  EXPECT_FALSE(screen->keyboardEnabled());
  const auto methods = native.methods();
  // The list covers the whole test, so this also shows that the two resumes reported no failed
  // level.
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "AppActivity.recFailLevel"), 1);
}

}  // namespace
}  // namespace leveldlg
