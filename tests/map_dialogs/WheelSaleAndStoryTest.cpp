// The prize wheel, the timed sale, the promotion and the story panel on the test map host.
#include "Common/services/HostBridge.h"
#include "MapDialogFixture.h"
#include "WorldScene/Dialogs/CrossPromotionDialog.h"
#include "WorldScene/Dialogs/LotteryDialog.h"
#include "WorldScene/Dialogs/LotteryRules.h"
#include "WorldScene/Dialogs/Story.h"
#include "WorldScene/Dialogs/SuperSaleDlg.h"
#include "engine/nodes/Label.h"

namespace mapdlg {
namespace {

std::string textOf(const std::shared_ptr<engine::Node>& root, const std::string& name) {
  auto l = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(root, name));
  return l ? l->getString() : "<none>";
}

// The spin record is a date, a comma and the count used on that day. today() takes the date from
// the fixture's clock, so the expected records stay right whatever day that clock shows.
class WheelTest : public MapDialogTest {
 protected:
  std::string today() const { return lotteryDateText(f.clock.localDate()); }

  // Watches the video (the host answers at once), spins, and lets the wheel stop.
  void spinOnce(LotteryDialog& wheel) {
    press(wheel, "StartBtn");
    // A failed ASSERT only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_EQ(wheel.lotteryState(), LotteryDialog::LotteryState::WatchAd);
    // The host's answer to the video: one callback with "success".
    const auto* call = native.last("AppActivity.showVideoAd");
    ASSERT_NE(call, nullptr);
    // The second argument of the video request is the callback's id; answering with that id is
    // what moves the wheel from WatchAd to Spin.
    services->bridge.runCallback(call->arguments[1].get<int>(), "success");
    ASSERT_EQ(wheel.lotteryState(), LotteryDialog::LotteryState::Spin);
    press(wheel, "SpinBtn");
    // The cool-down state begins with the press, while the wheel is still turning; the extra 0.2
    // seconds below let the turn finish before callers look at the result.
    EXPECT_EQ(wheel.lotteryState(), LotteryDialog::LotteryState::ColdDown);
    run(LotteryDialog::kSpinSeconds + 0.2);
  }
};

TEST_F(WheelTest, ASpinTurnsOntoTheDrawnSectorAndItsGiftIsGranted) {
  f.user.NumberOfLotteryUsedToday = today() + ",0";
  auto wheel = make<LotteryDialog>(1000);
  wheel->show();
  run(0.5);
  shoot("prize-wheel");
  ASSERT_NO_FATAL_FAILURE(spinOnce(*wheel));
  const int sector = wheel->prizeSector();
  // Sectors count from 1 and the gift list from 0. Stopping here on 0 keeps sector - 1 from
  // wrapping to a huge index further down.
  ASSERT_GE(sector, 1);
  auto panel = UILoader::seekNodeByName(wheel->layout(), "RotatePanel");
  EXPECT_NEAR(panel->getRotation(), lotterySpinAngle(sector), 0.01);
  EXPECT_TRUE(UILoader::seekNodeByName(wheel->layout(), "ReceiveGiftPanel")->isVisible());
  shoot("prize-wheel-gift");
  const int gold = f.user.Gold;
  press(*wheel, "ReceiveGiftBtn");
  const int num = f.config.LotteryGift[static_cast<size_t>(sector - 1)].Num;
  // A gift of lives goes to the host as minutes and must leave the gold alone; any other gift adds
  // Num to the gold, both in memory and in the saved value.
  if (lotteryGivesLives(sector)) {
    EXPECT_TRUE(host->saw(withNumber("setUnlimitedLife ", num) + "min"));
    EXPECT_EQ(f.user.Gold, gold);
  } else {
    EXPECT_EQ(f.user.Gold, gold + num);
    EXPECT_EQ(f.saver.readInt("Gold"), gold + num);
  }
  EXPECT_EQ(f.saver.readString("NumberOfLotteryUsedToday"), today() + ",1");
  EXPECT_EQ(host->lotteryChances, 4);
  EXPECT_TRUE(wheel->coolDownTimerRunning());
  EXPECT_EQ(host->dlgNest(), 0);
}

TEST_F(WheelTest, TheDaysCountAcrossADateChangeAndADamagedRecord) {
  struct Case {
    std::string record;
    std::string saved;
    int chances;
  };
  const std::string t = today();
  // Each row gives the record before the spin, the record after it and the chances left. With four
  // used today the fifth spin leaves 5 - 5 = 0; the other two start again from none, so 1 is used
  // and 4 remain.
  const Case cases[] = {
      {t + ",4", t + ",5", 0},
      {"2001-01-01,5", t + ",1", 4},  // a record of an earlier day
      {"5 spins", t + ",1", 4},       // damaged: counts as none used, rewritten now
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    f.user.NumberOfLotteryUsedToday = c.record;
    // The passes share one user record. Without this reset the previous pass's video time would
    // put the next wheel into its cool-down, and spinOnce() would fail at its first check.
    f.user.LotteryRewardVideoPlayTM = -1;
    auto wheel = make<LotteryDialog>(1000);
    wheel->show();
    run(0.5);
    ASSERT_NO_FATAL_FAILURE(spinOnce(*wheel));
    press(*wheel, "ReceiveGiftBtn");
    EXPECT_EQ(f.saver.readString("NumberOfLotteryUsedToday"), c.saved);
    EXPECT_EQ(host->lotteryChances, c.chances);
    wheel->stopCoolDownTimer();
    wheel->removeFromParent();
  }
}

TEST_F(WheelTest, TheCoolDownShowsOnANewWheelAndEndsAfterTenMinutes) {
  // The cool-down lasts 600 seconds: 100 have passed, so 500 remain and the text is 08:20. Two
  // seconds more give 498, or 08:18, and the 500 after that run past the end.
  f.user.LotteryRewardVideoPlayTM = f.clock.epochSeconds() - 100;
  auto wheel = make<LotteryDialog>(1000);
  EXPECT_EQ(wheel->lotteryState(), LotteryDialog::LotteryState::ColdDown);
  EXPECT_EQ(textOf(wheel->layout(), "SpinText"), "08:20");
  wheel->show();
  run(2);
  EXPECT_EQ(textOf(wheel->layout(), "SpinText"), "08:18");
  run(500);
  EXPECT_EQ(wheel->lotteryState(), LotteryDialog::LotteryState::WatchAd);
  EXPECT_FALSE(wheel->coolDownTimerRunning());
  EXPECT_TRUE(UILoader::seekNodeByName(wheel->layout(), "StartBtn")->isVisible());
}

TEST_F(WheelTest, NoVideoReadySaysSo) {
  native.answers["AppActivity.isVideoAdAvailable"] = "no";
  auto wheel = make<LotteryDialog>(1000);
  wheel->show();
  run(0.5);
  press(*wheel, "StartBtn");
  ASSERT_NE(host->infoDlg(), nullptr);
  EXPECT_EQ(host->infoDlg()->text(), langText("AdNotReady"));
}

class SaleTest : public MapDialogTest {
 protected:
  void startSale(int type) {
    f.user.Level = 20;
    f.user.OnSaleType = type;
    f.user.OnSaleStartTM = f.clock.epochSeconds();
  }
};

TEST_F(SaleTest, BoughtOnAndroidTheGrantCompletesOnWhateverScreenRunsByThen) {
  startSale(2);
  auto sale = make<SuperSaleDlg>();
  sale->show(2);
  run(0.5);
  EXPECT_EQ(textOf(sale->layout(), "DiamondNum"), "150");
  EXPECT_EQ(textOf(sale->layout(), "PriceLabel"), "$4.99");
  sale->setTimeText("05:59:59");
  shoot("timed-sale");
  press(*sale, "BtnBuyPromotion");
  EXPECT_TRUE(f.user.paying);
  EXPECT_TRUE(host->saw("showPurchaseConnectDlg"));
  ASSERT_NE(native.last("AppActivity.buySuperSale"), nullptr);
  EXPECT_EQ(native.last("AppActivity.buySuperSale")->arguments, nlohmann::json::array({2}));
  press(*sale, "BtnBuyPromotion");  // a second tap while paying does nothing
  const auto methods = native.methods();
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "AppActivity.buySuperSale"), 1);

  // The store answers once the player has gone into a level.
  auto level = std::make_shared<fui::FakeScreen>("GameScene");
  // The dialog's screen is no longer current when the answer comes, so the grant has to go through
  // the purchase service and the user record and cannot depend on that screen.
  gCurrentScene = level;
  const int gold = f.user.Gold;
  services->purchase.nativeBuyDiamondSuccess("102");
  EXPECT_EQ(f.user.Gold, gold + 150);
  EXPECT_TRUE(f.user.UnlimitedLife);
  EXPECT_EQ(f.user.UnlimitedLifeTM, 7200);
  EXPECT_EQ(f.user.Life, f.user.LifeTotal);
  EXPECT_EQ(f.user.OnSaleStartTM, -1);
  EXPECT_EQ(f.user.OnSaleWaitStartTM, f.clock.epochSeconds());
  EXPECT_FALSE(f.user.paying);
}

