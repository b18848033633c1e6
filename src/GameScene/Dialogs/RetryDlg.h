#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Common/dialogs/HostedDialog.h"

class LevelPlay;

namespace engine {
class Button;
}

// The retry dialog ("GameScene/RetryDlg") after a lost or given-up level: the title, the
// ranking strip and the start-booster trays for the next attempt. Retry starts the level
// again with a life left (else the map and its buy-lives dialog); Close returns to the
// map. It stands over the mask and count of the dialog that opened it.
class RetryDlg final : public HostedDialog {
 public:
  using Callback = std::function<void()>;
  static constexpr int kTrays = 2;

  // The interstitial chance at the fail odds before Retry and Close leave.
  using OfferInterstitial = std::function<void()>;

  static std::shared_ptr<RetryDlg> create(DlgHost& host, DialogServices services, LevelPlay& play);
  RetryDlg(DlgHost& host, DialogServices services, LevelPlay& play)
      : HostedDialog(host, services), play_(play) {}

  void show(int level);
  // Slides out, giving chosen start boosters back; then `then`, or processDlgOut.
  void hide(Callback then);
  bool isShown() const { return shown_; }
  // A positive count bought in the pack shop for tray 1 (Add5Ball) or 2 (GoldBall).
  void setStartBooster(int tray, int count);
  // The booster on tray 1..2 and whether it is chosen (tests).
  const std::string& trayBooster(int tray) const { return tray_(tray).booster; }
  bool trayChosen(int tray) const { return tray_(tray).chosen; }
  bool trayLocked(int tray) const { return !tray_(tray).unlocked; }

  void tapTray(int tray);
  void retry();
  void close();

 private:
  struct Tray {
    std::string booster;
    bool unlocked = false;
    bool chosen = false;
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::Button> icon;
  };

  void init();
  void setupTray(int tray, const std::string& booster);
  void showStock(int tray);
  void giveBackChosen();
  const Tray& tray_(int i) const { return trays_.at(static_cast<size_t>(i - 1)); }
  Tray& tray_(int i) { return trays_.at(static_cast<size_t>(i - 1)); }

  LevelPlay& play_;  // owned by the level, which outlives its dialogs
  int level_ = 0;
  bool shown_ = false;
  std::array<Tray, kTrays> trays_{};
  std::shared_ptr<engine::Node> strip_;
};
