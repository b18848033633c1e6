/*
 * Asks before a running level is given up. Both ways out test and clear shown_, so whichever comes
 * first wins and later taps do nothing. hide plays the drop-out and then lets the host clean up;
 * quit skips the animation and hands straight over to the retry dialog.
 */
#include "GameScene/Dialogs/QuitLevelDlg.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/run/Globals.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "GameScene/Dialogs/LevelPlay.h"
#include "Lang/Language.h"

std::shared_ptr<QuitLevelDlg> QuitLevelDlg::create(DlgHost& host, DialogServices services,
                                                   LevelPlay& play) {
  auto dlg = std::make_shared<QuitLevelDlg>(host, services, play);
  dlg->init();
  return dlg;
}

void QuitLevelDlg::init() {
  loadLayout("GameScene/QuitLevelDlg");
  setText("Title", langText("QuitLevel"));
  setText("QuitText", langText("LostLife"));
  setText("LabelContinue", langText("Continue"));
  setText("LabelQuit", langText("Quit"));
  onButton("BtnContinue", [this] { hide(); });
  onButton("BtnClose", [this] { hide(); });
  onButton("BtnQuit", [this] { quit(); });
  setVisible(false);
  setPosition(gUpDlgPos);
}

void QuitLevelDlg::show() {
  stopAllActions();
  shown_ = true;
  setVisible(true);
  setPosition(gUpDlgPos);
  runAction(Action::getUpDlgInAction());
}

void QuitLevelDlg::hide() {
  if (!shown_) return;
  shown_ = false;
  stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // The host hears of the closing only when the drop-out has ended. The weak pointer is tested
  // first, because the callback uses this.
  runAction(Action::getUpDlgOutAction([this, weak] {
    if (!weak.lock()) return;
    setVisible(false);
    host_.processDlgOut();
  }));
}

void QuitLevelDlg::quit() {
  if (!shown_) return;
  shown_ = false;
  services_.host.analytics.recFailLevel(play_.level());
  stopAllActions();
  setVisible(false);
  // processDlgOut is not called on this path, since the retry dialog takes over the mask and
  // count.
  host_.showRetryDlg();
}
