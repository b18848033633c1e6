/*
 * Builds three small prompts on a shared base that handles their captions, opening and closing. A
 * prompt either drops in from its parking place or appears in the centre, and the two kinds close
 * differently: a dropping one slides out through hide and then tells the host, while RateDlg uses
 * closeAndResume, which clears the host's mask and nest at once and resumes the game. open_ guards
 * both ways, so repeated presses do not undo the host's counts twice.
 */
#include "WorldScene/Dialogs/MapPrompts.h"

#include "Common/progress/GameSaver.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/services/StorePages.h"
#include "Common/ui/Action.h"
#include "Conf/DesignSize.h"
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
    // An iPhone has already gone through reviewGame above, so this serves hosts that have the iOS
    // classes but are not iPhones. If the call fails, the engine is resumed right here.
    if (!bridge.callIOS("IAPHelper", "reviewGame", {{"product", ""}}).ok) bridge.resumeEngine();
    return;
  }
  Log::i("no store rating page on this platform");
}

void parkAbove(engine::Node& node) {
  node.setPosition(gUpDlgPos.x, gUpDlgPos.y);
}

}  // namespace

// ---- MapPrompt ----

void MapPrompt::build(const Look& look) {
  setName(look.name);
  loadLayout(look.layout);
  for (const auto& [node, key] : look.texts) setText(node, langText(key));
  dropsIn_ = look.dropsIn;
  // A prompt without a standby button passes null, which a std::string must not be assigned from.
  standbyButton_ = look.standbyButton ? look.standbyButton : "";
  if (dropsIn_) {
    parkAbove(*this);
  } else {
    setPosition(kDesignWidth / 2, kDesignHeight / 2);
    setVisible(false);
  }
}

void MapPrompt::show() {
  if (open_) return;
  open_ = true;
  host_.addBlackMask();
  host_.addDlgNest();
  if (!dropsIn_) {
    setVisible(true);
    return;
  }
  parkAbove(*this);
  // An empty name means no button to animate. Stopping the old action first keeps a second show
  // from stacking another one on the same button.
  if (auto standby = standbyButton_.empty() ? nullptr : find(standbyButton_)) {
    standby->stopAllActions();
    standby->runAction(Action::getButtonStandbyAction());
  }
  stopAllActions();
  runAction(Action::getUpDlgInAction());
}

void MapPrompt::hide() {
  // For a prompt shown in place this just takes it off the screen; open_, the mask and the nest
  // are left to closeAndResume.
  if (!dropsIn_) {
    setVisible(false);
    return;
  }
  if (!open_) return;
  // Cleared before the slide, so a second press on the way out returns above; the host hears of
  // the closing once the slide has ended.
  open_ = false;
  stopAllActions();
  runAction(Action::getUpDlgOutAction([this] { host_.processDlgOut(); }));
}

// Suits prompts shown in place. With open_ already false, hide would return early for a dropping
// prompt and leave it on the screen.
void MapPrompt::closeAndResume() {
  if (!open_) return;
  open_ = false;
  host_.removeDlgNest();
  host_.removeBlackMask();
  host_.resumeGame();
  hide();
}

// ---- RateDlg ----

std::shared_ptr<RateDlg> RateDlg::create(MapDialogHost& host, MapDialogServices services) {
  auto dlg = std::make_shared<RateDlg>(host, services);
  dlg->build({.name = "RateDlg",
              .layout = kLayout,
              .texts = {{"RateInfo", "RateInfo"},
                        {"LaterLabel", "MaybeLater"},
                        {"LoveItLabel", "ILoveIt"}},
              .dropsIn = false,
              .standbyButton = nullptr});
  // The handlers hold a plain pointer because a shared one, kept by the dialog's own button, would
  // keep the dialog alive for good. onButton runs them while the dialog exists.
  RateDlg* self = dlg.get();
  dlg->onButton("CancelRate", [self] { self->closeAndResume(); });
  dlg->onButton("Rate", [self] { self->rate(); });
  return dlg;
}

void RateDlg::rate() {
  // closeAndResume clears open_, so a second press on Rate stops here and the store is asked once
  // per showing.
  if (!isOpen()) return;
  closeAndResume();
  // Saved before the store is asked and whatever comes of it, so "Rated" records the press, not a
  // finished review.
  services_.user.saveBool("Rated", true);
  askStoreReview(services_.host.bridge);
}

// ---- QuitGameDlg ----

std::shared_ptr<QuitGameDlg> QuitGameDlg::create(MapDialogHost& host, MapDialogServices services) {
  auto dlg = std::make_shared<QuitGameDlg>(host, services);
  dlg->build({.name = "QuitGameDlg",
              .layout = kLayout,
              .texts = {{"Title", "QuitGame"}, {"LabelPlayOn", "PlayOn"}, {"LableQuit", "Quit"}},
              .dropsIn = true,
              .standbyButton = nullptr});
  QuitGameDlg* self = dlg.get();
  dlg->onButton("QuitNo", [self] { self->hide(); });
  dlg->onButton("BtnClose", [self] { self->hide(); });
  dlg->onButton("QuitYes", [self] { self->quit(); });
  return dlg;
}

void QuitGameDlg::quit() {
  const engine::Vec2 p = host_.mapPosition();
  User& user = services_.user;
  // Both coordinates are saved before gameExit, as nothing placed after that call can be relied on
  // to run.
  user.saveFloat("MapX", p.x, SaveFlags::localOnly());
  user.saveFloat("MapY", p.y, SaveFlags::localOnly());
  gameExit();
}

// ---- NoMoreLevelDlg ----

std::shared_ptr<NoMoreLevelDlg> NoMoreLevelDlg::create(MapDialogHost& host,
                                                       MapDialogServices services) {
  auto dlg = std::make_shared<NoMoreLevelDlg>(host, services);
  dlg->build({.name = "NoMoreLevelDlg",
              .layout = kLayout,
              .texts = {{"LabelCongratulations", "Congratulations"},
                        {"Text", "AllLevelPassed"},
                        {"LabelOk", "OK"}},
              .dropsIn = true,
              .standbyButton = "BtnOk"});
  NoMoreLevelDlg* self = dlg.get();
  dlg->onButton("BtnOk", [self] { self->hide(); });
  return dlg;
}
