#pragma once

#include <memory>

#include "Common/dialogs/HostedDialog.h"

class LevelPlay;

// The quit-level dialog ("GameScene/QuitLevelDlg"), in the HUD at z 110 over its own mask
// at 105 (the host adds both and the count): "You will lose 1 life". Continue and Close drop
// it out and play goes on; Quit reports the given-up level and opens the retry dialog over
// this dialog's mask and count.
class QuitLevelDlg final : public HostedDialog {
 public:
  static std::shared_ptr<QuitLevelDlg> create(DlgHost& host, DialogServices services,
                                              LevelPlay& play);
  QuitLevelDlg(DlgHost& host, DialogServices services, LevelPlay& play)
      : HostedDialog(host, services), play_(play) {}

  void show();
  // Drops out (0.35 s), then the host's processDlgOut.
  void hide();
  bool isShown() const { return shown_; }

  void quit();

 private:
  void init();

  LevelPlay& play_;  // owned by the level, which outlives its dialogs
  bool shown_ = false;
};
