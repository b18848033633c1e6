// The level's dialog host: every level dialog opens and closes here, by name, through the
// level dialog registry. One place traces "dialog NAME" for each dialog shown.
#include <utility>

#include "Common/progress/User.h"
#include "Common/run/GameTrace.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Conf/Config.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Scene/GameScene.h"
#include "GameScene/UI/GameSceneUI.h"
#include "GameScene/UI/HudRules.h"
#include "Lib/Log.h"
#include "engine/core/Node.h"

namespace {

// Without the dialogs that end a level, the road out still runs after this pause.
constexpr float kNoDialogPause = 1.5f;

LevelDialogArgs args(int level, std::string name = {}, std::string text = {}) {
  LevelDialogArgs a;
  a.level = level;
  a.name = std::move(name);
  a.text = std::move(text);
  return a;
}

}  // namespace

// The three values are the parent layer, the z order in it, and whether openDialog adds the mask
// and the open count. A name not listed falls through to the last line: it hangs under this UI
// node at DLG_Z and gets neither from the host.
GameSceneUI::DialogRule GameSceneUI::dialogRule(const std::string& name) {
  const int dlgZ = Config.DLG_Z;
  if (name == "GameWinDlg" || name == "WatchVideoDlg") return {true, dlgZ, true};
  if (name == "GameFailDlg") return {true, dlgZ, false};
  // UI_ZORDER + 10 belongs with the UI_ZORDER + 5 mask in openDialog. Change them together, or the
  // mask may end up over the quit dialog.
  if (name == "QuitLevelDlg") return {false, Config.UI_ZORDER + 10, true};
  if (name == "GraphTeachDlg") return {false, dlgZ, true};
  if (name == "FBInviteFriendsDialog") return {false, 1000, false};
  return {false, dlgZ, false};
}

// A plain lookup that makes nothing; null means the dialog has not been opened in this level yet.
LevelDialog* GameSceneUI::dialog(const std::string& name) const {
  auto it = dialogs_.find(name);
  return it == dialogs_.end() ? nullptr : it->second.get();
}

// Returns the kept dialog, or makes, attaches and keeps a new one. A failure is not remembered, so
// the next call asks the registry again.
LevelDialog* GameSceneUI::ensureDialog(const std::string& name) {
  if (LevelDialog* made = dialog(name)) return made;
  auto made = makeLevelDialog(name, *this);
  // A dialog without a node could not be attached, so it counts as missing and the caller's
  // fallback runs.
  if (!made || !made->node()) {
    Log::w("%s is not in the game yet", name.c_str());
    return nullptr;
  }
  const DialogRule rule = dialogRule(name);
  if (rule.inLevelLayer) {
    scene_.addChild(made->node(), rule.z);
  } else {
    addChild(made->node(), rule.z);
  }
  // The map shares ownership, which keeps the raw pointer returned below valid while the entry
  // stays.
  dialogs_[name] = made;
  return made.get();
}

// False means no dialog could be made, and then no mask, count or trace has been added, so callers
// can go straight to their fallback. The mask and count come before show, so the dialog's own show
// code already finds them in place.
bool GameSceneUI::openDialog(const std::string& name, const LevelDialogArgs& args) {
  LevelDialog* d = ensureDialog(name);
  if (!d) return false;
  traceDialog(name);
  if (dialogRule(name).hostAddsMaskAndCount) {
    if (name == "QuitLevelDlg") {
      addBlackMaskWithZOrder(static_cast<uint8_t>(Config.BLACK_MASK_ALPHA), Config.UI_ZORDER + 5);
    } else {
      addBlackMask();
    }
    addDlgNest();
  }
  d->show(args);
  return true;
}

// The continuation runs even when the dialog was never made, so callers can chain their next step
// without checking. Once the dialog exists, it takes over the callback and decides when to run it.
void GameSceneUI::hideDialog(const std::string& name, Callback then) {
  if (LevelDialog* d = dialog(name)) {
    d->hide(std::move(then));
  } else if (then) {
    then();
  }
}

void GameSceneUI::showInfoDlg(const std::string& text) {
  traceDialog("InfoDlg");
  ScreenDlgHost::showInfoDlg(text);
}

