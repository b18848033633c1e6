#pragma once

#include <functional>
#include <memory>

#include "Common/dialogs/HostedDialog.h"

class LevelPlay;

// The out-of-bubbles offer ("GameScene/GameFailDlg"), in the level layer at the centre: ten
// more shots for 10 diamonds while an 8-second countdown runs, for 12 after it. Buy goes on
// playing (or, short of diamonds, to the diamond shop and back); Close gives the level up
// and opens the retry dialog over this dialog's mask and count. Shown and hidden at once.
class GameFailDlg final : public HostedDialog {
 public:
  using Callback = std::function<void()>;
  static constexpr int kCountdownStart = 8;

  static std::shared_ptr<GameFailDlg> create(DlgHost& host, DialogServices services,
                                             LevelPlay& play);
  GameFailDlg(DlgHost& host, DialogServices services, LevelPlay& play)
      : HostedDialog(host, services), play_(play) {}

  // A fresh opening: price 10, countdown 8, mask and one open dialog added.
  void show();
  // Shown again as it was left (back from the diamond shop): same price, same frozen
  // countdown; the host has counted it open again.
  void reshow();
  // Hidden at once; `then` on the next step.
  void hide(Callback then);
  bool isShown() const { return isVisible(); }
  // The player's diamonds, written every frame by the board rules.
  void setDiamonds(int diamonds);

  int countdown() const { return count_; }
  int price() const;

 private:
  void init();
  void tick();
  void buy();
  void close();
  void stopCountdown();

  LevelPlay& play_;  // owned by the level, which outlives its dialogs
  int count_ = kCountdownStart;
};
