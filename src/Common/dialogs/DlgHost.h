#pragma once

#include <functional>
#include <string>

class FacebookConnectDlgApi;
struct GraphTeachRecord;
struct TextTeachRecord;

// The dialog host of a screen (title, level or map HUD). It counts open dialogs and
// switches the screen's back key off while any is open, owns the one shared dim mask,
// keeps the restore stack of dialogs to re-show after a hand-over, and offers the
// dialogs of its screen by name. Operations a screen never needs have a default that logs
// and does nothing, so a stray call cannot crash a screen.
class DlgHost {
 public:
  using Callback = std::function<void()>;

  virtual ~DlgHost() = default;

  // The open-dialog count; never below 0.
  virtual int dlgNest() const = 0;
  virtual void addDlgNest() = 0;
  virtual void removeDlgNest() = 0;

  // The dim mask (alpha Config.BLACK_MASK_ALPHA). `swallow` is honoured by the map host only.
  virtual void addBlackMask(bool swallow = false) = 0;
  virtual void removeBlackMask() = 0;
  // A fully transparent mask that lets touches through, for teaching.
  virtual void addTeachBlackMask();

  // The normal end of a closing dialog.
  virtual void processDlgOut() = 0;

  // Restore stack (level and map hosts).
  virtual void addRestore(const std::string& name);
  virtual void restoreDlg();
  virtual int restoreCount() const;
  // Drops the top name without re-showing it, with one count less (a confirmed purchase).
  virtual void dropRestoreTop();

  // The message box.
  virtual void showInfoDlg(const std::string& text) = 0;

  // Show family.
  virtual void showQuitDlg();
  virtual void showBuyDiamondDlg();
  virtual void showBuyMultiBoosterDlg(const std::string& name);
  virtual void hideBuyMultiBoosterDlg(Callback then);
  virtual void showBuyBoosterDlg(const std::string& name);
  virtual void showInviteFriendDlg();
  virtual void showTextTeachDlg(const TextTeachRecord& info);
  virtual void showGraphTeachDlg(const GraphTeachRecord& info);
  virtual void showRetryDlg();
  virtual void hideRetryDlg(Callback then);
  virtual void hideGameWinDlg(Callback then);
  virtual void hideGameFailDlg(Callback then);
  virtual void showEnterDlg(int level);
  virtual void hideEnterDlg(Callback then);

  // Purchase popups: connecting, success, failure.
  virtual void showPurchaseConnectDlg(Callback then);
  virtual void hidePurchaseConnectDlg(Callback then);
  virtual void showPurchaseSuccessDlg();
  virtual void showPurchaseFailDlg();

  // Currency and count labels.
  virtual void setGold(int count);
  virtual void provideDiamond(int count);
  virtual void setLife(int count);
  virtual void setBoosterNum(const std::string& name);
  virtual void setStartBoosterNum(const std::string& name);

  // The reward of a rewarded video watched to the end.
  virtual void addWatchVideoMove();

  // Map host: the side panel.
  virtual void hideMessageDlg();
  // The map's side panel is out (a tap on the mask takes it in); no other host has one.
  virtual bool sideDlgActive() const { return false; }

  // The Facebook connect dialog of this screen; only the title and the map own one.
  virtual FacebookConnectDlgApi* facebookConnectDlg() { return nullptr; }
  virtual bool hasDlgActive() const { return dlgNest() > 0; }

 protected:
  // Logs that this host does not offer `operation`.
  void notOffered(const char* operation) const;
  virtual const char* hostName() const { return "dialog host"; }
};
