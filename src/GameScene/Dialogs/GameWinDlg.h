#pragma once

#include <functional>
#include <memory>

#include "Common/dialogs/HostedDialog.h"

class LevelPlay;

// The level-complete dialog ("GameScene/GameWinDlg"), in the level layer above the HUD: the
// level's title, the stars earned one after another, the score counting up from 0 and the
// friends' ranking strip dropping out below. Next and Close both go on to the booster
// unlock or the share decision. The host has added the mask and one open dialog before
// show.
class GameWinDlg final : public HostedDialog {
 public:
  using Callback = std::function<void()>;

  static std::shared_ptr<GameWinDlg> create(DlgHost& host, DialogServices services,
                                            LevelPlay& play);
  GameWinDlg(DlgHost& host, DialogServices services, LevelPlay& play)
      : HostedDialog(host, services), play_(play) {}

  void show(int level);
  // Slides out (strip first); then `then`, or the host's processDlgOut.
  void hide(Callback then);
  bool isShown() const { return shown_; }

  // Next and Close.
  void nextLevel();
  // The score label's value (tests).
  long long shownScore() const { return shownScore_; }

 private:
  void init();
  void onStripLanded();
  void showLevelWinStarEffect();
  void displayStar(int star);
  void tickScore();
  void stopTimers();

  LevelPlay& play_;  // owned by the level, which outlives its dialogs
  bool shown_ = false;
  long long shownScore_ = 0;
  long long scoreStep_ = 0;
  std::shared_ptr<engine::Node> strip_;
};