TEST_F(SaleTest, OnMacTheSimulatedPurchaseGrantsAtOnce) {
  // The framework has already run SetUp() for the default platform, so that set-up is taken down
  // before the Mac one is built. The framework's own TearDown() then ends the second one.
  TearDown();
  ASSERT_NO_FATAL_FAILURE(SetUpOn(host::Platform::Mac));
  startSale(1);
  auto sale = make<SuperSaleDlg>();
  sale->show(1);
  run(0.5);
  const int gold = f.user.Gold;
  press(*sale, "BtnBuyPromotion");
  EXPECT_EQ(f.user.Gold, gold + 50);
  EXPECT_TRUE(f.user.FreshManSalePurchased);
  EXPECT_EQ(host->restoreDlgList(), std::vector<std::string>{"BuyDiamondDlg"});
  EXPECT_TRUE(host->saw("showPurchaseSuccessDlg"));
}

TEST_F(SaleTest, TheWindowsEndClosesAShownDialogAtOnce) {
  startSale(3);
  auto sale = make<SuperSaleDlg>();
  sale->show(3);
  run(0.5);
  EXPECT_TRUE(sale->active());
  // The timer lowers the dialog count and takes the mask away itself, which leaves closeAtOnce()
  // the dialog and the keyboard. No run() follows, so nothing may wait for an animation.
  host->removeDlgNest();  // the sale timer's part
  host->removeBlackMask();
  sale->closeAtOnce();
  EXPECT_FALSE(sale->active());
  EXPECT_FALSE(sale->isVisible());
  EXPECT_EQ(host->dlgNest(), 0);
  EXPECT_EQ(host->maskLayer(), nullptr);
  EXPECT_TRUE(screen->keyboardEnabled());
}

