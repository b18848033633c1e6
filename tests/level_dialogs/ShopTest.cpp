/*
 * Follows purchases in the diamond, skill and pack shops from the opening to the button that ends
 * the chain. Diamonds are bought through a recorded native call, and on the phone platforms the
 * test plays the store by firing the answer itself. Skills and packs are paid from the user's
 * diamonds at once; when these are short, the shop waits on the restore stack under the diamond
 * shop. Each test checks with expectChainOver() that no count, mask or waiting dialog is left.
 */
#include "LevelDialogFixture.h"

namespace leveldlg {
namespace {

using DiamondShopTest = LevelDialogTest;

// Approve and Decline send an answer through the entry point, Fail makes the native call itself
// fail, and Never sends nothing, so the wait has to time out.
enum class Store { Approve, Decline, Fail, Never };

// A pack bought in the diamond shop opened with nothing below it, whatever the store does:
// the diamonds come once or the failure popup shows, and the screen ends usable.
TEST_F(DiamondShopTest, EveryStoreAnswerLeavesTheScreenUsable) {
  for (Store store : {Store::Approve, Store::Decline, Store::Fail, Store::Never}) {
    SCOPED_TRACE(static_cast<int>(store));
    // The rounds share one host, so the log of shown dialogs is emptied for the counts below to be
    // per round.
    host->shown.clear();
    native.failing.clear();
    if (store == Store::Fail) native.failing = {"AppActivity.buyDiamond"};
    // The balance carries over from round to round, so the checks compare against this value and
    // not a fixed number.
    const int gold = f.user.Gold;
    host->showBuyDiamondDlg();
    run(0.5);
    auto& shop = host->diamond();
    EXPECT_EQ(text(shop, "GoldNum3"), "68");
    EXPECT_EQ(text(shop, "Price3"), "$4.99");
    if (store == Store::Approve) shoot("diamond-shop");
    press(shop, "Buy3");
    // The shop puts its own name on the stack before the store answers, which is how a failure can
    // bring it back.
    EXPECT_EQ(host->restoreDlgList(), std::vector<std::string>{"BuyDiamondDlg"});
    run(0.5);
    // A failed native call leaves no answer to wait for, so the waiting state is not checked in
    // that round.
    if (store != Store::Fail) {
      EXPECT_TRUE(f.user.paying);
      EXPECT_TRUE(host->connectDlg()->isShown());
    }
    switch (store) {
      case Store::Approve:
        // The argument is the number of the pack, here worth 68 diamonds; -1 reports that nothing
        // was bought.
        bridge().runEntryPoint("nativeBuyDiamondSuccess", "3");
        break;
      case Store::Decline:
        bridge().runEntryPoint("nativeBuyDiamondSuccess", "-1");
        break;
      case Store::Fail:
        break;
      case Store::Never:
        // With the 0.5 s above this makes 59.5 s, still inside the 60 s limit. The next 1.5 s
        // bring it to 61 s, past it.
        run(59);
        EXPECT_TRUE(host->connectDlg()->isShown());
        run(1.5);
        break;
    }
    run(1);
    EXPECT_FALSE(f.user.paying);
    EXPECT_FALSE(host->connectDlg()->isShown());
    const auto methods = native.methods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "AppActivity.buyDiamond"), 1);
    if (store == Store::Approve) {
      EXPECT_EQ(f.user.Gold, gold + 68);
      EXPECT_EQ(host->count("PurchaseSuccessDlg"), 1);
      press(*host->successDlg(), "BtnOk");
    } else {
      EXPECT_EQ(f.user.Gold, gold);
      EXPECT_EQ(host->count("PurchaseFailDlg"), 1);
      if (store == Store::Never) shoot("purchase-failed");
      press(*host->failedDlg(), "BtnOk");
      // The failure brings the shop back; its Close ends the chain.
      EXPECT_TRUE(shop.isShown());
      EXPECT_EQ(host->dlgNest(), 1);
      press(shop, "CancelBuyDiamondDlg");
    }
    expectChainOver();
    if (store == Store::Never) {
      // The money was taken after all: the diamonds come, no dialog moves.
      bridge().runEntryPoint("nativeBuyDiamondSuccess", "3");
      run(1);
      EXPECT_EQ(f.user.Gold, gold + 68);
      // The log was emptied at the start of the round, so 0 also covers the late grant.
      EXPECT_EQ(host->count("PurchaseSuccessDlg"), 0);
      expectChainOver();
    }
    // Keeps the count of buyDiamond calls at 1 in the next round.
    native.calls.clear();
  }
}

TEST_F(DiamondShopTest, OnADesktopTheGrantComesAtTheEndOfTheConnectingDrop) {
  // SetUp() has already built an Android run, which must be taken down before another platform is
  // set up.
  TearDown();
  ASSERT_NO_FATAL_FAILURE(SetUpOn(host::Platform::Mac));
  host->showBuyDiamondDlg();
  run(0.5);
  press(host->diamond(), "Buy1");
  run(1);
  // No store answer is fired here: the grant comes by itself within the second, 30 + 10 diamonds.
  EXPECT_EQ(f.user.Gold, 40);
  EXPECT_DOUBLE_EQ(f.user.MoneyPayed, 0.99);
  press(*host->successDlg(), "BtnOk");
  expectChainOver();
}

