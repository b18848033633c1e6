/*
 * Supplies the answers a screen's dialog host falls back on when it does not override an
 * operation. Most go through notOffered, which logs a warning and leaves the state alone;
 * restoreDlg, restoreCount and setGold behave differently.
 */
#include "Common/dialogs/DlgHost.h"

#include "Lib/Log.h"

void DlgHost::notOffered(const char* operation) const {
  // hostName is virtual, so a host that overrides it is named in the warning.
  Log::w("%s does not offer %s", hostName(), operation);
}

void DlgHost::addTeachBlackMask() {
  notOffered("addTeachBlackMask");
}
void DlgHost::addRestore(const std::string&) {
  notOffered("addRestore");
}
// With no restore stack there is nothing to re-show, so this is a plain close and the host's open
// count is still handled.
void DlgHost::restoreDlg() {
  processDlgOut();
}
// Agrees with the default addRestore, which keeps no name.
int DlgHost::restoreCount() const {
  return 0;
}
void DlgHost::dropRestoreTop() {
  notOffered("dropRestoreTop");
}
void DlgHost::showQuitDlg() {
  notOffered("showQuitDlg");
}
void DlgHost::showBuyDiamondDlg() {
  notOffered("showBuyDiamondDlg");
}
void DlgHost::showBuyMultiBoosterDlg(const std::string&) {
  notOffered("showBuyMultiBoosterDlg");
}
// The callback is dropped without being run, here and in the other defaults that take one. A
// caller that puts its next step in the callback does not get there on such a host.
void DlgHost::hideBuyMultiBoosterDlg(Callback) {
  notOffered("hideBuyMultiBoosterDlg");
}
void DlgHost::showBuyBoosterDlg(const std::string&) {
  notOffered("showBuyBoosterDlg");
}
void DlgHost::showInviteFriendDlg() {
  notOffered("showInviteFriendDlg");
}
void DlgHost::showTextTeachDlg(const TextTeachRecord&) {
  notOffered("showTextTeachDlg");
}
void DlgHost::showGraphTeachDlg(const GraphTeachRecord&) {
  notOffered("showGraphTeachDlg");
}
void DlgHost::showRetryDlg() {
  notOffered("showRetryDlg");
}
void DlgHost::hideRetryDlg(Callback) {
  notOffered("hideRetryDlg");
}
void DlgHost::hideGameWinDlg(Callback) {
  notOffered("hideGameWinDlg");
}
void DlgHost::hideGameFailDlg(Callback) {
  notOffered("hideGameFailDlg");
}
void DlgHost::showEnterDlg(int) {
  notOffered("showEnterDlg");
}
void DlgHost::hideEnterDlg(Callback) {
  notOffered("hideEnterDlg");
}
void DlgHost::showPurchaseConnectDlg(Callback) {
  notOffered("showPurchaseConnectDlg");
}
void DlgHost::hidePurchaseConnectDlg(Callback) {
  notOffered("hidePurchaseConnectDlg");
}
void DlgHost::showPurchaseSuccessDlg() {
  notOffered("showPurchaseSuccessDlg");
}
void DlgHost::showPurchaseFailDlg() {
  notOffered("showPurchaseFailDlg");
}
// Silent, unlike its neighbours: calling it on a host without a gold label leaves no warning.
void DlgHost::setGold(int) {}
void DlgHost::provideDiamond(int) {
  notOffered("provideDiamond");
}
void DlgHost::setLife(int) {
  notOffered("setLife");
}
void DlgHost::setBoosterNum(const std::string&) {
  notOffered("setBoosterNum");
}
void DlgHost::setStartBoosterNum(const std::string&) {
  notOffered("setStartBoosterNum");
}
void DlgHost::addWatchVideoMove() {
  notOffered("addWatchVideoMove");
}
void DlgHost::hideMessageDlg() {
  notOffered("hideMessageDlg");
}
