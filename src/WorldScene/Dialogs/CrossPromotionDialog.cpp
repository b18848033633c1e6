/*
 * Promotes another game: show() asks the host whether it is installed, sets the texts and reward
 * panel to match, and slides the dialog in. The close button and a successful download both end in
 * hide(), which slides it out and runs the callback that show() stored. open_ makes presses during
 * the slide out do nothing.
 */
#include "WorldScene/Dialogs/CrossPromotionDialog.h"

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostQueries.h"
#include "Common/services/HostServices.h"
#include "Common/services/StorePages.h"
#include "Common/ui/Action.h"
#include "Lang/Language.h"
#include "WorldScene/Dialogs/MapDialogHost.h"

std::shared_ptr<CrossPromotionDialog> CrossPromotionDialog::create(MapDialogHost& host,
                                                                   MapDialogServices services) {
  auto dlg = std::make_shared<CrossPromotionDialog>(host, services);
  dlg->init();
  return dlg;
}

void CrossPromotionDialog::init() {
  setName("CrossPromotionDialog");
  loadLayout(kLayout);
  setText("Title", langText("NewGame"));
  setText("RewardDiamondNum", std::to_string(kRewardDiamonds));
  onButton("CloseBtn", [this] { hide(then_); });
  onButton("DownloadBtn", [this] { download(); });
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
}

bool CrossPromotionDialog::sisterGameInstalled() const {
  HostBridge& bridge = services_.host.bridge;
  // A query that brings no answer counts as not installed, so the reward panel is shown.
  return isAppInstalled(bridge, bridge.isAndroid() ? kAndroidPackage : kAppName).value_or(false);
}

void CrossPromotionDialog::show(std::function<void()> then) {
  then_ = std::move(then);
  const bool installed = sisterGameInstalled();
  const bool android = services_.host.bridge.isAndroid();
  setShown("RewardPanel", !installed);
  setText("BtnLabel", langText(installed ? "Play" : "Download"));
  if (android) {
    setShown("TipText", !installed);
    if (!installed) setText("TipText", langText("DownloadNewGame"));
  } else {
    setText("TipText", langText(installed ? "EnjoyNewGame" : "DownloadNewGame"));
  }
  setPosition(gVisibleOrigin.x + gVisibleSize.width / 2,
              2 * gVisibleOrigin.y + 1.5f * gVisibleSize.height);
  setShown("Panel", true);
  // A second show() while open swaps the callback and replays the slide, but must not add another
  // nest level and mask, since one close follows.
  if (!open_) {
    open_ = true;
    host_.addDlgNest();
    host_.addBlackMask();
  }
  stopAllActions();
  runAction(Action::getUpDlgInAction());
}

void CrossPromotionDialog::hide(std::function<void()> then) {
  if (!open_) return;
  open_ = false;
  // The parameter is a copy of its own, so clearing the member does not lose a callback passed as
  // hide(then_).
  then_ = {};
  stopAllActions();
  runAction(Action::getUpDlgOutAction([this, then = std::move(then)] {
    host_.processDlgOut();
    if (then) then();
  }));
}

void CrossPromotionDialog::download() {
  if (!open_) return;
  HostBridge& bridge = services_.host.bridge;
  if (!downloadGame(bridge)) return;  // logged; the dialog stays open
  // Read before closing, because the click is saved and reported just for a player without the
  // game.
  const bool installed = sisterGameInstalled();
  hide(then_);
  User& user = services_.user;
  if (user.EnableCrossPromotion && !installed) {
    user.saveBool("OpenCrossPromotion", true);
    services_.host.analytics.crossPromotionClick();
  }
}
