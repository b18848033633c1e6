#include "WorldScene/Dialogs/MapPrompts.h"

#include "Common/progress/GameSaver.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/services/StorePages.h"
#include "Common/ui/Action.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "WorldScene/Dialogs/MapDialogHost.h"

namespace {

// The store's rating page wherever the host has one: the activity on Android, the iOS
// helper on iPhone, iPad and Mac. Elsewhere there is nothing to open; the prompt still
// closes, so Rate never leaves the player stuck.
void askStoreReview(HostBridge& bridge) {
  if (bridge.isAndroid() || bridge.isIPhone()) {
    reviewGame(bridge);
    return;
  }
  if (bridge.hasIOSClasses()) {
    if (!bridge.callIOS("IAPHelper", "reviewGame", {{"product", ""}}).ok) bridge.resumeEngine();
    return;
  }
  Log::i("no store rating page on this platform");
}

void parkAbove(engine::Node& node) {
  node.setPosition(gUpDlgPos.x, gUpDlgPos.y);
}

}  // namespace

// ---- RateDlg ----

std::shared_ptr<RateDlg> RateDlg::create(MapDialogHost& host, MapDialogServices services) {
  auto dlg = std::make_shared<RateDlg>(host, services);
  dlg->init();
  return dlg;
}

void RateDlg::init() {
  setName("RateDlg");
  loadLayout(kLayout);
  setPosition(360, 640);
  setText("RateInfo", langText("RateInfo"));
  setText("LaterLabel", langText("MaybeLater"));
  setText("LoveItLabel", langText("ILoveIt"));
  onButton("CancelRate", [this] { close(); });
  onButton("Rate", [this] { rate(); });
  setVisible(false);
}

void RateDlg::show() {
  if (open_) return;
  open_ = true;
  host_.addBlackMask();
  host_.addDlgNest();
  setVisible(true);
}

void RateDlg::close() {
  if (!open_) return;
  open_ = false;
  host_.removeDlgNest();
  host_.removeBlackMask();
  host_.resumeGame();
  hide();
}

void RateDlg::rate() {
  if (!open_) return;
  close();
  services_.user.saveBool("Rated", true);
  askStoreReview(services_.host.bridge);
}

void RateDlg::hide() {
  setVisible(false);
}

// ---- QuitGameDlg ----

std::shared_ptr<QuitGameDlg> QuitGameDlg::create(MapDialogHost& host, MapDialogServices services) {
  auto dlg = std::make_shared<QuitGameDlg>(host, services);
  dlg->init();
  return dlg;
}

void QuitGameDlg::init() {
  setName("QuitGameDlg");
  loadLayout(kLayout);
  parkAbove(*this);
  setText("Title", langText("QuitGame"));
  setText("LabelPlayOn", langText("PlayOn"));
  setText("LableQuit", langText("Quit"));
  onButton("QuitNo", [this] { hide(); });
  onButton("BtnClose", [this] { hide(); });
  onButton("QuitYes", [this] { quit(); });
}

void QuitGameDlg::show() {
  if (open_) return;
  open_ = true;
  host_.addBlackMask();
  host_.addDlgNest();
  stopAllActions();
  runAction(Action::getUpDlgInAction());
}

void QuitGameDlg::hide() {
  if (!open_) return;
  open_ = false;
  stopAllActions();
  runAction(Action::getUpDlgOutAction([this] { host_.processDlgOut(); }));
}

void QuitGameDlg::quit() {
  const engine::Vec2 p = host_.mapPosition();
  User& user = services_.user;
  user.saveFloat("MapX", p.x, SaveFlags::localOnly());
  user.saveFloat("MapY", p.y, SaveFlags::localOnly());
  gameExit();
}

// ---- NoMoreLevelDlg ----

std::shared_ptr<NoMoreLevelDlg> NoMoreLevelDlg::create(MapDialogHost& host,
                                                       MapDialogServices services) {
  auto dlg = std::make_shared<NoMoreLevelDlg>(host, services);
  dlg->init();
  return dlg;
}

void NoMoreLevelDlg::init() {
  setName("NoMoreLevelDlg");
  loadLayout(kLayout);
  parkAbove(*this);
  setText("LabelCongratulations", langText("Congratulations"));
  setText("Text", langText("AllLevelPassed"));
  setText("LabelOk", langText("OK"));
  onButton("BtnOk", [this] { hide(); });
}

void NoMoreLevelDlg::show() {
  if (open_) return;
  open_ = true;
  parkAbove(*this);
  host_.addDlgNest();
  host_.addBlackMask();
  if (auto ok = find("BtnOk")) {
    ok->stopAllActions();
    ok->runAction(Action::getButtonStandbyAction());
  }
  stopAllActions();
  runAction(Action::getUpDlgInAction());
}

void NoMoreLevelDlg::hide() {
  if (!open_) return;
  open_ = false;
  stopAllActions();
  runAction(Action::getUpDlgOutAction([this] { host_.processDlgOut(); }));
}