TEST_F(DiamondShopTest, OnIosThePackIsTheProductAndTheHandlerGrants) {
  TearDown();
  ASSERT_NO_FATAL_FAILURE(SetUpOn(host::Platform::IPhone));
  host->showBuyDiamondDlg();
  run(0.5);
  press(host->diamond(), "Buy6");
  run(0.5);
  const auto* buy = native.last("IAPHelper.purchase");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->arguments.at("productID"), "com.quorvel.game.orbly.Diamond6");
  // The handler's number is known only from the recorded registration, so it is read back from
  // there to answer as the platform would.
  const int handler =
      native.last("IAPHelper.registerScriptHandler")->arguments.at("scriptHandler").get<int>();
  bridge().runCallback(handler, "complete");
  run(1);
  EXPECT_EQ(f.user.Gold, 680);
  press(*host->successDlg(), "BtnOk");
  expectChainOver();
}

using SkillShopTest = LevelDialogTest;

TEST_F(SkillShopTest, TheFirstFireOfferOfLevelSevenIsFreeOnce) {
  // Level 7 with the teaching flag set gives the free offer. After one purchase the same level and
  // skill cost 6, as the second half shows.
  play.levelNum = 7;
  f.user.TeachBuyFireSKill = true;
  host->showBuyBoosterDlg("Fire");
  run(0.5);
  auto& shop = host->skills();
  EXPECT_TRUE(shop.isFree());
  EXPECT_EQ(text(shop, "BuyBtnLabel"), langText("Free"));
  EXPECT_TRUE(visible(shop, "Delete"));
  shoot("skill-shop-free");
  press(shop, "BtnBuy");
  EXPECT_EQ(host->filled, std::vector<std::string>{"Fire"});
  // The free skill leaves the 30 diamonds alone and is not reported as a purchase.
  EXPECT_EQ(f.user.Gold, 30);
  EXPECT_EQ(native.last("AppActivity.recBuy"), nullptr);
  run(0.5);
  press(*host->successDlg(), "BtnOk");
  expectChainOver();

  host->showBuyBoosterDlg("Fire");
  run(0.5);
  EXPECT_FALSE(shop.isFree());
  EXPECT_EQ(text(shop, "BuyBtnLabel"), "Buy");
  EXPECT_EQ(text(shop, "DiamondNum"), "6");
  press(shop, "BtnBuy");
  EXPECT_EQ(f.user.Gold, 24);
  EXPECT_EQ(native.last("AppActivity.recBuy")->arguments, nlohmann::json::array({"Fire", 1, 6}));
  run(0.5);
  press(*host->successDlg(), "BtnOk");
  expectChainOver();
}

TEST_F(SkillShopTest, ShortOfDiamondsTheShopComesBackPricedAndTheChainCloses) {
  // Too few for Ice, so Buy leads to the diamond shop and nothing is charged.
  f.user.Gold = 5;
  host->showBuyBoosterDlg("Ice");
  run(0.5);
  auto& shop = host->skills();
  press(shop, "BtnBuy");
  EXPECT_EQ(host->restoreDlgList(), std::vector<std::string>{"BuyBoosterDlg"});
  run(0.5);
  auto& diamonds = host->diamond();
  EXPECT_TRUE(diamonds.isShown());
  EXPECT_EQ(host->dlgNest(), 2);
  press(diamonds, "CancelBuyDiamondDlg");
  EXPECT_TRUE(shop.isShown());
  // The stack keeps just the dialog's name; the host takes the booster from the user's
  // purchasingBooster.
  EXPECT_EQ(shop.boosterName(), "Ice");
  EXPECT_EQ(host->dlgNest(), 1);
  press(shop, "BtnClose");
  // Coming back does not complete the purchase by itself.
  EXPECT_TRUE(host->filled.empty());
  expectChainOver();
}

using PackShopTest = LevelDialogTest;

TEST_F(PackShopTest, PricesAndAPurchaseFromABoosterButtonEndsTheChain) {
  f.user.Gold = 100;
  f.user.ColorBall = 0;
  host->showBuyMultiBoosterDlg("ColorBall");
  run(0.5);
  auto& shop = host->packs();
  // 8 a unit, packs of 1, 3, 5, 10 at 0, 10, 20, 30 % off.
  EXPECT_EQ(shop.pack(1).price, 8);
  // 8 x 3 = 24 less 10 % is 21.6, floored to 21; 40 less 20 % is 32; 80 less 30 % is 56.
  EXPECT_EQ(shop.pack(2).price, 21);
  EXPECT_EQ(shop.pack(3).price, 32);
  EXPECT_EQ(shop.pack(4).price, 56);
  EXPECT_EQ(text(shop, "Discount4"), "Save 30%");
  EXPECT_EQ(text(shop, "ItemNum4"), "10");
  shoot("pack-shop");
  press(shop, "Buy4");
  EXPECT_EQ(f.user.Gold, 44);
  EXPECT_EQ(f.user.ColorBall, 10);
  EXPECT_EQ(f.saver.readInt("ColorBall"), 10);
  // The unit price goes to analytics.
  EXPECT_EQ(native.last("AppActivity.recBuy")->arguments,
            nlohmann::json::array({"ColorBall", 10, 8}));
  run(0.5);
  press(*host->successDlg(), "BtnOk");
  expectChainOver();

  // Short of diamonds: the diamond shop, and its Close brings the pack shop back.
  host->showBuyMultiBoosterDlg("ColorBall");
  run(0.5);
  // 44 diamonds are left from the first purchase, too few for the same pack at 56.
  press(shop, "Buy4");
  run(0.5);
  EXPECT_TRUE(host->diamond().isShown());
  press(host->diamond(), "CancelBuyDiamondDlg");
  EXPECT_TRUE(shop.isShown());
  press(shop, "BtnClose");
  expectChainOver();
}

}  // namespace
}  // namespace leveldlg
