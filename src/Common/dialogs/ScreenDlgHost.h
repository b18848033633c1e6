#pragma once

#include <cstdint>
#include <string>

#include "Common/dialogs/DlgHost.h"
#include "Common/dialogs/ScreenDlgHostCore.h"
#include "engine/core/Node.h"

class ScreenLayer;

// The one implementation of the dialog-host contract (DlgHost): the base of every screen
// HUD that hosts dialogs, a node of the screen (added to its layer) that is also that
// screen's dialog host. `Api` is DlgHost or one of the screens'
// host interfaces derived from it (GameSceneUIApi, WorldSceneUIApi). It answers the dialog
// contract: the open-dialog count that switches the back key off, the shared dim mask, the
// restore stack and the message box. The title builds on it with HostKind::Title, the
// level with HostKind::Level, the map with HostKind::Map, and the loading screen's failure
// notice with HostKind::Title. The work itself is in ScreenDlgHostCore, out of this header.
//
// A host that re-shows dialogs after a hand-over overrides reshowDialog.
template <class Api>
class ScreenDlgHost : public engine::Node, public Api {
 public:
  using HostKind = ScreenDlgHostCore::HostKind;

  int dlgNest() const override { return core_.dlgNest(); }
  void addDlgNest() override { core_.addDlgNest(); }
  void removeDlgNest() override { core_.removeDlgNest(); }
  void addBlackMask(bool swallow = false) override { core_.addBlackMask(swallow); }
  void removeBlackMask() override { core_.removeBlackMask(); }
  void addTeachBlackMask() override { core_.addTeachBlackMask(); }
  void addBlackMaskWithZOrder(uint8_t alpha, int z) { core_.addBlackMaskWithZOrder(alpha, z); }
  void processDlgOut() override { core_.processDlgOut(); }
  void addRestore(const std::string& name) override { core_.addRestore(name); }
  void restoreDlg() override { core_.restoreDlg(); }
  int restoreCount() const override { return core_.restoreCount(); }
  void dropRestoreTop() override { core_.dropRestoreTop(); }
  void showInfoDlg(const std::string& text) override { core_.showInfoDlg(text); }

  MaskLayer* maskLayer() const { return core_.maskLayer(); }
  InfoDlg* infoDlg() const { return core_.infoDlg(); }
  const std::vector<std::string>& restoreDlgList() const { return core_.restoreDlgList(); }
  ScreenLayer& scene() { return core_.scene(); }

 protected:
  ScreenDlgHost(HostKind kind, ScreenLayer& scene, ScreenDlgHostCore::Layout layout)
      : core_(kind, *this, *this, scene, layout,
              [this](const std::string& name) { return reshowDialog(name); }) {}

  // Re-shows the dialog of a restore name (its show counts one open dialog again);
  // false when this host has none of that name.
  virtual bool reshowDialog(const std::string& name) {
    (void)name;
    return false;
  }

 private:
  ScreenDlgHostCore core_;
};