void GameSceneUI::removeBlackMask() {
  ScreenDlgHost::removeBlackMask();
}

void GameSceneUI::restoreDlg() {
  ScreenDlgHost::restoreDlg();
  // A name nobody re-shows leaves no dialog open: the chain is over, the mask goes with it.
  if (dlgNest() == 0) removeBlackMask();
}

// Returns whether something was shown for the name. The restore names differ from the registry
// names: "EnterDlg" brings back RetryDlg and "FailDlg" brings back GameFailDlg. Those two must
// already exist, and they are counted by hand because this path bypasses openDialog. The shop
// names go through openDialog, which makes the dialog if needed.
bool GameSceneUI::reshowDialog(const std::string& name) {
  // The booster stored by the last booster shop call, so that shop reopens on the same item; empty
  // without a user.
  const std::string booster = gUser ? gUser->purchasingBooster : std::string();
  if (name == "EnterDlg") {
    if (!dialog("RetryDlg")) return false;
    addDlgNest();
    traceDialog("RetryDlg");
    dialog("RetryDlg")->reshow(args(gCurrentLevel));
    return true;
  }
  if (name == "FailDlg") {
    if (!dialog("GameFailDlg")) return false;
    addDlgNest();
    traceDialog("GameFailDlg");
    dialog("GameFailDlg")->reshow(args(gCurrentLevel));
    return true;
  }
  if (name == "BuyBoosterDlg") return openDialog("BuyBoosterDlg", args(gCurrentLevel, booster));
  if (name == "BuyMultiBoosterDlg")
    return openDialog("BuyMultiBoosterDlg", args(gCurrentLevel, booster));
  if (name == "BuyDiamondDlg") return openDialog("BuyDiamondDlg");
  return false;
}

// ---------------- the dialogs that end a level ----------------

void GameSceneUI::showGameWinDlg() {
  if (openDialog("GameWinDlg", args(gCurrentLevel))) return;
  endWonLevelWithoutDialog();
}

void GameSceneUI::endWonLevelWithoutDialog() {
  // The node may be gone when the pause ends. The weak pointer is tested before the captured this
  // is used.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  delayCall(
      kNoDialogPause,
      [weak, this] {
        if (weak.lock()) logic_.unlockBooster();
      },
      *this);
}

void GameSceneUI::hideGameWinDlg(Callback then) {
  hideDialog("GameWinDlg", std::move(then));
}

void GameSceneUI::showGameFailDlg() {
  // The fallbacks form a chain: no fail dialog leads to the retry dialog, and no retry dialog
  // leads to the world scene after the pause.
  if (openDialog("GameFailDlg", args(gCurrentLevel))) return;
  showRetryDlg();
}

void GameSceneUI::hideGameFailDlg(Callback then) {
  hideDialog("GameFailDlg", std::move(then));
}

void GameSceneUI::setFailDlgDiamonds(int diamonds) {
  // Updates an offer that already exists; a frequent label update must not create the dialog.
  if (LevelDialog* offer = dialog("GameFailDlg")) offer->setDiamonds(diamonds);
}

void GameSceneUI::showRetryDlg() {
  if (openDialog("RetryDlg", args(gCurrentLevel))) return;
  // No retry dialog yet: the level ends the way its Close goes.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  delayCall(
      kNoDialogPause,
      [weak, this] {
        if (weak.lock()) scene_.gotoWorldScene();
      },
      *this);
}

void GameSceneUI::hideRetryDlg(Callback then) {
  hideDialog("RetryDlg", std::move(then));
}

void GameSceneUI::showQuitDlg() {
  openDialog("QuitLevelDlg", args(gCurrentLevel));
}

void GameSceneUI::showWatchVideoDlg() {
  openDialog("WatchVideoDlg", args(gCurrentLevel));
}

void GameSceneUI::showBoosterUnlockDlg(const std::string& name) {
  if (openDialog("BoosterUnlockDlg", args(gCurrentLevel, name))) return;
  logic_.facebookShareProcess();
}

