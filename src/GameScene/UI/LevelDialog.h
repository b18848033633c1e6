#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Node;
}

class GameSceneUI;

// What the level host passes to a dialog it shows: the level, a booster or skill name for
// the shops and the unlock popup, a text for the message-like popups.
struct LevelDialogArgs {
  int level = 0;
  std::string name;
  std::string text;
  std::map<std::string, std::string> params;  // the share panels' parameters
  std::function<void()> then;                 // the connecting popup's continuation
};

// One level dialog as the level host sees it. Each dialog class implements this (or wraps
// itself in it) and registers a factory under its name; the host makes it on first use,
// adds node() where its table says, and keeps it for the level. Optional hooks default to
// nothing, so a dialog implements only what it has.
class LevelDialog {
 public:
  using Callback = std::function<void()>;

  virtual ~LevelDialog() = default;
  virtual std::shared_ptr<engine::Node> node() = 0;
  // The dialog's own show. Whether it adds the mask and one open dialog itself is fixed per
  // name by the host's table (GameSceneUI::dialogRule); the host adds them where it says so.
  virtual void show(const LevelDialogArgs& args) = 0;
  // Moves out (or hides at once), then `then`; a dialog that is not shown runs `then` only.
  virtual void hide(Callback then) {
    if (then) then();
  }
  virtual bool isShown() const { return false; }
  // Shown again from the restore stack, as it was left (the offer starts no new countdown);
  // the host has counted it open again. `args` carries the level.
  virtual void reshow(const LevelDialogArgs& args) { show(args); }
  // The out-of-bubbles offer's diamond label, written every frame by the board rules.
  virtual void setDiamonds(int) {}
  // Count labels after a purchase ("Add5Ball", "GoldBall": the retry dialog's trays).
  virtual void refresh(const std::string&) {}
};

using LevelDialogFactory = std::function<std::shared_ptr<LevelDialog>(GameSceneUI& host)>;

// The level dialogs by name ("GameWinDlg", "GameFailDlg", "RetryDlg", "QuitLevelDlg",
// "WatchVideoDlg", "BoosterUnlockDlg", "GraphTeachDlg", "TextTeachDlg", "BuyBoosterDlg",
// "BuyMultiBoosterDlg", "BuyDiamondDlg", "PurchaseConnectDlg", "PurchaseSuccessDlg",
// "PurchaseFailDlg", "NewRecordDialog", "LevelUpDialog", "FBInviteFriendsDialog").
// Register once at start-up; a second factory under a name replaces the first.
void registerLevelDialog(const std::string& name, LevelDialogFactory factory);
bool hasLevelDialog(const std::string& name);
// A new dialog of that name for `host`; nullptr when none is registered or it made none.
std::shared_ptr<LevelDialog> makeLevelDialog(const std::string& name, GameSceneUI& host);
// Forgets every factory (tests).
void clearLevelDialogs();
