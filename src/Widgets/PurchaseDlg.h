#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/dialogs/HostedDialog.h"

// The three popups that frame every store purchase: connecting (while the store works),
// success and failure. None of them adds or removes the dim mask: the dialog that started
// the purchase put it up, and the chain's end takes it away. Each waits hidden above the
// screen between showings.
class PurchasePopup : public HostedDialog {
 public:
  using Callback = std::function<void()>;
  bool isShown() const { return shown_; }

 protected:
  PurchasePopup(DlgHost& host, DialogServices services) : HostedDialog(host, services) {}
  void build(const std::string& layout);
  // One more open dialog; the popup drops in, then `then`.
  void dropIn(Callback then);
  // Hidden at once and parked above the screen.
  void park();

  bool shown_ = false;
};

// "Common/PurchaseConnectDlg": no button, the layout's own text; the player waits.
class PurchaseConnectDlg final : public PurchasePopup {
 public:
  static std::shared_ptr<PurchaseConnectDlg> create(DlgHost& host, DialogServices services);
  PurchaseConnectDlg(DlgHost& host, DialogServices services) : PurchasePopup(host, services) {}

  // One more open dialog; drops in (0.40 s), then `then` (the store request).
  void show(Callback then);
  // One open dialog less at once; rises out (0.35 s), then `then`. Not shown: `then` only.
  void hide(Callback then);
};

// "Common/PurchaseSuccessDlg". OK (or Close) drops the dialog that started the purchase
// from the restore stack with its count, then re-shows the one below it or ends the chain.
class PurchaseSuccessDlg final : public PurchasePopup {
 public:
  static std::shared_ptr<PurchaseSuccessDlg> create(DlgHost& host, DialogServices services);
  PurchaseSuccessDlg(DlgHost& host, DialogServices services) : PurchasePopup(host, services) {}
  void show();

 private:
  void ok();
};

// "Common/PurchaseFailDlg". OK (or Close) re-shows the dialog on top of the restore stack
// (the diamond shop) or ends the chain.
class PurchaseFailDlg final : public PurchasePopup {
 public:
  static std::shared_ptr<PurchaseFailDlg> create(DlgHost& host, DialogServices services);
  PurchaseFailDlg(DlgHost& host, DialogServices services) : PurchasePopup(host, services) {}
  void show();

 private:
  void ok();
};