void GameSceneUI::showSharePanel(const ShareDecision& decision) {
  // Any outcome other than NewRecord gets the level-up panel.
  const bool record = decision.outcome == ShareOutcome::NewRecord;
  LevelDialogArgs panel = args(gCurrentLevel);
  panel.params = decision.params;
  if (openDialog(record ? "NewRecordDialog" : "LevelUpDialog", panel)) return;
  scene_.toMap();
}

void GameSceneUI::showLevelUp(int level, int) {
  // Takes the level from the caller instead of gCurrentLevel; the second parameter is ignored.
  if (!openDialog("LevelUpDialog", args(level))) scene_.toMap();
}

void GameSceneUI::showNewRecord(int level, int) {
  if (!openDialog("NewRecordDialog", args(level))) scene_.toMap();
}

// ---------------- teaching popups ----------------

void GameSceneUI::showGraphTeachDlg(const GraphTeachRecord& info) {
  // The teaching waits on this panel, so without one it has to be moved on here.
  if (!openDialog("GraphTeachDlg", args(gCurrentLevel, info.PicName, info.Text))) {
    scene_.continueTeach();
  }
}

void GameSceneUI::showTextTeachDlg(const TextTeachRecord& info) {
  // TextTeachDlg falls under the default dialog rule, so openDialog adds no mask; the teaching
  // mask is put up here instead.
  addTeachBlackMask();
  openDialog("TextTeachDlg", args(gCurrentLevel, info.PicName, info.Text));
}

void GameSceneUI::hideTextTeachDlg() {
  if (LevelDialog* d = dialog("TextTeachDlg")) d->hide({});
}

// ---------------- shops and purchases ----------------

void GameSceneUI::showBuyBoosterDlg(const std::string& name) {
  // Stored before opening so that reshowDialog can later rebuild this shop's arguments.
  if (gUser) gUser->purchasingBooster = name;
  openDialog("BuyBoosterDlg", args(gCurrentLevel, name));
}

void GameSceneUI::showBuyMultiBoosterDlg(const std::string& name) {
  if (gUser) gUser->purchasingBooster = name;
  openDialog("BuyMultiBoosterDlg", args(gCurrentLevel, name));
}

void GameSceneUI::hideBuyMultiBoosterDlg(Callback then) {
  hideDialog("BuyMultiBoosterDlg", std::move(then));
}

void GameSceneUI::showBuyDiamondDlg() {
  if (!openDialog("BuyDiamondDlg", args(gCurrentLevel))) {
    // No shop to hand over to: whatever waits for it comes back at once.
    addDlgNest();
    restoreDlg();
  }
}

void GameSceneUI::showInviteFriendDlg() {
  openDialog("FBInviteFriendsDialog", args(gCurrentLevel));
}

void GameSceneUI::showPurchaseConnectDlg(Callback then) {
  LevelDialogArgs popup = args(gCurrentLevel);
  // Copied, not moved, because the fallback below still needs the callback when no popup opens.
  popup.then = then;
  if (!openDialog("PurchaseConnectDlg", popup) && then) then();
}

void GameSceneUI::hidePurchaseConnectDlg(Callback then) {
  hideDialog("PurchaseConnectDlg", std::move(then));
}

void GameSceneUI::showPurchaseSuccessDlg() {
  openDialog("PurchaseSuccessDlg");
}

void GameSceneUI::showPurchaseFailDlg() {
  openDialog("PurchaseFailDlg");
}

void GameSceneUI::provideDiamond(int count) {
  // Saves the new total, not the difference: with Gold at 20 and a count of 5, it stores 25.
  // Nothing happens without a user.
  if (gUser) gUser->saveInt("Gold", gUser->Gold + count);
}

void GameSceneUI::setStartBoosterNum(const std::string& name) {
  if (LevelDialog* retry = dialog("RetryDlg")) retry->refresh(name);
}

void GameSceneUI::addWatchVideoMove() {
  // The reward depends on the shots left before it is added: 20 left gives 1 and ends at 21, while
  // 21 left gives 2 and ends at 23. At 0 the count and its label stay untouched.
  const int extra = hud::videoRewardShots(logic_.bubbleNum);
  if (extra == 0) return;
  logic_.bubbleNum += extra;
  setShootBubbleNum(logic_.bubbleNum);
}
