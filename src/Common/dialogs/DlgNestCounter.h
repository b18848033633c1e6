#pragma once

#include <functional>
#include <string>
#include <vector>

// The bookkeeping every dialog host shares: the open-dialog count with the back-key
// switch, when the dim mask may go, and the restore stack. The host owns the mask node
// and the dialogs; it hands this counter the three actions it needs.
class DlgNestCounter final {
 public:
  // Title: no restore stack, the mask goes only at count 0, processDlgOut always counts
  // down. Level: the mask goes whatever the count; processDlgOut acts only on an empty
  // stack. Map: the mask goes only at count 0; processDlgOut acts only on an empty stack.
  enum class HostKind { Title, Level, Map };

  struct Actions {
    std::function<void(bool on)> setBackKey;
    std::function<void()> removeMask;
    // Re-shows the dialog of a restore name; false when this host has none of that name.
    std::function<bool(const std::string& name)> reshow;
  };

  DlgNestCounter(HostKind kind, Actions actions);

  int dlgNest() const { return dlgNest_; }
  void addDlgNest();
  // A count below 0 means a dialog closed twice: it is held at 0 and logged, so the back
  // key cannot stay off with no dialog open.
  void removeDlgNest();

  // Removes the mask when this host's rule allows it.
  void removeBlackMask();
  void processDlgOut();

  void addRestore(const std::string& name);
  void restoreDlg();
  void dropRestoreTop();
  int restoreCount() const { return static_cast<int>(restoreDlgList_.size()); }
  const std::vector<std::string>& restoreDlgList() const { return restoreDlgList_; }

  HostKind kind() const { return kind_; }

 private:
  HostKind kind_;
  Actions actions_;
  int dlgNest_ = 0;
  std::vector<std::string> restoreDlgList_;
};