TEST_F(SaleTest, AKindWithoutARecordOpensNothing) {
  auto sale = make<SuperSaleDlg>();
  sale->show(-1);
  EXPECT_FALSE(sale->active());
  EXPECT_EQ(host->dlgNest(), 0);
}

class PromotionTest : public MapDialogTest {};

TEST_F(PromotionTest, ADownloadWhileNotInstalledIsRememberedForTheReward) {
  f.user.EnableCrossPromotion = true;
  native.answers["AppActivity.isAppInstalled"] = false;
  bool closed = false;
  auto promo = make<CrossPromotionDialog>(1000);
  promo->show([&closed] { closed = true; });
  run(0.5);
  EXPECT_TRUE(UILoader::seekNodeByName(promo->layout(), "RewardPanel")->isVisible());
  EXPECT_EQ(textOf(promo->layout(), "BtnLabel"), "Download");
  shoot("sister-game-promotion");
  press(*promo, "DownloadBtn");
  EXPECT_TRUE(closed);
  // readBool() gives an optional, so comparing with true also fails when the key was never saved.
  EXPECT_EQ(f.saver.readBool("OpenCrossPromotion"), true);
  EXPECT_NE(native.last("AppActivity.downloadGame"), nullptr);
  EXPECT_EQ(host->dlgNest(), 0);
}

TEST_F(PromotionTest, InstalledItOffersPlayAndSetsNoFlag) {
  f.user.EnableCrossPromotion = true;
  native.answers["AppActivity.isAppInstalled"] = true;
  auto promo = make<CrossPromotionDialog>(1000);
  promo->show();
  run(0.5);
  EXPECT_FALSE(UILoader::seekNodeByName(promo->layout(), "RewardPanel")->isVisible());
  EXPECT_EQ(textOf(promo->layout(), "BtnLabel"), langText("Play"));
  press(*promo, "DownloadBtn");
  EXPECT_FALSE(f.user.OpenCrossPromotion);
}

class StoryTest : public MapDialogTest {};

TEST_F(StoryTest, EachPageShowsOnlyItsSpeaker) {
  auto story = make<Story>();
  EXPECT_FALSE(story->isVisible());
  struct Page {
    const char* speaker;
    const char* shown;
  };
  // The second Dragon page checks that a speaker can follow itself, and Nobody that an unknown
  // speaker leaves the name empty while the text is still shown.
  for (const Page& p : {Page{"Cat", "Cat"}, Page{"Princess", "Princess"}, Page{"Dragon", "Dragon"},
                        Page{"Dragon", "Dragon"}, Page{"Nobody", ""}}) {
    SCOPED_TRACE(p.speaker);
    story->clear();
    story->show(p.speaker, withText("Page of ", p.speaker));
    EXPECT_TRUE(story->isVisible());
    EXPECT_EQ(story->speaker(), p.shown);
    EXPECT_EQ(textOf(story->layout(), "Text"), withText("Page of ", p.speaker));
  }
  const auto& pages = f.config.Story.at(0);
  story->show(pages[1].Char, pages[1].Text);
  shoot("story-princess");
  auto princess = UILoader::seekNodeByName(story->layout(), "Princess");
  // Each speaker's node has its own label called Name, so the search starts from that node instead
  // of the whole layout.
  EXPECT_EQ(textOf(princess, "Name"), langText("PrincessName"));
  EXPECT_EQ(textOf(UILoader::seekNodeByName(story->layout(), "Cat"), "Name"), langText("CatName"));
  story->hide();
  EXPECT_FALSE(story->isVisible());
  EXPECT_EQ(host->dlgNest(), 0) << "the story counts no dialog";
}

}  // namespace
}  // namespace mapdlg
