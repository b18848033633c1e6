/*
 * Lets map dialogs reach the HUD and the scene through one interface, without depending on either
 * class. Most calls pass straight through; the exceptions are the new-episode start, which depends
 * on whether a dialog is open, the Facebook calls, which tolerate absent services, and the
 * teaching spotlight, which is made here on first use. The HUD owns that spotlight, and this
 * object keeps only a weak reference to it.
 */
#include "WorldScene/Dialogs/WorldSceneDialogHost.h"

#include "Common/services/HostServices.h"
#include "Common/services/SocialServices.h"
#include "Lib/Log.h"
#include "LoadingScene/StartupHooks.h"
#include "WorldScene/Dialogs/EpisodeDialogs.h"
#include "WorldScene/Dialogs/TeachSpotlight.h"
#include "WorldScene/Hud/WorldSceneUI.h"
#include "WorldScene/Map/MapNode.h"
#include "WorldScene/WorldScene.h"

namespace {

constexpr int kSpotlightZ = 201;  // above the dialogs (DLG_Z + 1)

// The dialog object inside the registry's wrapper of a map dialog.
template <class D>
D* madeDialog(const WorldSceneUI& ui, const std::string& name) {
  // Null when the HUD has no dialog under this name, and also when its node is of another type, so
  // callers must test the result.
  MapDialog* d = ui.dialog(name);
  return d ? dynamic_cast<D*>(d->node().get()) : nullptr;
}

}  // namespace

// Both are references that this object does not own: the HUD and its scene must outlive it. The
// scene is taken once, here.
WorldSceneDialogHost::WorldSceneDialogHost(WorldSceneUI& ui) : ui_(ui), scene_(ui.worldScene()) {}

int WorldSceneDialogHost::dlgNest() const {
  return ui_.dlgNest();
}
// Calls must be balanced with removeDlgNest, or the HUD goes on counting a dialog that has closed.
void WorldSceneDialogHost::addDlgNest() {
  ui_.addDlgNest();
}
void WorldSceneDialogHost::removeDlgNest() {
  ui_.removeDlgNest();
}
void WorldSceneDialogHost::addBlackMask(bool swallow) {
  ui_.addBlackMask(swallow);
}
void WorldSceneDialogHost::removeBlackMask() {
  ui_.removeBlackMask();
}
void WorldSceneDialogHost::addTeachBlackMask() {
  ui_.addTeachBlackMask();
}
void WorldSceneDialogHost::processDlgOut() {
  ui_.processDlgOut();
}
// The name goes on the HUD's restore stack, which is shared by all dialogs of the map, not kept
// per dialog.
void WorldSceneDialogHost::addRestore(const std::string& name) {
  ui_.addRestore(name);
}
void WorldSceneDialogHost::restoreDlg() {
  ui_.restoreDlg();
}
int WorldSceneDialogHost::restoreCount() const {
  return ui_.restoreCount();
}
void WorldSceneDialogHost::dropRestoreTop() {
  ui_.dropRestoreTop();
}
void WorldSceneDialogHost::showInfoDlg(const std::string& text) {
  ui_.showInfoDlg(text);
}
void WorldSceneDialogHost::showQuitDlg() {
  ui_.showQuitDlg();
}
void WorldSceneDialogHost::showBuyDiamondDlg() {
  ui_.showBuyDiamondDlg();
}
void WorldSceneDialogHost::showBuyMultiBoosterDlg(const std::string& name) {
  ui_.showBuyMultiBoosterDlg(name);
}
void WorldSceneDialogHost::showInviteFriendDlg() {
  ui_.showInviteFriendDlg();
}
// The continuation is moved along, so it is handed to the HUD without a further copy here.
void WorldSceneDialogHost::showPurchaseConnectDlg(Callback then) {
  ui_.showPurchaseConnectDlg(std::move(then));
}
void WorldSceneDialogHost::hidePurchaseConnectDlg(Callback then) {
  ui_.hidePurchaseConnectDlg(std::move(then));
}
void WorldSceneDialogHost::showPurchaseSuccessDlg() {
  ui_.showPurchaseSuccessDlg();
}
void WorldSceneDialogHost::showPurchaseFailDlg() {
  ui_.showPurchaseFailDlg();
}
void WorldSceneDialogHost::setGold(int count) {
  ui_.setGold(count);
}
void WorldSceneDialogHost::setLife(int count) {
  ui_.setLife(count);
}
void WorldSceneDialogHost::setStartBoosterNum(const std::string& name) {
  ui_.setStartBoosterNum(name);
}
bool WorldSceneDialogHost::hasDlgActive() const {
  return ui_.hasDlgActive();
}

