// The buy-lives dialog and the map prompts on every platform the desktop host plays.
#include "Common/run/GameExit.h"
#include "Common/scenes/StageUtil.h"
#include "MapDialogFixture.h"
#include "WorldScene/Dialogs/BuyLifeDlg.h"
#include "WorldScene/Dialogs/MapPrompts.h"
#include "engine/nodes/Label.h"

namespace mapdlg {
namespace {

// Both parameterized suites below take their platforms from this list, so an entry added here runs
// in each of them.
const host::Platform kPlatforms[] = {host::Platform::Android, host::Platform::IPhone,
                                     host::Platform::IPad, host::Platform::Mac,
                                     host::Platform::Windows};

class BuyLifeTest : public MapDialogTest {};

TEST_F(BuyLifeTest, RefillWithEnoughDiamonds) {
  f.user.Life = 0;
  // The refill costs 10, leaving 30, and fills the lives to 5. User and store are both compared,
  // since a change in memory alone would be lost at a restart.
  f.user.Gold = 40;
  auto dlg = make<BuyLifeDlg>();
  dlg->show();
  run(0.5);
  EXPECT_EQ(dlg->view().kind, BuyLifeViewKind::NoLife);
  auto price = std::dynamic_pointer_cast<engine::Label>(
      UILoader::seekNodeByName(dlg->layout(), "RefillPrice"));
  ASSERT_TRUE(price);
  EXPECT_EQ(price->getString(), "10");
  shoot("buy-lives-no-life");
  press(*dlg, "BtnRefillLives");
  EXPECT_EQ(f.user.Gold, 30);
  EXPECT_EQ(f.user.Life, 5);
  EXPECT_EQ(f.saver.readInt("Gold"), 30);
  EXPECT_EQ(f.saver.readInt("Life"), 5);
  EXPECT_TRUE(host->saw("showPurchaseSuccessDlg"));
  EXPECT_EQ(host->dlgNest(), 0);
}

TEST_F(BuyLifeTest, RefillShortOfDiamondsWaitsForTheShop) {
  f.user.Life = 0;
  // One diamond short of the price. Nothing is taken, and the dialog stays counted and on the
  // restore list until the shop closes.
  f.user.Gold = 9;
  auto dlg = make<BuyLifeDlg>();
  dlg->show();
  run(0.5);
  press(*dlg, "BtnRefillLives");
  EXPECT_EQ(f.user.Gold, 9);
  EXPECT_TRUE(host->saw("showBuyDiamondDlg"));
  EXPECT_EQ(host->restoreDlgList(), std::vector<std::string>{"BuyLifeDlg"});
  EXPECT_EQ(host->dlgNest(), 1);
}

TEST_F(BuyLifeTest, AVideoIsOfferedOnlyAfterItsCoolDown) {
  f.user.Life = 0;
  // The cool-down is 1800 seconds since the last video: at 1799 there is no offer, at exactly 1800
  // there is.
  f.user.LifeUseupRewardVideoPlayTM = f.clock.epochSeconds() - 1799;
  auto dlg = make<BuyLifeDlg>();
  dlg->show();
  run(0.5);
  EXPECT_FALSE(dlg->view().video);
  press(*dlg, "CancelBuyLifeDlg");
  f.user.LifeUseupRewardVideoPlayTM = f.clock.epochSeconds() - 1800;
  // The same dialog is shown again, so the view must be worked out anew at show() and not once
  // when it is made. The video button then takes the place of the tip.
  dlg->show();
  run(0.5);
  EXPECT_TRUE(dlg->view().video);
  EXPECT_FALSE(dlg->view().tip);
}

class BuyLifeCloseTest : public MapDialogTest,
                         public ::testing::WithParamInterface<host::Platform> {
 protected:
  // Replaces the base SetUp, which would open the run on Android. The wrapper passes a fatal
  // failure inside SetUpOn on to here, and googletest then skips the test body instead of running
  // it on a half-built host.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpOn(GetParam())); }
};

TEST_P(BuyLifeCloseTest, CloseClosesTheDialog) {
  // No life and some lives give different views. Both rounds share one host, so a count or mask
  // left by the first would spoil the second.
  for (int life : {0, 3}) {
    SCOPED_TRACE(life);
    f.user.Life = life;
    auto dlg = make<BuyLifeDlg>();
    dlg->show();
    run(0.5);
    EXPECT_EQ(host->dlgNest(), 1);
    press(*dlg, "CancelBuyLifeDlg");
    EXPECT_FALSE(dlg->isOpen());
    EXPECT_EQ(host->dlgNest(), 0);
    EXPECT_TRUE(screen->keyboardEnabled());
    EXPECT_EQ(host->maskLayer(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDesktopPlatform, BuyLifeCloseTest, ::testing::ValuesIn(kPlatforms));

class RateTest : public MapDialogTest, public ::testing::WithParamInterface<host::Platform> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpOn(GetParam())); }
};

TEST_P(RateTest, RateClosesResumesAndAsksTheStoreWhereThereIsOne) {
  auto dlg = make<RateDlg>();
  host->pauseGame();
  dlg->show();
  EXPECT_TRUE(dlg->isVisible());
  // One platform is enough for the picture; the others would write to the same file name.
  if (GetParam() == host::Platform::Android) shoot("rate-prompt");
  press(*dlg, "Rate");
  EXPECT_FALSE(dlg->isOpen());
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_TRUE(host->saw("resumeGame"));
  EXPECT_EQ(host->dlgNest(), 0);
  EXPECT_TRUE(f.user.Rated);
  EXPECT_EQ(f.saver.readBool("Rated"), true);
  const auto methods = native.methods();
  // The sum is taken before the comparison: asked is true when exactly one review request went out
  // over the two native bridges together. On Windows there is none, so it must be false.
  const bool asked = std::count(methods.begin(), methods.end(), "AppActivity.reviewGame") +
                         std::count(methods.begin(), methods.end(), "IAPHelper.reviewGame") ==
                     1;
  EXPECT_EQ(asked, GetParam() != host::Platform::Windows);
}

TEST_P(RateTest, MaybeLaterClosesWithoutRating) {
  auto dlg = make<RateDlg>();
  dlg->show();
  press(*dlg, "CancelRate");
  EXPECT_FALSE(dlg->isOpen());
  EXPECT_TRUE(host->saw("resumeGame"));
  EXPECT_FALSE(f.user.Rated);
}

INSTANTIATE_TEST_SUITE_P(EveryDesktopPlatform, RateTest, ::testing::ValuesIn(kPlatforms));

class PromptsTest : public MapDialogTest {};

TEST_F(PromptsTest, QuitSavesTheMapPositionLocallyAndEndsTheGame) {
  bool ended = false;
  // With this handler the yes button sets a flag where it would otherwise end the program. The
  // handler refers to a local variable, so it has to be cleared before the test returns.
  setEndGameHandler([&ended] { ended = true; });
  // A half is exact in float as well as in double, so the saved value can be compared for
  // equality.
  host->position = {0, -2345.5f};
  auto dlg = make<QuitGameDlg>();
  dlg->show();
  run(0.5);
  shoot("quit-prompt");
  press(*dlg, "QuitYes");
  EXPECT_TRUE(ended);
  EXPECT_EQ(f.saver.readFloat("MapY"), -2345.5);
  setEndGameHandler({});
}

TEST_F(PromptsTest, PlayOnAndTheAllLevelsDialogCloseTheirChain) {
  auto quit = make<QuitGameDlg>();
  quit->show();
  run(0.5);
  press(*quit, "QuitNo");
  EXPECT_EQ(host->dlgNest(), 0);
  // Shown on the host the quit prompt has just left, so it also needs that prompt to have taken
  // its count and mask away.
  auto done = make<NoMoreLevelDlg>();
  done->show();
  run(0.5);
  shoot("all-levels-passed");
  press(*done, "BtnOk");
  EXPECT_EQ(host->dlgNest(), 0);
  EXPECT_EQ(host->maskLayer(), nullptr);
}

}  // namespace
}  // namespace mapdlg
