/*
 * Runs the three purchase popups on one shared pair of steps: park puts a popup away and dropIn
 * brings it back as one more open dialog. The connecting popup gives that count back itself when
 * it hides. The success and failure popups park on OK and leave the rest to the host, which either
 * restores a waiting dialog or ends the chain.
 */
#include "Widgets/PurchaseDlg.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/run/Globals.h"
#include "Common/ui/Action.h"
#include "Lang/Language.h"

void PurchasePopup::build(const std::string& layout) {
  loadLayout(layout);
  park();
}

// Actions are stopped first, since a slide still running would move the popup away from its
// parking place.
void PurchasePopup::park() {
  stopAllActions();
  shown_ = false;
  setVisible(false);
  setPosition(gUpDlgPos);
}

void PurchasePopup::dropIn(Callback then) {
  stopAllActions();
  shown_ = true;
  setVisible(true);
  setPosition(gUpDlgPos);
  host_.addDlgNest();
  runAction(Action::getUpDlgInAction(std::move(then)));
}

std::shared_ptr<PurchaseConnectDlg> PurchaseConnectDlg::create(DlgHost& host,
                                                               DialogServices services) {
  auto dlg = std::make_shared<PurchaseConnectDlg>(host, services);
  dlg->build("Common/PurchaseConnectDlg");
  return dlg;
}

void PurchaseConnectDlg::show(Callback then) {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  dropIn([weak, then = std::move(then)] {
    if (weak.lock() && then) then();
  });
}

void PurchaseConnectDlg::hide(Callback then) {
  // The callback still runs here, at once, so a caller's chain goes on even if the popup was never
  // up.
  if (!shown_) {
    if (then) then();
    return;
  }
  // Cleared before the slide starts, so a second hide during the slide does not lower the dialog
  // count twice.
  shown_ = false;
  host_.removeDlgNest();
  stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  runAction(Action::getUpDlgOutAction([this, weak, then = std::move(then)] {
    if (!weak.lock()) return;
    // The position is left as it is, because dropIn sets it again before the next showing.
    setVisible(false);
    if (then) then();
  }));
}

std::shared_ptr<PurchaseSuccessDlg> PurchaseSuccessDlg::create(DlgHost& host,
                                                               DialogServices services) {
  auto dlg = std::make_shared<PurchaseSuccessDlg>(host, services);
  dlg->build("Common/PurchaseSuccessDlg");
  dlg->setText("Title", langText("ItemAdded"));
  dlg->setText("SuccessTip", langText("PurchaseSuccess"));
  dlg->setText("LabelOk", langText("OK"));
  dlg->onButton("BtnOk", [d = dlg.get()] { d->ok(); });
  dlg->onButton("BtnClose", [d = dlg.get()] { d->ok(); });
  return dlg;
}

void PurchaseSuccessDlg::show() {
  dropIn({});
}

void PurchaseSuccessDlg::ok() {
  if (!shown_) return;
  // The dialog that started the purchase is done with: it is not shown again.
  if (host_.restoreCount() > 0) host_.dropRestoreTop();
  park();
  // Counted again after the drop: with two names waiting one is left and gets restored, with one
  // name none is left and the chain ends.
  if (host_.restoreCount() > 0) {
    host_.restoreDlg();
  } else {
    host_.processDlgOut();
  }
}

std::shared_ptr<PurchaseFailDlg> PurchaseFailDlg::create(DlgHost& host, DialogServices services) {
  auto dlg = std::make_shared<PurchaseFailDlg>(host, services);
  dlg->build("Common/PurchaseFailDlg");
  dlg->setText("Title", langText("Oops"));
  dlg->setText("FailTip", langText("PurchaseFail"));
  dlg->setText("LabelOk", langText("OK"));
  dlg->onButton("BtnOk", [d = dlg.get()] { d->ok(); });
  dlg->onButton("BtnClose", [d = dlg.get()] { d->ok(); });
  return dlg;
}

void PurchaseFailDlg::show() {
  dropIn({});
}

void PurchaseFailDlg::ok() {
  if (!shown_) return;
  park();
  // Nothing is dropped from the stack here, so the dialog that started the purchase comes back for
  // another try.
  if (host_.restoreCount() > 0) {
    host_.restoreDlg();
  } else {
    host_.processDlgOut();
  }
}
