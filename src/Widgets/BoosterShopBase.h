#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/dialogs/HostedDialog.h"

struct BoosterRecord;

// What the two booster shops share: a drop-in dialog parked above the screen, the icon put
// into a holder, the one-frame hand-over and the booster record of the name on show.
class BoosterShopBase : public HostedDialog {
 public:
  using Callback = std::function<void()>;

  bool isShown() const { return shown_; }
  const std::string& boosterName() const { return name_; }

 protected:
  BoosterShopBase(DlgHost& host, DialogServices services) : HostedDialog(host, services) {}
  void park();
  // Remembers the name, sets purchasingBooster, adds the mask and one open dialog.
  void openFor(const std::string& name);
  // The record of the name on show, or nullptr (logged).
  const BoosterRecord* record() const;
  // The icon frame in place of what the holder showed before.
  void putIcon(const std::string& holder, float scale = 1);
  // Hidden at once and parked; `keepCount` false gives the open dialog back first; then
  // `then` on the next frame.
  void purchaseHideAndThen(bool keepCount, Callback then);

  std::string name_;
  bool shown_ = false;
};
