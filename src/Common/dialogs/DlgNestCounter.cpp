/*
 * Keeps the open-dialog count and the stack of names to re-show, and calls the host's actions when
 * either calls for it. An action left empty is skipped.
 */
#include "Common/dialogs/DlgNestCounter.h"

#include <utility>

#include "Lib/Log.h"

DlgNestCounter::DlgNestCounter(HostKind kind, Actions actions)
    : kind_(kind), actions_(std::move(actions)) {}

void DlgNestCounter::addDlgNest() {
  ++dlgNest_;
  if (actions_.setBackKey) actions_.setBackKey(false);
}

void DlgNestCounter::removeDlgNest() {
  if (dlgNest_ <= 0) {
    Log::w("dlgNest: a dialog closed with none counted open; held at 0");
    dlgNest_ = 0;
  } else {
    --dlgNest_;
  }
  // With two dialogs open, closing one leaves 1 and the key stays off; the second close turns it
  // on.
  if (dlgNest_ == 0 && actions_.setBackKey) actions_.setBackKey(true);
}

void DlgNestCounter::removeBlackMask() {
  if (kind_ != HostKind::Level && dlgNest_ != 0) return;
  if (actions_.removeMask) actions_.removeMask();
}

void DlgNestCounter::processDlgOut() {
  // A waiting name means restoreDlg is still to come and will do the counting, so counting here as
  // well would take one too many.
  if (kind_ != HostKind::Title && !restoreDlgList_.empty()) return;
  // The count goes down first because removeBlackMask reads it: the last dialog has to bring it to
  // 0 before a title or map mask may go.
  removeDlgNest();
  removeBlackMask();
}

void DlgNestCounter::addRestore(const std::string& name) {
  if (kind_ == HostKind::Title) {
    Log::w("the title host keeps no restore stack (%s)", name.c_str());
    return;
  }
  restoreDlgList_.push_back(name);
}

void DlgNestCounter::restoreDlg() {
  if (restoreDlgList_.empty()) {
    processDlgOut();
    return;
  }
  // Once for the dialog that closes, once for the one re-shown: its show counts it again.
  removeDlgNest();
  removeDlgNest();
  // The name leaves the stack only after the re-show, which may still read the count.
  const size_t top = restoreDlgList_.size() - 1;
  // A copy, since the re-show may push onto the list and move its strings.
  const std::string name = restoreDlgList_[top];
  if (!actions_.reshow || !actions_.reshow(name)) {
    Log::w("restoreDlg: nothing to re-show for %s", name.c_str());
  }
  // Erases by index, as the re-show may have added names above this one or shortened the list.
  if (top < restoreDlgList_.size()) {
    restoreDlgList_.erase(restoreDlgList_.begin() + static_cast<std::ptrdiff_t>(top));
  }
}

void DlgNestCounter::dropRestoreTop() {
  if (restoreDlgList_.empty()) {
    Log::w("dropRestoreTop: the restore stack is empty");
    return;
  }
  restoreDlgList_.pop_back();
  removeDlgNest();
}
