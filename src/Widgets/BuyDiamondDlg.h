#pragma once

#include <functional>
#include <memory>

#include "Common/dialogs/HostedDialog.h"

// The diamond shop ("Common/BuyDiamondDlg"): six packs bought for real money through the
// phone's store, on any screen's dialog host. It grants nothing itself: the purchase
// service answers the store and shows the popups on the current screen's host. It waits
// left of the screen between showings.
class BuyDiamondDlg final : public HostedDialog {
 public:
  using Callback = std::function<void()>;
  static constexpr int kPacks = 6;

  static std::shared_ptr<BuyDiamondDlg> create(DlgHost& host, DialogServices services);
  BuyDiamondDlg(DlgHost& host, DialogServices services) : HostedDialog(host, services) {}

  // Adds the dim mask and one open dialog, then slides in from the left (0.36 s).
  void show();
  // Slides out to the left (0.28 s); then, with a name waiting on the restore stack, `then`
  // (or the host's restoreDlg), else the host's processDlgOut.
  void hide(Callback then);
  bool isShown() const { return shown_; }

  // A tap on pack 1..6, as the button does it.
  void buy(int pack);

 private:
  void init();

  bool shown_ = false;
};
