/*
 * Runs the sale dialog from its drop-in to the hand-over to the store. show fills in the record of
 * the given kind and takes one mask and one dialog count; hide plays the way out and then passes
 * control to the next dialog or to the host. The active_ flag guards these paths, so a repeated
 * call while opening or closing has no effect.
 */
#include "WorldScene/Dialogs/SuperSaleDlg.h"

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "WorldScene/Dialogs/MapDialogHost.h"

std::shared_ptr<SuperSaleDlg> SuperSaleDlg::create(MapDialogHost& host,
                                                   MapDialogServices services) {
  auto dlg = std::make_shared<SuperSaleDlg>(host, services);
  dlg->init();
  return dlg;
}

void SuperSaleDlg::init() {
  setName("SuperSaleDlg");
  loadLayout(kLayout);
  setText("Title", langText("FlashSale"));
  std::string lives = "+2 ";
  lives += langText("Hours");
  setText("LivesText", lives);
  onButton("BtnBuyPromotion", [this] { buy(); });
  onButton("BtnClose", [this] { hide(); });
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
}

void SuperSaleDlg::show(int type) {
  const auto it = services_.config.SuperSale.find("Sale" + std::to_string(type));
  if (it == services_.config.SuperSale.end()) {
    Log::e("no sale of kind %d to show", type);
    return;
  }
  // A second show while open would add another mask and another count for a single close.
  if (active_) return;
  type_ = type;
  setText("Discount", it->second.Discount);
  setText("DiamondNum", std::to_string(it->second.DiamondNum));
  setText("PriceLabel", it->second.ShowPrice);
  setVisible(true);
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
  host_.addBlackMask();
  host_.addDlgNest();
  active_ = true;
  stopAllActions();
  runAction(Action::getUpDlgInAction());
}

void SuperSaleDlg::hide(std::function<void()> then) {
  if (!active_) return;
  // Cleared before the motion starts, so a second tap on close or buy during the rise is ignored.
  active_ = false;
  stopAllActions();
  runAction(Action::getUpDlgOutAction([this, then = std::move(then)] {
    if (host_.restoreCount() > 0) {
      if (then) {
        then();
      } else {
        host_.restoreDlg();
      }
    } else {
      host_.processDlgOut();
    }
  }));
}

void SuperSaleDlg::closeAtOnce() {
  if (!active_) return;
  active_ = false;
  stopAllActions();
  setVisible(false);
  // One and a half screen heights above the bottom edge, so the centre is parked half a screen
  // above the top.
  setPosition(gVisibleOrigin.x + gVisibleSize.width / 2,
              gVisibleOrigin.y + gVisibleSize.height * 1.5f);
}

void SuperSaleDlg::setTimeText(const std::string& text) {
  setText("TimerLabel", text);
}

void SuperSaleDlg::buy() {
  if (!active_) return;
  User& user = services_.user;
  HostBridge& bridge = services_.host.bridge;
  const host::Platform p = bridge.targetPlatform();
  const bool desktop = p == host::Platform::Mac || p == host::Platform::Windows;
  const bool free = desktop || services_.config.FREE_PURCHASE;
  if (!free && !bridge.isAndroid()) return;  // the sale is never offered elsewhere
  if (!free) {
    if (user.paying) return;
    // Marks a purchase as under way, so another tap cannot start a second one; free purchases do
    // not need it.
    user.paying = true;
  }
  // Copied now, because type_ may change before the motion ends and the continuation runs.
  const int type = type_;
  // Must come before hide: the name on the restore stack makes restoreCount positive, and only
  // then does hide run the continuation instead of processDlgOut. It also leaves the diamond shop
  // as the dialog to return to.
  host_.addRestore("BuyDiamondDlg");
  hide([this, type] {
    // The purchase service asks the store, or grants at once on desktop builds; its
    // answer is applied on whatever screen runs by then.
    Purchase& purchase = services_.host.purchase;
    host_.showPurchaseConnectDlg([&purchase, type] { purchase.buySuperSale(type); });
  });
}
