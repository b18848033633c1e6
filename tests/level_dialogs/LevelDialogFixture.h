/*
 * Lets the level dialogs run on a real host base with a fake level behind them. A pressed button
 * calls into FakePlay, which records the call and, for a continue, charges the price or calls back
 * into the host. TestLevelHost then makes, logs and shows the next dialog. LevelDialogTest wires
 * them together, and the fake level holds plain pointers to the host, the user and the config, so
 * SetUpOn() must have run before a continue is bought.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/dialogs/ScreenDlgHost.h"
#include "Common/progress/User.h"
#include "Common/services/HostServices.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "GameScene/Dialogs/GameFailDlg.h"
#include "GameScene/Dialogs/GameWinDlg.h"
#include "GameScene/Dialogs/LevelPlay.h"
#include "GameScene/Dialogs/QuitLevelDlg.h"
#include "GameScene/Dialogs/RetryDlg.h"
#include "Lang/Language.h"
#include "Lib/UILoader.h"
#include "Widgets/BuyBoosterDlg.h"
#include "Widgets/BuyDiamondDlg.h"
#include "Widgets/BuyMultiBoosterDlg.h"
#include "Widgets/PurchaseDlg.h"
#include "engine/nodes/Label.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Button.h"
#include "foundation_ui/DialogRunFixture.h"
#include "foundation_ui/UiFixture.h"
#include "host/HostTestSupport.h"

namespace leveldlg {

// The level as the dialogs see it, with a record of what they asked of it. Buy behaves as
// the board rules do: the price taken and the offer's count and mask given back, or the
// offer put on the restore stack and the diamond shop opened.
class FakePlay final : public LevelPlay {
 public:
  int levelNum = 12;
  long long finalScore = 1234;
  int starCount = 2;
  std::string mode = "pet";
  int goals = 3, goalTotal = 5;
  // Set by the offer when its countdown ends; purchaseContinue() picks the full or the discounted
  // price by it.
  bool purchaseTimeout = false;
  // Kept apart from shots, so bubbleNum() does not change after a paid continue.
  int shotsAdded = 0;
  // Calls in order. A continue is logged as "continueShort" or as "continue " and the price paid,
  // while setPurchaseTimeout() leaves no entry.
  std::vector<std::string> calls;
  // None of these three pointers is owned, and purchaseContinue() uses them without a null check.
  DlgHost* host = nullptr;
  User* user = nullptr;
  const ConfigTable* config = nullptr;

  int level() const override { return levelNum; }
  long long score() const override { return finalScore; }
  int stars() const override { return starCount; }
  std::string gameMode() const override { return mode; }
  int goalNum() const override { return goals; }
  int goalNumTotal() const override { return goalTotal; }
  int shots = 15;
  int bubbleNum() const override { return shots; }
  void continueTeach() override { calls.push_back("continueTeach"); }
  void setPurchaseTimeout(bool over) override { purchaseTimeout = over; }
  void purchaseContinue() override;
  void unlockBooster() override { calls.push_back("unlockBooster"); }
  void facebookShareProcess() override { calls.push_back("facebookShareProcess"); }
  void restartLevel() override { calls.push_back("restartLevel"); }
  void toWorldScene() override { calls.push_back("toWorldScene"); }
};

// A level dialog host for the dialogs alone: the real dialog-host contract of the level
// (count, mask, restore stack) and its show family, making each dialog on first use where
// the level host puts it, with the names it re-shows from the restore stack.
class TestLevelHost final : public ScreenDlgHost<DlgHost> {
 public:
  TestLevelHost(ScreenLayer& screen, DialogServices services, FakePlay& play)
      : ScreenDlgHost(HostKind::Level, screen, {.maskZ = 120, .infoDlgZ = 200}),
        services_(services),
        play_(play) {}

  std::vector<std::string> shown;   // every dialog shown, in order, as --trace prints them
  std::vector<std::string> filled;  // skills charged by the skill shop

  void showGameWinDlg() {
    // Called to make sure win_ exists before it is shown; the returned reference is not needed.
    win();
    addBlackMask();
    addDlgNest();
    shown.push_back("GameWinDlg");
    win_->show(play_.level());
  }
  // Adds no mask or count, unlike showGameWinDlg(), because the offer's own show() does both.
  void showGameFailDlg() {
    fail();
    shown.push_back("GameFailDlg");
    fail_->show();
  }
  // With no offer made yet, the callback still runs, so a caller can chain the next dialog without
  // asking first.
  void hideGameFailDlg(Callback then) override {
    if (fail_) {
      fail_->hide(std::move(then));
    } else if (then) {
      then();
    }
  }
  // Adds no mask or count: the retry dialog takes over those of the dialog before it. A caller
  // with nothing open must add both first.
  void showRetryDlg() override {
    retry();
    shown.push_back("RetryDlg");
    retry_->show(play_.level());
  }
  void showQuitDlg() override {
    if (!quit_) {
      quit_ = QuitLevelDlg::create(*this, services_, play_);
      addChild(quit_, 110);
    }
    // The quit dialog sits at 110, below the host's usual mask at 120, so it needs a mask with a z
    // order of its own.
    addBlackMaskWithZOrder(120, 105);
    addDlgNest();
    shown.push_back("QuitLevelDlg");
    quit_->show();
  }
  void showBuyDiamondDlg() override {
    diamond();
    shown.push_back("BuyDiamondDlg");
    diamond_->show();
  }
  void showBuyMultiBoosterDlg(const std::string& name) override {
    packs();
    shown.push_back("BuyMultiBoosterDlg");
    packs_->show(name);
  }
  void showBuyBoosterDlg(const std::string& name) override {
    skills();
    shown.push_back("BuyBoosterDlg");
    skills_->show(name, play_.level());
  }
  void showPurchaseConnectDlg(Callback then) override {
    if (!connect_) connect_ = add(PurchaseConnectDlg::create(*this, services_));
    shown.push_back("PurchaseConnectDlg");
    connect_->show(std::move(then));
  }
  void hidePurchaseConnectDlg(Callback then) override {
    if (connect_) {
      connect_->hide(std::move(then));
    } else if (then) {
      then();
    }
  }
  void showPurchaseSuccessDlg() override {
    if (!success_) success_ = add(PurchaseSuccessDlg::create(*this, services_));
    shown.push_back("PurchaseSuccessDlg");
    success_->show();
  }
  void showPurchaseFailDlg() override {
    if (!failed_) failed_ = add(PurchaseFailDlg::create(*this, services_));
    shown.push_back("PurchaseFailDlg");
    failed_->show();
  }
  void setStartBoosterNum(const std::string& name) override {
    // Tray 0 means the booster has no tray: "ColorBall", for example, is ignored. The number shown
    // is read from the user, so the stock must be updated before this call.
    const int tray = name == "Add5Ball" ? 1 : name == "GoldBall" ? 2 : 0;
    if (retry_ && tray > 0) {
      retry_->setStartBooster(
          tray, name == "Add5Ball" ? services_.user.Add5Ball : services_.user.GoldBall);
    }
  }
  // No level display stands behind this host, so both updates are dropped. Tests read stock and
  // diamonds from the user instead.
  void setBoosterNum(const std::string&) override {}
  void setGold(int) override {}

  // Makes the dialog on first use and returns the same object afterwards. A test may therefore
  // take the reference before the show, and state left in a dialog carries over to its next show.
  GameWinDlg& win() {
    if (!win_) win_ = add(GameWinDlg::create(*this, services_, play_));
    return *win_;
  }
  GameFailDlg& fail() {
    if (!fail_) fail_ = add(GameFailDlg::create(*this, services_, play_));
    return *fail_;
  }
  RetryDlg& retry() {
    if (!retry_) retry_ = add(RetryDlg::create(*this, services_, play_));
    return *retry_;
  }
  BuyDiamondDlg& diamond() {
    if (!diamond_) diamond_ = add(BuyDiamondDlg::create(*this, services_));
    return *diamond_;
  }
  BuyMultiBoosterDlg& packs() {
    if (!packs_) packs_ = add(BuyMultiBoosterDlg::create(*this, services_));
    return *packs_;
  }
  BuyBoosterDlg& skills() {
    if (!skills_) {
      skills_ = add(BuyBoosterDlg::create(*this, services_,
                                          [this](const std::string& n) { filled.push_back(n); }));
    }
    return *skills_;
  }
  // These four return null until the dialog has first been shown, unlike the reference getters
  // above, which make it.
  QuitLevelDlg* quitDlg() const { return quit_.get(); }
  PurchaseSuccessDlg* successDlg() const { return success_.get(); }
  PurchaseFailDlg* failedDlg() const { return failed_.get(); }
  PurchaseConnectDlg* connectDlg() const { return connect_.get(); }

  int count(const std::string& name) const {
    return static_cast<int>(std::count(shown.begin(), shown.end(), name));
  }

 protected:
  // Maps a name from the restore stack to its dialog. False means that nobody handles the name,
  // which includes a retry or fail dialog that was never made.
  bool reshowDialog(const std::string& name) override {
    if (name == "EnterDlg" && retry_) {
      // The restore gives up the count of the dialog that waited, and the retry dialog does not
      // count itself, so it is counted again here. The shops below count themselves in their own
      // show.
      addDlgNest();
      showRetryDlg();
      return true;
    }
    if (name == "FailDlg" && fail_) {
      addDlgNest();
      shown.push_back("GameFailDlg");
      // reshow() and not show(), which would start a fresh discount at 8; the frozen countdown has
      // to go on.
      fail_->reshow();
      return true;
    }
    if (name == "BuyBoosterDlg") {
      // The stack holds dialog names alone, so the booster comes from what the user was last
      // buying.
      showBuyBoosterDlg(services_.user.purchasingBooster);
      return true;
    }
    if (name == "BuyMultiBoosterDlg") {
      showBuyMultiBoosterDlg(services_.user.purchasingBooster);
      return true;
    }
    if (name == "BuyDiamondDlg") {
      showBuyDiamondDlg();
      return true;
    }
    return false;
  }

 private:
  template <class D>
  std::shared_ptr<D> add(std::shared_ptr<D> d) {
    // 200 puts the dialog above the mask at 120.
    addChild(d, 200);
    return d;
  }

  DialogServices services_;
  // A reference, so the fake level must outlive this host.
  FakePlay& play_;
  std::shared_ptr<GameWinDlg> win_;
  std::shared_ptr<GameFailDlg> fail_;
  std::shared_ptr<RetryDlg> retry_;
  std::shared_ptr<QuitLevelDlg> quit_;
  std::shared_ptr<BuyDiamondDlg> diamond_;
  std::shared_ptr<BuyMultiBoosterDlg> packs_;
  std::shared_ptr<BuyBoosterDlg> skills_;
  std::shared_ptr<PurchaseConnectDlg> connect_;
  std::shared_ptr<PurchaseSuccessDlg> success_;
  std::shared_ptr<PurchaseFailDlg> failed_;
};

inline void FakePlay::purchaseContinue() {
  const int price =
      purchaseTimeout ? config->PURCHASE_CONTINUE_PRICE : config->PURCHASE_CONTINUE_DISCOUNT_PRICE;
  if (user->Gold < price) {
    calls.push_back("continueShort");
    // The name goes on the stack before the offer hides, so the shop's Close finds it. The offer's
    // count and mask stay, because it is still waiting.
    host->addRestore("FailDlg");
    host->hideGameFailDlg([h = host] { h->showBuyDiamondDlg(); });
    return;
  }
  user->saveInt("Gold", user->Gold - price);
  shotsAdded += 10;
  calls.push_back("continue " + std::to_string(price));
  host->removeDlgNest();
  host->removeBlackMask();
}

// The dialogs' run (fui::DialogRunTest) and the test level host on a fake level screen.
class LevelDialogTest : public fui::DialogRunTest {
 protected:
  // A fatal assertion leaves just the function it is in, so this wrapper is what makes a failure
  // in SetUpOn() fail SetUp() too.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpOn(host::Platform::Android)); }

  // Separate from SetUp() so that a test can call TearDown() and build the run again for another
  // platform.
  void SetUpOn(host::Platform platform) {
    openDialogRun(platform);
    play.user = &f.user;
    play.config = &f.config;
    screen = std::make_shared<fui::FakeScreen>("GameScene");
    // The host takes the screen by reference, so the screen is made first. play.host can be set
    // only once the host exists.
    host = std::make_shared<TestLevelHost>(*screen, dialogServices(), play);
    play.host = host.get();
    screen->setUi(host.get());
    screen->addChild(host, 100);
    scene->addChild(screen);
    gCurrentScene = screen;
    step();
  }

  DialogServices dialogServices() { return {f.user, f.config, *services}; }
  HostBridge& bridge() { return services->bridge; }

  std::string text(const engine::Node& dialog, const std::string& name) {
    auto l = std::dynamic_pointer_cast<engine::Label>(node(dialog, name));
    // A missing label gives a text with its name, so the failed comparison tells which one was not
    // found.
    return l ? l->getString() : "<no label " + name + ">";
  }
  bool visible(const engine::Node& dialog, const std::string& name) {
    auto n = node(dialog, name);
    // A missing node counts as not visible, so false does not tell hidden from absent.
    return n && n->isVisible();
  }

  // The chain is over: nothing counted open, no mask, nothing waiting, the back key on.
  void expectChainOver() {
    EXPECT_EQ(host->dlgNest(), 0);
    EXPECT_EQ(host->maskLayer(), nullptr);
    EXPECT_TRUE(host->restoreDlgList().empty());
    EXPECT_TRUE(screen->keyboardEnabled());
  }

  // Draws the screen into build/level-dialog-shots/<name>.png for review.
  void shoot(const std::string& name) { shootInto("level-dialog-shots", name); }

  void TearDown() override {
    // The host goes first, since it was built on the screen and refers to it.
    host.reset();
    screen.reset();
    UiTest::TearDown();
  }

  FakePlay play;
  std::shared_ptr<fui::FakeScreen> screen;
  std::shared_ptr<TestLevelHost> host;
};

}  // namespace leveldlg
