/*
 * Shows the diamond packs and starts a purchase. Buying goes through hide(): buy() first puts this
 * dialog on the restore stack, and once the slide out has ended the callback opens the connect
 * popup, which is given the actual purchase call. The host's restore count decides what follows
 * any closing, so the order of addRestore and hide matters.
 */
#include "Widgets/BuyDiamondDlg.h"

#include <string>

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Conf/DesignSize.h"
#include "Lang/Language.h"
#include "Lib/Log.h"

namespace {

// One design width to the left, at half height. show() sets no position, so init() and hide() must
// leave the dialog here for the next slide in.
const engine::Vec2 kParked{-kDesignWidth, kDesignHeight / 2};

}  // namespace

std::shared_ptr<BuyDiamondDlg> BuyDiamondDlg::create(DlgHost& host, DialogServices services) {
  auto dlg = std::make_shared<BuyDiamondDlg>(host, services);
  dlg->init();
  return dlg;
}

void BuyDiamondDlg::init() {
  loadLayout("Common/BuyDiamondDlg");
  setText("Title", langText("Diamonds"));
  // Packs count from 1, and the number ties config and layout together: pack 2 reads record
  // "Diamond2" and fills "Price2" and "GoldNum2".
  for (int i = 1; i <= kPacks; ++i) {
    const std::string n = std::to_string(i);
    auto pack = services_.config.Shop.find("Diamond" + n);
    if (pack == services_.config.Shop.end()) {
      Log::e("shop: no record Diamond%d", i);
    } else {
      setText("Price" + n, pack->second.ShowPrice);
      setText("GoldNum" + n, std::to_string(pack->second.DiamondNum));
    }
    onButton("Buy" + n, [this, i] { buy(i); });
  }
  onButton("CancelBuyDiamondDlg", [this] { hide({}); });
  setVisible(false);
  setPosition(kParked);
}

void BuyDiamondDlg::show() {
  stopAllActions();
  shown_ = true;
  setVisible(true);
  host_.addBlackMask();
  host_.addDlgNest();
  runAction(Action::getLeftDlgInAction());
}

void BuyDiamondDlg::hide(Callback then) {
  // Cleared before the motion, so buy() ignores taps while the dialog slides out.
  shown_ = false;
  stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  runAction(Action::getLeftDlgOutAction([this, weak, then = std::move(then)] {
    if (!weak.lock()) return;
    setVisible(false);
    setPosition(kParked);
    // With nothing to restore the chain ends and `then` is not run, even if given. With an entry
    // on the stack, `then` takes over if there is one; Cancel passes none, so the dialog on the
    // stack is restored.
    if (host_.restoreCount() == 0) {
      host_.processDlgOut();
    } else if (then) {
      then();
    } else {
      host_.restoreDlg();
    }
  }));
}

void BuyDiamondDlg::buy(int pack) {
  if (!shown_) return;
  User& user = services_.user;
  const HostBridge& bridge = services_.host.bridge;
  const bool desktop = bridge.targetPlatform() == host::Platform::Mac ||
                       bridge.targetPlatform() == host::Platform::Windows;
  const bool store = bridge.isAndroid() || bridge.isIOS();
  // Free purchases and desktop runs skip both the store test and the `paying` lock.
  if (!services_.config.FREE_PURCHASE && !desktop) {
    if (!store) return;       // no store on this platform
    if (user.paying) return;  // one purchase at a time
    // Set before the dialog leaves, so another buy is refused from now on while the flag stays
    // set.
    user.paying = true;
  }
  // Needed before hide(): with a restore count of 0 the callback below would be dropped and no
  // purchase would start.
  host_.addRestore("BuyDiamondDlg");
  Purchase& purchase = services_.host.purchase;
  DlgHost& host = host_;
  // Captures the host and the purchase service by reference, not the dialog; the purchase itself
  // starts when the connect popup runs its callback.
  hide([&host, &purchase, pack] {
    host.showPurchaseConnectDlg([&purchase, pack] { purchase.buyDiamond(pack); });
  });
}