bool WorldSceneDialogHost::sideDlgActive() const {
  return ui_.sideDlgActive();
}
void WorldSceneDialogHost::disableSettingTouch() {
  ui_.disableSettingTouch();
}
void WorldSceneDialogHost::enableSettingTouch() {
  ui_.enableSettingTouch();
}

void WorldSceneDialogHost::showBuyLifeDlg() {
  ui_.showBuyLifeDlg();
}

void WorldSceneDialogHost::showNewEpisodeStartDlg(std::optional<int> openedLock) {
  // With another dialog open the start dialog is not shown, and the request is not queued.
  if (ui_.hasDlgActive()) {
    // The lock is open already when paid for: the map shows it at once, and its walk
    // waits for the next visit.
    if (openedLock) {
      // The map node can be absent; the refresh is then skipped.
      if (Map* map = scene_.mapNode()) {
        map->updateLocks();
        map->updateLvPoints();
      }
    }
    return;
  }
  ui_.showNewEpisodeStartDlg();
  if (!openedLock) return;
  // Looked up after the show call, because the dialog is made on first use and might not exist
  // before it. The opened lock is handed over separately, since the HUD's show call takes no
  // argument.
  if (auto* start = madeDialog<NewEpisodeStartDlg>(ui_, "NewEpisodeStartDlg")) {
    start->setOpenedLock(*openedLock);
  }
}

void WorldSceneDialogHost::showCrossPromotionDlg(Callback then) {
  ui_.showCrossPromotionDlg(std::move(then));
}
void WorldSceneDialogHost::showAskForLifeDlg() {
  ui_.showAskForLifeDlg();
}
void WorldSceneDialogHost::showAskForUnlockDlg() {
  ui_.showAskForUnlockDlg();
}
void WorldSceneDialogHost::facebookLogin() {
  // Without a connect dialog the request is dropped silently.
  if (FacebookConnectDlgApi* connect = ui_.facebookConnectDlg()) connect->facebookLogin();
}
bool WorldSceneDialogHost::facebookLoggedIn() {
  // The order matters: the bridge may be read only once host services are known to exist.
  // Platforms other than Android always count as logged out.
  if (!hasHostServices() || !hostServices().bridge.isAndroid()) return false;
  FacebookHelperApi* facebook = StartupHooks::facebookHelper();
  // An answer that is not known yet counts as logged out.
  return facebook && facebook->isFacebookLoggedIn().value_or(false);
}
void WorldSceneDialogHost::unlockMapLock() {
  ui_.unlockMapLock();
}

void WorldSceneDialogHost::showOpenedLock(int lock) {
  ui_.showOpenedLock(lock);
}

void WorldSceneDialogHost::setLotteryChances(int left) {
  (void)left;  // the HUD reads the saved record itself
  ui_.updateLotteryButton();
}

void WorldSceneDialogHost::showStartBoosterTeach(engine::Vec2 worldPoint, const std::string& text) {
  // The lock fails before the first use and again if the HUD has let go of the spotlight; a new
  // one is then made.
  auto spot = spotlight_.lock();
  if (!spot) {
    spot = TeachSpotlight::create();
    // The HUD's child list holds the lasting strong reference; without it the spotlight would be
    // destroyed when this function returns.
    ui_.addChild(spot, kSpotlightZ);
    spotlight_ = spot;
  }
  spot->light(worldPoint, text);
}

bool WorldSceneDialogHost::teachDlgVisible() const {
  // False also when no spotlight was ever made, so asking never creates one.
  auto spot = spotlight_.lock();
  return spot && spot->isVisible();
}

void WorldSceneDialogHost::removeTeach() {
  // Hides the spotlight but keeps it in the HUD, ready for the next teaching.
  if (auto spot = spotlight_.lock()) spot->off();
}

void WorldSceneDialogHost::removeForwardMask() {
  scene_.removeForwardMask();
}
void WorldSceneDialogHost::addUserLife(int n) {
  scene_.addUserLife(n);
}
void WorldSceneDialogHost::setUnlimitedLife(double hours) {
  scene_.setUnlimitedLife(hours);
}
void WorldSceneDialogHost::pauseGame() {
  scene_.pauseGame();
}
void WorldSceneDialogHost::resumeGame() {
  scene_.resumeGame();
}

engine::Vec2 WorldSceneDialogHost::mapPosition() const {
  Map* map = scene_.mapNode();
  // Without a map the origin is returned, which a caller cannot tell from a map that really stands
  // at 0, 0.
  return map ? map->getPosition() : engine::Vec2{0, 0};
}
